#pragma once

#include <string>

#include "tests/support/fakes.h"
#include "watch/watch_session.h"

namespace fw::test {

// A watch session over fakes, its files in the folder given (ending in "/"),
// for the dialogs that show its parts; what it reports goes nowhere.
class SessionStub : public SessionObserver {
 public:
  explicit SessionStub(const std::string& folder)
      : session({http, clock, RegionalFormats{}, protector, browser, folder, "http://forum.test"},
                *this) {}

  void StartCaptionChanged(const std::string&) override {}
  void RunningChanged(bool) override {}
  void StatusChanged(StatusPanel, const std::string&) override {}
  void IntervalTextChanged(const std::string&) override {}
  void CheckFromChanged(TDateTime) override {}
  void NewTopicsArrived(const TopicsNotice&) override {}
  void PollSucceeded() override {}
  void PollFailed(const std::string&) override {}
  void ForumsLoaded() override {}
  void ProxyLoaded() override {}
  void SiteChanged(const std::string&) override {}

  FakeHttpClient http;
  FakeClock clock;
  FakeProtector protector;
  RecordingBrowser browser;
  WatchSession session;
};

}  // namespace fw::test
