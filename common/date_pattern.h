#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// One piece of a regional date or time pattern.
struct PatternField {
  enum class Kind { Literal, Day, Month, Year, Hour, Minute, Second, AmPm };
  Kind kind = Kind::Literal;
  int width = 1;     // letters in the pattern: 1 or 2; a year is 2 or 4
  std::string text;  // the literal text
};

using PatternFields = std::vector<PatternField>;

// Date pattern: d dd, M MM (longer runs count as two), yy and yyyy (any run of
// y but two is four digits). Every other character, and text in single
// quotes ('' is a quote), is a literal separator.
PatternFields ParseDatePattern(std::string_view pattern);

// Time pattern: H HH h hh, m mm, s ss, AP ap A a.
struct TimeLayout {
  enum class AmPm { None, Before, After };
  PatternFields fields;  // without the AM/PM text and the blanks next to it
  AmPm amPm = AmPm::None;
  bool TwelveHour() const { return amPm != AmPm::None; }
};

// Any AM/PM letter makes a 12-hour clock; its text is placed before the time
// when the letter comes before the first hour, minute or second field.
TimeLayout ParseTimePattern(std::string_view pattern);

}  // namespace fw
