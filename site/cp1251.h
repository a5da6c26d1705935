#pragma once

#include <string>
#include <string_view>

namespace fw::site {

// Windows-1251 bytes of a UTF-8 text, so that the site's Russian texts can be
// written readably in the sources. Characters outside the code page become "?".
// A table of its own on purpose: the site is the program's independent peer.
std::string Cp1251(std::string_view utf8);

}  // namespace fw::site
