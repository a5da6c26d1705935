#pragma once

#include "ports/browser.h"

namespace fw {

// Opens an address with the desktop's handler for web addresses; no shell
// reads the text as a command. On Linux it goes as a URL object, on Windows
// only a plain web address (web_address.h) reaches ShellExecuteW.
class DesktopBrowser : public Browser {
 public:
  void Open(const std::string& address) override;
};

}  // namespace fw
