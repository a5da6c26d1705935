#pragma once

#include <cstdint>
#include <functional>

namespace fw {

// The two kinds of icon a desktop may host. A standard icon is the toolkit's
// own: the taskbar's notification area on Windows, a StatusNotifierItem on a
// Linux desktop's session bus. An embedded icon is a small window of the
// program's own that an XEmbed tray (X11) docks.
enum class TrayIconKind { Standard, Embedded };

// A place on the screen, in the screen's pixels; empty where unknown.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The desktop's notification area as the system reports it: whether a host
// for each kind of icon is there now, and word through the event loop
// whenever that may have changed (a panel started late, restarted or went
// away). Nothing here waits on the desktop.
class TrayHost {
 public:
  virtual ~TrayHost() = default;
  // A host for icons of that kind is there now.
  virtual bool Takes(TrayIconKind kind) const = 0;
  bool Present() const { return Takes(TrayIconKind::Standard) || Takes(TrayIconKind::Embedded); }
  // The first look at the desktop has ended: until then a host that is
  // already running may still be reported.
  virtual bool Settled() const = 0;
  // Called after Takes() or Settled() may have changed; replaces the
  // previous call, an empty one stops the word.
  virtual void OnChange(std::function<void()> changed) = 0;
  // The program has shown a standard icon. Where the toolkit chooses what a
  // standard icon speaks to as it makes the first one, the host learns here
  // what it chose.
  virtual void StandardIconMade() = 0;
  // Asks the host of embedded icons to dock the window (the system's id of
  // it); false when none can be asked. `taken` is called once the host has
  // taken the window in, before anything else of the window is handled: a
  // window shown before that would show outside the tray, and some trays
  // then give it no room.
  virtual bool Dock(std::uintptr_t window, std::function<void()> taken) = 0;
  // The host that docked the window is still the one there: a tray that
  // another replaced has left the window behind.
  virtual bool StillDocks(std::uintptr_t window) const = 0;
  // Where a docked window is on the screen now.
  virtual ScreenRect PlaceOf(std::uintptr_t window) const = 0;
};

}  // namespace fw
