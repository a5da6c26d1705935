#pragma once

// The checks of RegionalFormatsOf that hold on every system; each system's
// test gives its own table of locales, as its locale data words them.
#include <gtest/gtest.h>

#include "platform/regional_formats.h"

namespace fw::test {

struct LocaleCase {
  const char* locale;
  RegionalFormats formats;  // amText and pmText count only with "AP"
};

inline void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

class LocaleFormats : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleFormats, KeepsDateAndClockInTheCoresLetters) {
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

}  // namespace fw::test
