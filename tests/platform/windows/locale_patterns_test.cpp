/*
 * Feeds hand-written Windows locale patterns straight to FormatsOfPatterns, so the results do not
 * hang on the locales installed. Each case runs as a test of its own: wide patterns and AM/PM
 * texts go in, and the narrow patterns that come out are compared with the expected ones.
 */
#include "platform/windows/locale_patterns.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// Patterns that no locale of Wine has, for the rules they alone show.
struct PatternCase {
  // Becomes part of the test's name through the lambda at the end, so it must be unique and hold
  // only letters, digits or underscores.
  const char* name;
  LocalePatterns locale;
  RegionalFormats want;  // amText and pmText count only with "AP"
};

class PatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, BecomesTheCoresLetters) {
  const PatternCase& c = GetParam();
  const RegionalFormats got = FormatsOfPatterns(c.locale);
  EXPECT_EQ(got.shortDate, c.want.shortDate);
  EXPECT_EQ(got.longTime, c.want.longTime);
  // The expected pattern decides, not the result: a result that lost its "AP" has already failed
  // on longTime.
  if (c.want.longTime.find("AP") != std::string::npos) {
    EXPECT_EQ(got.amText, c.want.amText);
    EXPECT_EQ(got.pmText, c.want.pmText);
  }
}

// In the first case the weekday goes with its comma and MMMM shrinks to MM, giving "MM d, yyyy".
// Where the AM/PM text is dropped, its blank goes too and the hour letter turns to capitals at the
// same width: "hh:mm:ss tt" gives "HH:mm:ss". In QuotedTStaysLiteral the AM and PM texts exist,
// but no bare t shows them, so h becomes H. The Cyrillic texts come out in Windows-1251, U+0434 as
// E4 and U+043F as EF.
INSTANTIATE_TEST_SUITE_P(
    Rules, PatternTest,
    testing::Values(PatternCase{"WeekdayGoesMonthNameBecomesNumber",
                                {L"dddd, MMMM d, yyyy", L"HH:mm:ss", L"AM", L"PM"},
                                {"MM d, yyyy", "HH:mm:ss", "", ""}},
                    PatternCase{"ShortMonthName",
                                {L"d-MMM-yy", L"H:mm", L"", L""},
                                {"d-MM-yy", "H:mm", "", ""}},
                    PatternCase{"EraGoesWithItsBlanks",
                                {L"gg yyyy/M/d", L"H:mm:ss", L"", L""},
                                {"yyyy/M/d", "H:mm:ss", "", ""}},
                    PatternCase{"SingleLetterAmPm",
                                {L"M/d/yyyy", L"h:mm t", L"A", L"P"},
                                {"M/d/yyyy", "h:mm AP", "A", "P"}},
                    PatternCase{"CyrillicAmPmInTheCodePage",
                                {L"dd.MM.yyyy", L"h:mm:ss tt", L"\u0434\u043f", L"\u043f\u043f"},
                                {"dd.MM.yyyy", "h:mm:ss AP", "\xE4\xEF", "\xEF\xEF"}},
                    // Texts that cannot be told apart once written: a 24-hour clock.
                    PatternCase{"AmPmAlikeIgnoringCase",
                                {L"M/d/yyyy", L"h:mm:ss tt", L"x", L"X"},
                                {"M/d/yyyy", "H:mm:ss", "", ""}},
                    PatternCase{"NoAmPmTexts",
                                {L"M/d/yyyy", L"hh:mm:ss tt", L"", L""},
                                {"M/d/yyyy", "HH:mm:ss", "", ""}},
                    // Letters the core would read: a bare "a" is quoted, a quoted "t"
                    // is no AM/PM text.
                    PatternCase{"BareAIsLiteral",
                                {L"d.M.yyyy", L"H:mm a", L"", L""},
                                {"d.M.yyyy", "H:mm 'a'", "", ""}},
                    PatternCase{"QuotedTStaysLiteral",
                                {L"d.M.yyyy", L"h 'at' mm", L"AM", L"PM"},
                                {"d.M.yyyy", "H 'at' mm", "", ""}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fw
