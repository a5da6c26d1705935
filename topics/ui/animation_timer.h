#pragma once

#include <QTimer>
#include <functional>

namespace fw {

// The clock of the tray icon's animation. The real one ticks every 500 ms;
// tests put in one they step by hand, which also tells whether it was
// restarted.
class AnimationTimer {
 public:
  virtual ~AnimationTimer() = default;
  virtual void Start() = 0;  // starts the rhythm anew
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
};

class QtAnimationTimer : public AnimationTimer {
 public:
  static constexpr int kIntervalMs = 500;

  explicit QtAnimationTimer(std::function<void()> onTick);
  void Start() override { timer_.start(); }
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }
  int IntervalMs() const { return timer_.interval(); }

 private:
  QTimer timer_;
};

}  // namespace fw
