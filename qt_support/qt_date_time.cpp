/*
 * Converts TDateTime to QDateTime and back through calendar and clock fields, down to
 * milliseconds.
 */
#include "qt_support/qt_date_time.h"

namespace fw {

QDateTime ToQDateTime(TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.millisecond));
}

TDateTime FromQDateTime(const QDateTime& value) {
  // Takes the wall-clock fields as they stand; the value's time zone is dropped.
  const QDate d = value.date();
  const QTime t = value.time();
  return EncodeDateTime({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()});
}

}  // namespace fw
