/*
 * Sends one trial request to a typed address and hands its outcome to a callback as text. A single
 * flag tracks whether a request is outstanding, and both starting anew and cancelling rely on it.
 */
#include "watch/site_check.h"

#include "common/line_list.h"
#include "topics/topic_address.h"
#include "watch/check_stamp.h"
#include "watch/site_address.h"

namespace fw {

std::optional<std::string> SiteCheck::Start(const std::string& url, TDateTime now,
                                            const ProxySettings& proxy, Done done) {
  // Comes before the address test, so even a refused address ends the earlier check.
  Cancel();
  const std::optional<std::string> base = SiteBaseUrl(url);
  if (!base) return SiteAddressFault(url);
  running_ = true;
  http_.Start(CheckRequestAddress(*base, MakeCheckStamp(now)), proxy,
              [this, done = std::move(done)](HttpResult result) {
                // Cleared first, so that Running() is already false while the callback runs.
                running_ = false;
                done(result.ok ? SiteAnswerText(result.body) : result.failure);
              });
  return std::nullopt;
}

void SiteCheck::Cancel() {
  if (!running_) return;
  http_.Cancel();
  running_ = false;
}

std::string SiteAnswerText(const std::string& body) {
  std::size_t lines = 0;
  ForEachLine(body, [&lines](std::string_view) { ++lines; });
  return kSiteAnsweredPrefix + std::to_string(lines);
}

}  // namespace fw
