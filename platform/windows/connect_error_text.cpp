#include <winsock2.h>

#include <utility>

#include "platform/connect_error_text.h"

namespace fw {

// Winsock's codes for what a connect meets; the C library of Windows knows
// none of them.
std::string ConnectErrorText(long code) {
  static const std::pair<long, const char*> kTexts[] = {
      {WSAECONNREFUSED, "Connection refused"},
      {WSAETIMEDOUT, "Connection timed out"},
      {WSAEHOSTUNREACH, "No route to host"},
      {WSAENETUNREACH, "Network is unreachable"},
      {WSAENETDOWN, "Network is down"},
      {WSAECONNRESET, "Connection reset by peer"},
      {WSAECONNABORTED, "Software caused connection abort"},
      {WSAEADDRNOTAVAIL, "Cannot assign requested address"},
      {WSAEACCES, "Permission denied"},
  };
  for (const auto& [known, text] : kTexts)
    if (known == code) return text;
  return "Error " + std::to_string(code);
}

}  // namespace fw
