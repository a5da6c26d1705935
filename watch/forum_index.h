#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/hash_slots.h"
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
  std::optional<std::string_view> Find(std::string_view id) const {
    const auto entry = Lookup(HashFoldedId(id), id);
    if (!entry) return std::nullopt;
    return entries_[*entry].second;
  }

 private:
  static std::uint64_t HashFoldedId(std::string_view id) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the folded bytes
    for (const char c : id) h = (h ^ kIdFold[static_cast<unsigned char>(c)]) * 1099511628211ull;
    return MixHash(h);
  }
  std::optional<std::uint32_t> Lookup(std::uint64_t hash, std::string_view id) const {
    return slots_.Find(
        hash, [&](std::uint32_t entry) { return SameIdIgnoringCase(entries_[entry].first, id); });
  }

  std::vector<std::pair<std::string_view, std::string_view>> entries_;  // id, value
  HashSlots slots_;
};

}  // namespace fw
