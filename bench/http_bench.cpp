// One check request against the bundled forum site on 127.0.0.1, made by
// the watcher's client in the Qt event loop, next to the same transfer run
// blocking by curl_easy_perform (the client as it was before it ran in the
// background): the loop must cost the poll little.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <string>

#include "platform/curl_transfer.h"
#include "platform/qt_curl_client.h"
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

struct BenchSite {
  BenchSite() : site(site::SiteOptions{.seedTopics = false}) {
    site.Start(0);
    site.SetReplyBody(HundredTopics());
  }
  std::string CheckUrl() const { return site.BaseUrl() + "/forums/post_test2.php?st=1"; }
  site::ForumSite site;
};

void CheckRequest(benchmark::State& state) {
  BenchSite site;
  const std::string url = site.CheckUrl();
  QtCurlClient client;
  QEventLoop loop;
  for (auto _ : state) {
    bool ok = false;
    client.Start(url, {}, [&](HttpResult result) {
      ok = result.ok && !result.body.empty();
      loop.quit();
    });
    loop.exec();
    if (!ok) state.SkipWithError("no reply");
  }
}

void CheckRequestBlocking(benchmark::State& state) {
  BenchSite site;
  const std::string url = site.CheckUrl();
  for (auto _ : state) {
    CurlTransfer transfer(url, {}, HttpLimits{});
    const HttpResult result = transfer.Result(curl_easy_perform(transfer.Handle()));
    if (!result.ok || result.body.empty()) state.SkipWithError("no reply");
  }
}

BENCHMARK(CheckRequest)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CheckRequestBlocking)
    ->Name("CheckRequest/Blocking")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fw::bench
