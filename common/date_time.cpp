/*
 * Converts between calendar fields and a day number that counts from 1899-12-30, in both
 * directions by way of days since 1970-01-01. The time of day is handled as whole milliseconds.
 */
#include "common/date_time.h"

#include <cmath>

namespace fw {

namespace {

constexpr long long kUnixDay = 25569;  // 1970-01-01 as a day number
constexpr long long kMsPerDay = 86400000;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
long long DaysFromCivil(long long y, int m, int d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down to their
  // 400-year era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, DateTimeParts& parts) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  parts.year = static_cast<int>(yoe + era * 400 + (parts.month <= 2));
}

}  // namespace

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must be 1 to 12, since it indexes the table unchecked.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

TDateTime EncodeDateTime(const DateTimeParts& parts) {
  const long long day = DaysFromCivil(parts.year, parts.month, parts.day) + kUnixDay;
  const long long ms =
      ((parts.hour * 60LL + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond;
  const double fraction = static_cast<double>(ms) / kMsPerDay;
  // Before 1899-12-30 the day number is negative and the time adds to its magnitude.
  return day < 0 ? static_cast<double>(day) - fraction : static_cast<double>(day) + fraction;
}

DateTimeParts DecodeDateTime(TDateTime value) {
  long long day = static_cast<long long>(std::trunc(value));
  long long ms = std::llround(std::fabs(value - std::trunc(value)) * kMsPerDay);
  // 0.999999999 rounds to 86400000 ms, which would decode as hour 24. The day goes up for negative
  // values too, because time runs forward within a day: -1.999999999 becomes day 0.
  if (ms >= kMsPerDay) {  // rounded up to the next midnight
    ms = 0;
    ++day;
  }
  DateTimeParts parts;
  CivilFromDays(day - kUnixDay, parts);
  parts.millisecond = static_cast<int>(ms % 1000);
  parts.second = static_cast<int>(ms / 1000 % 60);
  parts.minute = static_cast<int>(ms / 60000 % 60);
  parts.hour = static_cast<int>(ms / 3600000);
  return parts;
}

}  // namespace fw
