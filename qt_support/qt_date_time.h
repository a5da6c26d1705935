/*
 * Declares the conversions between TDateTime and Qt's QDateTime, both ways.
 */
#pragma once

#include <QDateTime>

#include "common/date_time.h"

namespace fw {

QDateTime ToQDateTime(TDateTime value);
TDateTime FromQDateTime(const QDateTime& value);

}  // namespace fw
