/*
 * Checks the conversion of a date and time to a signed 32-bit count of seconds. Calendar readings
 * go through EncodeDateTime first, while the later tests also pass raw day numbers. The count is
 * zero at 04:00 on 1 January 1970, ignores milliseconds and wraps at both ends of its range.
 */
#include "watch/check_stamp.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct StampCase {
  DateTimeParts reading;
  std::int32_t stamp;
};

void PrintTo(const StampCase& c, std::ostream* os) {
  const DateTimeParts& p = c.reading;
  *os << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute << ':'
      << p.second << '.' << p.millisecond;
}

class CheckStamp : public testing::TestWithParam<StampCase> {};

TEST_P(CheckStamp, CountsLocalSecondsSince1970MinusFourHours) {
  EXPECT_EQ(MakeCheckStamp(EncodeDateTime(GetParam().reading)), GetParam().stamp);
}

// Midnight of 1 January 1970 lies four hours before zero: -4 * 3600 = -14400. The 1899-12-30 row
// is 25569 days before 1970, so -25569 * 86400 - 14400 = -2209176000, and adding 2^32 gives
// 2085791296.
INSTANTIATE_TEST_SUITE_P(
    Readings, CheckStamp,
    testing::Values(StampCase{{1970, 1, 1, 4, 0, 0, 0}, 0},
                    StampCase{{1970, 1, 1, 0, 0, 0, 0}, -14400},
                    StampCase{{2000, 1, 1, 0, 0, 0, 0}, 946670400},
                    StampCase{{2006, 10, 11, 12, 25, 18, 0}, 1160555118},
                    StampCase{{2006, 10, 11, 12, 25, 18, 999}, 1160555118},
                    StampCase{{2006, 10, 11, 23, 59, 59, 0}, 1160596799},
                    StampCase{{2006, 10, 11, 23, 59, 59, 999}, 1160596799},
                    StampCase{{2038, 1, 19, 7, 14, 7, 0}, 2147483647},
                    StampCase{{2038, 1, 19, 7, 14, 8, 0}, INT32_MIN},
                    // Past the end the count wraps to the other end of the range.
                    StampCase{{2038, 1, 19, 7, 14, 9, 0}, INT32_MIN + 1},
                    StampCase{{2038, 1, 20, 7, 14, 8, 0}, INT32_MIN + 86400},
                    StampCase{{1901, 12, 14, 0, 45, 52, 0}, INT32_MIN},
                    StampCase{{1901, 12, 14, 0, 45, 51, 0}, 2147483647},
                    StampCase{{1899, 12, 30, 0, 0, 0, 0}, 2085791296},
                    StampCase{{1899, 12, 29, 6, 0, 0, 0}, 2085726496}));

// In -1.25 the whole part goes back one day and the fraction counts forward as 06:00, so the stamp
// is 2085791296 - 86400 + 21600 = 2085726496.
TEST(CheckStampValues, TakesTheTimeOfNegativeValuesFromTheMagnitude) {
  EXPECT_EQ(MakeCheckStamp(0.0), 2085791296);
  EXPECT_EQ(MakeCheckStamp(-1.25), 2085726496);
  EXPECT_EQ(MakeCheckStamp(-1.0), 2085791296 - 86400);
}

TEST(CheckStampValues, GivesOneStampWithinOneSecond) {
  const TDateTime start = EncodeDateTime({2006, 10, 11, 12, 25, 18, 0});
  const std::int32_t stamp = MakeCheckStamp(start);
  // Steps of 37 end exactly on 999 ms, where rounding instead of cutting would already give the
  // next second.
  for (int ms = 0; ms < 1000; ms += 37)
    EXPECT_EQ(MakeCheckStamp(start + ms / 86400000.0), stamp) << ms;
  EXPECT_EQ(MakeCheckStamp(start + 1 / 86400.0), stamp + 1);
}

}  // namespace
}  // namespace fw
