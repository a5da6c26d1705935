#pragma once

#include <string>

namespace fw {

// The system's error code of a failed connect (errno, or a Winsock code on
// Windows) in the words of the POSIX C library, "Connection refused" and the
// like, so that a failure reads the same on every system.
std::string ConnectErrorText(long code);

}  // namespace fw
