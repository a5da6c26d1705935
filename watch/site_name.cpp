/*
 * Refuses a site name holding a carriage return, line feed or NUL.
 */
#include "watch/site_name.h"

namespace fw {

std::optional<std::string> SiteNameFault(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set; without it the view would end there.
  if (name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    return kSiteNameHasLineBreak;
  return std::nullopt;
}

}  // namespace fw
