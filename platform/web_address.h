#pragma once

#include <string>

namespace fw {

// True for an absolute http:// or https:// address with a host, written in
// printable ASCII without blanks, quotes, "<>", "^", "\", "`" or "|", and
// with every "%" starting an escape of two hex digits. Only such a text is
// handed to the desktop: the shell gives it to the handler of web addresses
// as one argument, and no other program is chosen by it.
bool IsSafeWebAddress(const std::string& address);

}  // namespace fw
