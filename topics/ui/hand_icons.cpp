#include "topics/ui/hand_icons.h"

#include <QPainter>
#include <QPixmap>

namespace fw {

// Placeholder drawing; the real hands are drawn by the tray work.
QIcon HandIcon(int index) {
  QIcon icon;
  for (int size : {16, 32, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(index == 0 ? QColor(Qt::yellow) : QColor(Qt::transparent));
    painter.setPen(index == 0 ? QColor(Qt::black) : QColor(Qt::gray));
    painter.drawEllipse(1, 1, size - 2, size - 2);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace fw
