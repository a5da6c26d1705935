#pragma once

#include <cstdint>
#include <string>

namespace fw {

// The proxy values a request goes through.
struct ProxySettings {
  std::string ProxyServer;  // empty: no proxy
  std::int32_t ProxyPort = 0;
  std::string ProxyUsername;  // empty: no Proxy-Authorization header
  std::string ProxyPassword;  // plain, in memory only
};

// GET of an address with the fixed headers "Host", "Accept: text/html, */*",
// "User-Agent: Mozilla/3.0 (compatible; Indy Library)", through the proxy
// given (none when its server is empty). Returns the body byte for byte on a
// 2xx status; raises FwError otherwise ("404 Not Found" for a status outside
// 2xx, a clear text for a transport failure).
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual std::string Get(const std::string& url, const ProxySettings& proxy) = 0;
};

}  // namespace fw
