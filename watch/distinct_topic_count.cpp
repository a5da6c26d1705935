#include "watch/distinct_topic_count.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {
namespace {

// FNV-1a, then a finaliser that spreads every input bit over the low bits the
// bitmap takes; the same on every system, so counts are too.
std::uint32_t Fingerprint(std::string_view id) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : id) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  hash *= 0xc4ceb9fe1a85ec53ull;
  hash ^= hash >> 33;
  return static_cast<std::uint32_t>(hash);
}

}  // namespace

void DistinctTopicCount::Add(std::string_view topicId) {
  const std::uint32_t fingerprint = Fingerprint(topicId);
  if (!bits_.empty()) return SetBit(fingerprint);
  if (std::find(fingerprints_.begin(), fingerprints_.end(), fingerprint) != fingerprints_.end())
    return;
  if (fingerprints_.size() < kExact) return fingerprints_.push_back(fingerprint);
  bits_.assign(kBits / 64, 0);
  for (const std::uint32_t kept : fingerprints_) SetBit(kept);
  std::vector<std::uint32_t>().swap(fingerprints_);
  SetBit(fingerprint);
}

void DistinctTopicCount::SetBit(std::uint32_t fingerprint) {
  const std::uint32_t bit = fingerprint % kBits;
  std::uint64_t& word = bits_[bit / 64];
  const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
  if (word & mask) return;
  word |= mask;
  ++bitsSet_;
}

std::size_t DistinctTopicCount::Count() const {
  if (bits_.empty()) return fingerprints_.size();
  if (bitsSet_ == kBits) return std::numeric_limits<std::size_t>::max();
  const double m = kBits;
  const double estimate = -m * std::log((m - double(bitsSet_)) / m);
  // The exact count it took over from was past kExact.
  return std::max(kExact + 1, static_cast<std::size_t>(std::llround(estimate)));
}

}  // namespace fw
