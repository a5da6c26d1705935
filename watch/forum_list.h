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

  // Replaces the list by the file's lines (path: the full path). Raises
  // "Cannot open file <path>" (list unchanged) or, at a repeated non-empty id,
  // "A key with the name of "<id>" already exists" keeping the lines before it.
  void LoadFromFile(const std::string& path);
  // Writes every line with CR LF through a temporary file. Raises
  // "Cannot create file <path>"; the old file and the list stay unchanged.
  void SaveToFile(const std::string& path) const;

  // Lookups scan from the first line; lines without "=" are never found.
  bool FindRow(std::string_view id) const;
  std::string Values(std::string_view id) const;

  const Lines& Strings() const { return lines_; }
  Lines& Strings() { return lines_; }

  // Editing as the dialog does it, one row per line. SetLine needs an existing
  // row; InsertLine at or past the end appends; DeleteLine of no row does nothing.
  std::size_t Count() const { return lines_.size(); }
  void SetLine(std::size_t row, std::string_view id, std::string_view name);
  void InsertLine(std::size_t row, std::string_view id, std::string_view name);
  void DeleteLine(std::size_t row);
  // True when a row other than exceptRow has this non-empty id, letter case
  // aside; the empty id may repeat.
  bool IsIdTakenByOtherRow(std::string_view id, std::size_t exceptRow) const;

 private:
  Lines lines_;
};

}  // namespace fw
