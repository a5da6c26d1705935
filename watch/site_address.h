#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Why `url` is no address of a watched site, as the user is told (Windows-1251),
// or nothing for a good one. The one rule for every way a site is given: http or
// https, a host without user info, an optional port 1..65535 and path, in
// printable ASCII without blanks, | " ' < > ^ ` \ ? or #, and every "%" starting
// an escape of two hex digits; so each topic address built on it reaches the
// browser, and no check request carries a query of the user's.
std::optional<std::string> SiteAddressFault(std::string_view url);

// The address without a trailing "/", or nothing when SiteAddressFault refuses it.
std::optional<std::string> SiteBaseUrl(std::string_view url);

// The message for an address SiteBaseUrl refuses; `from` says where it came
// from ("--site", or the settings file and its key).
std::string SiteUrlMessage(std::string_view url, std::string_view from);

}  // namespace fw
