#pragma once

#include <functional>
#include <utility>

#include "ports/tray_host.h"

namespace fw::test {

// A tray host that comes and goes when the test says.
class FakeTrayHost : public TrayHost {
 public:
  explicit FakeTrayHost(bool present = false, bool settled = true)
      : present_(present), settled_(settled) {}
  bool Present() const override { return present_; }
  bool Settled() const override { return settled_; }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }

  // The desktop reports a host there or gone, and the first look ended.
  void Set(bool present) {
    present_ = present;
    settled_ = true;
    if (changed_) changed_();
  }
  bool Listened() const { return bool(changed_); }

 private:
  bool present_;
  bool settled_;
  std::function<void()> changed_;
};

}  // namespace fw::test
