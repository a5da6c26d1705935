#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "platform/curl_requests.h"
#include "ports/http_client.h"

namespace fw {

// The HTTP client driven by the Qt event loop: libcurl's multi interface with
// a QSocketNotifier for each way of each socket libcurl waits on and one
// QTimer for its timeouts, all in the loop's thread. Nothing to join, and a
// cancel is done when Cancel returns. Completions run from the loop.
class QtCurlClient : public HttpClient {
 public:
  explicit QtCurlClient(HttpLimits limits = {});
  ~QtCurlClient() override;

  void Start(const std::string& url, const ProxySettings& proxy, HttpCompletion done) override;
  void Cancel() override;

  // What it holds now, for tests: requests in flight, sockets under watch,
  // notifier objects not yet deleted, and whether libcurl's timer runs.
  std::size_t InFlight() const { return requests_.InFlight(); }
  std::size_t WatchedSockets() const { return sockets_.size(); }
  int LiveNotifiers() const;
  bool TimerActive() const { return timer_.isActive(); }

 private:
  class SocketWatch;
  static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
  static int OnTimer(CURLM* multi, long milliseconds, void* self);
  void Watch(curl_socket_t socket, int what);
  void Act(curl_socket_t socket, int events);

  // Declared before the requests, whose cancel at destruction reaches them.
  QObject context_;  // parent of the notifiers, target of queued calls
  QTimer timer_;
  std::map<curl_socket_t, std::unique_ptr<SocketWatch>> sockets_;
  CurlRequests requests_;
};

}  // namespace fw
