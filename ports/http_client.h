#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace fw {

// The proxy values a request goes through.
struct ProxySettings {
  std::string ProxyServer;  // empty: no proxy
  std::int32_t ProxyPort = 0;
  std::string ProxyUsername;  // empty: no Proxy-Authorization header
  std::string ProxyPassword;  // plain, in memory only
};

// What one request came to: the body of a 2xx reply byte for byte, or the
// failure's text for the error box ("404 Not Found" for a status outside
// 2xx, a clear text for a transport failure).
struct HttpResult {
  bool ok = false;
  std::string body;
  std::string failure;
};

using HttpCompletion = std::function<void(HttpResult)>;

// GET of an address with the fixed headers "Host", "Accept: text/html, */*",
// "User-Agent: Mozilla/3.0 (compatible; Indy Library)", through the proxy
// given (none when its server is empty), in the background: the window's
// event loop goes on while the request runs.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts the request and returns at once; the proxy is taken as it is now.
  // `done` is called exactly once, later, from the event loop (never from
  // inside Start), unless Cancel comes first.
  virtual void Start(const std::string& url, const ProxySettings& proxy, HttpCompletion done) = 0;
  // Ends every request in flight at once, connections closed; their
  // completions are never called.
  virtual void Cancel() = 0;
};

}  // namespace fw
