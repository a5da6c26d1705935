#include "platform/system_tray_host.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>

#include "platform/linux/sni_host_presence.h"
#include "platform/linux/x11_tray_selection.h"

namespace fw {
namespace {

// Qt chooses once per run, as the first icon is made, whether its icons speak
// to a StatusNotifierItem host or to an XEmbed tray. Such an item talks over a
// bus connection of its own, which Qt names for the item and counts from 1 for
// each one made in the process (the first icon is one of the first few).
bool IconIsAStatusNotifierItem() {
  const QString item =
      QString("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
  for (int count = 1; count <= 16; ++count)
    if (QDBusConnection(item + QString::number(count)).isConnected()) return true;
  return false;
}

// A StatusNotifierItem host on the session bus takes Qt's own icons, an XEmbed
// tray on X11 takes the program's embedded ones. Qt's icons are made only
// while an item host is there, so that Qt chooses items for the whole run;
// should the host have gone just as Qt chose, Qt's icons speak to the XEmbed
// tray instead, and no embedded icon is needed. The word of a change comes
// through the event loop, never from inside the X event filter; only a
// docked window is shown from there.
class DesktopTrayHost : public TrayHost {
 public:
  DesktopTrayHost() : x11_([this] { Tell(); }), sni_([this] { Tell(); }) {}

  bool Takes(TrayIconKind kind) const override {
    if (kind == TrayIconKind::Standard) return qtChoseXEmbed_ ? x11_.Present() : sni_.Present();
    return !qtChoseXEmbed_ && x11_.Present();
  }
  bool Settled() const override { return sni_.Settled(); }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
  void StandardIconMade() override {
    if (qtChose_) return;
    qtChose_ = true;
    qtChoseXEmbed_ = !IconIsAStatusNotifierItem();
    if (qtChoseXEmbed_) Tell();
  }
  bool Dock(std::uintptr_t window, std::function<void()> taken) override {
    return x11_.Dock(xcb_window_t(window), std::move(taken));
  }
  bool StillDocks(std::uintptr_t window) const override {
    return x11_.StillDocks(xcb_window_t(window));
  }
  ScreenRect PlaceOf(std::uintptr_t window) const override {
    return x11_.PlaceOf(xcb_window_t(window));
  }

 private:
  void Tell() {
    QMetaObject::invokeMethod(
        &context_,
        [this] {
          if (changed_) changed_();
        },
        Qt::QueuedConnection);
  }

  QObject context_;  // first: the parts may speak while they are made
  X11TraySelection x11_;
  SniHostPresence sni_;
  std::function<void()> changed_;
  bool qtChose_ = false;
  bool qtChoseXEmbed_ = false;
};

}  // namespace

std::unique_ptr<TrayHost> MakeSystemTrayHost() { return std::make_unique<DesktopTrayHost>(); }

}  // namespace fw
