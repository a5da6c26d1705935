#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "watch/http_client.h"

namespace fw {

// Bounds of one request; running past any of them fails the request.
struct HttpLimits {
  std::chrono::milliseconds connect{10'000};
  std::chrono::milliseconds total{30'000};
  std::size_t maxBody = 16u << 20;
};

// The HTTP client on libcurl. Each Get is one HTTP/1.1 GET on a fresh
// connection with exactly the headers Host, Accept, User-Agent (plus
// Proxy-Authorization through a proxy with a user name). Redirects are not
// followed, proxy environment variables are ignored, and only a 2xx status
// gives a body.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(HttpLimits limits = {});
  std::string Get(const std::string& url) override;

 private:
  HttpLimits limits_;
};

}  // namespace fw
