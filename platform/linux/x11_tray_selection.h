#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>

#include "ports/tray_host.h"

namespace fw {

// An XEmbed tray on X11: the owner of the _NET_SYSTEM_TRAY_S<screen>
// selection. A tray that starts announces itself with a MANAGER client
// message on the root window; one that ends destroys the owner window, whose
// destruction is watched. Nothing is asked again until one of those comes.
// Outside X11 (Wayland, offscreen) there is never a tray here.
class X11TraySelection : public QAbstractNativeEventFilter {
 public:
  // `changed` is called from the event filter when the owner changed.
  explicit X11TraySelection(std::function<void()> changed);
  ~X11TraySelection() override;
  X11TraySelection(const X11TraySelection&) = delete;
  X11TraySelection& operator=(const X11TraySelection&) = delete;

  bool Present() const { return owner_ != XCB_WINDOW_NONE; }
  // Asks the tray to dock the window (SYSTEM_TRAY_REQUEST_DOCK); false
  // without a tray. `taken` is called from the event filter when the window
  // has been put into another window than the root, as a tray embeds it:
  // before Qt hears that the tray mapped it, which Qt, asked to show the
  // window after that, would take for a fault.
  bool Dock(xcb_window_t window, std::function<void()> taken);
  // The window was last asked to dock by the tray there now.
  bool StillDocks(xcb_window_t window) const {
    return window == asked_ && Present() && dockedBy_ == owner_;
  }
  // Where the window is on the screen (empty when it is gone).
  ScreenRect PlaceOf(xcb_window_t window) const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void FindOwner();
  xcb_window_t QueryOwner() const;
  void WatchStructureOf(xcb_window_t window) const;

  std::function<void()> changed_;
  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t selection_ = XCB_ATOM_NONE;
  xcb_atom_t manager_ = XCB_ATOM_NONE;
  xcb_atom_t opcode_ = XCB_ATOM_NONE;
  xcb_window_t owner_ = XCB_WINDOW_NONE;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_window_t asked_ = XCB_WINDOW_NONE;     // the window last asked to dock
  xcb_window_t dockedBy_ = XCB_WINDOW_NONE;  // the tray asked
  xcb_window_t docked_ = XCB_WINDOW_NONE;    // until the tray has taken it in
  std::function<void()> taken_;
};

}  // namespace fw
