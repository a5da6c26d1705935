#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <string>

#include "topics/tray_notification.h"

class QMenu;

namespace fw {

// The notification-area icon: two images, a tooltip, a menu, a 500 ms
// animation, and minimise-to-tray for the main window. Without a
// notification area the program runs on without it, and minimising then
// leaves the window reachable.
class NotificationIcon : public QObject, public TrayIconPort {
  Q_OBJECT
 public:
  // available: whether the desktop has a notification area (tests inject it).
  NotificationIcon(QWidget* mainWindow, QMenu* menu, bool available, QObject* parent = nullptr);
  ~NotificationIcon() override;

  int IconIndex() const { return iconIndex_; }
  std::string Hint() const { return hint_; }
  bool Animate() const { return animate_; }
  void SetIconIndex(int index) override;
  void SetHint(const std::string& hint) override;
  void SetAnimate(bool on) override;

  bool Available() const { return available_; }
  bool InTray() const { return inTray_; }

  // Restores the main window from the tray, then raises OnRestore.
  void Restore();
  // One step of the animation (the timer's tick; tests call it directly).
  void AnimationStep();
  bool AnimationTimerActive() const { return animation_.isActive(); }
  QSystemTrayIcon* Icon() const { return icon_; }

 signals:
  void OnRestore();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowImage();
  void HideToTray();

  QPointer<QWidget> mainWindow_;
  QSystemTrayIcon* icon_ = nullptr;
  QTimer animation_;
  bool available_;
  bool inTray_ = false;
  int iconIndex_ = kImageIdle;
  std::string hint_ = kHintIdle;
  bool animate_ = false;
};

}  // namespace fw
