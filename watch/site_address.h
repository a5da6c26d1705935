#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// The watched site's address as the check request and the topic pages are
// built on: http or https, a host, an optional port and path, no query, no
// fragment, no blanks or control characters. Returns the address without a
// trailing "/", or nothing for anything else.
std::optional<std::string> SiteBaseUrl(std::string_view url);

// The message for an address SiteBaseUrl refuses; `from` says where it came
// from ("--site", or the settings file and its key).
std::string SiteUrlMessage(std::string_view url, std::string_view from);

}  // namespace fw
