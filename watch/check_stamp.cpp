#include "watch/check_stamp.h"

#include <cmath>

namespace fw {

namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;
// -2209161600 modulo 2^32: 1899-12-30 counted from 1970-01-01.
constexpr std::uint32_t kEpochShift = 2085805696u;
constexpr std::uint32_t kFourHours = 14400;
constexpr double kMsPerDay = 86400000.0;

// Whole seconds of the time of day, from the magnitude of the fraction
// rounded to the millisecond; the milliseconds are dropped, not carried.
std::uint32_t SecondsOfDay(TDateTime value) {
  const double ms = std::round(std::fabs(value * kMsPerDay));
  const auto ofDay = static_cast<std::uint32_t>(std::fmod(ms, kMsPerDay));
  return ofDay / 1000;
}

}  // namespace

std::int32_t MakeCheckStamp(TDateTime value) {
  // The day number keeps only its low 32 bits, as a 32-bit integer would.
  const auto day = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(value)));
  std::uint32_t s = day * kSecondsPerDay + kEpochShift;
  s += SecondsOfDay(value) - kFourHours;
  return static_cast<std::int32_t>(s);
}

}  // namespace fw
