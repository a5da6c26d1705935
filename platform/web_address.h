#pragma once

#include <string>

namespace fw {

// True for an absolute http:// or https:// address with a host, written in
// printable ASCII without blanks, quotes, "<>", "^", "\", "`" or "|", and
// with every "%" starting an escape of two hex digits. Only such a text is
// handed to the desktop: a shell or a browser command line cannot read it as
// more than one address.
bool IsSafeWebAddress(const std::string& address);

}  // namespace fw
