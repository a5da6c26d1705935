#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/hash_slots.h"
#include "common/line_list.h"

namespace fw {

// A snapshot index of name=value lines for many lookups in a row: the answer
// is always that of the first matching line, as a scan would give it. The
// values point into the lines, which must not change while the index is used.
class ForumIndex {
 public:
  explicit ForumIndex(const Lines& lines);

  // The value of the first line whose id matches, letter case aside; nothing
  // when no line matches (lines without "=" never do).
  std::optional<std::string_view> Find(std::string_view id) const {
    const auto entry = Lookup(HashFoldedId(id), id);
    if (!entry) return std::nullopt;
    return entries_[*entry].value;
  }

 private:
  struct Entry {
    std::uint32_t idStart, idSize;  // the folded id in foldedIds_
    std::string_view value;
  };

  static std::uint64_t HashFoldedId(std::string_view id) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the folded bytes
    for (const char c : id) h = (h ^ kIdFold[static_cast<unsigned char>(c)]) * 1099511628211ull;
    return MixHash(h);
  }
  bool Matches(std::uint32_t entry, std::string_view id) const {
    const Entry& e = entries_[entry];
    if (e.idSize != id.size()) return false;
    const char* folded = foldedIds_.data() + e.idStart;
    for (std::size_t i = 0; i < id.size(); ++i) {
      if (static_cast<char>(kIdFold[static_cast<unsigned char>(id[i])]) != folded[i]) return false;
    }
    return true;
  }
  std::optional<std::uint32_t> Lookup(std::uint64_t hash, std::string_view id) const {
    return slots_.Find(hash, [&](std::uint32_t entry) { return Matches(entry, id); });
  }

  // The ids side by side, so that the comparisons stay in a few cache lines.
  std::string foldedIds_;
  std::vector<Entry> entries_;
  HashSlots slots_;
};

}  // namespace fw
