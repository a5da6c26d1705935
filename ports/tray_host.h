#pragma once

#include <functional>

namespace fw {

// The desktop's notification area as the system reports it: whether a host
// for tray icons is there now, and word through the event loop whenever that
// may have changed (a panel started late, restarted or went away). Nothing
// here waits on the desktop.
class TrayHost {
 public:
  virtual ~TrayHost() = default;
  // A host is there now.
  virtual bool Present() const = 0;
  // The first look at the desktop has ended: until then a host that is
  // already running may still be reported.
  virtual bool Settled() const = 0;
  // Called after Present() or Settled() may have changed; replaces the
  // previous call, an empty one stops the word.
  virtual void OnChange(std::function<void()> changed) = 0;
  // The program has made its tray icon. Where a desktop has more than one
  // kind of host, the icon speaks to one kind only, chosen as it is made;
  // from then on Present() tells whether a host of that kind is there.
  virtual void IconMade() = 0;
};

}  // namespace fw
