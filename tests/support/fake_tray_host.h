#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ports/tray_host.h"

namespace fw::test {

// Tray hosts of either kind that come and go when the test says.
class FakeTrayHost : public TrayHost {
 public:
  // `present`: a host for standard icons.
  explicit FakeTrayHost(bool present = false, bool settled = true)
      : standard_(present), settled_(settled) {}
  bool Takes(TrayIconKind kind) const override {
    ++queries_;
    return kind == TrayIconKind::Standard ? standard_ : embedded_;
  }
  bool Settled() const override {
    ++queries_;
    return settled_;
  }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
  void StandardIconMade() override { ++iconsMade_; }
  // Takes the window in at once.
  bool Dock(std::uintptr_t window, std::function<void()> taken) override {
    docked_.push_back(window);
    if (!embedded_ || !dockable_) return false;
    dockedByTray_ = tray_;
    taken();
    return true;
  }
  bool StillDocks(std::uintptr_t window) const override {
    return embedded_ && !docked_.empty() && docked_.back() == window && dockedByTray_ == tray_;
  }

  ScreenRect PlaceOf(std::uintptr_t) const override { return {40, 2, 22, 22}; }

  // The desktop reports a host for standard icons there or gone, and the
  // first look ended.
  void Set(bool present) { SetKinds(present, false); }
  void SetKinds(bool standard, bool embedded) {
    standard_ = standard;
    embedded_ = embedded;
    settled_ = true;
    if (changed_) changed_();
  }
  // Another XEmbed tray takes the place of the one there, with no moment
  // between them without one.
  void ReplaceTray() {
    ++tray_;
    if (changed_) changed_();
  }
  // The host of embedded icons cannot be asked to dock (it just went).
  void RefuseDocking() { dockable_ = false; }
  bool Listened() const { return bool(changed_); }
  // How often the host was asked whether it is there or settled.
  int Queries() const { return queries_; }
  int IconsMade() const { return iconsMade_; }
  // The windows it was asked to dock, in order.
  const std::vector<std::uintptr_t>& Docked() const { return docked_; }

 private:
  mutable int queries_ = 0;
  int iconsMade_ = 0;
  bool standard_;
  bool embedded_ = false;
  bool dockable_ = true;
  int tray_ = 0;  // which XEmbed tray is there
  int dockedByTray_ = -1;
  bool settled_;
  std::vector<std::uintptr_t> docked_;
  std::function<void()> changed_;
};

}  // namespace fw::test
