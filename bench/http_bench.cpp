// One check request against the bundled forum site on 127.0.0.1, made by
// the libcurl client as the watcher makes it. The window waits for the whole
// request, so this is wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/curl_http_client.h"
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

void CheckRequest(benchmark::State& state) {
  site::SiteOptions options;
  options.seedTopics = false;
  site::ForumSite site(options);
  site.Start(0);
  site.SetReplyBody(HundredTopics());
  CurlHttpClient client;
  const std::string url = site.BaseUrl() + "/forums/post_test2.php?st=1";
  for (auto _ : state) {
    if (client.Get(url, {}).empty()) state.SkipWithError("empty reply");
  }
}

BENCHMARK(CheckRequest)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw::bench
