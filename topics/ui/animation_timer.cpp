/*
 * Sets up a repeating timer that, once started, calls onTick every kIntervalMs milliseconds.
 */
#include "topics/ui/animation_timer.h"

#include <utility>

namespace fw {

QtAnimationTimer::QtAnimationTimer(std::function<void()> onTick) {
  timer_.setInterval(kIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [onTick = std::move(onTick)] { onTick(); });
}

}  // namespace fw
