#include "watch/outage_report.h"

#include <gtest/gtest.h>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using test::Cp1251;

const TDateTime kAt = EncodeDateTime({2026, 12, 17, 9, 5, 7});

TEST(OutageReport, OneBoxAtATimeCountingTheRepeats) {
  OutageReport report;
  OutageReport::Box box = report.Failed("503 Service Unavailable", kAt);
  EXPECT_TRUE(box.opens);
  EXPECT_EQ(box.message, "503 Service Unavailable");
  EXPECT_EQ(box.repeatsLine, "");
  for (int repeat = 1; repeat <= 4; ++repeat) {
    box = report.Failed("Connection refused: 127.0.0.1:8471", kAt + repeat / 86400.0);
    EXPECT_FALSE(box.opens);
    EXPECT_EQ(box.message, "503 Service Unavailable") << "the box keeps its first failure";
  }
  EXPECT_EQ(box.repeatsLine, Cp1251("Повторилось ещё 4 раза, последний раз в 09:05:11"));
  report.Closed();
  box = report.Failed("Timed out", kAt);
  EXPECT_TRUE(box.opens);
  EXPECT_EQ(box.message, "Timed out");
  box = report.Failed("Timed out", kAt);
  EXPECT_EQ(box.repeatsLine, Cp1251("Повторилось ещё 1 раз, последний раз в 09:05:07"));
}

TEST(OutageReport, RussianFormOfTheCount) {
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
