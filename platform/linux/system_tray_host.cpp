#include "platform/system_tray_host.h"

#include <QObject>

#include "platform/linux/sni_host_presence.h"
#include "platform/linux/x11_tray_selection.h"
#include "topics/tray_host_choice.h"

namespace fw {
namespace {

// A StatusNotifierItem host on the session bus or an XEmbed tray on X11, as
// far as Qt's own icon speaks to it (TrayHostChoice). Qt asks the bus itself
// as it makes the first icon; the icon is made only once the first look at
// the bus has ended, so that Qt finds what the host knows. The word of a
// change comes through the event loop, never from inside the X event filter.
class DesktopTrayHost : public TrayHost {
 public:
  DesktopTrayHost() : x11_([this] { Tell(); }), sni_([this] { Tell(); }) {}

  bool Present() const override { return sni_.Settled() && choice_.Counts(Now()); }
  bool Settled() const override { return sni_.Settled(); }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
  void IconMade() override { choice_.IconMade(Now()); }

 private:
  TrayHosts Now() const { return {sni_.Present(), x11_.Present()}; }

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
  TrayHostChoice choice_;
  std::function<void()> changed_;
};

}  // namespace

std::unique_ptr<TrayHost> MakeSystemTrayHost() { return std::make_unique<DesktopTrayHost>(); }

}  // namespace fw
