#pragma once

#include <string>

#include "platform/http_limits.h"
#include "ports/http_client.h"

namespace fw {

// The HTTP client on libcurl. Each Get is one HTTP/1.1 GET on a fresh
// connection with exactly the headers Host, Accept, User-Agent (plus
// Proxy-Authorization through a proxy with a user name). Redirects are not
// followed, proxy environment variables are ignored, and only a 2xx status
// gives a body.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(HttpLimits limits = {});
  std::string Get(const std::string& url, const ProxySettings& proxy) override;

 private:
  HttpLimits limits_;
};

}  // namespace fw
