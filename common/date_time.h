#pragma once

#include <cstdint>
#include <string>

namespace fw {

// Days since 1899-12-30 00:00:00 plus the fraction of the day; local time.
using TDateTime = double;

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// Composes a TDateTime; for dates before 1899-12-30 the fraction is added to
// the magnitude (-1.25 is 1899-12-29 06:00:00), as the type's convention says.
TDateTime EncodeDateTime(const DateTimeParts& parts);

// Splits a TDateTime; the time of day comes from the magnitude of the
// fraction, rounded to the nearest millisecond.
DateTimeParts DecodeDateTime(TDateTime value);

// Days in a month of the proleptic Gregorian calendar.
int DaysInMonth(int year, int month);

// Regional forms in Qt's pattern letters: d dd M MM yy yyyy for the date
// (any other characters, and text in single quotes, are separators), H HH h hh
// m mm s ss for the time, AP/ap/A/a for the AM/PM text. Any AM/PM letter makes
// the clock a 12-hour one; it stands for amText/pmText exactly as given.
struct RegionalFormats {
  std::string shortDate = "dd.MM.yyyy";
  std::string longTime = "H:mm:ss";
  std::string amText = "AM";
  std::string pmText = "PM";
};

// Date in the short date form, then, unless h:m:s are all zero, a blank and
// the long time form. Milliseconds are never written. The hour has a leading
// zero only for HH/hh; minutes and seconds always have two digits. The AM/PM
// text follows the time after a blank, or precedes it followed by a blank when
// the pattern puts it first (blanks around it in the pattern are ignored).
std::string DateTimeToText(TDateTime value, const RegionalFormats& formats);

// Reads every text DateTimeToText writes, the date alone (midnight) and the
// time alone (on 1899-12-30). Two-digit years use a sliding window: the
// century that puts the year within 80 years before and 20 after the current
// year. Raises FwError "'<text>' is not a valid date and time" otherwise.
// Reading is lenient only in digit counts: day, month, hour, minute and second
// take one or two digits (exactly the pattern's count when glued to another
// number), a year two or four; the AM/PM text matches ignoring ASCII case.
// Separators and the single blanks must be as written; nothing may follow.
TDateTime TextToDateTime(const std::string& text, const RegionalFormats& formats);

// The same with the current year given, for the two-digit year window.
TDateTime TextToDateTime(const std::string& text, const RegionalFormats& formats,
                         int referenceYear);

// The year of the window [referenceYear - 80, referenceYear + 20) that ends
// in the two digits given.
int ExpandTwoDigitYear(int twoDigits, int referenceYear);

// The current year by the system clock.
int CurrentYear();

}  // namespace fw
