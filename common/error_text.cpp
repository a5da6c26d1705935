/*
 * Ends an error message with a full stop, comparing its last byte as unsigned so that non-ASCII
 * letters get one too.
 */
#include "common/error_text.h"

namespace fw {

std::string ErrorBoxText(const std::string& message) {
  if (message.empty()) return message;
  const auto last = static_cast<unsigned char>(message.back());
  return last > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace fw
