#pragma once

#include <string>

#include "common/date_time.h"

namespace fw {

// What Windows says of a locale's date and time forms.
struct LocalePatterns {
  std::wstring shortDate;  // LOCALE_SSHORTDATE
  std::wstring time;       // LOCALE_STIMEFORMAT
  std::wstring am, pm;     // LOCALE_S1159, LOCALE_S2359
};

// The same forms in the core's letters, as Windows-1251 text, by the rules
// of RegionalFormatsOf (platform/regional_formats.h).
RegionalFormats FormatsOfPatterns(const LocalePatterns& locale);

}  // namespace fw
