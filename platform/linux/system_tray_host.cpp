#include "platform/system_tray_host.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>

#include "platform/linux/sni_host_presence.h"
#include "platform/linux/x11_tray_selection.h"

namespace fw {
namespace {

// Qt chooses once per run, as the first icon is made, whether icons speak to
// a StatusNotifierItem host. Such an icon talks over a bus connection of its
// own, which Qt names for the item and counts from 1 for each one made in
// the process (a few at most: the program makes one icon).
bool IconIsAStatusNotifierItem() {
  const QString item =
      QString("org.kde.StatusNotifierItem-%1-").arg(QCoreApplication::applicationPid());
  for (int count = 1; count <= 16; ++count)
    if (QDBusConnection(item + QString::number(count)).isConnected()) return true;
  return false;
}

// An XEmbed tray on X11 or a StatusNotifierItem host on the session bus:
// either until the icon is made, then the kind the icon speaks to. The word
// of a change comes through the event loop, never from inside the X event
// filter.
class DesktopTrayHost : public TrayHost {
 public:
  DesktopTrayHost() : x11_([this] { Tell(); }), sni_([this] { Tell(); }) {}

  bool Present() const override {
    switch (iconKind_) {
      case IconKind::Embedded:
        return x11_.Present();
      case IconKind::Item:  // Qt found the host as it made the icon
        return sni_.Present() || !sni_.Settled();
      case IconKind::None:
        break;
    }
    return x11_.Present() || sni_.Present();
  }
  bool Settled() const override { return sni_.Settled(); }
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
  void IconMade() override {
    const bool before = Present();
    iconKind_ = IconIsAStatusNotifierItem() ? IconKind::Item : IconKind::Embedded;
    if (Present() != before) Tell();
  }

 private:
  enum class IconKind { None, Embedded, Item };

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
  IconKind iconKind_ = IconKind::None;
};

}  // namespace

std::unique_ptr<TrayHost> MakeSystemTrayHost() { return std::make_unique<DesktopTrayHost>(); }

}  // namespace fw
