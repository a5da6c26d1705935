/*
 * Gives the local time as a TDateTime, taking date and time from one reading so that midnight
 * cannot fall between them.
 */
#include "platform/system_clock.h"

#include <QDateTime>

namespace fw {

TDateTime SystemClock::Now() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return EncodeDateTime({date.year(), date.month(), date.day(), time.hour(), time.minute(),
                         time.second(), time.msec()});
}

}  // namespace fw
