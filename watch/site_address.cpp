#include "watch/site_address.h"

#include <algorithm>

namespace fw {
namespace {

bool HasSchemeAndHost(std::string_view url) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (url.substr(0, scheme.size()) != scheme) continue;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find('/'));
    return !host.empty() && host.front() != ':' && host.find('@') == std::string_view::npos;
  }
  return false;
}

bool Unsafe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == 0x7F || c == '?' || c == '#' || c == '\\';
}

}  // namespace

std::optional<std::string> SiteBaseUrl(std::string_view url) {
  if (!HasSchemeAndHost(url) || std::any_of(url.begin(), url.end(), Unsafe)) return std::nullopt;
  std::string base(url);
  while (base.back() == '/') base.pop_back();
  return base;
}

std::string SiteUrlMessage(std::string_view url, std::string_view from) {
  return "The forum site address \"" + std::string(url) + "\" (" + std::string(from) +
         ") is not an http or https address without query or fragment";
}

}  // namespace fw
