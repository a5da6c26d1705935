#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/fw_error.h"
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

// Answers GETs from a queue: a body, or an error message to raise.
class FakeHttpClient : public HttpClient {
 public:
  struct Answer {
    std::string body;
    std::optional<std::string> error;
  };
  std::string Get(const std::string& url, const ProxySettings& proxy) override {
    urls.push_back(url);
    proxies.push_back(proxy);
    Answer answer = answers.empty() ? Answer{} : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (answer.error) throw FwError(*answer.error);
    return answer.body;
  }
  std::deque<Answer> answers;
  std::vector<std::string> urls;
  std::vector<ProxySettings> proxies;  // what each request went through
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
