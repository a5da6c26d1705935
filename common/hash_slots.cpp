/*
 * Stores entries by linear probing; growing rehashes from the stored 32-bit hashes alone, without
 * the callers' keys.
 */
#include "common/hash_slots.h"

#include <algorithm>
#include <utility>

namespace fw {

void HashSlots::Insert(std::uint64_t hash, std::uint32_t entry) {
  // Counts the new entry first: with 8 entries in 16 slots, the ninth doubles them to 32.
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(16, 2 * slots_.size())));
    for (const Slot& slot : old) {
      if (slot.entryPlusOne != 0) Place(slot);
    }
  }
  Place(Slot{static_cast<std::uint32_t>(hash), entry + 1});
  ++count_;
}

void HashSlots::Place(Slot slot) {
  std::size_t i = slot.hash32 & Mask();
  while (slots_[i].entryPlusOne != 0) i = (i + 1) & Mask();
  slots_[i] = slot;
}

}  // namespace fw
