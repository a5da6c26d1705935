/*
 * Reads and edits INI text as a pure function of its input. SplitSpans cuts the text into line
 * spans, MeaningOf classifies a line, and Locate walks the spans to find the key or the place for
 * a new one. IniValue and WithIniValue share that search, so a write lands on the line that a read
 * would use. Edits are spliced in by byte offset, which is what keeps the rest of the text
 * unchanged.
 */
#include "settings/ini_text.h"

#include <algorithm>
#include <vector>

namespace fw {

namespace {

// One line: [begin, contentEnd) its text, [contentEnd, end) its line break.
struct LineSpan {
  std::size_t begin = 0, contentEnd = 0, end = 0;
};

enum class LineKind { kOther, kSection, kKey };

struct LineMeaning {
  LineKind kind = LineKind::kOther;
  std::string_view name;
  std::string_view value;  // key lines only
};

// Where a key stands, or where a new one would go.
struct KeySpot {
  bool sectionFound = false;
  std::optional<std::size_t> keyLine;
  // Means something only when sectionFound is true.
  std::size_t lastLine = 0;  // the section's last key line, or its section line
};

// The spans cover the text without gaps: "a\r\nb" gives {0,1,3} and {3,4,4}. A final line without
// a break has contentEnd equal to end, and a text that ends in a break gets no extra empty span.
std::vector<LineSpan> SplitSpans(std::string_view text) {
  std::vector<LineSpan> spans;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t stop = std::min(text.find_first_of("\r\n", begin), text.size());
    std::size_t end = stop;
    // CR LF must be taken as one break, or its LF would count as a blank line. At the last byte
    // the compare sees a single character and falls to 1.
    if (end < text.size()) end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    spans.push_back({begin, stop, end});
    begin = end;
  }
  return spans;
}

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

LineMeaning MeaningOf(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() == ';') return {};
  if (line.front() == '[') {
    // The last bracket closes the name, so "[a]b]" names "a]b". Without any "]" the line falls
    // through to the key test, and "[a=b" is a key named "[a".
    const std::size_t close = line.rfind(']');
    if (close != std::string_view::npos)
      return {LineKind::kSection, TrimBlanks(line.substr(1, close - 1)), {}};
  }
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  return {LineKind::kKey, TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))};
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

KeySpot Locate(std::string_view text, const std::vector<LineSpan>& spans, std::string_view section,
               std::string_view key) {
  KeySpot spot;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const auto& span = spans[i];
    const LineMeaning line = MeaningOf(text.substr(span.begin, span.contentEnd - span.begin));
    if (line.kind == LineKind::kSection) {
      // A later section of the same name is never searched, even when the key is missing from the
      // first.
      if (spot.sectionFound) break;  // the first section of the name ends here
      spot.sectionFound = SameName(line.name, section);
      // Starting at the section line gives a section without keys an insertion point directly
      // below it.
      spot.lastLine = i;
    } else if (line.kind == LineKind::kKey && spot.sectionFound) {
      if (SameName(line.name, key)) {
        spot.keyLine = i;
        break;
      }
      // Blank lines and comments do not move this, so a new key goes in above those that close the
      // section.
      spot.lastLine = i;
    }
  }
  return spot;
}

std::string_view Unquoted(std::string_view value) {
  // The size test keeps a lone quote as it is, since front and back would be the same character. A
  // pair with nothing inside gives the empty text.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::string Spliced(std::string_view text, std::size_t from, std::size_t to,
                    std::string_view insert) {
  std::string result;
  result.reserve(text.size() + insert.size());
  result.append(text.substr(0, from)).append(insert).append(text.substr(to));
  return result;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line;
  line.append(key).append("=").append(value).append("\r\n");
  return line;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
  const auto spans = SplitSpans(text);
  const KeySpot spot = Locate(text, spans, section, key);
  if (!spot.keyLine) return std::nullopt;
  const auto& span = spans[*spot.keyLine];
  const LineMeaning line = MeaningOf(text.substr(span.begin, span.contentEnd - span.begin));
  // The cut comes after the unquoting, so the quotes do not use up the limit: 2047 bytes inside
  // quotes come back whole.
  return std::string(Unquoted(line.value).substr(0, kIniValueLimit));
}

std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  const auto spans = SplitSpans(text);
  const KeySpot spot = Locate(text, spans, section, key);
  if (spot.keyLine) {
    const auto& span = spans[*spot.keyLine];
    const LineMeaning line = MeaningOf(text.substr(span.begin, span.contentEnd - span.begin));
    // The replaced range includes the old line break, because KeyLine brings its own. Blanks
    // around the old name and value go with the line.
    return Spliced(text, span.begin, span.end, KeyLine(line.name, value));
  }
  if (spot.sectionFound) {
    const auto& after = spans[spot.lastLine];
    // The line before may be the last one and have no break. Adding B=2 to "[S]\r\nA=1" must give
    // "A=1\r\nB=2\r\n", not "A=1B=2".
    const std::string_view lineBreak = after.contentEnd == after.end ? "\r\n" : "";
    return Spliced(text, after.end, after.end, std::string(lineBreak) + KeyLine(key, value));
  }
  // A lone CR counts as a break here, as it does in SplitSpans. An empty text needs none, so a new
  // file starts with its section line.
  const bool needsBreak = !text.empty() && text.back() != '\n' && text.back() != '\r';
  std::string added = needsBreak ? "\r\n" : "";
  added.append("[").append(section).append("]\r\n").append(KeyLine(key, value));
  return Spliced(text, text.size(), text.size(), added);
}

}  // namespace fw
