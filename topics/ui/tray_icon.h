#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "ports/tray_host.h"
#include "topics/tray_notification.h"
#include "topics/ui/animation_timer.h"

class QMenu;
class QSystemTrayIcon;

namespace fw {

// The notification-area icon: two images, a tooltip, a menu, the blinking,
// and minimise-to-tray for the main window. Without a notification area the
// program runs on without an icon, and minimising then leaves the window
// minimised as usual, so that it cannot be lost. The icon follows what the
// system reports of the tray host: it appears when one comes (late, or
// restarted), and a window hidden in a tray that went away is shown again.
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
  bool Available() const { return icon_ && hostAvailable_; }
  bool InTray() const { return inTray_; }
  // The icon on the desktop: null until a notification area was first seen,
  // hidden while none is there.
  QSystemTrayIcon* Icon() const { return icon_; }
  // What the icon shows now (null until a notification area was first seen).
  QIcon ShownIcon() const;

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
  void CreateIcon(QMenu* menu);
  void ShowImage();
  void HideToTray();

  QPointer<QWidget> mainWindow_;
  QMenu* menu_;
  TrayHost& host_;
  bool hostAvailable_ = false;
  std::unique_ptr<AnimationTimer> timer_;
  std::array<QIcon, kImageCount> images_;
  QSystemTrayIcon* icon_ = nullptr;
  bool inTray_ = false;
  int iconIndex_ = kImageIdle;
  std::string hint_ = kHintIdle;
  bool animate_ = false;
};

}  // namespace fw
