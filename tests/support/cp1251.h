#pragma once

#include <string>
#include <string_view>

namespace fw::test {

// The Windows-1251 bytes of a UTF-8 text, so that tests can spell Russian
// texts readably; throws when a character has no Windows-1251 form. Through
// the system's converter (iconv, or Windows' code page) on purpose,
// independent of the program's own codec.
std::string Cp1251(std::string_view utf8);

}  // namespace fw::test
