/*
 * Checks a watch session against fake network, clock, password and browser services, with its
 * settings and forum list kept as real files in a temporary directory. A test queues answers in
 * http, toggles Start, drives the session with ticks and lets the fake complete the requests.
 * Results are read from the recording observer, the requested URLs, the session's state and the
 * bytes of Property.ini and Forums.txt. Time moves only when a test sets clock.now, so stamps and
 * stored times are exact. Russian text is written as Windows-1251 byte escapes, because the
 * session passes those bytes on unchanged.
 */
#include "watch/watch_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/fw_error.h"
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"
#include "watch/check_stamp.h"
#include "watch/site_address.h"

namespace fw {
namespace {

using test::ReadBytes;
using test::WriteBytes;

TDateTime At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

// What the windows would show, as the session reports it.
class RecordingObserver : public SessionObserver {
 public:
  void StartCaptionChanged(const std::string& value) override { caption = value; }
  void RunningChanged(bool value) override { running = value; }
  // The enum's value is the index into panels, which has room for 0 and 1 only: 0 shows the
  // countdown or run state, 1 the last check.
  void StatusChanged(StatusPanel panel, const std::string& text) override {
    panels[static_cast<int>(panel)] = text;
  }
  void IntervalTextChanged(const std::string& text) override { interval = text; }
  void CheckFromChanged(TDateTime value) override { checkFrom = value; }
  void NewTopicsArrived(const TopicsNotice& notice) override {
    ++newTopics;
    notices.push_back(notice);
  }
  void PollSucceeded() override { ++polled; }
  void PollFailed(const std::string& message) override { failures.push_back(message); }
  void ForumsLoaded() override { ++forumLoads; }
  void ProxyLoaded() override { ++proxyLoads; }
  void SiteChanged(const std::string& name) override { siteNames.push_back(name); }

  // These are the values before the session's first report. A test that must tell "reported again"
  // from "left alone" overwrites them first, as with "untold" and "previous" below.
  std::string caption = kStartCaption;
  bool running = false;
  std::string panels[2];
  std::string interval = "120";
  TDateTime checkFrom = 0.0;
  int newTopics = 0, polled = 0, forumLoads = 0, proxyLoads = 0;
  std::vector<TopicsNotice> notices;
  std::vector<std::string> failures;
  std::vector<std::string> siteNames;
};

// Returns the message of an FwError, or "no error" when the action ends normally. An exception of
// another type passes through and fails the test.
std::string Raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const FwError& error) {
    return error.what();
  }
  return "no error";
}

// Holds one session with its fakes. The Tick helper completes a poll within the same tick, so
// tests of a request in flight call session.Tick and http.Complete themselves.
class WatchSessionTest : public testing::Test {
 protected:
  WatchSessionTest() { clock.now = At(2026, 12, 17, 10, 0, 0); }

  // Runs ticks, noting what the countdown panel showed and which ticks polled.
  // A poll's reply comes before the next tick.
  void Tick(int count) {
    for (int i = 0; i < count; ++i) {
      // A poll is recognised by the list of URLs growing during the tick, so a poll that fails
      // counts as well.
      const std::size_t before = http.urls.size();
      session.Tick();
      http.Complete();
      shown.push_back(observer.panels[0]);
      ++ticks;
      if (http.urls.size() > before) polledTicks.push_back(ticks);
    }
  }
  // Takes everything after "st=", which works because the stamp ends the address. A request that
  // was never sent makes at() throw instead of reading past the list.
  std::string SentStamp(std::size_t request) const {
    const std::string& url = http.urls.at(request);
    return url.substr(url.find("st=") + 3);
  }
  // StartStop is a toggle: the second call in a test is a Stop, the third a Start again.
  void Start(const CheckFromChoice& checkFrom = {}) { session.StartStop(checkFrom); }
  std::string File(const char* name) const { return dir.File(name); }

  test::TempDir dir;
  test::FakeHttpClient http;
  test::FakeClock clock;
  test::FakeProtector protector;
  test::RecordingBrowser browser;
  RecordingObserver observer;
  // Must stay below the members it is built from, since members are initialised in declaration
  // order. Destruction runs in reverse, so the session can still cancel a poll through http when
  // it ends.
  WatchSession session{
      {http, clock, RegionalFormats{}, protector, browser, dir.Path() + "/", "http://forum.test"},
      observer};
  // One entry per helper tick, taken after the reply. Ticks made directly on the session are in
  // neither shown, polledTicks nor ticks.
  std::vector<std::string> shown;
  std::vector<int> polledTicks;
  int ticks = 0;
};

// --- Start, Stop and the tick ---

struct TickCase {
  const char* interval;
  int tickCount;
  std::vector<std::string> shown;
  std::vector<int> polls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TickCase; without it a failing case is printed as raw bytes.
void PrintTo(const TickCase& c, std::ostream* os) { *os << "interval " << c.interval; }

class TickSequence : public WatchSessionTest, public testing::WithParamInterface<TickCase> {};

// The first tick after Start polls whatever the count. With interval 3, tick 1 polls and shows 3,
// ticks 2 to 4 show 3, 2, 1, and tick 4 polls as it shows 1, which starts the count again at 3.
TEST_P(TickSequence, ShowsTheCountAndPollsEveryNthTick) {
  session.EditInterval(GetParam().interval);
  Start();
  Tick(GetParam().tickCount);
  std::vector<std::string> expected;
  for (const std::string& n : GetParam().shown) expected.push_back(kCountdownPrefix + n);
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(polledTicks, GetParam().polls);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, TickSequence,
    testing::Values(TickCase{"3", 7, {"3", "3", "2", "1", "3", "2", "1"}, {1, 4, 7}},
                    TickCase{"1", 4, {"1", "1", "1", "1"}, {1, 2, 3, 4}},
                    // A negative interval polls once, then counts on below zero.
                    TickCase{"-2", 5, {"-2", "-2", "-3", "-4", "-5"}, {1}}));

TEST_F(WatchSessionTest, StartTogglesCaptionAndPollingAndStopShowsStopped) {
  Start();
  EXPECT_EQ(observer.caption, kStopCaption);
  EXPECT_TRUE(observer.running);
  EXPECT_TRUE(session.Running());
  EXPECT_EQ(observer.panels[0], "");
  Start();
  EXPECT_EQ(observer.caption, kStartCaption);
  EXPECT_FALSE(observer.running);
  EXPECT_EQ(observer.panels[0], kStoppedText);
  EXPECT_TRUE(http.urls.empty()) << "Start then Stop before the first tick sends nothing";
}

// Stop and Start in mid-count force a poll at tick 4. Had the old count merely resumed, that tick
// would have shown 3 without polling.
TEST_F(WatchSessionTest, StopThenStartPollsOnTheFirstTick) {
  session.EditInterval("5");
  Start();
  Tick(3);  // polls at 1, then 5, 4
  Start();
  Start();
  Tick(1);
  EXPECT_EQ(polledTicks, (std::vector<int>{1, 4}));
}

// The interval is read when a poll reloads the count, not when it is edited. Ticks 3 and 4 show 2
// and 1 of the old count; the poll at 4 loads 2, so ticks 5 and 6 show 2 and 1 and tick 6 polls.
TEST_F(WatchSessionTest, IntervalChangeTakesEffectAtTheNextPoll) {
  session.EditInterval("3");
  Start();
  Tick(2);  // poll at 1; shows 3
  session.EditInterval("2");
  Tick(5);  // ticks 3 and 4 still count the old 3; the poll at 4 reads 2
  EXPECT_EQ(polledTicks, (std::vector<int>{1, 4, 6}));
}

TEST_F(WatchSessionTest, PickedMomentIsSentAndThenThePollsOwnTime) {
  session.EditInterval("1");
  // The date field supplies only the day and the time field only the time of day; 1899-12-30 is
  // day zero of TDateTime, so its date part adds nothing.
  Start({true, At(2006, 10, 11, 0, 0, 0), At(1899, 12, 30, 12, 25, 18, 999)});
  EXPECT_EQ(session.State().LastCheckTime, At(2006, 10, 11, 12, 25, 18, 999));
  EXPECT_EQ(observer.checkFrom, session.State().LastCheckTime)
      << "the date field takes the time field's time of day";
  Tick(1);
  // 2006-10-11 12:25:18 counted as UTC is 1160569518; the stamp is 14400 seconds less, and the 999
  // milliseconds are dropped.
  EXPECT_EQ(SentStamp(0), "1160555118");
  clock.now = At(2026, 12, 17, 10, 0, 5);
  Tick(1);
  // The second request carries the time of the first reply, 10:00:00, although the clock already
  // stands at 10:00:05. Sending the current time would skip the five seconds between.
  EXPECT_EQ(SentStamp(1), std::to_string(MakeCheckStamp(At(2026, 12, 17, 10, 0, 0))));
}

TEST_F(WatchSessionTest, UntickedCheckFromIsIgnored) {
  Start({false, At(2006, 10, 11, 0, 0, 0), At(1899, 12, 30, 12, 25, 18)});
  EXPECT_EQ(observer.checkFrom, 0.0);
  EXPECT_FALSE(session.State().LastCheckTimeAssigned);
}

// LastCheckTime starts at 0.0, which is 1899-12-30, or -2209161600 seconds from 1970. Less 14400
// that is -2209176000, below the 32-bit range, and adding 2^32 gives the 2085791296 expected here.
TEST_F(WatchSessionTest, InitialStateSendsTheStampOfZero) {
  Start();
  Tick(1);
  EXPECT_EQ(SentStamp(0), "2085791296");
  EXPECT_EQ(http.urls[0], "http://forum.test/forums/post_test2.php?st=2085791296");
}

// Midnight of 1970-01-01 is 0 seconds, and less 14400 it is -14400. This value fits in 32 bits, so
// it stays negative instead of wrapping like the stamp of zero.
TEST_F(WatchSessionTest, NegativeStampIsSentWithItsSign) {
  Start({true, At(1970, 1, 1, 0, 0, 0), 0.0});
  Tick(1);
  EXPECT_EQ(SentStamp(0), "-14400");
}

TEST_F(WatchSessionTest, PollMergesWatchedTopicsAndRaisesTheTrayOnlyWhenTaken) {
  session.Forums().SetLine(0, "12", "\xD4\xEE\xF0\xF3\xEC");  // "Форум"
  // Each line of a reply holds forum id, topic id, a number and the title, parted by asterisks.
  // Only forum 12 is in the watched list, so the line of forum 56 is not merged.
  http.answers = {{"12*1*0*taken\r\n"}, {""}, {"56*1*0*skipped\r\n"}};
  session.EditInterval("1");
  Start();
  Tick(1);
  EXPECT_EQ(observer.newTopics, 1);
  ASSERT_EQ(session.Topics().Count(), 1u);
  EXPECT_EQ(session.Topics().Row(0).forumName, "\xD4\xEE\xF0\xF3\xEC");
  EXPECT_EQ(session.State().LastCheckTime, clock.now);
  EXPECT_EQ(observer.panels[1], kLastCheckPrefix + std::string("17.12.2026 10:00:00 ") +
                                    std::to_string(MakeCheckStamp(clock.now)));
  clock.now = At(2026, 12, 17, 10, 0, 1);
  Tick(2);
  EXPECT_EQ(observer.newTopics, 1) << "an empty body and an unwatched forum raise nothing";
  EXPECT_EQ(session.Topics().Count(), 1u);
  EXPECT_EQ(session.State().LastCheckTime, clock.now) << "an empty body still advances the check";
}

// The second reply has topic 1 again, topic 2 for the first time and a topic of unwatched forum
// 56. The summary therefore counts one new and one updated, and the body lists just those two.
// Byte 0x97 is the dash in Windows-1251.
TEST_F(WatchSessionTest, PollTellsWhichTopicsCameNewAndWhichWereUpdated) {
  session.Forums().SetLine(0, "12", "F");
  http.answers = {{"12*1*0*A\r\n"}, {"12*1*2*A\r\n12*2*0*B\r\n56*3*0*C\r\n"}};
  session.EditInterval("1");
  Start();
  Tick(2);
  ASSERT_EQ(observer.notices.size(), 2u);
  EXPECT_EQ(observer.notices[0].body, "A \x97 F");
  EXPECT_TRUE(observer.notices[0].onlyTopic);
  EXPECT_EQ(observer.notices[1].summary,
            "\xCD\xEE\xE2\xFB\xF5 \xF2\xE5\xEC: 1, "
            "\xEE\xE1\xED\xEE\xE2\xEB\xB8\xED\xED\xFB\xF5: 1");  // "Новых тем: 1, обновлённых: 1"
  EXPECT_EQ(observer.notices[1].body, "A \x97 F\nB \x97 F");
  EXPECT_FALSE(observer.notices[1].onlyTopic);
}

// The tray menu's list: what polls brought since the marks were reset.
TEST_F(WatchSessionTest, RecentTopicsAreThoseOfThePollsSinceTheReset) {
  session.Forums().SetLine(0, "12", "F");
  http.answers = {{"12*1*0*A\r\n12*2*4*B\r\n"}, {"12*1*1*A\r\n12*3*0*C\r\n"}, {"12*4*0*D\r\n"}};
  session.EditInterval("1");
  Start();
  Tick(2);
  // Reads the list afresh at each call, so the same lambda serves before and after the delete and
  // the reset.
  const auto ids = [&](std::size_t limit) {
    std::vector<std::string> out;
    for (const TopicRow& row : session.RecentTopics(limit)) out.push_back(row.topicId);
    return out;
  };
  // The walk goes back from the last line received: 3 and 1 from the second poll, then 2 from the
  // first. Topic 1 came in both polls and keeps only its later place.
  EXPECT_EQ(ids(10), (std::vector<std::string>{"3", "1", "2"})) << "newest first, once each";
  EXPECT_EQ(ids(2), (std::vector<std::string>{"3", "1"}));
  session.DeleteTopic(2);  // topic 3
  EXPECT_EQ(ids(10), (std::vector<std::string>{"1", "2"}));
  // Only the marks go. The rows stay in the list, and a later poll fills the recent list again
  // from its own topics.
  session.ResetNewMarks();
  EXPECT_TRUE(ids(10).empty());
  Tick(1);
  EXPECT_EQ(ids(10), std::vector<std::string>{"4"});
}

TEST_F(WatchSessionTest, RecentTopicsOfALargePollAreItsLastOnes) {
  session.Forums().SetLine(0, "12", "F");
  std::string body;
  for (int topic = 1; topic <= 200; ++topic) body += "12*" + std::to_string(topic) + "*0*T\r\n";
  http.answers = {{body}, {"12*7*1*T\r\n"}};
  session.EditInterval("1");
  Start();
  Tick(1);
  std::vector<TopicRow> recent = session.RecentTopics(1000);
  ASSERT_FALSE(recent.empty());
  // The limit of 1000 exceeds the 200 rows, so the list may be shorter than asked for but must not
  // repeat a topic. Counting back from 200, index 9 is topic 191.
  EXPECT_LE(recent.size(), 200u);
  EXPECT_EQ(recent[0].topicId, "200");
  EXPECT_EQ(recent[9].topicId, "191");
  Tick(1);
  recent = session.RecentTopics(2);
  EXPECT_EQ(recent[0].topicId, "7") << "an older topic that came again is the newest";
  EXPECT_EQ(recent[1].topicId, "200");
}

// A failure leaves the last check and the stamp alone but does reload the count, so there is no
// retry at the next tick. With interval 2, tick 1 fails, tick 2 shows 2 and tick 3 polls with the
// same address, losing no posts from the gap.
TEST_F(WatchSessionTest, FailedPollChangesNothingAndTheNextPollResendsTheStamp) {
  http.answers = {{"", "500 Internal Server Error"}, {""}};
  session.EditInterval("2");
  Start();
  const PollState before = session.State();
  // Set by hand, so that any write to the last-check panel by the failed poll would show.
  observer.panels[1] = "previous";
  Tick(1);
  EXPECT_EQ(observer.failures, std::vector<std::string>{"500 Internal Server Error"});
  EXPECT_EQ(session.State().LastCheckTime, before.LastCheckTime);
  EXPECT_EQ(session.State().CheckStamp, before.CheckStamp);
  EXPECT_FALSE(session.State().CheckPending);
  EXPECT_EQ(session.State().Countdown, 2);
  EXPECT_EQ(observer.panels[1], "previous");
  EXPECT_TRUE(session.Running()) << "polling goes on";
  EXPECT_EQ(observer.polled, 0);
  Tick(1);
  EXPECT_EQ(observer.polled, 0) << "a tick without a poll is no success";
  Tick(1);
  EXPECT_EQ(observer.polled, 1);
  ASSERT_EQ(http.urls.size(), 2u);
  EXPECT_EQ(http.urls[0], http.urls[1]);
}

// --- A poll in flight ---

TEST_F(WatchSessionTest, WhileAPollIsInFlightTheCountdownStandsStill) {
  session.EditInterval("2");
  Start();
  session.Tick();
  EXPECT_EQ(observer.panels[0], kCheckingText);
  EXPECT_TRUE(session.State().PollInFlight);
  // With interval 2, two of these five ticks would have been enough for another poll if the count
  // were still running.
  for (int i = 0; i < 5; ++i) session.Tick();
  EXPECT_EQ(http.urls.size(), 1u) << "no second poll while one is in flight";
  EXPECT_EQ(observer.panels[0], kCheckingText);
  EXPECT_EQ(session.State().Countdown, 2);
  http.Complete();
  EXPECT_FALSE(session.State().PollInFlight);
  EXPECT_EQ(observer.panels[0], kCountdownPrefix + std::string("2"))
      << "the panel shows again what it showed before the request";
  Tick(2);
  EXPECT_EQ(shown, (std::vector<std::string>{kCountdownPrefix + std::string("2"),
                                             kCountdownPrefix + std::string("1")}));
  // This is tick 2 of the helper's own count; the six direct ticks above are not included. The
  // count of 2 begins only after the reply, so a slow answer delays the next poll.
  EXPECT_EQ(polledTicks, std::vector<int>{2}) << "the interval counts from the reply";
}

TEST_F(WatchSessionTest, OutcomeIsAppliedWhenTheReplyComes) {
  session.Forums().SetLine(0, "12", "F");
  http.answers = {{"12*1*0*A\r\n"}};
  Start();
  const PollState before = session.State();
  observer.panels[1] = "previous";
  session.Tick();
  // The clock moves seven seconds while the request is out, which separates the time of sending
  // from the time of the reply that must be recorded.
  clock.now = At(2026, 12, 17, 10, 0, 7);
  EXPECT_EQ(session.Topics().Count(), 0u);
  EXPECT_EQ(observer.newTopics, 0);
  EXPECT_EQ(session.State().LastCheckTime, before.LastCheckTime);
  EXPECT_EQ(observer.panels[1], "previous");
  http.Complete();
  EXPECT_EQ(session.Topics().Count(), 1u);
  EXPECT_EQ(observer.newTopics, 1);
  EXPECT_EQ(session.State().LastCheckTime, clock.now) << "the moment the reply came";
  EXPECT_EQ(session.State().CheckStamp, MakeCheckStamp(clock.now));
  EXPECT_EQ(observer.panels[1], kLastCheckPrefix + std::string("17.12.2026 10:00:07 ") +
                                    std::to_string(MakeCheckStamp(clock.now)));
}

// Stop and close cancel the request: nothing of it is applied, and the next
// poll asks from the same moment, so no post falls between two polls.
TEST_F(WatchSessionTest, StopCancelsThePollAndTheNextStartAsksFromTheSameMoment) {
  session.Forums().SetLine(0, "12", "F");
  http.answers = {{"12*1*0*A\r\n"}};
  Start({true, At(2026, 12, 1, 0, 0, 0), At(1899, 12, 30, 8, 0, 0)});
  session.Tick();
  const PollState before = session.State();
  // This call is the Stop. It cancels the request, and a cancelled poll reports neither topics nor
  // a failure.
  Start();
  EXPECT_EQ(http.cancelled, 1);
  EXPECT_FALSE(http.Complete()) << "nothing left to complete";
  EXPECT_EQ(session.Topics().Count(), 0u);
  EXPECT_EQ(observer.newTopics, 0);
  EXPECT_TRUE(observer.failures.empty());
  EXPECT_EQ(session.State().LastCheckTime, before.LastCheckTime);
  EXPECT_EQ(observer.panels[0], kStoppedText);
  EXPECT_FALSE(observer.running);
  // No moment is picked here, so the session keeps the one from the first Start, and both
  // addresses are equal. The topic that the cancelled request would have brought arrives now.
  Start();
  Tick(1);
  ASSERT_EQ(http.urls.size(), 2u);
  EXPECT_EQ(http.urls[1], http.urls[0]);
  EXPECT_EQ(session.Topics().Count(), 1u);
}

TEST_F(WatchSessionTest, CloseCancelsThePollAndStoresTheTimeBeforeIt) {
  WriteBytes(File("Forums.txt"), "12=F\r\n");
  WriteBytes(File("Property.ini"), "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\n");
  session.LoadAtStart();
  http.answers = {{"12*1*0*A\r\n"}};
  Start();
  session.Tick();
  // A close that stored the current time instead of the last completed check would write 18
  // December and fail the search below.
  clock.now = At(2026, 12, 18, 0, 0, 0);
  session.SaveOnClose();
  EXPECT_EQ(http.cancelled, 1);
  EXPECT_EQ(session.Topics().Count(), 0u);
  EXPECT_NE(ReadBytes(File("Property.ini")).find("Time=05.11.2006 21:03:41\r\n"),
            std::string::npos);
  session.Tick();
  EXPECT_EQ(http.urls.size(), 2u) << "a window kept open by a failed store asks again at once";
}

TEST_F(WatchSessionTest, ConnectionSavedDuringAPollServesTheNextRequest) {
  session.EditInterval("1");
  Start();
  session.Tick();
  ProxyGrid grid;
  grid.SetValue("ProxyServer", "proxy.local");
  grid.SetValue("ProxyPort", "3128");
  session.SaveConnection(grid);
  // The settings are taken when a request is sent, one entry in proxies for each. Saving changes
  // neither the request already out nor its entry.
  EXPECT_EQ(http.InFlight(), 1u) << "the request in flight goes on";
  http.Complete();
  Tick(1);
  ASSERT_EQ(http.proxies.size(), 2u);
  EXPECT_EQ(http.proxies[0].ProxyServer, "");
  EXPECT_EQ(http.proxies[1].ProxyServer, "proxy.local");
}

// A separate session is used because the fixture's own lives until the test is over. The cancel in
// its destructor matters: a reply arriving later would call into a destroyed object.
TEST_F(WatchSessionTest, SessionThatEndsCancelsItsPoll) {
  auto other = std::make_unique<WatchSession>(
      SessionServices{http, clock, RegionalFormats{}, protector, browser, dir.Path() + "/",
                      "http://forum.test"},
      observer);
  other->StartStop({});
  other->Tick();
  other.reset();
  EXPECT_EQ(http.cancelled, 1);
  EXPECT_FALSE(http.Complete());
}

// The interval text can be refused only when its store failed, leaving the
// field as typed; Start then stops after turning its caption.
TEST_F(WatchSessionTest, RefusedIntervalTextEndsStartAfterTheCaption) {
  // A directory under the file's name makes the store fail; several tests below use the same
  // means.
  std::filesystem::create_directory(File("Property.ini"));
  EXPECT_NE(Raised([&] { session.EditInterval(""); }), "no error");
  EXPECT_EQ(session.IntervalText(), "");
  // The text is converted to a number only at Start, after the caption has turned and CheckPending
  // is set, but before polling is switched on. An empty text normally settles on 120 and never
  // gets this far.
  EXPECT_EQ(Raised([&] { Start(); }), "'' is not a valid integer value");
  EXPECT_EQ(observer.caption, kStopCaption) << "the caption turned before the error";
  EXPECT_TRUE(session.State().CheckPending);
  EXPECT_FALSE(session.Running()) << "polling did not start";
}

// --- The interval field ---

struct IntervalCase {
  const char* typed;
  const char* settled;
  bool fieldRewritten;  // the field is told the settled text
};

void PrintTo(const IntervalCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class IntervalEdit : public WatchSessionTest, public testing::WithParamInterface<IntervalCase> {};

// The text is settled, then stored. The field is told only if the result differs from what was
// typed, so "-5" and "45" leave the "untold" marker in place.
TEST_P(IntervalEdit, SettlesOnANonZeroIntegerAndStoresIt) {
  observer.interval = "untold";
  session.EditInterval(GetParam().typed);
  EXPECT_EQ(session.IntervalText(), GetParam().settled);
  EXPECT_EQ(observer.interval, GetParam().fieldRewritten ? GetParam().settled : "untold");
  EXPECT_EQ(ReadBytes(File("Property.ini")),
            std::string("[LAST_CONNECT]\r\nTimeouts=") + GetParam().settled + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntervalEdit,
    testing::Values(IntervalCase{"", "120", true}, IntervalCase{"0", "120", true},
                    IntervalCase{"007", "7", true}, IntervalCase{"abc", "120", true},
                    IntervalCase{"-5", "-5", false}, IntervalCase{"$3C", "60", true},
                    IntervalCase{"60 ", "120", true}, IntervalCase{"45", "45", false}));

// --- The start-up load ---

TEST_F(WatchSessionTest, FirstStartCreatesTheSettingsAndShowsTheLastCheck) {
  clock.now = At(2026, 12, 17, 10, 20, 30, 400);
  WriteBytes(File("Forums.txt"), "12=\xCE\xE1\xF9\xE8\xE5\r\n");
  session.LoadAtStart();
  EXPECT_EQ(ReadBytes(File("Property.ini")),
            "[LAST_CONNECT]\r\nTime=17.12.2026 10:20:30\r\nTimeouts=120\r\n");
  // After loading, the panel shows the stored time without a stamp; the stamp is appended only
  // once a poll has succeeded.
  EXPECT_EQ(observer.panels[1], kLastCheckPrefix + std::string("17.12.2026 10:20:30"));
  EXPECT_TRUE(session.Forums().FindRow("12"));
  EXPECT_EQ(observer.forumLoads, 1);
  EXPECT_EQ(observer.proxyLoads, 1);
  // The clock has 400 milliseconds, but the file's format ends at seconds. The state must equal
  // what was stored, or the next run would start from a different moment.
  EXPECT_EQ(session.State().LastCheckTime, At(2026, 12, 17, 10, 20, 30))
      << "the stored time is read back, cut to the second";
}

TEST_F(WatchSessionTest, StoredSettingsReachTheFieldTheRequestsAndTheStatus) {
  WriteBytes(File("Forums.txt"), "");
  // The password has no mark in front and is taken as plain text. The time has no time of day, and
  // the panel repeats it just as it is stored.
  WriteBytes(File("Property.ini"),
             "[LAST_CONNECT]\r\nTime=05.11.2006\r\nTimeouts=$3C\r\n[PROXY_CONNECT]\r\n"
             "ProxyServer=proxy.local\r\nProxyPort=3128\r\nProxyUsername=u\r\nProxyPassword=p\r\n");
  session.LoadAtStart();
  EXPECT_EQ(observer.interval, "60");
  EXPECT_NE(ReadBytes(File("Property.ini")).find("Timeouts=60\r\n"), std::string::npos)
      << "a changed field writes its value back in decimal";
  EXPECT_EQ(observer.panels[1], kLastCheckPrefix + std::string("05.11.2006"));
  Start();
  Tick(1);
  ASSERT_EQ(http.proxies.size(), 1u);
  EXPECT_EQ(http.proxies[0].ProxyServer, "proxy.local");
  EXPECT_EQ(http.proxies[0].ProxyPort, 3128);
  EXPECT_EQ(http.proxies[0].ProxyUsername, "u");
  EXPECT_EQ(http.proxies[0].ProxyPassword, "p");
}

// The forum list is read before the time, the interval and the last-check panel, so none of these
// is set when it is missing. The stored 30 never reaches the field, which keeps 120.
TEST_F(WatchSessionTest, MissingForumListStopsTheLoadAndCloseKeepsTheStoredTime) {
  const std::string stored = "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\nTimeouts=30\r\n";
  WriteBytes(File("Property.ini"), stored);
  EXPECT_EQ(Raised([&] { session.LoadAtStart(); }), "Cannot open file " + File("Forums.txt"));
  EXPECT_EQ(session.IntervalText(), "120");
  EXPECT_EQ(observer.panels[1], "");
  EXPECT_EQ(observer.forumLoads, 0);
  EXPECT_EQ(session.State().LastCheckTime, 0.0);
  session.SaveOnClose();
  EXPECT_EQ(ReadBytes(File("Property.ini")), stored)
      << "the initial 0.0 must never replace a stored time";
}

// Here the forum list loads and the time is what fails. Close then replaces the empty time with
// the clock's, while Timeouts=30 stays in the file although the session itself still holds 120.
TEST_F(WatchSessionTest, BadStoredTimeEndsTheLoadAndCloseRewritesIt) {
  clock.now = At(2026, 12, 17, 10, 20, 30);
  WriteBytes(File("Forums.txt"), "");
  WriteBytes(File("Property.ini"), "[LAST_CONNECT]\r\nTime=\r\nTimeouts=30\r\n");
  EXPECT_EQ(Raised([&] { session.LoadAtStart(); }), "'' is not a valid date and time");
  EXPECT_EQ(session.IntervalText(), "120") << "later steps did not run";
  EXPECT_EQ(observer.proxyLoads, 0);
  session.SaveOnClose();
  EXPECT_EQ(ReadBytes(File("Property.ini")),
            "[LAST_CONNECT]\r\nTime=17.12.2026 10:20:30\r\nTimeouts=30\r\n");
}

// A stored password that cannot be read loads as empty without an error, and
// the session says so until the connection is saved again.
TEST_F(WatchSessionTest, UnreadableStoredPasswordIsEmptyAndFlaggedUntilSaved) {
  WriteBytes(File("Forums.txt"), "");
  // The mark says that the rest is a protected password, and "damaged" is not a form that the fake
  // protector can open. The user name beside it must load all the same.
  WriteBytes(File("Property.ini"), "[PROXY_CONNECT]\r\nProxyUsername=u\r\nProxyPassword=" +
                                       std::string(kSodiumMark) + "damaged\r\n");
  session.LoadAtStart();
  EXPECT_EQ(session.Proxy().ProxyPassword, "");
  EXPECT_EQ(session.Proxy().ProxyUsername, "u");
  EXPECT_TRUE(session.PasswordUnreadable());
  ProxyGrid grid;
  grid.SetValue("ProxyPassword", "again");
  session.SaveConnection(grid);
  EXPECT_FALSE(session.PasswordUnreadable());
}

TEST_F(WatchSessionTest, ReadableOrAbsentPasswordIsNotFlagged) {
  for (const std::string stored :
       {std::string(), std::string("plain"), std::string(kSodiumMark) + "<pw>"}) {
    // Both files are written anew in each pass, so that nothing an earlier load stored can
    // influence the next one.
    WriteBytes(File("Forums.txt"), "");
    WriteBytes(File("Property.ini"), "[PROXY_CONNECT]\r\nProxyPassword=" + stored + "\r\n");
    session.LoadAtStart();
    EXPECT_FALSE(session.PasswordUnreadable()) << stored;
  }
}

// --- Close and the two dialogs' saves ---

TEST_F(WatchSessionTest, CloseStoresThePolledTimeAndAFailedStoreRaises) {
  WriteBytes(File("Forums.txt"), "");
  session.LoadAtStart();
  clock.now = At(2026, 12, 18, 0, 0, 0, 500);
  Start();
  Tick(1);
  session.SaveOnClose();
  // Cut to the second, 00:00:00.500 is midnight, and a time at midnight is written as the date
  // alone.
  EXPECT_NE(ReadBytes(File("Property.ini")).find("Time=18.12.2026\r\n"), std::string::npos);

  std::filesystem::remove(File("Property.ini"));
  std::filesystem::create_directory(File("Property.ini"));
  EXPECT_EQ(Raised([&] { session.SaveOnClose(); }), "Unable to write to " + File("Property.ini"));
}

TEST_F(WatchSessionTest, SavedConnectionIsStoredAndUsedByTheNextRequest) {
  ProxyGrid grid;
  grid.SetValue("ProxyServer", "proxy.local");
  grid.SetValue("ProxyPort", "");
  grid.SetValue("ProxyUsername", "u");
  grid.SetValue("ProxyPassword", "pw");
  session.SaveConnection(grid);
  // The settled port is written back into the caller's grid, so the dialog shows the value that
  // was stored.
  EXPECT_EQ(grid.Value("ProxyPort"), "0") << "an empty port settles on 0";
  EXPECT_EQ(ReadBytes(File("Property.ini")),
            "[PROXY_CONNECT]\r\nProxyServer=proxy.local\r\nProxyPort=0\r\nProxyUsername=u\r\n"
            "ProxyPassword=" +
                std::string(kSodiumMark) + "<pw>\r\n");
  // The file holds the password in protected form behind the mark, but the request must get the
  // plain "pw".
  Start();
  Tick(1);
  ASSERT_EQ(http.proxies.size(), 1u);
  EXPECT_EQ(http.proxies[0].ProxyServer, "proxy.local");
  EXPECT_EQ(http.proxies[0].ProxyPassword, "pw");
}

// Storing comes before the new values are taken over. If the order were turned round, a failed
// save would leave requests going through a proxy that the file does not contain.
TEST_F(WatchSessionTest, FailedConnectionSaveKeepsTheRequestsAsTheyWere) {
  std::filesystem::create_directory(File("Property.ini"));
  ProxyGrid grid;
  grid.SetValue("ProxyServer", "proxy.local");
  EXPECT_NE(Raised([&] { session.SaveConnection(grid); }), "no error");
  Start();
  Tick(1);
  ASSERT_EQ(http.proxies.size(), 1u);
  EXPECT_EQ(http.proxies[0].ProxyServer, "");
}

TEST_F(WatchSessionTest, SavedForumsGoToForumsTxt) {
  session.Forums().SetLine(0, "7", "\xC0");
  session.Forums().InsertLine(1, "8", "\xC1");
  session.SaveForums();
  EXPECT_EQ(ReadBytes(File("Forums.txt")), "7=\xC0\r\n8=\xC1\r\n");
}

// --- The topic list's actions ---

TEST_F(WatchSessionTest, TopicActionsIgnoreRowsOutsideTheList) {
  session.Forums().SetLine(0, "12", "A");
  http.answers = {{"12*345*0*T\r\n12*346*2*U\r\n"}};
  Start();
  Tick(1);
  // The list has rows 0 and 1, so -1 and 2 are the nearest values outside it; -1 is also what a
  // list without a selection commonly reports.
  for (int row : {-1, 2}) {
    session.OpenTopic(row);
    session.DeleteTopic(row);
  }
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_EQ(session.Topics().Count(), 2u);
  session.OpenTopic(1);
  EXPECT_EQ(browser.opened,
            std::vector<std::string>{
                "http://forum.test/forums/index.php?act=ST&f=12&t=346&view=getlastpost"});
  // Row numbers are positions, not ids: with row 0 gone, topic 346 moves up from row 1 to row 0.
  session.DeleteTopic(0);
  ASSERT_EQ(session.Topics().Count(), 1u);
  EXPECT_EQ(session.Topics().Row(0).topicId, "346");
  session.ClearTopics();
  EXPECT_EQ(session.Topics().Count(), 0u);
}

// --- The watched site ---

// A session that has polled once, with a row of the old site, and a second
// poll in flight.
class SiteChangeTest : public WatchSessionTest {
 protected:
  SiteChangeTest() {
    WriteBytes(File("Forums.txt"), "12=F\r\n");
    // Forum 7 is not watched: it is found.
    WriteBytes(File("Property.ini"), "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\n");
    session.LoadAtStart();
    session.EditInterval("1");
    http.answers = {{"12*1*0*A\r\n"}};
    Start();
    Tick(1);
    // Clears the mark on topic 1, so that only topic 2 is recent when a test begins, while both
    // rows are in the list.
    session.ResetNewMarks();
    http.answers = {{"12*2*0*B\r\n7*9*0*X\r\n"}};
    Tick(1);
    // Called directly, so this third request stays in flight. The state is copied after it was
    // sent, and a site change must keep that copy's last check and stamp.
    session.Tick();
    before = session.State();
  }
  // The stored time is still the one loaded, although two polls have succeeded: the file gets the
  // polled time only at close. Timeouts=1 comes from the edit above.
  static constexpr const char* kIni =
      "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\nTimeouts=1\r\n";
  PollState before;
};

TEST_F(SiteChangeTest, NewSiteIsStoredAndAskedAtTheNextTickWithTheOldRowsGone) {
  http.answers = {{"12*3*0*C\r\n"}};
  ASSERT_EQ(session.Topics().Count(), 2u);
  ASSERT_EQ(session.FoundForumsNow().size(), 1u);
  EXPECT_EQ(session.ApplySite("https://new.example/board/", "\xCD\xEE\xE2\xFB\xE9"), std::nullopt);
  EXPECT_EQ(http.cancelled, 1) << "the request to the old site";
  EXPECT_EQ(session.Topics().Count(), 0u);
  EXPECT_TRUE(session.RecentTopics(10).empty());
  EXPECT_TRUE(session.FoundForumsNow().empty()) << "the old site's forums";
  EXPECT_EQ(observer.siteNames, std::vector<std::string>{"\xCD\xEE\xE2\xFB\xE9"});
  // The file keeps the address as typed, but the session drops the final slash, since the request
  // path begins with one of its own.
  EXPECT_EQ(session.SiteUrl(), "https://new.example/board");
  EXPECT_EQ(ReadBytes(File("Property.ini")), std::string(kIni) +
                                                 "[FORUM]\r\nBaseUrl=https://new.example/board/\r\n"
                                                 "Name=\xCD\xEE\xE2\xFB\xE9\r\n");
  EXPECT_EQ(session.State().LastCheckTime, before.LastCheckTime);
  EXPECT_TRUE(session.Running());
  Tick(1);
  // Three requests come from the fixture, the last of them cancelled. The fourth goes to the new
  // site with the old stamp, so the last check carries over, and forum 12 is still watched.
  ASSERT_EQ(http.urls.size(), 4u);
  EXPECT_EQ(http.urls[3], "https://new.example/board/forums/post_test2.php?st=" +
                              std::to_string(before.CheckStamp));
  ASSERT_EQ(session.Topics().Count(), 1u);
  session.OpenTopic(0);
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://new.example/board/forums/"
                                                     "index.php?act=ST&f=12&t=3&view=getlastpost"});
}

// A refused address or a failed store leaves the run and the file as they were.
TEST_F(SiteChangeTest, RefusedOrUnstoredSiteChangesNothing) {
  for (const char* url : {"", "ftp://x", "http://x.example/a|b", "http://\xF4.example"}) {
    // A refused address is reported through the return value, not by an exception; only a failing
    // store raises.
    EXPECT_EQ(session.ApplySite(url, "N"), SiteAddressFault(url)) << url;
    EXPECT_TRUE(SiteAddressFault(url)) << url;
  }
  EXPECT_EQ(ReadBytes(File("Property.ini")), kIni);
  std::filesystem::remove(File("Property.ini"));
  std::filesystem::create_directory(File("Property.ini"));
  EXPECT_NE(Raised([&] { session.ApplySite("http://new.example", "N"); }), "no error");
  EXPECT_EQ(session.SiteUrl(), "http://forum.test");
  EXPECT_EQ(session.Topics().Count(), 2u);
  EXPECT_EQ(session.FoundForumsNow().size(), 1u);
  EXPECT_EQ(http.cancelled, 0);
  EXPECT_TRUE(observer.siteNames.empty());
  // Complete returns true only if a request was still waiting, which proves that neither attempt
  // cancelled it.
  EXPECT_TRUE(http.Complete()) << "the poll in flight goes on";
}

// Until a site is chosen the status bar says so and Start does nothing; a
// chosen site lets it start.
TEST_F(WatchSessionTest, WithoutASiteNothingPollsUntilOneIsApplied) {
  // A second session with an empty base address. It shares the observer with the fixture's
  // session, which is never started here and so does not disturb the record.
  WatchSession unsited({http, clock, RegionalFormats{}, protector, browser, dir.Path() + "/", ""},
                       observer);
  WriteBytes(File("Forums.txt"), "");
  unsited.LoadAtStart();
  EXPECT_FALSE(unsited.HasSite());
  EXPECT_EQ(observer.panels[0], kNoSiteText);
  unsited.StartStop({});
  EXPECT_FALSE(unsited.Running());
  EXPECT_EQ(observer.caption, kStartCaption);
  unsited.Tick();
  EXPECT_TRUE(http.urls.empty());
  ASSERT_EQ(unsited.ApplySite("http://127.0.0.1:9", "N"), std::nullopt);
  EXPECT_EQ(observer.panels[0], "");
  unsited.StartStop({});
  unsited.Tick();
  ASSERT_EQ(http.urls.size(), 1u);
  // rfind with position 0 can match only at the beginning, so this is a prefix test. The stamp
  // after it is left open.
  EXPECT_EQ(http.urls[0].rfind("http://127.0.0.1:9/forums/post_test2.php?st=", 0), 0u);
}

}  // namespace
}  // namespace fw
