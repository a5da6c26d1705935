#include "topics/ui/tray_icon.h"

#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>

#include "topics/ui/hand_icons.h"

namespace fw {

NotificationIcon::NotificationIcon(QWidget* mainWindow, QMenu* menu, TrayHost& host,
                                   QObject* parent)
    : NotificationIcon(mainWindow, menu, host,
                       std::make_unique<QtAnimationTimer>([this] { AnimationStep(); }), parent) {}

NotificationIcon::NotificationIcon(QWidget* mainWindow, QMenu* menu, TrayHost& host,
                                   std::unique_ptr<AnimationTimer> timer, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), menu_(menu), host_(host), timer_(std::move(timer)) {
  for (int index = 0; index < kImageCount; ++index) images_[index] = HandIcon(index);
  FollowTrayHost();
  if (mainWindow_) mainWindow_->installEventFilter(this);
  host_.OnChange([this] { FollowTrayHost(); });
}

// The icon is made only once a host is there: Qt decides once per run, as the
// first icon is made, whether icons speak to a StatusNotifierItem host or to
// an XEmbed tray. The host then reports that kind only: when it goes, a window
// in the tray comes back even though a host of the other kind stays, and the
// icon returns when a host of its kind does.
void NotificationIcon::FollowTrayHost() {
  const bool present = host_.Present();
  if (present != hostAvailable_) {
    hostAvailable_ = present;
    if (!present) {
      if (icon_) icon_->hide();
    } else if (!icon_) {
      CreateIcon(menu_);
    } else {
      icon_->show();  // embedded anew in the host that came back
    }
  }
  if (inTray_ && !Available() && host_.Settled()) Restore();
}

NotificationIcon::~NotificationIcon() {
  host_.OnChange({});
  timer_->Stop();
  if (icon_) icon_->hide();
}

void NotificationIcon::CreateIcon(QMenu* menu) {
  icon_ = new QSystemTrayIcon(this);
  icon_->setContextMenu(menu);
  icon_->setToolTip(QString::fromStdString(hint_));
  // A click restores as well as a double-click: StatusNotifierItem hosts send
  // one activation for a click and no double-click. The right button opens
  // the menu by itself.
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) Restore();
  });
  ShowImage();
  icon_->show();
  host_.IconMade();
}

void NotificationIcon::SetIconIndex(int index) {
  if (index < 0 || index >= kImageCount) return;
  iconIndex_ = index;
  ShowImage();
}

void NotificationIcon::SetHint(const std::string& hint) {
  const QString text = QString::fromStdString(hint);
  if (text.size() >= kHintLimit) return;
  hint_ = hint;
  if (icon_) icon_->setToolTip(text);
}

void NotificationIcon::SetAnimate(bool on) {
  animate_ = on;
  if (on && !timer_->Active()) timer_->Start();
  if (!on) timer_->Stop();
}

void NotificationIcon::AnimationStep() { SetIconIndex((iconIndex_ + 1) % kImageCount); }

QIcon NotificationIcon::ShownIcon() const { return icon_ ? icon_->icon() : QIcon(); }

void NotificationIcon::ShowImage() {
  if (icon_) icon_->setIcon(images_[iconIndex_]);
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

bool NotificationIcon::StartInTray() {
  if (!mainWindow_ || (!Available() && host_.Settled())) return false;
  inTray_ = true;
  return true;
}

void NotificationIcon::HideToTray() {
  inTray_ = true;
  mainWindow_->hide();
}

// Minimising while the icon is there leaves only the icon: the window is
// hidden once the window system has minimised it.
bool NotificationIcon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mainWindow_ && event->type() == QEvent::WindowStateChange && Available() &&
      mainWindow_->isMinimized() && mainWindow_->isVisible()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (Available() && mainWindow_ && mainWindow_->isMinimized() && mainWindow_->isVisible())
            HideToTray();
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace fw
