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

void NotificationIcon::FollowTrayHost() {
  const std::optional<TrayIconKind> kind = KindToShow();
  const bool leftBehind = embedded_ && !host_.StillDocks(std::uintptr_t(embedded_->winId()));
  if (kind != shown_ || leftBehind) ShowKind(kind);
  if (inTray_ && !Available() && host_.Settled()) Restore();
}

// The standard icon wherever its host is there, as the toolkit itself
// prefers, else the embedded one.
std::optional<TrayIconKind> NotificationIcon::KindToShow() const {
  for (const TrayIconKind kind : {TrayIconKind::Standard, TrayIconKind::Embedded})
    if (host_.Takes(kind)) return kind;
  return std::nullopt;
}

void NotificationIcon::ShowKind(std::optional<TrayIconKind> kind) {
  shown_.reset();
  if (icon_) icon_->hide();
  embedded_.reset();
  if (kind == TrayIconKind::Standard) ShowStandardIcon();
  if (kind == TrayIconKind::Embedded) ShowEmbeddedIcon();
}

NotificationIcon::~NotificationIcon() {
  host_.OnChange({});
  timer_->Stop();
  if (icon_) icon_->hide();
}

// Made once, then hidden and shown again: the host learns what the toolkit
// chose as the first is made.
void NotificationIcon::ShowStandardIcon() {
  const bool made = icon_ != nullptr;
  if (!made) {
    icon_ = new QSystemTrayIcon(this);
    icon_->setContextMenu(menu_);
    icon_->setToolTip(QString::fromStdString(hint_));
    connect(icon_, &QSystemTrayIcon::activated, this, &NotificationIcon::OnActivated);
  }
  shown_ = TrayIconKind::Standard;
  ShowImage();
  icon_->show();
  if (!made) host_.StandardIconMade();
}

// Made anew for each tray: a window that a tray has embedded goes with it.
void NotificationIcon::ShowEmbeddedIcon() {
  auto embedded = std::make_unique<EmbeddedTrayIcon>(menu_, host_);
  embedded->setToolTip(QString::fromStdString(hint_));
  embedded->SetImage(images_[iconIndex_]);
  connect(embedded.get(), &EmbeddedTrayIcon::activated, this, &NotificationIcon::OnActivated);
  if (!embedded->Dock()) return;
  embedded_ = std::move(embedded);
  shown_ = TrayIconKind::Embedded;
}

// A click restores as well as a double-click: StatusNotifierItem hosts send
// one activation for a click and no double-click. The right button opens the
// menu by itself.
void NotificationIcon::OnActivated(QSystemTrayIcon::ActivationReason why) {
  if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) Restore();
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
  if (embedded_) embedded_->setToolTip(text);
}

void NotificationIcon::SetAnimate(bool on) {
  animate_ = on;
  if (on && !timer_->Active()) timer_->Start();
  if (!on) timer_->Stop();
}

void NotificationIcon::AnimationStep() { SetIconIndex((iconIndex_ + 1) % kImageCount); }

QIcon NotificationIcon::ShownIcon() const {
  if (embedded_) return embedded_->Image();
  return icon_ ? icon_->icon() : QIcon();
}

QRect NotificationIcon::ShownGeometry() const {
  if (embedded_) return embedded_->ScreenGeometry();
  return shown_ ? icon_->geometry() : QRect();
}

void NotificationIcon::ShowImage() {
  if (icon_) icon_->setIcon(images_[iconIndex_]);
  if (embedded_) embedded_->SetImage(images_[iconIndex_]);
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
