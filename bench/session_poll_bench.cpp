// One poll of the watch session bringing 10,000 new topics, next to the
// core's ProcessReply of the same reply: what the session adds around the
// merge (the notice, the recent topics) must stay small.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "bench/session_fakes.h"
#include "reference/generated_input.h"
#include "watch/watch_session.h"

namespace fw::bench {
namespace {

using namespace reference;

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
    session->Tick();
    http.Answer();
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(SessionPoll)->Name("NewRows/SessionPoll")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw::bench
