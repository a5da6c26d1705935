#pragma once

#include <QKeyEvent>
#include <QObject>

namespace fw {

// Only the digits and backspace reach the interval field;
// every other typed character, and the clipboard shortcuts, are discarded.
class IntervalKeyFilter : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  static bool Allowed(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace fw
