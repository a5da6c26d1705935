#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/curl_failure_text.h"
#include "platform/http_limits.h"
#include "ports/http_client.h"

namespace fw {

// One request on a libcurl easy handle, with every rule of the HTTP client:
// one HTTP/1.1 GET on a fresh connection, closed after it, with exactly the
// headers Host, Accept, User-Agent (plus Proxy-Authorization through a proxy
// with a user name). Redirects are not followed, proxy environment variables
// are ignored, only a 2xx status gives a body, and the limits bound it. A
// driver runs the handle (curl_multi_*) and asks for the result when libcurl
// says the transfer is done. It stays where it is made: the callbacks hold
// its address.
class CurlTransfer {
 public:
  // Raises FwError for what fails before any connection: an address that is
  // not http(s), a proxy name or port that is refused, a set-up failure.
  CurlTransfer(const std::string& url, const ProxySettings& proxy, const HttpLimits& limits);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* Handle() const;
  // What the transfer came to, libcurl having ended it with `code`.
  HttpResult Result(CURLcode code);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace fw
