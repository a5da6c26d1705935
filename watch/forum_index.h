#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "common/line_list.h"

namespace fw {

// A snapshot index of name=value lines for many lookups in a row: the answer
// is always that of the first matching line, as a scan would give it. The
// views point into the lines, which must not change while the index is used.
class ForumIndex {
 public:
  explicit ForumIndex(const Lines& lines);

  // The value of the first line whose id matches, letter case aside; nothing
  // when no line matches (lines without "=" never do).
  std::optional<std::string_view> Find(std::string_view id) const;

 private:
  struct FoldedHash {
    std::size_t operator()(std::string_view id) const;
  };
  struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const {
      return SameIdIgnoringCase(a, b);
    }
  };

  std::unordered_map<std::string_view, std::string_view, FoldedHash, FoldedEqual> byId_;
};

}  // namespace fw
