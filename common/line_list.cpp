/*
 * Splits text into lines, joins them again, and looks up name=value lines by id. ValueOf relies on
 * FindName, which scans from the top, so the first of several equal ids wins. Blanks around an id
 * count as part of it.
 */
#include "common/line_list.h"

namespace fw {

Lines SplitLines(std::string_view text) {
  Lines lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string JoinLinesCrLf(const Lines& lines) {
  // Adds up the final size first, so that the appends below need no reallocation.
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const auto& line : lines) text.append(line).append("\r\n");
  return text;
}

std::optional<std::string_view> IdOf(std::string_view line) {
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return line.substr(0, eq);
}

std::string_view ValueOfLine(std::string_view line) {
  const auto eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

std::string FoldId(std::string_view id) {
  std::string folded(id);
  for (auto& c : folded) c = static_cast<char>(kIdFold[static_cast<unsigned char>(c)]);
  return folded;
}

std::optional<std::size_t> FindName(const Lines& lines, std::string_view id) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto lineId = IdOf(lines[i]);
    if (lineId && SameIdIgnoringCase(*lineId, id)) return i;
  }
  return std::nullopt;
}

std::string ValueOf(const Lines& lines, std::string_view id) {
  const auto row = FindName(lines, id);
  // Empty text means either no such id or a line such as "id="; FindName tells the two apart.
  return row ? std::string(ValueOfLine(lines[*row])) : std::string();
}

}  // namespace fw
