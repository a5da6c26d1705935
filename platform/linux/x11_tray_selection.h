#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <functional>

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

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void FindOwner();
  xcb_window_t QueryOwner() const;
  void WatchStructureOf(xcb_window_t window) const;

  std::function<void()> changed_;
  xcb_connection_t* connection_ = nullptr;
  xcb_atom_t selection_ = XCB_ATOM_NONE;
  xcb_atom_t manager_ = XCB_ATOM_NONE;
  xcb_window_t owner_ = XCB_WINDOW_NONE;
};

}  // namespace fw
