#include "watch/forum_index.h"

namespace fw {

ForumIndex::ForumIndex(const Lines& lines) {
  for (const auto& line : lines) {
    const auto id = IdOf(line);
    if (!id) continue;
    const auto hash = HashFoldedId(*id);
    if (Lookup(hash, *id)) continue;  // an earlier line has this id: it stays the answer
    slots_.Insert(hash, static_cast<std::uint32_t>(entries_.size()));
    entries_.push_back(Entry{static_cast<std::uint32_t>(foldedIds_.size()),
                             static_cast<std::uint32_t>(id->size()), ValueOfLine(line)});
    foldedIds_ += FoldId(*id);
  }
}

}  // namespace fw
