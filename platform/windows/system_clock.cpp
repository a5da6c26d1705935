/*
 * Reads the local time from Windows and encodes it, milliseconds included, as a TDateTime.
 */
#include "platform/system_clock.h"

#include <windows.h>

namespace fw {

TDateTime SystemClock::Now() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return EncodeDateTime(
      {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds});
}

}  // namespace fw
