#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "ports/tray_host.h"
#include "topics/tray_notification.h"
#include "topics/ui/animation_timer.h"
#include "topics/ui/embedded_tray_icon.h"

class QMenu;

namespace fw {

// The notification-area icon: two images, a tooltip, a menu, the blinking,
// and minimise-to-tray for the main window. Without a notification area the
// program runs on without an icon, and minimising then leaves the window
// minimised as usual, so that it cannot be lost. The icon follows what the
// system reports of the tray hosts: it appears when one comes (late, or
// restarted), moves to a host of the other kind when its own goes and that
// one stays, and a window hidden in the tray is shown again when no host is
// left.
class NotificationIcon : public QObject, public TrayIconPort {
  Q_OBJECT
 public:
  static constexpr int kImageCount = 2;
  // A tooltip of this many characters or more is not taken.
  static constexpr int kHintLimit = 64;

  // The host must outlive the icon.
  NotificationIcon(QWidget* mainWindow, QMenu* menu, TrayHost& host, QObject* parent = nullptr);
  // The same with the animation's clock put in (tests step it by hand).
  NotificationIcon(QWidget* mainWindow, QMenu* menu, TrayHost& host,
                   std::unique_ptr<AnimationTimer> timer, QObject* parent = nullptr);
  ~NotificationIcon() override;

  int IconIndex() const { return iconIndex_; }
  std::string Hint() const { return hint_; }
  bool Animate() const { return animate_; }
  // Shows that image at once.
  void SetIconIndex(int index) override;
  // Changes the tooltip at once, unless the text is too long.
  void SetHint(const std::string& hint) override;
  // On starts the blinking unless it runs already (it keeps its rhythm);
  // off stops it and leaves the image shown.
  void SetAnimate(bool on) override;

  // An icon is shown in a notification area now.
  bool Available() const { return shown_.has_value(); }
  // The kind of the icon shown now.
  std::optional<TrayIconKind> ShownKind() const { return shown_; }
  bool InTray() const { return inTray_; }
  // The standard icon: null until a host for it was first seen, hidden
  // while another kind is shown or none.
  QSystemTrayIcon* Icon() const { return icon_; }
  // The embedded icon while it is the one shown, else null.
  EmbeddedTrayIcon* Embedded() const { return embedded_.get(); }
  // What the icon shows now (null until an icon was first made).
  QIcon ShownIcon() const;
  // Where the icon shown now is on the screen (empty where unknown).
  QRect ShownGeometry() const;

  // The main window starts in the tray, not shown; false (and nothing done)
  // when there is no icon to bring it back with. While the system has not
  // yet said whether a host is there, the window waits in the tray and is
  // shown if none turns out to be.
  bool StartInTray();
  // Un-minimises, shows and raises the main window, then raises OnRestore.
  void Restore();
  // One tick of the animation: on to the next image, after the last back to 0.
  void AnimationStep();

 signals:
  void OnRestore();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowTrayHost();
  std::optional<TrayIconKind> KindToShow() const;
  void ShowKind(std::optional<TrayIconKind> kind);
  void ShowStandardIcon();
  void ShowEmbeddedIcon();
  void OnActivated(QSystemTrayIcon::ActivationReason why);
  void ShowImage();
  void HideToTray();

  QPointer<QWidget> mainWindow_;
  QMenu* menu_;
  TrayHost& host_;
  std::optional<TrayIconKind> shown_;
  std::unique_ptr<AnimationTimer> timer_;
  std::array<QIcon, kImageCount> images_;
  QSystemTrayIcon* icon_ = nullptr;
  std::unique_ptr<EmbeddedTrayIcon> embedded_;
  bool inTray_ = false;
  int iconIndex_ = kImageIdle;
  std::string hint_ = kHintIdle;
  bool animate_ = false;
};

}  // namespace fw
