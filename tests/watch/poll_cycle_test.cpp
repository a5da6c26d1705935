/*
 * Drives PollCycle through fakes for the window, the HTTP client and the clock, with no real timer
 * or network. StartClick toggles polling, and Tick stands in for the timer: it calls TimerTimer
 * and notes the panel text and whether a request went out. The state under test is the count to
 * the next poll, the pending first check and the last check time, whose stamp goes into the
 * request.
 */
#include "watch/poll_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fw_error.h"
#include "tests/support/fakes.h"
#include "watch/check_stamp.h"

namespace fw {
namespace {

// The main window as the poll cycle sees it, with the picker and timer state.
class FakePollView : public PollView {
 public:
  std::string StartCaption() const override { return caption; }
  void SetStartCaption(const std::string& value) override { caption = value; }
  std::string IntervalText() const override { return interval; }
  bool PickerChecked() const override { return pickerChecked; }
  TDateTime PickerDateTime() const override { return pickerDate; }
  TDateTime PickerTimeOfDay() const override { return pickerTime; }
  void SetPickerDateTime(TDateTime value) override { pickerDate = value; }
  bool TimerEnabled() const override { return timer; }
  void SetTimerEnabled(bool enabled) override { timer = enabled; }
  // Indexes panels directly, so panel has to be 0 (countdown or stopped text) or 1 (last check).
  void SetStatusText(int panel, const std::string& text) override { panels[panel] = text; }
  void EnterNewMessages() override { ++newMessages; }

  std::string caption = kStartCaption;
  std::string interval = "120";
  bool pickerChecked = false;
  TDateTime pickerDate = 0.0, pickerTime = 0.0;
  // A flag with nothing behind it: it neither fires nor blocks ticks, which the tests make by
  // hand.
  bool timer = false;
  std::string panels[2];
  int newMessages = 0;
};

TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

class PollCycleTest : public testing::Test {
 protected:
  // The body runs after all members are built, so cycle exists before the clock gets this time.
  PollCycleTest() { clock.now = At(2026, 12, 17, 10, 0, 0); }
  // Runs ticks; returns what panel 0 showed and which ticks polled (1-based).
  void Tick(int count) {
    for (int i = 0; i < count; ++i) {
      const std::size_t before = http.urls.size();
      // If this throws, the tick is left out of shown, ticks and polledTicks, although the request
      // is already in http.urls.
      cycle.TimerTimer();
      shown.push_back(view.panels[0]);
      ++ticks;
      if (http.urls.size() > before) polledTicks.push_back(ticks);
    }
  }
  // Takes everything after "st=", which works while the stamp is the last parameter. request
  // counts from 0, and at() throws for one that was not sent.
  std::string SentStamp(std::size_t request) const {
    const std::string& url = http.urls.at(request);
    return url.substr(url.find("st=") + 3);
  }

  // Members are built in declaration order, so view, http and clock have to stay ahead of cycle,
  // whose initialiser passes them in.
  FakePollView view;
  test::FakeHttpClient http;
  test::FakeClock clock;
  std::vector<std::string> replies;
  PollCycle cycle{
      view, http, clock, RegionalFormats{}, "http://forum.test", [this](std::string_view body) {
        // Stands in for the reply parser: it records the body, and its result decides whether the
        // view gets EnterNewMessages.
        replies.emplace_back(body);
        return body.find("taken") != std::string_view::npos;
      }};
  std::vector<std::string> shown;
  std::vector<int> polledTicks;
  int ticks = 0;
};

struct TickCase {
  const char* interval;
  int tickCount;
  std::vector<std::string> shown;
  std::vector<int> polls;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << "interval " << c.interval; }

// PollCycleTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TickSequence : public PollCycleTest, public testing::WithParamInterface<TickCase> {};

TEST_P(TickSequence, ShowsTheCountAndPollsEveryNthTick) {
  view.interval = GetParam().interval;
  cycle.StartClick();
  Tick(GetParam().tickCount);
  std::vector<std::string> expected;
  for (const std::string& n : GetParam().shown) expected.push_back(kCountdownPrefix + n);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(polledTicks, GetParam().polls);
}

// With interval 3, tick 1 polls at once and shows 3. Ticks 2 and 3 show 3 and 2, tick 4 shows 1
// and polls, and tick 5 shows 3 again. The poll thus falls on the tick that shows 1, which a count
// starting at -2 does not reach.
INSTANTIATE_TEST_SUITE_P(
    Intervals, TickSequence,
    testing::Values(TickCase{"3", 7, {"3", "3", "2", "1", "3", "2", "1"}, {1, 4, 7}},
                    TickCase{"1", 4, {"1", "1", "1", "1"}, {1, 2, 3, 4}},
                    // A negative interval polls once, then counts on below zero.
                    TickCase{"-2", 5, {"-2", "-2", "-3", "-4", "-5"}, {1}}));

TEST_F(PollCycleTest, StartTogglesCaptionAndTimerAndStopShowsStopped) {
  cycle.StartClick();
  EXPECT_EQ(view.caption, kStopCaption);
  EXPECT_TRUE(view.timer);
  EXPECT_EQ(view.panels[0], "");
  cycle.StartClick();
  EXPECT_EQ(view.caption, kStartCaption);
  EXPECT_FALSE(view.timer);
  EXPECT_EQ(view.panels[0], kStoppedText);
  EXPECT_TRUE(http.urls.empty()) << "Start then Stop before the first tick sends nothing";
}

TEST_F(PollCycleTest, StopThenStartPollsOnTheFirstTick) {
  view.interval = "5";
  cycle.StartClick();
  Tick(3);  // polls at 1, then 5, 4
  cycle.StartClick();
  // Starting again makes a check pending, so tick 4 polls instead of going on with the count from
  // 3.
  cycle.StartClick();
  Tick(1);
  EXPECT_EQ(polledTicks, (std::vector<int>{1, 4}));
}

TEST_F(PollCycleTest, IntervalChangeTakesEffectAtTheNextPoll) {
  view.interval = "3";
  cycle.StartClick();
  Tick(2);  // poll at 1; shows 3
  view.interval = "2";
  Tick(5);  // ticks 3 and 4 still count the old 3; the poll at 4 reads 2
  // The new count takes ticks 5 (shows 2) and 6 (shows 1, polls); an interval of 3 would have
  // polled at 7.
  EXPECT_EQ(polledTicks, (std::vector<int>{1, 4, 6}));
}

TEST_F(PollCycleTest, PickedMomentIsSentAndThenThePollsOwnTime) {
  view.pickerChecked = true;
  view.pickerDate = At(2006, 10, 11, 0, 0, 0);
  // 1899-12-30 is day zero of TDateTime, so this value is a bare time of day.
  view.pickerTime = At(1899, 12, 30, 12, 25, 18, 999);
  view.interval = "1";
  cycle.StartClick();
  EXPECT_EQ(cycle.State().LastCheckTime, At(2006, 10, 11, 12, 25, 18, 999));
  EXPECT_EQ(view.pickerDate, cycle.State().LastCheckTime) << "DTP takes DTP2's time of day";
  Tick(1);
  // The Unix time of the picked moment is 1160569518 and the stamp is 14400 seconds less. The 999
  // ms are cut off, not rounded up.
  EXPECT_EQ(SentStamp(0), "1160555118");
  clock.now = At(2026, 12, 17, 10, 0, 5);
  Tick(1);
  // The second poll goes out at 10:00:05 but sends 10:00:00, the time of the first poll.
  EXPECT_EQ(SentStamp(1), std::to_string(MakeCheckStamp(At(2026, 12, 17, 10, 0, 0))));
}

TEST_F(PollCycleTest, InitialStateSendsTheStampOfZero) {
  cycle.StartClick();
  Tick(1);
  // Day zero is -2209161600 in Unix seconds; less 14400 that is -2209176000, which wraps in 32
  // bits to 2085791296 (4294967296 added).
  EXPECT_EQ(SentStamp(0), "2085791296");
  EXPECT_EQ(http.urls[0], "http://forum.test/forums/post_test2.php?st=2085791296");
}

TEST_F(PollCycleTest, NegativeStampIsSentWithItsSign) {
  view.pickerChecked = true;
  view.pickerDate = At(1970, 1, 1, 0, 0, 0);
  cycle.StartClick();
  Tick(1);
  EXPECT_EQ(SentStamp(0), "-14400");
}

TEST_F(PollCycleTest, SuccessfulPollRecordsTheCheckAndRaisesTheTrayOnlyWhenTaken) {
  // One answer per poll: the first is taken, the second is empty, the third is parsed but not
  // taken, so the tray is raised once.
  http.answers = {{"12*1*0*taken"}, {""}, {"56*1*0*skipped"}};
  view.interval = "1";
  cycle.StartClick();
  Tick(1);
  EXPECT_EQ(view.newMessages, 1);
  EXPECT_EQ(cycle.State().LastCheckTime, clock.now);
  EXPECT_EQ(view.panels[1], kLastCheckPrefix + std::string("17.12.2026 10:00:00 ") +
                                std::to_string(MakeCheckStamp(clock.now)));
  clock.now = At(2026, 12, 17, 10, 0, 1);
  Tick(2);
  EXPECT_EQ(replies, (std::vector<std::string>{"12*1*0*taken", "56*1*0*skipped"}))
      << "an empty body is not parsed";
  EXPECT_EQ(view.newMessages, 1);
  EXPECT_EQ(cycle.State().LastCheckTime, clock.now) << "an empty body still advances the check";
}

TEST_F(PollCycleTest, FailedPollChangesNothingAndTheNextPollResendsTheStamp) {
  http.answers = {{"", "500 Internal Server Error"}, {""}};
  view.interval = "2";
  cycle.StartClick();
  // Copied after StartClick, which changes the state itself, so the comparison covers the failed
  // poll alone.
  const PollState before = cycle.State();
  view.panels[1] = "previous";
  EXPECT_THROW(
      {
        try {
          Tick(1);
        } catch (const FwError& error) {
          EXPECT_STREQ(error.what(), "500 Internal Server Error");
          // Rethrown so that EXPECT_THROW still sees the FwError after its text was checked.
          throw;
        }
      },
      FwError);
  EXPECT_EQ(cycle.State().LastCheckTime, before.LastCheckTime);
  EXPECT_EQ(cycle.State().CheckStamp, before.CheckStamp);
  EXPECT_FALSE(cycle.State().CheckPending);
  // The count is back at the full interval and no check is pending, so there is no immediate
  // retry: the next tick shows 2, the one after shows 1 and polls.
  EXPECT_EQ(cycle.State().Countdown, 2);
  EXPECT_EQ(view.panels[1], "previous");
  Tick(2);
  ASSERT_EQ(http.urls.size(), 2u);
  EXPECT_EQ(http.urls[0], http.urls[1]);
}

TEST_F(PollCycleTest, RefusedIntervalTextEndsTheHandlerAfterTheEarlierSteps) {
  // StartClick toggles the caption and marks the check pending before it reads the interval, and
  // enables the timer after that. The error leaves the first two steps done.
  view.interval = "abc";
  try {
    cycle.StartClick();
    FAIL() << "no error";
  } catch (const FwError& error) {
    EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
  }
  EXPECT_EQ(view.caption, kStopCaption) << "the caption toggled before the error";
  EXPECT_TRUE(cycle.State().CheckPending);
  EXPECT_FALSE(view.timer) << "the timer step was not reached";
}

struct IntervalCase {
  const char* text;
  std::int32_t interval;
};

void PrintTo(const IntervalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IntervalRule : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalRule, FallsBackTo120ForRefusedTextAndZero) {
  EXPECT_EQ(NormalisedInterval(GetParam().text), GetParam().interval);
}

// Text with "$" is read as hexadecimal: $3C is 3 * 16 + 12 = 60. A trailing blank makes "60 "
// refused, while a negative number is kept as it is.
INSTANTIATE_TEST_SUITE_P(Texts, IntervalRule,
                         testing::Values(IntervalCase{"", 120}, IntervalCase{"0", 120},
                                         IntervalCase{"007", 7}, IntervalCase{"abc", 120},
                                         IntervalCase{"-5", -5}, IntervalCase{"$3C", 60},
                                         IntervalCase{"60 ", 120}));

}  // namespace
}  // namespace fw
