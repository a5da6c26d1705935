#include "app/interval_key_filter.h"

#include <QKeyEvent>

namespace fw {

bool IntervalKeyFilter::Allowed(const QKeyEvent& event) {
  if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut) ||
      event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Undo) ||
      event.matches(QKeySequence::Redo)) {
    return false;
  }
  switch (event.key()) {
    case Qt::Key_Backspace:
    // These carry a text on X11 ("\t", "\x7f") but type no character.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return true;
    default:
      break;
  }
  const QString text = event.text();
  // Keys that type nothing (arrows, Home, End) are not characters.
  if (text.isEmpty()) return true;
  return text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
}

bool IntervalKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    if (!Allowed(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return event->type() == QEvent::KeyPress;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace fw
