#pragma once

// The HTTP client under test with the loop that drives it. platform_tests
// (Linux and Windows) drive the engine with a Qt-free curl_multi_poll loop;
// qt_client_tests (Linux) run the same tables through QtCurlClient and the Qt
// event loop. Each program links the one MakeDrivenClient it is about.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/fw_error.h"
#include "platform/http_limits.h"
#include "ports/http_client.h"

namespace fw::test {

class DrivenClient {
 public:
  virtual ~DrivenClient() = default;
  virtual HttpClient& Client() = 0;
  virtual std::size_t InFlight() const = 0;
  // Runs the loop until `done` holds, checked after each turn; raises
  // std::runtime_error after 20 s, so that a fault fails instead of hanging.
  virtual void RunUntil(const std::function<bool()>& done) = 0;
  // What a finished or cancelled request left behind in the driver beyond
  // the requests in flight (sockets under watch, notifiers, a running
  // timer): "" for nothing. The connections are counted at the site.
  virtual std::string LeftBehind() = 0;

  void RunUntilIdle() {
    RunUntil([this] { return InFlight() == 0; });
  }
  // Turns the loop for a while whatever happens: what a cancel left queued
  // (a completion, a callback) has come by then.
  void RunFor(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    RunUntil([end] { return std::chrono::steady_clock::now() >= end; });
  }
};

std::unique_ptr<DrivenClient> MakeDrivenClient(const HttpLimits& limits = {});

// One request to its end: the body, or FwError with the failure's text.
inline std::string Get(DrivenClient& driven, const std::string& url, const ProxySettings& proxy) {
  std::optional<HttpResult> result;
  int completions = 0;
  driven.Client().Start(url, proxy, [&](HttpResult r) {
    ++completions;
    result = std::move(r);
  });
  if (completions != 0) ADD_FAILURE() << "completed inside Start";
  driven.RunUntilIdle();
  if (completions != 1) ADD_FAILURE() << completions << " completions";
  if (!result) throw std::logic_error("no completion");
  if (!result->ok) throw FwError(result->failure);
  return result->body;
}

inline std::string Get(const HttpLimits& limits, const std::string& url,
                       const ProxySettings& proxy) {
  return Get(*MakeDrivenClient(limits), url, proxy);
}

}  // namespace fw::test
