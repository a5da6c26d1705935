#include "platform/desktop_browser.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "platform/web_address.h"

namespace fw {

void DesktopBrowser::Open(const std::string& address) {
  // The shell runs whatever a text names, so anything but a plain web address
  // stays here.
  if (!IsSafeWebAddress(address)) return;
  const std::wstring wide(address.begin(), address.end());  // ASCII only
  ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace fw
