/*
 * Turns the proxy settings into a URL and an authorization header. An empty server name means no
 * proxy and is looked at first, so the port is then not checked; otherwise a bad port or host
 * throws.
 */
#include "platform/proxy_address.h"

#include <algorithm>
#include <cctype>

#include "common/base64.h"
#include "common/fw_error.h"

namespace fw {
namespace {

bool IsIpv6Literal(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    // Only the characters are checked, not the address's structure; the dot allows forms such as
    // ::ffff:1.2.3.4.
    return std::isxdigit(c) || c == ':' || c == '.';
  });
}

bool IsHostNameByte(unsigned char c) {
  // Bytes from 0x80 up let names in UTF-8 through.
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c >= 0x80;
}

// The host as it stands in a URL, or "" when the text is no plain host.
std::string UrlHost(const std::string& server) {
  if (server.size() > 2 && server.front() == '[' && server.back() == ']')
    return IsIpv6Literal(server.substr(1, server.size() - 2)) ? server : "";
  // A colon is accepted only in an IPv6 address: ::1 becomes [::1], while host:8080 is refused for
  // its letters.
  if (server.find(':') != std::string::npos) return IsIpv6Literal(server) ? "[" + server + "]" : "";
  return std::all_of(server.begin(), server.end(), IsHostNameByte) ? server : "";
}

}  // namespace

std::string ProxyUrl(const ProxySettings& proxy) {
  if (proxy.ProxyServer.empty()) return "";
  if (proxy.ProxyPort < 1 || proxy.ProxyPort > 65535)
    throw FwError("Proxy port " + std::to_string(proxy.ProxyPort) + " is out of range 1-65535");
  const std::string host = UrlHost(proxy.ProxyServer);
  if (host.empty()) throw FwError("Proxy server name is not valid: " + proxy.ProxyServer);
  return "http://" + host + ":" + std::to_string(proxy.ProxyPort);
}

std::string ProxyAuthorizationHeader(const ProxySettings& proxy) {
  // The password may be empty; the encoded text then ends with the colon.
  if (proxy.ProxyServer.empty() || proxy.ProxyUsername.empty()) return "";
  return "Proxy-Authorization: Basic " + ToBase64(proxy.ProxyUsername + ":" + proxy.ProxyPassword);
}

}  // namespace fw
