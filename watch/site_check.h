#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/date_time.h"
#include "ports/http_client.h"

namespace fw {

// "Сайт ответил: строк "
inline constexpr const char* kSiteAnsweredPrefix =
    "\xD1\xE0\xE9\xF2 \xEE\xF2\xE2\xE5\xF2\xE8\xEB: \xF1\xF2\xF0\xEE\xEA ";

// One check request to an address the user typed, as a poll would send it
// for the given moment, through the proxy given, in the background. Nothing
// of the reply is merged or stored: the user learns only whether the site
// answers, and with how many lines.
class SiteCheck {
 public:
  using Done = std::function<void(const std::string& outcome)>;

  // Its own client, so that a check and the session's poll never cancel
  // each other.
  explicit SiteCheck(HttpClient& http) : http_(http) {}
  ~SiteCheck() { Cancel(); }
  SiteCheck(const SiteCheck&) = delete;
  SiteCheck& operator=(const SiteCheck&) = delete;

  // A check still running is dropped first. An address the site rule
  // refuses is answered at once with its reason, and nothing is sent;
  // otherwise `done` gets "Сайт ответил: строк N" or the failure text
  // (Windows-1251) once the request ends.
  std::optional<std::string> Start(const std::string& url, TDateTime now,
                                   const ProxySettings& proxy, Done done);
  void Cancel();
  bool Running() const { return running_; }

 private:
  HttpClient& http_;
  bool running_ = false;
};

// "Сайт ответил: строк N" for a reply body, its lines counted as the reply
// parser cuts them.
std::string SiteAnswerText(const std::string& body);

}  // namespace fw
