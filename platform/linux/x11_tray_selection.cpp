/*
 * Follows the owner of the tray selection over Qt's own X connection and asks that owner to dock
 * windows. The constructor watches the root window, installs the event filter and then looks for
 * an owner. Later a MANAGER message or the owner's destruction leads to FindOwner, which calls
 * changed_ only when the owner differs. Dock notes the window and the tray asked, and the filter
 * runs taken_ once the window has a new parent. Without X11 connection_ stays null and no filter
 * is installed.
 */
#include "platform/linux/x11_tray_selection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <string>
#include <utility>

namespace fw {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
  // The false lets the server create a name it does not know, so the atom is valid even before a
  // tray has started. A failed request gives XCB_ATOM_NONE.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, false, uint16_t(name.size()), name.c_str()), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The screen the program's display names, as xcb_connect chose it.
int ScreenNumber() {
  int screen = 0;
  char* host = nullptr;
  int display = 0;
  // A null name makes xcb read DISPLAY: ":0.1" gives screen 1, and a name that cannot be parsed
  // gives screen 0.
  if (!xcb_parse_display(nullptr, &host, &display, &screen)) screen = 0;
  std::free(host);
  return screen;
}

xcb_window_t RootWindow(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // rem counts the screens left, so a number past the last one ends the loop without a match.
  for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens))
    if (i == screenNumber) return screens.data->root;
  return XCB_WINDOW_NONE;
}

}  // namespace

X11TraySelection::X11TraySelection(std::function<void()> changed) : changed_(std::move(changed)) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  connection_ = x11->connection();
  const int screen = ScreenNumber();
  selection_ = Atom(connection_, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
  manager_ = Atom(connection_, "MANAGER");
  opcode_ = Atom(connection_, "_NET_SYSTEM_TRAY_OPCODE");
  // A tray that starts sends MANAGER to the root window for those who
  // listen to its structure changes.
  root_ = RootWindow(connection_, screen);
  WatchStructureOf(root_);
  QCoreApplication::instance()->installNativeEventFilter(this);
  // Asked last, so that a tray starting meanwhile is announced by its MANAGER message. This first
  // result does not call changed_.
  owner_ = QueryOwner();
}

X11TraySelection::~X11TraySelection() {
  // The filter was installed only with a connection, which belongs to Qt and is not closed here.
  if (connection_) QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Qt sees every event too.
bool X11TraySelection::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by a client with SendEvent, as MANAGER is, and would spoil the
  // comparison.
  switch (event->response_type & ~0x80) {
    case XCB_CLIENT_MESSAGE: {
      const auto* client = static_cast<const xcb_client_message_event_t*>(message);
      // The second word names the selection taken; managers of other selections announce
      // themselves with the same message.
      if (client->type == manager_ && client->format == 32 && client->data.data32[1] == selection_)
        FindOwner();
      break;
    }
    case XCB_REPARENT_NOTIFY: {
      const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(message);
      // A move back to the root is no embedding and leaves the request open.
      if (reparent->window == docked_ && reparent->parent != root_ && taken_) {
        docked_ = XCB_WINDOW_NONE;
        // The member is emptied before the call, so the callback runs once and may itself call
        // Dock with a new one.
        std::exchange(taken_, {})();
      }
      break;
    }
    case XCB_DESTROY_NOTIFY:
      if (static_cast<const xcb_destroy_notify_event_t*>(message)->window == owner_) FindOwner();
      break;
  }
  return false;
}

bool X11TraySelection::Dock(xcb_window_t window, std::function<void()> taken) {
  if (!Present() || window == XCB_WINDOW_NONE) return false;
  // A second call before the first window is taken in replaces it, and the earlier callback is
  // dropped without being run.
  asked_ = docked_ = window;
  dockedBy_ = owner_;
  taken_ = std::move(taken);
  constexpr uint32_t kRequestDock = 0;
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = owner_;
  request.type = opcode_;
  request.data.data32[0] = XCB_CURRENT_TIME;
  request.data.data32[1] = kRequestDock;
  request.data.data32[2] = window;
  xcb_send_event(connection_, false, owner_, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&request));
  // xcb only buffers the event; without a flush it could wait until something else is sent.
  xcb_flush(connection_);
  return true;
}

ScreenRect X11TraySelection::PlaceOf(xcb_window_t window) const {
  if (!connection_) return {};
  xcb_get_geometry_reply_t* size =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
  // Geometry is relative to the parent, which is not the root once the window is docked, so the
  // corner is translated to root coordinates.
  xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
  ScreenRect place;
  if (size && origin) place = {origin->dst_x, origin->dst_y, size->width, size->height};
  std::free(size);
  std::free(origin);
  return place;
}

void X11TraySelection::FindOwner() {
  const xcb_window_t owner = QueryOwner();
  if (owner == owner_) return;
  owner_ = owner;
  changed_();
}

// The owner's destruction is watched from before it is taken as the owner,
// so that a tray ending in between is not missed.
xcb_window_t X11TraySelection::QueryOwner() const {
  xcb_window_t watched = XCB_WINDOW_NONE;
  // An owner is returned only when asking again after watching it gives the same one. With a
  // steady owner the second pass returns; with none the first does. If it differs five times, the
  // last one watched is taken.
  for (int attempt = 0; attempt < 5; ++attempt) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, selection_), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    if (owner == watched) return owner;
    WatchStructureOf(owner);
    watched = owner;
  }
  return watched;
}

// Adds the structure changes to what this program hears of the window,
// keeping what it (Qt) listens to already.
void X11TraySelection::WatchStructureOf(xcb_window_t window) const {
  if (window == XCB_WINDOW_NONE) return;
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr);
  if (!attributes) return;  // gone already
  // A new mask replaces this client's former one, so the bit is added to it; other clients have
  // masks of their own.
  const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  std::free(attributes);
  xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace fw
