#include "topics/ui/tray_icon.h"

#include <QEvent>
#include <QMenu>
#include <QWindowStateChangeEvent>

#include "topics/ui/hand_icons.h"

namespace fw {

NotificationIcon::NotificationIcon(QWidget* mainWindow, QMenu* menu, bool available,
                                   QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), available_(available) {
  animation_.setInterval(500);
  connect(&animation_, &QTimer::timeout, this, &NotificationIcon::AnimationStep);
  if (available_) {
    icon_ = new QSystemTrayIcon(this);
    icon_->setContextMenu(menu);
    icon_->setToolTip(QString::fromStdString(hint_));
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      if (r == QSystemTrayIcon::DoubleClick) Restore();
    });
    ShowImage();
    icon_->show();
  }
  if (mainWindow_) mainWindow_->installEventFilter(this);
}

NotificationIcon::~NotificationIcon() {
  if (icon_) icon_->hide();
}

void NotificationIcon::SetIconIndex(int index) {
  iconIndex_ = index;
  ShowImage();
}

void NotificationIcon::SetHint(const std::string& hint) {
  hint_ = hint;
  if (icon_) icon_->setToolTip(QString::fromStdString(hint));
}

void NotificationIcon::SetAnimate(bool on) {
  animate_ = on;
  // A running animation keeps its rhythm; only switching it on starts it.
  if (on && !animation_.isActive()) animation_.start();
  if (!on) animation_.stop();
}

void NotificationIcon::AnimationStep() { SetIconIndex(iconIndex_ == 0 ? 1 : 0); }

void NotificationIcon::ShowImage() {
  if (icon_) icon_->setIcon(HandIcon(iconIndex_));
}

void NotificationIcon::Restore() {
  if (mainWindow_) {
    inTray_ = false;
    mainWindow_->setWindowState(mainWindow_->windowState() & ~Qt::WindowMinimized);
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
  }
  emit OnRestore();
}

void NotificationIcon::HideToTray() {
  inTray_ = true;
  mainWindow_->hide();
}

bool NotificationIcon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mainWindow_ && event->type() == QEvent::WindowStateChange && available_ &&
      mainWindow_->isMinimized() && mainWindow_->isVisible()) {
    // Hide after the state change has been handled by the window system.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (mainWindow_ && mainWindow_->isMinimized()) HideToTray();
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace fw
