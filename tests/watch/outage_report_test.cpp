/*
 * Checks how repeated poll failures are folded into one message box. Failed returns the box for
 * the failure just reported: whether it has to open, the latest message and a line counting the
 * repeats. What Succeeded and Closed do to the count shows in the next Failed. Russian texts are
 * written in UTF-8 and pass through Cp1251 before they are compared.
 */
#include "watch/outage_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using test::Cp1251;

const TDateTime kAt = EncodeDateTime({2026, 12, 17, 9, 5, 7});

TEST(OutageReport, OneBoxAtATimeTellingTheLatestFailure) {
  OutageReport report;
  OutageReport::Box box = report.Failed("503 Service Unavailable", kAt);
  EXPECT_TRUE(box.opens);
  EXPECT_EQ(box.message, "503 Service Unavailable");
  EXPECT_EQ(box.repeatsLine, "");
  for (int repeat = 1; repeat <= 4; ++repeat) {
    // A TDateTime counts days, so repeat / 86400.0 is that many seconds; the fourth repeat falls
    // at 09:05:11.
    box = report.Failed("Connection refused: 127.0.0.1:8471", kAt + repeat / 86400.0);
    EXPECT_FALSE(box.opens);
    EXPECT_EQ(box.message, "Connection refused: 127.0.0.1:8471") << "the latest failure";
  }
  // Five failures make four repeats, as the one that opened the box is not counted.
  EXPECT_EQ(box.repeatsLine, Cp1251("Повторилось ещё 4 раза, последний раз в 09:05:11"));
}

// What the box shows after a run of polls: F is a failed poll (its message
// the text after the colon), S a successful one, C the user closing the box.
struct OutageCase {
  const char* name;
  std::vector<const char*> polls;
  bool opens;
  const char* message;
  const char* repeatsLine;  // UTF-8
};

void PrintTo(const OutageCase& c, std::ostream* os) { *os << c.name; }

class OutageRun : public testing::TestWithParam<OutageCase> {};

TEST_P(OutageRun, CountsTheFailuresSinceTheLastSuccess) {
  OutageReport report;
  OutageReport::Box box{};
  int failures = 0;
  for (const std::string event : GetParam().polls) {
    if (event == "S") {
      report.Succeeded();
    } else if (event == "C") {
      report.Closed();
    } else {
      // substr(2) drops "F:". Time moves one second per failure and stands still on S and C, so a
      // fourth failure is at 09:05:11 wherever it comes in the run.
      box = report.Failed(event.substr(2), kAt + ++failures / 86400.0);
    }
  }
  EXPECT_EQ(box.opens, GetParam().opens);
  EXPECT_EQ(box.message, GetParam().message);
  EXPECT_EQ(box.repeatsLine, Cp1251(GetParam().repeatsLine));
}

// A success clears the count but leaves the box open; closing keeps the count but lets the next
// failure open a box. So F:a, F:b, F:c, C, F:d reopens with the repeats b, c and d.
INSTANTIATE_TEST_SUITE_P(
    Polls, OutageRun,
    testing::Values(
        OutageCase{"SuccessBeforeTheFirstFailure", {"S", "F:a"}, true, "a", ""},
        OutageCase{"SuccessInTheOpenBoxStartsANewCount",
                   {"F:a", "F:b", "F:c", "S", "F:d"},
                   false,
                   "d",
                   ""},
        OutageCase{"NewCountGoesOnInTheOpenBox",
                   {"F:a", "F:b", "S", "F:c", "F:d"},
                   false,
                   "d",
                   "Повторилось ещё 1 раз, последний раз в 09:05:11"},
        OutageCase{"ClosedBoxReopensWithTheOutageCount",
                   {"F:a", "F:b", "F:c", "C", "F:d"},
                   true,
                   "d",
                   "Повторилось ещё 3 раза, последний раз в 09:05:11"},
        OutageCase{
            "SuccessAfterTheCloseStartsAfresh", {"F:a", "F:b", "C", "S", "F:c"}, true, "c", ""},
        OutageCase{"ClosingTwiceDuringOneOutage",
                   {"F:a", "C", "F:b", "C", "F:c", "F:d"},
                   false,
                   "d",
                   "Повторилось ещё 3 раза, последний раз в 09:05:11"}),
    [](const testing::TestParamInfo<OutageCase>& info) { return info.param.name; });

TEST(OutageReport, RussianFormOfTheCount) {
  // Last digits 2 to 4 take "раза", unless the last two digits are 11 to 14: 22 takes it, 12 and
  // 112 do not.
  const std::pair<int, const char*> cases[] = {{1, "1 раз"},     {2, "2 раза"},    {4, "4 раза"},
                                               {5, "5 раз"},     {11, "11 раз"},   {12, "12 раз"},
                                               {14, "14 раз"},   {21, "21 раз"},   {22, "22 раза"},
                                               {112, "112 раз"}, {104, "104 раза"}};
  for (const auto& [count, words] : cases) {
    EXPECT_EQ(RepeatsLine(count, kAt),
              Cp1251(std::string("Повторилось ещё ") + words + ", последний раз в 09:05:07"))
        << count;
  }
}

}  // namespace
}  // namespace fw
