/*
 * Tells whether a tray host fit for the icon is present: either kind before the first icon,
 * afterwards only the kind IconMade fixed.
 */
#include "topics/tray_host_choice.h"

namespace fw {

bool TrayHostChoice::Counts(const TrayHosts& now) const {
  switch (kind_) {
    case Kind::Item:
      return now.itemHost;
    case Kind::XEmbed:
      return now.xembedTray;
    case Kind::Undecided:
      break;
  }
  return now.itemHost || now.xembedTray;
}

void TrayHostChoice::IconMade(const TrayHosts& now) {
  // With neither host present the choice still falls on XEmbed.
  if (kind_ == Kind::Undecided) kind_ = now.itemHost ? Kind::Item : Kind::XEmbed;
}

}  // namespace fw
