/*
 * Writes a day number as text by decoding it into calendar fields and filling in the parsed
 * regional patterns, the date first and then the time unless it is midnight. One field writer
 * serves both patterns.
 */
#include "common/date_pattern.h"
#include "common/date_time.h"
#include "common/fw_error.h"

namespace fw {

namespace {

using Kind = PatternField::Kind;

std::string Padded(int value, int width) {
  std::string digits = std::to_string(value);
  // The width is a minimum: 5 at width 2 gives "05", but 12 at width 1 stays "12".
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

int HourOnClock(int hour, bool twelveHour) {
  if (!twelveHour) return hour;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  return hour % 12 == 0 ? 12 : hour % 12;
}

std::string WriteFields(const PatternFields& fields, const DateTimeParts& p, bool twelveHour) {
  std::string out;
  for (const PatternField& f : fields) {
    switch (f.kind) {
      case Kind::Literal:
        out += f.text;
        break;
      case Kind::Day:
        out += Padded(p.day, f.width);
        break;
      case Kind::Month:
        out += Padded(p.month, f.width);
        break;
      case Kind::Year:
        out += Padded(f.width == 2 ? p.year % 100 : p.year, f.width);
        break;
      case Kind::Hour:
        out += Padded(HourOnClock(p.hour, twelveHour), f.width);
        break;
      // Minutes and seconds always take two digits.
      case Kind::Minute:
        out += Padded(p.minute, 2);
        break;
      case Kind::Second:
        out += Padded(p.second, 2);
        break;
      // ParseTimePattern has already removed these fields; WriteTime places the text itself.
      case Kind::AmPm:
        break;
    }
  }
  return out;
}

std::string WriteTime(const DateTimeParts& parts, const RegionalFormats& formats) {
  const TimeLayout layout = ParseTimePattern(formats.longTime);
  const std::string time = WriteFields(layout.fields, parts, layout.TwelveHour());
  if (!layout.TwelveHour()) return time;
  // The half of the day comes from the 24-hour value, since the clock hour no longer tells it.
  const std::string& amPm = parts.hour < 12 ? formats.amText : formats.pmText;
  return layout.amPm == TimeLayout::AmPm::Before ? amPm + " " + time : time + " " + amPm;
}

}  // namespace

std::string DateTimeToText(TDateTime value, const RegionalFormats& formats) {
  const DateTimeParts parts = DecodeDateTime(value);
  std::string text = WriteFields(ParseDatePattern(formats.shortDate), parts, false);
  // Milliseconds do not count, so half a second past midnight is written as the date alone.
  if (parts.hour != 0 || parts.minute != 0 || parts.second != 0)
    text += " " + WriteTime(parts, formats);
  return text;
}

}  // namespace fw
