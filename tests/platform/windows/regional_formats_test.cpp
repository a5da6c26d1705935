#include "platform/regional_formats.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/date_pattern.h"
#include "tests/platform/locale_formats_checks.h"

namespace fw {
namespace {

using test::LocaleCase;
using test::LocaleFormats;

// The locale data of Wine 8, which the tests run under; Windows itself words
// some of these differently (its ru-RU hour has no leading zero, its ko-KR
// AM/PM texts are Korean).
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormats,
    testing::Values(LocaleCase{"ru-RU", {"dd.MM.yyyy", "HH:mm:ss", "", ""}},
                    LocaleCase{"en-US", {"M/d/yyyy", "h:mm:ss AP", "AM", "PM"}},
                    LocaleCase{"en-GB", {"dd/MM/yyyy", "HH:mm:ss", "", ""}},
                    // The AM/PM texts as the locale writes them.
                    LocaleCase{"en-AU", {"dd/MM/yyyy", "h:mm:ss AP", "am", "pm"}},
                    LocaleCase{"sq-AL", {"d.M.yyyy", "h:mm:ss AP", "p.d.", "m.d."}},
                    LocaleCase{"gu-IN", {"d/M/yyyy", "hh:mm:ss AP", "AM", "PM"}},
                    LocaleCase{"ko-KR", {"yyyy. M. d.", "AP h:mm:ss", "AM", "PM"}},
                    // AM/PM texts outside the code page: a 24-hour clock instead,
                    // the leading zero kept, the blanks and quoted text around
                    // the AM/PM text handled.
                    LocaleCase{"el-GR", {"d/M/yyyy", "H:mm:ss", "", ""}},
                    LocaleCase{"kn-IN", {"d/M/yyyy", "HH:mm:ss", "", ""}},
                    LocaleCase{"zh-TW", {"yyyy/M/d", "H:mm:ss", "", ""}},
                    LocaleCase{"ta-IN", {"d/M/yyyy", "H:mm:ss", "", ""}},
                    LocaleCase{"ee-GH", {"M/d/yyyy", "'ga' H:mm:ss", "", ""}},
                    // Direction marks go.
                    LocaleCase{"ar-SA", {"d/M/yyyy", "H:mm:ss", "", ""}},
                    // Quoted letters stay literal; Cyrillic becomes Windows-1251,
                    // a narrow no-break space a blank.
                    LocaleCase{"fr-CA", {"yyyy-MM-dd", "HH 'h' mm 'min' ss 's'", "", ""}},
                    LocaleCase{"bg-BG", {"d.MM.yyyy '\xE3'.", "H:mm:ss '\xF7'.", "", ""}}));

TEST(LocaleFormats, UnknownNameGivesTheDefaults) {
  const RegionalFormats defaults;
  // "" would be the invariant locale to Windows, whose date is "MM/dd/yyyy".
  for (const std::string& name : std::initializer_list<std::string>{
           std::string(), std::string("not a locale"), std::string("ru-RU\0x", 7)}) {
    const RegionalFormats got = RegionalFormatsOf(name);
    EXPECT_EQ(got.shortDate, defaults.shortDate) << name;
    EXPECT_EQ(got.longTime, defaults.longTime) << name;
  }
}

bool HasField(const PatternFields& fields, PatternField::Kind kind) {
  return std::any_of(fields.begin(), fields.end(),
                     [&](const PatternField& f) { return f.kind == kind; });
}

TEST(SystemFormats, HaveEveryNumberAndReadBack) {
  using Kind = PatternField::Kind;
  const RegionalFormats formats = SystemRegionalFormats();
  const PatternFields date = ParseDatePattern(formats.shortDate);
  const PatternFields time = ParseTimePattern(formats.longTime).fields;
  for (Kind kind : {Kind::Day, Kind::Month, Kind::Year})
    EXPECT_TRUE(HasField(date, kind)) << formats.shortDate;
  for (Kind kind : {Kind::Hour, Kind::Minute, Kind::Second})
    EXPECT_TRUE(HasField(time, kind)) << formats.longTime;
  const DateTimeParts parts{2006, 11, 5, 21, 3, 41, 0};
  const std::string text = DateTimeToText(EncodeDateTime(parts), formats);
  EXPECT_EQ(DecodeDateTime(TextToDateTime(text, formats, 2025)), parts) << text;
}

}  // namespace
}  // namespace fw
