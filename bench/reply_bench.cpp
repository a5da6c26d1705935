// ProcessReply against the plain-scan baseline and the line-cutting floor:
// replies of 1,000 / 10,000 / 100,000 lines, 1,000 watched forums, a topic
// list of 10,000 rows; half the lines update listed rows, half add rows; the
// same replies with only half the forums watched.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "common/line_list.h"
#include "reference/generated_input.h"
#include "reference/plain_scan_reply.h"
#include "watch/reply_parser.h"

namespace fw::bench {
namespace {

using namespace reference;

struct ReplyInput {
  ForumList forums = MakeWatchedForums(kWatchedForums);
  TopicList topics = MakeListedTopics(kListedTopics, forums);
  std::string body;
};

// Made once per size: the generator is slower than some of the runs.
const ReplyInput& InputOf(std::size_t lines) {
  static std::map<std::size_t, ReplyInput> inputs;
  auto [at, made] = inputs.try_emplace(lines);
  if (made) at->second.body = MakeReply(lines, kListedTopics, kWatchedForums);
  return at->second;
}

void LineCutting(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  const std::string& body = InputOf(lines).body;
  for (auto _ : state) {
    std::size_t count = 0;
    ForEachLine(body, [&](std::string_view line) {
      benchmark::DoNotOptimize(line.data());
      ++count;
    });
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each run merges into a fresh list of the listed topics, appended row by row
// as polls grow it (so with the spare room a grown list has, where a copy
// would have none); building and freeing it are left out of the time.
template <bool (*Merge)(std::string_view, const ForumList&, TopicList&)>
void MergeReply(benchmark::State& state) {
  const ReplyInput& input = InputOf(static_cast<std::size_t>(state.range(0)));
  std::unique_ptr<TopicList> topics;
  for (auto _ : state) {
    state.PauseTiming();
    topics.reset();
    topics = std::make_unique<TopicList>();
    for (std::size_t i = 0; i < input.topics.Count(); ++i) topics->Append(input.topics.Row(i));
    state.ResumeTiming();
    benchmark::DoNotOptimize(Merge(input.body, input.forums, *topics));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

bool Indexed(std::string_view body, const ForumList& forums, TopicList& topics) {
  return ProcessReply(body, forums, topics);
}

// The same replies while only the first half of the forum lines is watched:
// the lines of the other forums go to the found forums, as a session's do.
void HalfWatched(benchmark::State& state) {
  const ReplyInput& input = InputOf(static_cast<std::size_t>(state.range(0)));
  ForumList half = input.forums;
  half.Strings().resize(half.Count() / 2);
  std::unique_ptr<TopicList> topics;
  std::unique_ptr<FoundForums> found;
  for (auto _ : state) {
    state.PauseTiming();
    topics = std::make_unique<TopicList>();
    for (std::size_t i = 0; i < input.topics.Count(); ++i) topics->Append(input.topics.Row(i));
    found = std::make_unique<FoundForums>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(ProcessReply(input.body, half, *topics, nullptr, found.get()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(LineCutting)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(MergeReply, Indexed)
    ->Name("ProcessReply")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(HalfWatched)
    ->Name("ProcessReply/HalfWatched")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(MergeReply, PlainScanReply)
    ->Name("PlainScanReply")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace fw::bench
