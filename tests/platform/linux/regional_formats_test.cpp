/*
 * Supplies locales and their expected formats to the shared LocaleFormats checks, then looks at
 * the formats of the machine it runs on. That machine's locale is not known, so only general
 * properties are checked there.
 */
#include "platform/regional_formats.h"

#include <gtest/gtest.h>

#include "tests/platform/locale_formats_checks.h"

namespace fw {
namespace {

using test::LocaleCase;
using test::LocaleFormats;

// The four texts are the short date, the long time and the AM and PM marks; the marks are empty
// where the clock has 24 hours. Bulgarian letters are written as single bytes of the code page,
// not as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormats,
    testing::Values(LocaleCase{"ru_RU", {"dd.MM.yyyy", "HH:mm:ss", "", ""}},
                    LocaleCase{"en_US", {"M/d/yy", "h:mm:ss AP", "AM", "PM"}},
                    LocaleCase{"C", {"d MM yyyy", "HH:mm:ss", "", ""}},
                    LocaleCase{"en_GB", {"dd/MM/yyyy", "HH:mm:ss", "", ""}},
                    // Zone in brackets or after a comma; quoted letters stay literal.
                    LocaleCase{"es_ES", {"d/M/yy", "H:mm:ss", "", ""}},
                    LocaleCase{"sq_AL", {"d.M.yy", "h:mm:ss AP", "E PARADITES", "E PASDITES"}},
                    LocaleCase{"fr_CA", {"yyyy-MM-dd", "HH 'h' mm 'min' ss 's'", "", ""}},
                    LocaleCase{"bg_BG", {"d.MM.yy '\xE3'.", "H:mm:ss '\xF7'.", "", ""}},
                    // AM/PM texts outside the code page: a 24-hour clock instead.
                    LocaleCase{"ko_KR", {"yy. M. d.", "H? m? s?", "", ""}}));

TEST(SystemFormats, HaveHoursMinutesSecondsAndNoZone) {
  const RegionalFormats formats = SystemRegionalFormats();
  // The letter t would stand for the zone. The search also sees quoted text, so a literal t would
  // fail as well.
  EXPECT_EQ(formats.longTime.find('t'), std::string::npos);
  EXPECT_NE(formats.longTime.find("mm"), std::string::npos);
  EXPECT_NE(formats.longTime.find("ss"), std::string::npos);
  EXPECT_FALSE(formats.shortDate.empty());
}

}  // namespace
}  // namespace fw
