/*
 * Breaks the system clock's current time into local calendar fields and encodes them as a
 * TDateTime.
 */
#include "site/local_time.h"

#include <chrono>
#include <ctime>

namespace fw::site {

TDateTime LocalNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  DateTimeParts parts;
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = local.tm_sec;
  // The seconds and this remainder come from one clock reading; a second call to now() could pair
  // them across a second's edge.
  parts.millisecond =
      static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return EncodeDateTime(parts);
}

}  // namespace fw::site
