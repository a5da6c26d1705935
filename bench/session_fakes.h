#pragma once

// What a WatchSession needs around it in a benchmark: an HTTP client that
// answers when told, a clock that stands still, and ports that do nothing.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>

#include "watch/watch_session.h"

namespace fw::bench {

// Answers when told, with the same body each time.
struct ReplyOnly : HttpClient {
  void Start(const std::string&, const ProxySettings&, HttpCompletion done) override {
    pending = std::move(done);
  }
  void Cancel() override { pending = nullptr; }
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
    benchmark::DoNotOptimize(notice.body.data());
  }
  void PollSucceeded() override {}
  void PollFailed(const std::string&) override {}
  void ForumsLoaded() override {}
  void ProxyLoaded() override {}
  void SiteChanged(const std::string&, bool) override {}
};

}  // namespace fw::bench
