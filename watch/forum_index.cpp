#include "watch/forum_index.h"

#include <cstdint>

namespace fw {

std::size_t ForumIndex::FoldedHash::operator()(std::string_view id) const {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the folded bytes
  for (const char c : id) {
    hash ^= FoldIdByte(static_cast<unsigned char>(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

ForumIndex::ForumIndex(const Lines& lines) {
  byId_.reserve(lines.size());
  for (const auto& line : lines) {
    if (const auto id = IdOf(line)) byId_.emplace(*id, ValueOfLine(line));  // first one stays
  }
}

std::optional<std::string_view> ForumIndex::Find(std::string_view id) const {
  const auto found = byId_.find(id);
  if (found == byId_.end()) return std::nullopt;
  return found->second;
}

}  // namespace fw
