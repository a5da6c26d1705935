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
  bool Present() const override {
    ++queries_;
    return present_;
  }
  bool Settled() const override {
    ++queries_;
    return settled_;
  }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
  void IconMade() override { ++iconsMade_; }

  // The desktop reports a host there or gone, and the first look ended.
  void Set(bool present) {
    present_ = present;
    settled_ = true;
    if (changed_) changed_();
  }
  bool Listened() const { return bool(changed_); }
  // How often the host was asked whether it is there or settled.
  int Queries() const { return queries_; }
  int IconsMade() const { return iconsMade_; }

 private:
  mutable int queries_ = 0;
  int iconsMade_ = 0;
  bool present_;
  bool settled_;
  std::function<void()> changed_;
};

}  // namespace fw::test
