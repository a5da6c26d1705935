#include "app/instance_socket_folder.h"

#include "app/windows/user_sid.h"

namespace fw {

// Local sockets are named pipes here, and every user's pipes share one
// space: the name begins with the user's SID, so that another user's copy of
// the same folder has a pipe of its own, which admits only its user.
std::optional<QString> InstanceSocketFolder() {
  const QString sid = UserSid();
  if (sid.isEmpty()) return std::nullopt;
  return sid;
}

}  // namespace fw
