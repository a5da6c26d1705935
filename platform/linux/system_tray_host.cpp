#include "platform/system_tray_host.h"

#include <QObject>

#include "platform/linux/sni_host_presence.h"
#include "platform/linux/x11_tray_selection.h"

namespace fw {
namespace {

// An XEmbed tray on X11 or a StatusNotifierItem host on the session bus,
// whichever is there. The word of a change comes through the event loop,
// never from inside the X event filter.
class DesktopTrayHost : public TrayHost {
 public:
  DesktopTrayHost() : x11_([this] { Tell(); }), sni_([this] { Tell(); }) {}

  bool Present() const override { return x11_.Present() || sni_.Present(); }
  bool Settled() const override { return sni_.Settled(); }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }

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
};

}  // namespace

std::unique_ptr<TrayHost> MakeSystemTrayHost() { return std::make_unique<DesktopTrayHost>(); }

}  // namespace fw
