#pragma once

namespace fw {

// The program's start at the user's sign-in, hidden in the tray and already
// checking: the system's own autostart entry for this program, for this user.
class SignInStart {
 public:
  virtual ~SignInStart() = default;
  // Whether this program's entry is in place.
  virtual bool IsOn() const = 0;
  // Puts the entry in place or removes it; raises FwError when the system
  // refuses.
  virtual void Set(bool on) = 0;
};

}  // namespace fw
