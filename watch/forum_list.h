#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/line_list.h"

namespace fw {

// The watched-forum list: lines "id=name", held in memory for the whole run
// and edited through the forums dialog.
class ForumList {
 public:
  ForumList();  // one empty line, which no lookup finds

  // Replaces the list by the file's lines. Raises "Cannot open file <path>"
  // (list unchanged) or, at a repeated non-empty id, "A key with the name of
  // "<id>" already exists" keeping the lines before it.
  void LoadFromFile(const std::string& path);
  // Writes every line with CR LF through a temporary file. Raises
  // "Cannot create file <path>"; the old file and the list stay unchanged.
  void SaveToFile(const std::string& path) const;

  bool FindRow(std::string_view id) const;
  std::string Values(std::string_view id) const;

  const Lines& Strings() const { return lines_; }
  Lines& Strings() { return lines_; }

 private:
  Lines lines_;
};

}  // namespace fw
