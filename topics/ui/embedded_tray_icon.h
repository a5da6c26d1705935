#pragma once

#include <QIcon>
#include <QSystemTrayIcon>
#include <QWidget>

#include "ports/tray_host.h"

class QMenu;

namespace fw {

// The program's own icon for an XEmbed tray: a small window that the tray
// docks. Qt's icons speak to one kind of tray host per run, chosen as the
// first is made; this one lets the icon move to an XEmbed tray whatever Qt
// chose. It answers the mouse as Qt's icons do: the left button activates,
// the right one opens the menu.
class EmbeddedTrayIcon : public QWidget {
  Q_OBJECT
 public:
  // Made hidden. The host and the menu must outlive it.
  EmbeddedTrayIcon(QMenu* menu, TrayHost& host);
  // Asks the host to dock the window, which is shown once the host has taken
  // it; false when no host can be asked.
  bool Dock();
  void SetImage(const QIcon& image);
  QIcon Image() const { return image_; }
  // Where the icon is on the screen, as the host tells it: the window
  // lives inside the tray's, which Qt does not follow.
  QRect ScreenGeometry() const;

 signals:
  void activated(QSystemTrayIcon::ActivationReason reason);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  static constexpr int kSide = 22;  // a tray's usual slot; it may give more

  QMenu* menu_;
  TrayHost& host_;
  QIcon image_;
};

}  // namespace fw
