#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <string>

#include "platform/curl_transfer.h"
#include "platform/http_limits.h"
#include "ports/http_client.h"

namespace fw {

// The requests of one client on one libcurl multi handle, without any event
// loop: a driver watches the sockets and the timeout that libcurl asks for
// (CURLMOPT_SOCKETFUNCTION and CURLMOPT_TIMERFUNCTION on Multi(), or
// curl_multi_poll), lets libcurl act, then calls ReportFinished. One thread.
class CurlRequests {
 public:
  explicit CurlRequests(HttpLimits limits = {});
  ~CurlRequests();  // cancels what is in flight
  CurlRequests(const CurlRequests&) = delete;
  CurlRequests& operator=(const CurlRequests&) = delete;

  CURLM* Multi() const { return multi_; }
  // Adds a transfer. What fails before any connection finishes at once and
  // waits for ReportFinished like the others.
  void Start(const std::string& url, const ProxySettings& proxy, HttpCompletion done);
  // Ends every request not yet reported, its connection closed; no
  // completion is called for them.
  void CancelAll();
  // Calls the completions of the requests that libcurl ended, one by one in
  // the order they ended; a completion may start or cancel requests.
  void ReportFinished();
  // Requests started and not yet reported or cancelled.
  std::size_t InFlight() const { return running_.size() + finished_.size(); }
  // Finished requests waiting for ReportFinished.
  bool HasFinished() const;

 private:
  struct Request {
    std::unique_ptr<CurlTransfer> transfer;  // none: failed before it started
    HttpCompletion done;
  };
  struct Finished {
    HttpResult result;
    HttpCompletion done;
  };
  void CollectEnded();

  HttpLimits limits_;
  CURLM* multi_;
  std::list<Request> running_;
  std::deque<Finished> finished_;
};

}  // namespace fw
