#pragma once

#include <string_view>

namespace fw {

// What is wrong with the host of a site address, if anything.
enum class HostFault { kNone, kBadSign, kBadLabel, kBadIPv4, kBadIPv6 };

// A host is a name (labels of ASCII letters, digits and hyphens between dots,
// none empty, none starting or ending with a hyphen, one final dot allowed),
// an IPv4 address in four decimal parts, or an IPv6 literal in brackets
// without a zone. A name whose last label is a number is read as IPv4, as
// browsers read it, so it must be one. Percent escapes are refused: they
// would give a second spelling of a name that a reader may decode.
HostFault CheckHost(std::string_view host);

}  // namespace fw
