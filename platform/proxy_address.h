#pragma once

#include <string>

#include "ports/http_client.h"

namespace fw {

// The proxy for libcurl as "http://host:port", or "" when ProxyServer is
// empty. The server must be a plain host name or IP address: a scheme, a
// user name or a path in it would change how libcurl reaches the proxy.
// Raises FwError for such a name or for a port outside 1..65535.
std::string ProxyUrl(const ProxySettings& proxy);

// "Proxy-Authorization: Basic <base64(user:password)>" when both ProxyServer
// and ProxyUsername are set, "" otherwise. The bytes go over unchanged.
std::string ProxyAuthorizationHeader(const ProxySettings& proxy);

}  // namespace fw
