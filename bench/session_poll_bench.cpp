// One poll of the watch session bringing 10,000 new topics, next to the
// core's ProcessReply of the same reply: what the session adds around the
// merge (the notice, the recent topics) must stay small.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "reference/generated_input.h"
#include "watch/watch_session.h"

namespace fw::bench {
namespace {

using namespace reference;

// Answers when told, with the same body each time.
struct ReplyOnly : HttpClient {
  void Start(const std::string&, const ProxySettings&, HttpCompletion done) override {
    // Nothing is sent: the request just waits here until Answer.
    pending = std::move(done);
  }
  void Cancel() override { pending = nullptr; }
  // Empties pending before the call, so a request started from within the completion is kept, not
  // wiped afterwards.
  void Answer() { std::exchange(pending, nullptr)({true, body, ""}); }
  std::string body;
  HttpCompletion pending;
};
struct StillClock : Clock {
  TDateTime Now() const override { return 46000.5; }
};
struct NoSecrets : SecretProtector {
  std::string Protect(const std::string& plain) override { return plain; }
  std::optional<std::string> Unprotect(const std::string& stored) override { return stored; }
};
struct NoBrowser : Browser {
  void Open(const std::string&) override {}
};
struct Silent : SessionObserver {
  void StartCaptionChanged(const std::string&) override {}
  void RunningChanged(bool) override {}
  void StatusChanged(StatusPanel, const std::string&) override {}
  void IntervalTextChanged(const std::string&) override {}
  void CheckFromChanged(TDateTime) override {}
  void NewTopicsArrived(const TopicsNotice& notice) override {
    // Uses the notice text, so that the compiler cannot drop the work of building it.
    benchmark::DoNotOptimize(notice.body.data());
  }
  void PollSucceeded() override {}
  void PollFailed(const std::string&) override {}
  void ForumsLoaded() override {}
  void ProxyLoaded() override {}
  void SiteChanged(const std::string&) override {}
};

// Each iteration polls with a new session, so all 10,000 topics arrive at an empty list; a reused
// session would already hold them from the second iteration on. The forum list is built once and
// copied in.
void SessionPoll(benchmark::State& state) {
  static const ForumList forums = MakeWatchedForums(kWatchedForums);
  ReplyOnly http;
  http.body = MakeNewTopicsReply(10000, kWatchedForums);
  StillClock clock;
  NoSecrets secrets;
  NoBrowser browser;
  Silent observer;
  for (auto _ : state) {
    state.PauseTiming();
    auto session =
        std::make_unique<WatchSession>(SessionServices{http, clock, RegionalFormats{}, secrets,
                                                       browser, "/nonexistent/", "http://x"},
                                       observer);
    session->Forums() = forums;
    session->StartStop({});
    state.ResumeTiming();
    // Only these two calls are timed: the tick that makes the request and the completion that
    // takes the reply, run directly inside Answer.
    session->Tick();
    http.Answer();
    state.PauseTiming();
    // Freeing the session and its rows stays out of the time. The clock must run again before the
    // next iteration pauses it.
    session.reset();
    state.ResumeTiming();
  }
}

// The ratio table looks this name up and allows 1.5 times NewRows/ProcessReply: if the merge alone
// takes 4 ms, the whole poll may take 6 ms.
BENCHMARK(SessionPoll)->Name("NewRows/SessionPoll")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw::bench
