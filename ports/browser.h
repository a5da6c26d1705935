#pragma once

#include <string>

namespace fw {

// Hands an address to the desktop's default handler for web addresses.
// The result is not examined.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual void Open(const std::string& address) = 0;
};

}  // namespace fw
