#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>

#include "ports/desktop_notifier.h"

class QSystemTrayIcon;

namespace fw {

// Notifications as the tray icon's own messages, where the system has no
// notification service of its own (Windows). Each message replaces the one
// before; while there is no tray icon, nothing is shown.
class TrayMessageNotifier : public QObject, public DesktopNotifier {
  Q_OBJECT
 public:
  using IconSource = std::function<QSystemTrayIcon*()>;

  TrayMessageNotifier(QIcon image, IconSource trayIcon, QObject* parent = nullptr);

  void Show(const std::string& summary, const std::string& body) override;
  void SetActivation(std::function<void()> activated) override {
    activated_ = std::move(activated);
  }

 private:
  void Follow(QSystemTrayIcon* icon);

  QIcon image_;
  IconSource trayIcon_;
  QPointer<QSystemTrayIcon> followed_;  // the icon whose message clicks we take
  std::function<void()> activated_;
};

}  // namespace fw
