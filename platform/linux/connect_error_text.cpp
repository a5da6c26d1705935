/*
 * Gives the C library's message for an errno value.
 */
#include <cstring>

#include "platform/connect_error_text.h"

namespace fw {

std::string ConnectErrorText(long code) { return std::strerror(static_cast<int>(code)); }

}  // namespace fw
