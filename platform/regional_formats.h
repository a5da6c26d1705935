#pragma once

#include <string>

#include "common/date_time.h"

namespace fw {

// The user's regional date and time forms, from the system's settings.
RegionalFormats SystemRegionalFormats();

// The forms of one locale by its name ("ru_RU" on Linux, "ru-RU" on Windows),
// as Windows-1251 text: its short date format and its long time format
// without the time zone. Month and weekday names become numbers or go, as the
// core reads numbers only. The clock is a 12-hour one only where the locale's
// format has AM/PM and its texts are distinct and representable in
// Windows-1251; otherwise the AM/PM text goes and the hour runs 0 to 23.
// Whatever the locale says about the hour's leading zero stays.
RegionalFormats RegionalFormatsOf(const std::string& localeName);

}  // namespace fw
