#include "platform/system_clock.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cmath>

namespace fw {
namespace {

// The local time of std::chrono::system_clock, converted through the time
// zone rules rather than read from the wall clock.
TDateTime LocalNowFromChrono() {
  using namespace std::chrono;
  // FILETIME counts 100 ns since 1601-01-01, 11644473600 s before 1970.
  const auto ticks = duration_cast<duration<long long, std::ratio<1, 10'000'000>>>(
                         system_clock::now().time_since_epoch())
                         .count() +
                     11'644'473'600LL * 10'000'000;
  const FILETIME file{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc, local;
  EXPECT_TRUE(FileTimeToSystemTime(&file, &utc));
  EXPECT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
  return EncodeDateTime({local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute,
                         local.wSecond, local.wMilliseconds});
}

constexpr double kSecond = 1.0 / 86400;

TEST(SystemClock, NowIsTheLocalTime) {
  const TDateTime before = LocalNowFromChrono();
  const TDateTime now = SystemClock().Now();
  const TDateTime after = LocalNowFromChrono();
  // A loaded machine may stall between the readings; a wrong zone is hours off.
  EXPECT_GT(now, before - 2 * kSecond);
  EXPECT_LT(now, after + 2 * kSecond);
}

TEST(SystemClock, NowHasMilliseconds) {
  const SystemClock clock;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int millisecond = 0;
  while (millisecond == 0 && std::chrono::steady_clock::now() < deadline) {
    millisecond = DecodeDateTime(clock.Now()).millisecond;
    Sleep(7);
  }
  EXPECT_NE(millisecond, 0) << "every reading fell on a whole second";
}

}  // namespace
}  // namespace fw
