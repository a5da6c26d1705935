#include "topics/ui/tray_message_notifier.h"

#include <QSystemTrayIcon>

#include "qt_support/ansi_text.h"

namespace fw {
namespace {

// The tray's messages are plain text; the notice's body is markup.
QString PlainText(QString markup) {
  return markup.replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&");
}

}  // namespace

TrayMessageNotifier::TrayMessageNotifier(QIcon image, IconSource trayIcon, QObject* parent)
    : QObject(parent), image_(std::move(image)), trayIcon_(std::move(trayIcon)) {}

void TrayMessageNotifier::Show(const std::string& summary, const std::string& body) {
  QSystemTrayIcon* icon = trayIcon_();
  if (!icon || !icon->isVisible()) return;
  Follow(icon);
  icon->showMessage(FromAnsi(summary), PlainText(FromAnsi(body)), image_);
}

// The icon comes when a tray host does; its clicks are taken once.
void TrayMessageNotifier::Follow(QSystemTrayIcon* icon) {
  if (followed_ == icon) return;
  if (followed_) disconnect(followed_, nullptr, this, nullptr);
  followed_ = icon;
  connect(icon, &QSystemTrayIcon::messageClicked, this, [this] {
    if (activated_) activated_();
  });
}

}  // namespace fw
