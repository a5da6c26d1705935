#pragma once

#include <chrono>
#include <string>

#include "platform/http_limits.h"
#include "watch/http_client.h"

namespace fw {

// The name of the HTTP helper program, which lives beside the watcher.
inline constexpr char kHttpHelperName[] = "forum-watcher-http";

// How long past the request's own time limit the helper may take to start
// and end before it is stopped.
inline constexpr std::chrono::milliseconds kHttpHelperGrace{5000};

// The HTTP client that runs each request in a helper process (the libcurl
// client in a program of its own), so that the watcher, idle in the tray
// all day, never carries the HTTP and TLS libraries between polls. Get
// blocks until the helper has answered, like the in-process client, and
// gives the same body or the same error message; a helper that cannot be
// started, dies, overruns the time limit by a margin or talks nonsense
// fails the request with a message of its own.
class HelperHttpClient : public HttpClient {
 public:
  explicit HelperHttpClient(std::string helperPath, HttpLimits limits = {},
                            std::chrono::milliseconds grace = kHttpHelperGrace);
  std::string Get(const std::string& url) override;

 private:
  std::string helperPath_;
  HttpLimits limits_;
  std::chrono::milliseconds grace_;
};

}  // namespace fw
