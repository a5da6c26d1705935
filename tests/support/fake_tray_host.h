#pragma once

#include <functional>
#include <utility>

#include "ports/tray_host.h"
#include "topics/tray_host_choice.h"

namespace fw::test {

// Tray hosts of either kind that come and go when the test says; the one
// that counts is chosen by the program's own rule as the icon is made.
class FakeTrayHost : public TrayHost {
 public:
  // `present`: a StatusNotifierItem host.
  explicit FakeTrayHost(bool present = false, bool settled = true)
      : hosts_{present, false}, settled_(settled) {}
  bool Present() const override {
    ++queries_;
    return choice_.Counts(hosts_);
  }
  bool Settled() const override {
    ++queries_;
    return settled_;
  }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
  void IconMade() override {
    ++iconsMade_;
    choice_.IconMade(hosts_);
  }

  // The desktop reports a StatusNotifierItem host there or gone, and the
  // first look ended.
  void Set(bool present) { SetKinds(present, false); }
  // The same for both kinds of host.
  void SetKinds(bool itemHost, bool xembedTray) {
    hosts_ = {itemHost, xembedTray};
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
  TrayHosts hosts_;
  bool settled_;
  TrayHostChoice choice_;
  std::function<void()> changed_;
};

}  // namespace fw::test
