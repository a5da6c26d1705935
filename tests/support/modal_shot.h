#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

namespace fw::test {

// Runs `action` once, at the first turn of an event loop: the way a test
// reaches into a modal dialog while its exec() runs. The timer stops with the
// scope, so a dialog that never opened fails its test alone: the action,
// holding references to the caller's locals, never runs after they are gone.
class ModalShot {
 public:
  explicit ModalShot(std::function<void()> action) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(action));
    timer_.start(0);
  }
  ModalShot(const ModalShot&) = delete;
  ModalShot& operator=(const ModalShot&) = delete;

 private:
  QTimer timer_;
};

}  // namespace fw::test
