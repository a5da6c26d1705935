#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace fw {

// Spreads the bits of a byte-wise hash so that the low bits can pick a slot.
constexpr std::uint64_t MixHash(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return h;
}

// FNV-1a over the bytes, mixed.
inline std::uint64_t HashBytes(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return MixHash(h);
}

// An open-addressing table from a hash to entry numbers whose keys live with
// the caller: lookups ask the caller whether an entry matches. Compact, so a
// lookup touches one small array and then the one entry it compares.
class HashSlots {
 public:
  void Clear() {
    slots_.clear();
    count_ = 0;
  }

  template <typename Matches>
  std::optional<std::uint32_t> Find(std::uint64_t hash, Matches&& matches) const {
    if (slots_.empty()) return std::nullopt;
    const auto hash32 = static_cast<std::uint32_t>(hash);
    for (std::size_t i = hash32 & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots_[i];
      if (slot.entryPlusOne == 0) return std::nullopt;
      if (slot.hash32 == hash32 && matches(slot.entryPlusOne - 1)) return slot.entryPlusOne - 1;
    }
  }

  // The caller makes sure no entry with this key is in the table yet.
  void Insert(std::uint64_t hash, std::uint32_t entry);

 private:
  struct Slot {
    std::uint32_t hash32 = 0;        // picks the slot, and spares most key comparisons
    std::uint32_t entryPlusOne = 0;  // 0: free
  };

  std::size_t Mask() const { return slots_.size() - 1; }
  void Place(Slot slot);

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t count_ = 0;
};

}  // namespace fw
