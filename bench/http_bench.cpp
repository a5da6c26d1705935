// One check request against the bundled forum site on 127.0.0.1, made by
// the libcurl client in the process and through the helper program that the
// watcher uses. The window waits for the whole request, so this is wall
// time; the difference is the price of starting the helper at each poll.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/curl_http_client.h"
#include "platform/helper_http_client.h"
#include "site/forum_site.h"

namespace fw::bench {
namespace {

// A reply of 100 topics, as a busy forum gives between two polls.
std::string HundredTopics() {
  std::string body;
  for (int topic = 0; topic < 100; ++topic)
    body += "1*" + std::to_string(1000 + topic) + "*5*\xD2\xE5\xEC\xE0\r\n";  // "Тема"
  return body;
}

template <typename Client, typename... Args>
void CheckRequest(benchmark::State& state, Args... args) {
  site::SiteOptions options;
  options.seedTopics = false;
  site::ForumSite site(options);
  site.Start(0);
  site.SetReplyBody(HundredTopics());
  Client client(args...);
  const std::string url = site.BaseUrl() + "/forums/post_test2.php?st=1";
  for (auto _ : state) {
    if (client.Get(url).empty()) state.SkipWithError("empty reply");
  }
}

void InProcess(benchmark::State& state) { CheckRequest<CurlHttpClient>(state); }
void ThroughHelper(benchmark::State& state) {
  CheckRequest<HelperHttpClient>(state, std::string(FW_HTTP_HELPER));
}

BENCHMARK(InProcess)->Name("CheckRequest/InProcess")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ThroughHelper)
    ->Name("CheckRequest/ThroughHelper")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw::bench
