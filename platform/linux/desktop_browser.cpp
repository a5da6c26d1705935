#include "platform/desktop_browser.h"

#include <QDesktopServices>
#include <QUrl>

namespace fw {

void DesktopBrowser::Open(const std::string& address) {
  // The address is already percent-encoded; StrictMode refuses anything else.
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace fw
