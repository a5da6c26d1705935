#pragma once

namespace fw {

// The tray hosts a Linux desktop has at a moment.
struct TrayHosts {
  bool itemHost = false;    // a StatusNotifierItem host, registered on the session bus
  bool xembedTray = false;  // an XEmbed tray: the owner of the X11 tray selection
};

// Which tray host counts for the program's icon. Qt's own icon (Qt 6.4)
// speaks to one kind of host, chosen once per run as the first icon is made:
// a StatusNotifierItem host when one is registered then, else an XEmbed tray.
// Until then either kind would take the icon; from then on only the chosen
// kind counts, and a host of the other kind is no place for the icon.
class TrayHostChoice {
 public:
  bool Counts(const TrayHosts& now) const;
  // The first icon was made with the hosts as they are now; later calls
  // change nothing.
  void IconMade(const TrayHosts& now);

 private:
  enum class Kind { Undecided, Item, XEmbed };
  Kind kind_ = Kind::Undecided;
};

}  // namespace fw
