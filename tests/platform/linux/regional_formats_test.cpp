#include "platform/regional_formats.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct LocaleCase {
  const char* locale;
  RegionalFormats formats;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

class LocaleFormats : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleFormats, KeepsDateAndClockAndDropsTheZone) {
  const RegionalFormats got = RegionalFormatsOf(GetParam().locale);
  const RegionalFormats& want = GetParam().formats;
  EXPECT_EQ(got.shortDate, want.shortDate);
  EXPECT_EQ(got.longTime, want.longTime);
  if (want.longTime.find("AP") != std::string::npos) {
    EXPECT_EQ(got.amText, want.amText);
    EXPECT_EQ(got.pmText, want.pmText);
  }
}

// Reading takes back what writing gives, PM hours and names of months included.
TEST_P(LocaleFormats, ReadsBackWhatItWrites) {
  const RegionalFormats formats = RegionalFormatsOf(GetParam().locale);
  for (const DateTimeParts& parts :
       {DateTimeParts{2006, 11, 5, 21, 3, 41, 0}, DateTimeParts{2006, 11, 5, 0, 0, 0, 0},
        DateTimeParts{2024, 2, 29, 12, 0, 1, 0}, DateTimeParts{2019, 1, 9, 0, 59, 0, 0}}) {
    const std::string text = DateTimeToText(EncodeDateTime(parts), formats);
    EXPECT_EQ(DecodeDateTime(TextToDateTime(text, formats, 2025)), parts) << text;
  }
}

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
  EXPECT_EQ(formats.longTime.find('t'), std::string::npos);
  EXPECT_NE(formats.longTime.find("mm"), std::string::npos);
  EXPECT_NE(formats.longTime.find("ss"), std::string::npos);
  EXPECT_FALSE(formats.shortDate.empty());
}

}  // namespace
}  // namespace fw
