#pragma once

#include <stdexcept>
#include <string>

namespace fw {

// The one error type of the program. Its message is 8-bit text as raised:
// UTF-8 for file paths, Windows-1251 for texts taken from files or the site.
class FwError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace fw
