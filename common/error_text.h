#pragma once

#include <string>

namespace fw {

// Text shown in the error box for an error message: a full stop is appended
// when the message is not empty and its last byte is above '.' (a letter or a
// digit gets one; ".", "!", ")" or a blank does not).
std::string ErrorBoxText(const std::string& message);

}  // namespace fw
