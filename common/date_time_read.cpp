/*
 * Reads a date and time by walking the pattern's fields along the text, with one position handed
 * from matcher to matcher. Matching only collects raw numbers; ranges are checked afterwards,
 * before anything is encoded. A date with an optional time is tried first, then a time alone, and
 * a text that fits neither ends in an FwError. A matcher that fails may leave the position moved,
 * so the caller must give up or start again.
 */
#include <algorithm>
#include <chrono>
#include <optional>

#include "common/date_pattern.h"
#include "common/date_time.h"
#include "common/fw_error.h"

namespace fw {

namespace {

using Kind = PatternField::Kind;

// What a text gave for each field; -1 where it gave nothing.
struct ReadValues {
  // Digits cannot produce -1, so it marks a field the pattern lacks. ValidDate refuses such a gap,
  // while SetTime takes a missing minute or second as 0 but insists on an hour.
  int day = -1, month = -1, year = -1, hour = -1, minute = -1, second = -1;
  bool pm = false;
};

bool IsNumber(Kind kind) { return kind != Kind::Literal && kind != Kind::AmPm; }

// Digits at pos, at least minDigits and at most maxDigits of them.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, int minDigits,
                              int maxDigits) {
  int value = 0, count = 0;
  // Callers ask for four digits at most, so the value cannot overflow. Further digits stay in the
  // text for the next field.
  while (count < maxDigits && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
    ++count;
  }
  if (count < minDigits) return std::nullopt;
  return value;
}

// A year takes two digits (windowed) or four; a field glued to the next
// number takes exactly the pattern's digits, else one or two.
bool ReadNumber(const PatternField& f, bool glued, std::string_view text, std::size_t& pos,
                ReadValues& v, int referenceYear) {
  const std::size_t start = pos;
  const int most = f.kind == Kind::Year ? 4 : 2;
  // With no separator, only the pattern's width can tell where a number ends: for "yyMMdd" the
  // text "240305" must give year 24, where an unglued year would swallow 2403.
  const auto value = ReadDigits(text, pos, glued ? f.width : 1, glued ? f.width : most);
  if (!value) return false;
  const std::size_t digits = pos - start;
  switch (f.kind) {
    case Kind::Day:
      v.day = *value;
      return true;
    case Kind::Month:
      v.month = *value;
      return true;
    case Kind::Hour:
      v.hour = *value;
      return true;
    case Kind::Minute:
      v.minute = *value;
      return true;
    case Kind::Second:
      v.second = *value;
      return true;
    case Kind::Year:
      if (digits == 4) v.year = *value;
      if (digits == 2) v.year = ExpandTwoDigitYear(*value, referenceYear);
      // A year of one or three digits is refused.
      return digits == 2 || digits == 4;
    default:
      return false;
  }
}

bool MatchFields(const PatternFields& fields, std::string_view text, std::size_t& pos,
                 ReadValues& v, int referenceYear) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const PatternField& f = fields[i];
    if (f.kind == Kind::Literal) {
      // The position never passes the end of the text, so substr does not throw, and a text that
      // ends too early simply compares unequal.
      if (text.substr(pos).substr(0, f.text.size()) != f.text) return false;
      pos += f.text.size();
      continue;
    }
    const bool glued = i + 1 < fields.size() && IsNumber(fields[i + 1].kind);
    if (!ReadNumber(f, glued, text, pos, v, referenceYear)) return false;
  }
  return true;
}

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
  // Only a to z are folded; bytes outside ASCII must match exactly.
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

bool MatchAmPm(std::string_view text, std::size_t& pos, const RegionalFormats& formats,
               ReadValues& v) {
  for (const std::string* mark : {&formats.amText, &formats.pmText}) {
    // An empty mark is skipped because it would match anywhere without consuming text.
    if (mark->empty() || !SameAsciiIgnoringCase(text.substr(pos, mark->size()), *mark)) continue;
    pos += mark->size();
    v.pm = mark == &formats.pmText;
    return true;
  }
  return false;
}

bool MatchBlank(std::string_view text, std::size_t& pos) {
  if (pos >= text.size() || text[pos] != ' ') return false;
  ++pos;
  return true;
}

bool MatchTime(const TimeLayout& layout, std::string_view text, std::size_t& pos,
               const RegionalFormats& formats, ReadValues& v) {
  using AmPm = TimeLayout::AmPm;
  if (layout.amPm == AmPm::Before && !(MatchAmPm(text, pos, formats, v) && MatchBlank(text, pos)))
    return false;
  // A time layout has no year field, so the reference year passed here is never used.
  if (!MatchFields(layout.fields, text, pos, v, 0)) return false;
  return layout.amPm != AmPm::After || (MatchBlank(text, pos) && MatchAmPm(text, pos, formats, v));
}

bool ValidDate(const ReadValues& v) {
  // The month is checked first because DaysInMonth uses it as an index.
  if (v.year < 1 || v.year > 9999 || v.month < 1 || v.month > 12) return false;
  return v.day >= 1 && v.day <= DaysInMonth(v.year, v.month);
}

// Puts the time of day into parts; false when a field is out of range.
bool SetTime(const ReadValues& v, bool twelveHour, DateTimeParts& parts) {
  parts.minute = v.minute < 0 ? 0 : v.minute;
  parts.second = v.second < 0 ? 0 : v.second;
  if (v.hour < 0 || parts.minute > 59 || parts.second > 59) return false;
  parts.hour = v.hour;
  if (twelveHour) {
    if (v.hour < 1 || v.hour > 12) return false;
    // The remainder turns 12 into 0 before the half day is added: 12 AM is hour 0, 12 PM is 12 and
    // 3 PM is 15.
    parts.hour = v.hour % 12 + (v.pm ? 12 : 0);
  }
  return parts.hour <= 23;
}

std::optional<TDateTime> ReadDateTime(std::string_view text, const RegionalFormats& formats,
                                      int referenceYear) {
  const TimeLayout layout = ParseTimePattern(formats.longTime);
  ReadValues v;
  std::size_t pos = 0;
  if (MatchFields(ParseDatePattern(formats.shortDate), text, pos, v, referenceYear) &&
      ValidDate(v)) {
    DateTimeParts parts{v.year, v.month, v.day};
    if (pos == text.size()) return EncodeDateTime(parts);
    // Requiring the end of the text here rejects anything that follows the time.
    if (MatchBlank(text, pos) && MatchTime(layout, text, pos, formats, v) && pos == text.size() &&
        SetTime(v, layout.TwelveHour(), parts))
      return EncodeDateTime(parts);
  }
  // A time alone falls on day 0.
  v = {};
  // The attempt above may have moved the position and filled some values, so both are reset.
  pos = 0;
  // The default parts are 1899-12-30, day number 0, so 6:00:00 alone gives 0.25.
  DateTimeParts parts;
  if (MatchTime(layout, text, pos, formats, v) && pos == text.size() &&
      SetTime(v, layout.TwelveHour(), parts))
    return EncodeDateTime(parts);
  return std::nullopt;
}

}  // namespace

int CurrentYear() {
  using namespace std::chrono;
  const year_month_day today{floor<days>(system_clock::now())};
  return static_cast<int>(today.year());
}

int ExpandTwoDigitYear(int twoDigits, int referenceYear) {
  const int first = referenceYear - 80;
  // For 2024 the window starts at 1944: 44 gives 1944, while 43 first gives 1943, which lies
  // before the window, and becomes 2043.
  int year = first - first % 100 + twoDigits;
  if (year < first) year += 100;
  return year;
}

TDateTime TextToDateTime(const std::string& text, const RegionalFormats& formats,
                         int referenceYear) {
  const auto value = ReadDateTime(text, formats, referenceYear);
  if (!value) throw FwError("'" + text + "' is not a valid date and time");
  return *value;
}

TDateTime TextToDateTime(const std::string& text, const RegionalFormats& formats) {
  return TextToDateTime(text, formats, CurrentYear());
}

}  // namespace fw
