#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// "Название сайта не может содержать перевод строки" (Windows-1251).
inline constexpr const char* kSiteNameHasLineBreak =
    "\xCD\xE0\xE7\xE2\xE0\xED\xE8\xE5 \xF1\xE0\xE9\xF2\xE0 \xED\xE5 \xEC\xEE\xE6\xE5\xF2 "
    "\xF1\xEE\xE4\xE5\xF0\xE6\xE0\xF2\xFC \xEF\xE5\xF0\xE5\xE2\xEE\xE4 \xF1\xF2\xF0\xEE\xEA\xE8";
// "В названии сайта есть знак, которого нет в кодировке Windows-1251": the
// reason for a typed name the settings file cannot hold.
inline constexpr const char* kSiteNameOutsideCodePage =
    "\xC2 \xED\xE0\xE7\xE2\xE0\xED\xE8\xE8 \xF1\xE0\xE9\xF2\xE0 \xE5\xF1\xF2\xFC "
    "\xE7\xED\xE0\xEA, \xEA\xEE\xF2\xEE\xF0\xEE\xE3\xEE \xED\xE5\xF2 \xE2 "
    "\xEA\xEE\xE4\xE8\xF0\xEE\xE2\xEA\xE5 Windows-1251";

// Why `name` (Windows-1251) cannot be stored as the watched site's name, as
// the user is told, or nothing for a good one. A line break or NUL would cut
// the stored value, so that what is read back is not what was saved.
std::optional<std::string> SiteNameFault(std::string_view name);

}  // namespace fw
