/*
 * Checks the conversions between date parts, the day-count value and text in a regional format.
 * Parts are encoded to a value and the value written as text; reading goes the other way and
 * throws FwError on text that does not fit the format. The tables of cases name their format by
 * pointer, so one test body serves all the formats, and two-digit years are read under a fixed
 * current year to keep the results from changing with the calendar.
 */
#include "common/date_time.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/fw_error.h"

namespace fw {

// Stands outside the unnamed namespace so that gtest finds it by the type's own namespace, fw.
void PrintTo(const DateTimeParts& p, std::ostream* os) {
  *os << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute << ':'
      << p.second << '.' << p.millisecond;
}

namespace {

// A single H writes 9:03:41 without a zero in front, while HH in the next format writes 09:03:41;
// that is the only difference between the two.
const RegionalFormats kDots{"dd.MM.yyyy", "H:mm:ss", "AM", "PM"};
const RegionalFormats kZeroHour{"dd.MM.yyyy", "HH:mm:ss", "AM", "PM"};
const RegionalFormats kUs{"M/d/yy", "h:mm:ss AP", "AM", "PM"};
// AM/PM first, Windows-1251 texts.
const RegionalFormats kApFirst{"yyyy/M/d", "AP h:mm:ss", "\xC4\xCF", "\xCF\xCF"};
// Fields without separators, and a quoted literal.
const RegionalFormats kGlued{"yyyyMMdd", "HHmmss'h'", "AM", "PM"};
constexpr int kYear = 2025;  // the current year the tests read under

// The value counts days from 30.12.1899. Before that day the whole part is negative but the
// fraction still counts forward from midnight: -1.25 is one day back, 29.12.1899, plus a quarter
// of a day, so 6:00. In the same way -36522.75 is 18:00 on its day, not 6:00.
TEST(DateTimeValue, EncodesAndDecodesAroundTheStartDay) {
  EXPECT_EQ(EncodeDateTime({1899, 12, 30, 0, 0, 0, 0}), 0.0);
  EXPECT_EQ(EncodeDateTime({1899, 12, 29, 6, 0, 0, 0}), -1.25);
  EXPECT_EQ(EncodeDateTime({1899, 12, 31, 18, 0, 0, 0}), 1.75);
  EXPECT_EQ(EncodeDateTime({1970, 1, 1, 0, 0, 0, 0}), 25569.0);
  EXPECT_EQ(DecodeDateTime(-1.25), (DateTimeParts{1899, 12, 29, 6, 0, 0, 0}));
  EXPECT_EQ(EncodeDateTime({1800, 1, 1, 18, 0, 0, 0}), -36522.75);
  EXPECT_EQ(EncodeDateTime({1, 1, 1, 0, 0, 0, 0}), -693593.0);
  // Within half a millisecond of midnight rounds to the next day.
  EXPECT_EQ(DecodeDateTime(39026.0 - 1e-10), (DateTimeParts{2006, 11, 5, 0, 0, 0, 0}));
  // This value is -1.9999999999, so day -1 with a fraction that rounds up to a full day, and the
  // result is day 0, 30.12.1899.
  EXPECT_EQ(DecodeDateTime(-2.0 + 1e-10), (DateTimeParts{1899, 12, 30, 0, 0, 0, 0}));
}

// A millisecond is about 1.16e-8 of a day and few times of day are exact in binary, so decoding
// has to round to the nearest millisecond; cutting could turn 999 into 998.
TEST(DateTimeValue, RoundTripsEveryMillisecondField) {
  for (const DateTimeParts& p :
       {DateTimeParts{2006, 11, 5, 21, 3, 41, 999}, DateTimeParts{2000, 2, 29, 23, 59, 59, 999},
        DateTimeParts{1, 1, 1, 0, 0, 0, 1}, DateTimeParts{9999, 12, 31, 12, 0, 0, 500},
        DateTimeParts{1899, 12, 29, 6, 0, 0, 0}, DateTimeParts{1600, 3, 1, 0, 0, 1, 0}})
    EXPECT_EQ(DecodeDateTime(EncodeDateTime(p)), p);
}

struct WriteCase {
  const RegionalFormats* formats;
  DateTimeParts parts;
  const char* text;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DateTimeWriting : public testing::TestWithParam<WriteCase> {};

// The time is left out when hours, minutes and seconds are all zero. Milliseconds do not count:
// 0:00:00.999 gives the date alone, while 0:00:01 gives "0:00:01". They are cut, not rounded, so
// 23:59:59.999 stays on its own day.
TEST_P(DateTimeWriting, WritesDateThenTimeUnlessMidnight) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(DateTimeToText(EncodeDateTime(c.parts), *c.formats), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeWriting,
    testing::Values(WriteCase{&kDots, {2006, 11, 5, 21, 3, 41, 0}, "05.11.2006 21:03:41"},
                    WriteCase{&kDots, {2006, 11, 5, 0, 0, 0, 0}, "05.11.2006"},
                    WriteCase{&kDots, {2006, 11, 5, 0, 0, 0, 999}, "05.11.2006"},
                    WriteCase{&kDots, {2006, 11, 5, 9, 3, 41, 0}, "05.11.2006 9:03:41"},
                    WriteCase{&kDots, {2006, 11, 5, 0, 0, 1, 0}, "05.11.2006 0:00:01"},
                    WriteCase{&kDots, {2006, 11, 5, 23, 59, 59, 999}, "05.11.2006 23:59:59"},
                    WriteCase{&kDots, {1899, 12, 29, 6, 0, 0, 0}, "29.12.1899 6:00:00"},
                    WriteCase{&kDots, {999, 1, 2, 0, 0, 0, 0}, "02.01.0999"},
                    WriteCase{&kZeroHour, {2006, 11, 5, 9, 3, 41, 0}, "05.11.2006 09:03:41"},
                    WriteCase{&kUs, {2006, 11, 5, 21, 3, 41, 0}, "11/5/06 9:03:41 PM"},
                    WriteCase{&kUs, {2006, 11, 5, 0, 30, 0, 0}, "11/5/06 12:30:00 AM"},
                    WriteCase{&kUs, {2006, 11, 5, 12, 0, 0, 0}, "11/5/06 12:00:00 PM"},
                    WriteCase{&kUs, {2006, 11, 5, 11, 59, 59, 0}, "11/5/06 11:59:59 AM"},
                    WriteCase{&kUs, {1999, 1, 2, 0, 0, 0, 0}, "1/2/99"},
                    WriteCase{&kApFirst, {2006, 11, 5, 21, 3, 41, 0}, "2006/11/5 \xCF\xCF 9:03:41"},
                    WriteCase{&kApFirst, {2006, 11, 5, 1, 2, 3, 0}, "2006/11/5 \xC4\xCF 1:02:03"}));

struct ReadCase {
  const RegionalFormats* formats;
  const char* text;
  std::optional<DateTimeParts> parts;  // nothing: refused
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DateTimeReading : public testing::TestWithParam<ReadCase> {};

// A case with parts must read as exactly those parts. One without must throw, and the message has
// to quote the text unchanged.
TEST_P(DateTimeReading, ReadsOrRaisesTheDateTimeError) {
  const ReadCase& c = GetParam();
  if (c.parts) {
    EXPECT_EQ(DecodeDateTime(TextToDateTime(c.text, *c.formats, kYear)), *c.parts);
    return;
  }
  try {
    TextToDateTime(c.text, *c.formats, kYear);
    // FAIL() returns from the test, so it is reached only when the call above did not throw.
    FAIL() << "read";
  } catch (const FwError& e) {
    EXPECT_EQ(e.what(), "'" + std::string(c.text) + "' is not a valid date and time");
  }
}

constexpr std::optional<DateTimeParts> kRefused;

// Under this format one digit is enough for a day, month or hour, and "06" is read as 2006, but a
// year of three digits or a day of three is refused. A time alone falls on 30.12.1899. Date and
// time are parted by exactly one space, the seconds are required, and nothing may stand before or
// after the text.
INSTANTIATE_TEST_SUITE_P(
    Dots, DateTimeReading,
    testing::Values(
        ReadCase{&kDots, "05.11.2006 21:03:41", DateTimeParts{2006, 11, 5, 21, 3, 41, 0}},
        ReadCase{&kDots, "05.11.2006", DateTimeParts{2006, 11, 5}},
        ReadCase{&kDots, "05.11.2006 09:03:41", DateTimeParts{2006, 11, 5, 9, 3, 41, 0}},
        ReadCase{&kDots, "5.1.2006 9:3:4", DateTimeParts{2006, 1, 5, 9, 3, 4, 0}},
        ReadCase{&kDots, "05.11.06", DateTimeParts{2006, 11, 5}},
        ReadCase{&kDots, "29.02.2004", DateTimeParts{2004, 2, 29}},
        ReadCase{&kDots, "21:03:41", DateTimeParts{1899, 12, 30, 21, 3, 41, 0}},
        ReadCase{&kDots, "29.12.1899 6:00:00", DateTimeParts{1899, 12, 29, 6, 0, 0, 0}},
        ReadCase{&kDots, "", kRefused}, ReadCase{&kDots, " ", kRefused},
        ReadCase{&kDots, "abc", kRefused}, ReadCase{&kDots, "05.11.2006 21:03:41 x", kRefused},
        ReadCase{&kDots, "05.11.2006x", kRefused}, ReadCase{&kDots, "05.11.2006 ", kRefused},
        ReadCase{&kDots, " 05.11.2006", kRefused},
        ReadCase{&kDots, "05.11.2006  21:03:41", kRefused},
        ReadCase{&kDots, "31.02.2006", kRefused}, ReadCase{&kDots, "29.02.2006", kRefused},
        ReadCase{&kDots, "00.11.2006", kRefused}, ReadCase{&kDots, "05.13.2006", kRefused},
        ReadCase{&kDots, "05.11.0000", kRefused}, ReadCase{&kDots, "05.11.206", kRefused},
        ReadCase{&kDots, "005.11.2006", kRefused}, ReadCase{&kDots, "05/11/2006", kRefused},
        ReadCase{&kDots, "05.11.2006 25:00:00", kRefused}, ReadCase{&kDots, "25:00:00", kRefused},
        ReadCase{&kDots, "05.11.2006 21:60:00", kRefused},
        ReadCase{&kDots, "05.11.2006 21:03:60", kRefused},
        ReadCase{&kDots, "05.11.2006 21:03", kRefused},
        ReadCase{&kDots, "05.11.2006 9:03:41 PM", kRefused},
        ReadCase{&kDots, "-5.11.2006", kRefused}));

// Hours run from 1 to 12, so 13 and 0 are refused; 12:30 AM is 0:30 and 12:00 PM is noon. The AM
// or PM text is required, in either case of letters, at the place the format gives it and with its
// space. The last literal is split in two because a "9" right after \xCF would be read as part of
// the hex escape.
INSTANTIATE_TEST_SUITE_P(
    TwelveHour, DateTimeReading,
    testing::Values(
        ReadCase{&kUs, "11/5/06 9:03:41 PM", DateTimeParts{2006, 11, 5, 21, 3, 41, 0}},
        ReadCase{&kUs, "11/5/06 12:30:00 AM", DateTimeParts{2006, 11, 5, 0, 30, 0, 0}},
        ReadCase{&kUs, "11/5/06 12:00:00 PM", DateTimeParts{2006, 11, 5, 12, 0, 0, 0}},
        ReadCase{&kUs, "11/05/2006 09:03:41 pm", DateTimeParts{2006, 11, 5, 21, 3, 41, 0}},
        ReadCase{&kUs, "11/5/06", DateTimeParts{2006, 11, 5}},
        ReadCase{&kUs, "1/2/44", DateTimeParts{2044, 1, 2}},
        ReadCase{&kUs, "1/2/45", DateTimeParts{1945, 1, 2}},
        ReadCase{&kUs, "9:03:41 AM", DateTimeParts{1899, 12, 30, 9, 3, 41, 0}},
        ReadCase{&kUs, "11/5/06 13:00:00 PM", kRefused},
        ReadCase{&kUs, "11/5/06 0:30:00 AM", kRefused}, ReadCase{&kUs, "11/5/06 9:03:41", kRefused},
        ReadCase{&kUs, "11/5/06 9:03:41PM", kRefused},
        ReadCase{&kUs, "11/5/06 PM 9:03:41", kRefused}, ReadCase{&kUs, "9:03:41", kRefused},
        ReadCase{&kApFirst, "2006/11/5 \xCF\xCF 9:03:41", DateTimeParts{2006, 11, 5, 21, 3, 41, 0}},
        ReadCase{&kApFirst, "\xC4\xCF 12:00:00", DateTimeParts{1899, 12, 30, 0, 0, 0, 0}},
        ReadCase{&kApFirst, "2006/11/5 9:03:41 \xCF\xCF", kRefused},
        ReadCase{&kApFirst,
                 "2006/11/5 \xCF\xCF"
                 "9:03:41",
                 kRefused}));

// With no separators the digits can be divided only if each field has its full width: "90341h" is
// one digit short and is refused, and so is "200611", which has no day. The quoted h is part of
// the format and must be there too.
INSTANTIATE_TEST_SUITE_P(Glued, DateTimeReading,
                         testing::Values(ReadCase{&kGlued, "20061105 090341h",
                                                  DateTimeParts{2006, 11, 5, 9, 3, 41, 0}},
                                         ReadCase{&kGlued, "20061105", DateTimeParts{2006, 11, 5}},
                                         ReadCase{&kGlued, "200611", kRefused},
                                         ReadCase{&kGlued, "20061105 90341h", kRefused},
                                         ReadCase{&kGlued, "20061105 090341", kRefused}));

class DateTimeRoundTrip : public testing::TestWithParam<const RegionalFormats*> {};

// Every written text reads back as the value cut to the second.
TEST_P(DateTimeRoundTrip, ReadsBackWhatItWrites) {
  const RegionalFormats& formats = *GetParam();
  // The dates stay within the 1945 to 2044 window of the year 2025, because the format with
  // two-digit years could not read back a date outside it.
  for (int day = 17532; day < 51135; day += 997) {  // 1948 .. 2039, inside the window
    // The step is one millisecond short of an hour, so the times are 0:00:00.000, 0:59:59.999,
    // 1:59:59.998 and so on up to 23:59:59.976, and nearly all of them have milliseconds that the
    // text must cut.
    for (int ms = 0; ms < 86400000; ms += 3599999) {
      DateTimeParts parts = DecodeDateTime(day + ms / 86400000.0);
      const std::string text = DateTimeToText(EncodeDateTime(parts), formats);
      // The text carries no milliseconds, so the expected parts lose them before the comparison.
      parts.millisecond = 0;
      EXPECT_EQ(DecodeDateTime(TextToDateTime(text, formats, kYear)), parts) << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, DateTimeRoundTrip,
                         testing::Values(&kDots, &kZeroHour, &kUs, &kApFirst, &kGlued));

TEST(DateTimeRoundTripBefore1900, KeepsTheMagnitudeConvention) {
  // The fractions are halves and quarters, which binary holds exactly, so plain equality works
  // after the trip through text. For example, -2.5 is written as 28.12.1899 12:00:00 and must not
  // come back as -1.5.
  for (TDateTime value : {-1.25, -1.0, -2.5, -36522.75, -693593.0})
    EXPECT_EQ(TextToDateTime(DateTimeToText(value, kDots), kDots, kYear), value);
}

struct WindowCase {
  int twoDigits, referenceYear, year;
};

class CenturyWindow : public testing::TestWithParam<WindowCase> {};

// The window is a hundred years long and starts 80 years before the reference year. For 2025 it is
// 1945 to 2044, so 45 gives 1945 and 44 gives 2044; for 2000 it is 1920 to 2019, so 20 and 19 part
// in the same way. For 2080 it is exactly 2000 to 2099.
TEST_P(CenturyWindow, PutsTheYearWithin80BeforeAnd20After) {
  const WindowCase& c = GetParam();
  EXPECT_EQ(ExpandTwoDigitYear(c.twoDigits, c.referenceYear), c.year);
}

INSTANTIATE_TEST_SUITE_P(Years, CenturyWindow,
                         testing::Values(WindowCase{45, 2025, 1945}, WindowCase{44, 2025, 2044},
                                         WindowCase{99, 2025, 1999}, WindowCase{0, 2025, 2000},
                                         WindowCase{25, 2025, 2025}, WindowCase{20, 2000, 1920},
                                         WindowCase{19, 2000, 2019}, WindowCase{0, 2080, 2000},
                                         WindowCase{99, 2080, 2099}));

TEST(CenturyWindowNow, UsesTheCurrentYearByDefault) {
  // Both sides depend on the clock, so the test holds in any year, whichever century 50 falls into
  // by then.
  EXPECT_EQ(TextToDateTime("1/2/50", kUs), TextToDateTime("1/2/50", kUs, CurrentYear()));
}

}  // namespace
}  // namespace fw
