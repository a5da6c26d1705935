/*
 * Holds the list as raw text lines with no separate id table, so the duplicate check reads the id
 * out of each line it passes. Loading and saving raise FwError on failure; the row edits work in
 * memory alone.
 */
#include "watch/forum_list.h"

#include <unordered_set>

#include "common/file_bytes.h"
#include "common/fw_error.h"

namespace fw {
namespace {

// The id must hold no "=": "a=b" with the name "c" would read back as the id "a".
std::string MakeLine(std::string_view id, std::string_view name) {
  std::string line;
  line.reserve(id.size() + 1 + name.size());
  return line.append(id).append("=").append(name);
}

}  // namespace

ForumList::ForumList() : lines_(1) {}

void ForumList::LoadFromFile(const std::string& path) {
  const auto content = ReadFileBytes(path);
  if (!content) throw FwError("Cannot open file " + path);
  // Cleared after the read has succeeded, so a file that cannot be opened leaves the list as it
  // was.
  lines_.clear();
  std::unordered_set<std::string> seenIds;
  ForEachLine(*content, [&](std::string_view line) {
    const auto id = IdOf(line);
    if (id && !id->empty() && !seenIds.insert(FoldId(*id)).second) {
      throw FwError("A key with the name of \"" + std::string(*id) + "\" already exists");
    }
    lines_.emplace_back(line);
  });
}

void ForumList::SaveToFile(const std::string& path) const {
  if (!WriteFileAtomically(path, JoinLinesCrLf(lines_))) {
    throw FwError("Cannot create file " + path);
  }
}

bool ForumList::FindRow(std::string_view id) const { return FindName(lines_, id).has_value(); }

std::string ForumList::Values(std::string_view id) const { return ValueOf(lines_, id); }

void ForumList::SetLine(std::size_t row, std::string_view id, std::string_view name) {
  lines_.at(row) = MakeLine(id, name);
}

void ForumList::InsertLine(std::size_t row, std::string_view id, std::string_view name) {
  // An iterator beyond end() is undefined behaviour, so row 7 of a 3-line list becomes 3.
  if (row > lines_.size()) row = lines_.size();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(row), MakeLine(id, name));
}

void ForumList::DeleteLine(std::size_t row) {
  if (row < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(row));
}

bool ForumList::IsIdTakenByOtherRow(std::string_view id, std::size_t exceptRow) const {
  if (id.empty()) return false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto lineId = IdOf(lines_[i]);
    // The row being edited is skipped, so changing just the letter case of its own id is no clash.
    if (i != exceptRow && lineId && SameIdIgnoringCase(*lineId, id)) return true;
  }
  return false;
}

}  // namespace fw
