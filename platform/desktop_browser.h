#pragma once

#include "ports/browser.h"

namespace fw {

// Opens an address with the desktop's handler for web addresses, as a URL
// object: no shell ever sees the text.
class DesktopBrowser : public Browser {
 public:
  void Open(const std::string& address) override;
};

}  // namespace fw
