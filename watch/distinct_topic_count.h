#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fw {

// Counts the distinct topic ids of one forum in a fixed room, however many
// come: exactly (by 32-bit fingerprints) up to kExact ids, then by linear
// counting, an estimate from the share of bits a fingerprint has set in a
// bitmap of kBits (about 1 % off at 10,000 ids). Either way at most 1 KB.
class DistinctTopicCount {
 public:
  static constexpr std::size_t kExact = 256;
  static constexpr std::size_t kBits = 8192;

  void Add(std::string_view topicId);
  // Never less than before an Add; past kBits * ln(kBits) ids the bitmap is
  // full and the count is the largest size_t.
  std::size_t Count() const;

 private:
  void SetBit(std::uint32_t fingerprint);

  std::vector<std::uint32_t> fingerprints_;  // while exact
  std::vector<std::uint64_t> bits_;          // once past kExact
  std::size_t bitsSet_ = 0;
};

}  // namespace fw
