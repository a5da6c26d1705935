// A site that names new topics in forums nobody watches, poll after poll:
// 100 polls of 100,000 new topic ids over 1,000 unwatched forums, through
// whole polls of WatchSession (the merge notes each line in the found
// forums). What the run keeps of them is bounded, so the resident memory
// grows by less than 4 MB from before the first of these polls to after the
// last.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/session_fakes.h"
#include "watch/watch_session.h"

namespace fw::bench {
namespace {

constexpr std::size_t kPolls = 100;
constexpr std::size_t kLinesPerPoll = 100000;
constexpr std::size_t kForums = 1000;
constexpr const char* kTitle = "\xCD\xEE\xE2\xE0\xFF \xF2\xE5\xEC\xE0";  // "Новая тема"

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// The reply of one poll, written over the last one: every line a topic id
// never sent before, the forums in turn. Ids have a fixed width, so every
// reply has the same length and the buffers of a poll are the same each time.
// `forumPrefix` "=" makes forum ids that no forum line can hold, which the
// found forums never keep: a poll of them warms the buffers up.
void WriteReply(std::string& body, std::size_t poll, const char* forumPrefix) {
  body.clear();
  char line[64];
  for (std::size_t i = 0; i < kLinesPerPoll; ++i) {
    const int length = std::snprintf(line, sizeof line, "%s%04zu*%08zu*0*%s\r\n", forumPrefix,
                                     i % kForums, 10000000 + poll * kLinesPerPoll + i, kTitle);
    body.append(line, std::size_t(length));
  }
}

// Ticks until the session asks (the countdown of the default interval runs
// out), then answers with the reply written.
bool Poll(WatchSession& session, ReplyOnly& http) {
  for (int tick = 0; tick < 1000 && !http.pending; ++tick) session.Tick();
  if (!http.pending) return false;
  http.Answer();
  return true;
}

void HostileSite(benchmark::State& state) {
  ReplyOnly http;
  StillClock clock;
  NoSecrets secrets;
  NoBrowser browser;
  Silent observer;
  for (auto _ : state) {
    auto session =
        std::make_unique<WatchSession>(SessionServices{http, clock, RegionalFormats{}, secrets,
                                                       browser, "/nonexistent/", "http://x"},
                                       observer);
    session->Forums().Strings() = {"1=\xCC\xEE\xE9"};  // "1=Мой"
    session->StartStop({});
    http.body.reserve(kLinesPerPoll * 40);
    WriteReply(http.body, 0, "=");
    if (!Poll(*session, http)) return state.SkipWithError("the session did not poll");
    const double before = ResidentMegabytes();
    for (std::size_t poll = 0; poll < kPolls; ++poll) {
      state.PauseTiming();
      WriteReply(http.body, poll, "9");
      state.ResumeTiming();
      if (!Poll(*session, http)) return state.SkipWithError("the session did not poll");
    }
    const double after = ResidentMegabytes();
    const std::vector<FoundForum> found = session->FoundForumsNow();
    if (found.size() != kForums || found[0].topics < 9000)
      return state.SkipWithError("the replies did not reach the found forums");
    state.counters["RSS before MB"] = before;
    state.counters["RSS after MB"] = after;
    state.counters["RSS growth MB"] = after - before;
  }
}

BENCHMARK(HostileSite)
    ->Name("FoundForums/HostileSite")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw::bench
