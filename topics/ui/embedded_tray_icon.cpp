#include "topics/ui/embedded_tray_icon.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace fw {

EmbeddedTrayIcon::EmbeddedTrayIcon(QMenu* menu, TrayHost& host)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
      menu_(menu),
      host_(host) {
  setObjectName("embeddedTrayIcon");
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAttribute(Qt::WA_QuitOnClose, false);
  // An XEmbed tray gives the icon the minimum size of its size hints, and a
  // single pixel without one.
  setMinimumSize(kSide, kSide);
  resize(kSide, kSide);
}

// Shown only once the tray has taken the window in: mapped before that, it
// would show at the screen's corner for a moment, and a tray that sees it
// mapped gives it a slot one pixel wide.
bool EmbeddedTrayIcon::Dock() {
  QPointer<EmbeddedTrayIcon> icon(this);
  return host_.Dock(std::uintptr_t(winId()), [icon] {
    if (icon) icon->show();
  });
}

QRect EmbeddedTrayIcon::ScreenGeometry() const {
  const ScreenRect place = host_.PlaceOf(std::uintptr_t(winId()));
  return {place.x, place.y, place.width, place.height};
}

void EmbeddedTrayIcon::SetImage(const QIcon& image) {
  image_ = image;
  update();
}

// Opaque: a tray without a visual of its own shows a see-through pixel black.
void EmbeddedTrayIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  image_.paint(&painter, rect());
}

void EmbeddedTrayIcon::mousePressEvent(QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton:
      emit activated(QSystemTrayIcon::Trigger);
      break;
    case Qt::RightButton:
      if (menu_) menu_->popup(event->globalPosition().toPoint());
      emit activated(QSystemTrayIcon::Context);
      break;
    case Qt::MiddleButton:
      emit activated(QSystemTrayIcon::MiddleClick);
      break;
    default:
      break;
  }
}

void EmbeddedTrayIcon::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit activated(QSystemTrayIcon::DoubleClick);
}

}  // namespace fw
