/*
 * Keeps requests in two lists around one multi handle: running_ until libcurl's end message is
 * collected, finished_ until the completion is called. Start fills the first, or the second at
 * once when set-up throws. Nothing here drives the sockets; ended transfers move across when
 * ReportFinished collects them, before it calls the completions.
 */
#include "platform/curl_requests.h"

#include <utility>

#include "common/fw_error.h"

namespace fw {

namespace {

CURLM* NewMulti() {
  // Runs once per process; the result is kept, so a failure here makes every later client throw
  // too.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLM* multi = initialised == CURLE_OK ? curl_multi_init() : nullptr;
  if (!multi) throw FwError("HTTP client set-up failed");
  return multi;
}

}  // namespace

CurlRequests::CurlRequests(HttpLimits limits) : limits_(limits), multi_(NewMulti()) {}

CurlRequests::~CurlRequests() {
  CancelAll();
  curl_multi_cleanup(multi_);
}

void CurlRequests::Start(const std::string& url, const ProxySettings& proxy, HttpCompletion done) {
  try {
    auto transfer = std::make_unique<CurlTransfer>(url, proxy, limits_);
    const CURLMcode rc = curl_multi_add_handle(multi_, transfer->Handle());
    if (rc != CURLM_OK)
      throw FwError(std::string("HTTP client set-up failed: ") + curl_multi_strerror(rc));
    running_.push_back({std::move(transfer), std::move(done)});
  } catch (const std::exception& error) {
    finished_.push_back({{false, "", error.what()}, std::move(done)});
  }
}

void CurlRequests::CancelAll() {
  finished_.clear();
  // Handles are detached first, while the transfers that hold them still exist.
  for (Request& request : running_) curl_multi_remove_handle(multi_, request.transfer->Handle());
  running_.clear();  // each easy handle's cleanup closes its connection
}

bool CurlRequests::HasFinished() const { return !finished_.empty(); }

// Moves the transfers that libcurl has ended to the finished ones.
void CurlRequests::CollectEnded() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    for (auto request = running_.begin(); request != running_.end(); ++request) {
      if (request->transfer->Handle() != message->easy_handle) continue;
      const CURLcode code = message->data.result;  // the message dies with the removal
      curl_multi_remove_handle(multi_, request->transfer->Handle());
      finished_.push_back({request->transfer->Result(code), std::move(request->done)});
      running_.erase(request);
      break;
    }
  }
}

void CurlRequests::ReportFinished() {
  CollectEnded();
  while (!finished_.empty()) {
    // Taken out of the queue before the call, since the completion may call Start or CancelAll,
    // which change finished_. A request that fails at once in Start is reported by this same loop.
    Finished next = std::move(finished_.front());
    finished_.pop_front();
    next.done(std::move(next.result));
  }
}

}  // namespace fw
