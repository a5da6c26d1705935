/*
 * Splits a regional date or time pattern into an ordered list of fields in one pass from left to
 * right. Both kinds of pattern share that pass and differ only in which letters count as fields. A
 * time pattern then has its AM/PM fields taken out, leaving just the side on which the text stood.
 */
#include "common/date_pattern.h"

#include <algorithm>

namespace fw {

namespace {

using Kind = PatternField::Kind;

// Kind of a pattern letter in a date (or a time) pattern; Literal otherwise.
Kind KindOf(char c, bool time) {
  if (!time) {
    if (c == 'd') return Kind::Day;
    if (c == 'M') return Kind::Month;
    if (c == 'y') return Kind::Year;
    return Kind::Literal;
  }
  if (c == 'H' || c == 'h') return Kind::Hour;
  if (c == 'm') return Kind::Minute;
  if (c == 's') return Kind::Second;
  if (c == 'A' || c == 'a') return Kind::AmPm;
  return Kind::Literal;
}

// Extends the last literal instead of adding another, so two literals never stand side by side.
// ParseTimePattern needs this too, when a dropped AM/PM field leaves its neighbours touching.
void AddLiteral(PatternFields& fields, std::string_view text) {
  if (fields.empty() || fields.back().kind != Kind::Literal) fields.push_back({});
  fields.back().text += text;
}

// Reads a quoted literal starting after the opening quote; returns the
// position after the closing quote.
std::size_t AddQuoted(PatternFields& fields, std::string_view pattern, std::size_t i) {
  if (i < pattern.size() && pattern[i] == '\'') {  // '' is a quote
    AddLiteral(fields, "'");
    return i + 1;
  }
  // A quote that is never closed runs to the end of the pattern; both limits keep the position
  // inside it.
  const std::size_t end = std::min(pattern.find('\'', i), pattern.size());
  AddLiteral(fields, pattern.substr(i, end - i));
  return std::min(end + 1, pattern.size());
}

int WidthOf(Kind kind, std::size_t run) {
  if (kind == Kind::Year) return run == 2 ? 2 : 4;
  return run >= 2 ? 2 : 1;
}

PatternFields Tokenize(std::string_view pattern, bool time) {
  PatternFields fields;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    const Kind kind = KindOf(c, time);
    if (c == '\'') {
      i = AddQuoted(fields, pattern, i + 1);
    } else if (kind == Kind::Literal) {
      AddLiteral(fields, pattern.substr(i++, 1));
    } else if (kind == Kind::AmPm) {
      // The P is taken together with the A, or it would become literal text.
      const bool pair = i + 1 < pattern.size() && (pattern[i + 1] == 'P' || pattern[i + 1] == 'p');
      fields.push_back({kind, 1, {}});
      i += pair ? 2 : 1;
    } else {
      std::size_t run = 1;
      while (i + run < pattern.size() && pattern[i + run] == c) ++run;
      fields.push_back({kind, WidthOf(kind, run), {}});
      i += run;
    }
  }
  return fields;
}

// Removes blanks at the ends of the pattern, where the AM/PM text stood.
void TrimBlankEnds(PatternFields& fields) {
  auto blank = [](const PatternField& f) {
    return f.kind == Kind::Literal && f.text.find_first_not_of(' ') == std::string::npos;
  };
  while (!fields.empty() && blank(fields.front())) fields.erase(fields.begin());
  while (!fields.empty() && blank(fields.back())) fields.pop_back();
  // The loops above removed literals made only of blanks, so the searches here find a character.
  // In "h:mm AP" the blank after mm is a field of its own and is already gone.
  if (!fields.empty() && fields.front().kind == Kind::Literal)
    fields.front().text.erase(0, fields.front().text.find_first_not_of(' '));
  if (!fields.empty() && fields.back().kind == Kind::Literal)
    fields.back().text.erase(fields.back().text.find_last_not_of(' ') + 1);
}

}  // namespace

PatternFields ParseDatePattern(std::string_view pattern) { return Tokenize(pattern, false); }

TimeLayout ParseTimePattern(std::string_view pattern) {
  TimeLayout layout;
  bool seenNumber = false;
  for (PatternField& field : Tokenize(pattern, true)) {
    if (field.kind == Kind::AmPm) {
      // The first AM/PM field decides the side: "AP h:mm" gives Before, "h:mm AP" gives After.
      // Later ones are dropped.
      if (layout.amPm == TimeLayout::AmPm::None)
        layout.amPm = seenNumber ? TimeLayout::AmPm::After : TimeLayout::AmPm::Before;
      continue;
    }
    seenNumber = seenNumber || field.kind != Kind::Literal;
    if (field.kind == Kind::Literal)
      AddLiteral(layout.fields, field.text);
    else
      layout.fields.push_back(std::move(field));
  }
  // A 24-hour pattern keeps its outer blanks as literals.
  if (layout.TwelveHour()) TrimBlankEnds(layout.fields);
  return layout;
}

}  // namespace fw
