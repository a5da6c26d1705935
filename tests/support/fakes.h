#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ports/browser.h"
#include "ports/clock.h"
#include "ports/http_client.h"
#include "ports/secret_protector.h"

namespace fw::test {

class FakeClock : public Clock {
 public:
  TDateTime Now() const override { return now; }
  TDateTime now = 0.0;
};

// Takes requests and answers them when the test says, from a queue: a body,
// or a failure's text. An empty queue answers with an empty body.
class FakeHttpClient : public HttpClient {
 public:
  struct Answer {
    std::string body;
    std::optional<std::string> error;
  };
  void Start(const std::string& url, const ProxySettings& proxy, HttpCompletion done) override {
    urls.push_back(url);
    proxies.push_back(proxy);
    inFlight_.push_back(std::move(done));
  }
  void Cancel() override {
    cancelled += static_cast<int>(inFlight_.size());
    inFlight_.clear();
  }
  // Completes the oldest request in flight with the next answer; false when
  // none is in flight.
  bool Complete() {
    if (inFlight_.empty()) return false;
    Answer answer = answers.empty() ? Answer{} : answers.front();
    if (!answers.empty()) answers.pop_front();
    HttpCompletion done = std::move(inFlight_.front());
    inFlight_.pop_front();
    done(answer.error ? HttpResult{false, "", *answer.error} : HttpResult{true, answer.body, ""});
    return true;
  }
  std::size_t InFlight() const { return inFlight_.size(); }

  std::deque<Answer> answers;
  std::vector<std::string> urls;
  std::vector<ProxySettings> proxies;  // what each request went through
  int cancelled = 0;                   // requests cancelled in flight

 private:
  std::deque<HttpCompletion> inFlight_;
};

class RecordingBrowser : public Browser {
 public:
  void Open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

// Reversible and marked, so tests can tell protected from plain values.
class FakeProtector : public SecretProtector {
 public:
  std::string Protect(const std::string& plain) override {
    return std::string(kSodiumMark) + "<" + plain + ">";
  }
  std::optional<std::string> Unprotect(const std::string& stored) override {
    const std::string mark = kSodiumMark;
    if (stored.rfind(mark + "<", 0) != 0 || stored.back() != '>') return std::nullopt;
    return stored.substr(mark.size() + 1, stored.size() - mark.size() - 2);
  }
};

}  // namespace fw::test
