#pragma once

#include <QString>
#include <optional>

namespace fw {

// Where this user's instance socket may live: a folder that no other user can
// enter, so that nobody can take the socket's name first. An empty string
// where the system's local sockets need no folder; none where no such folder
// exists, and the program then runs without a socket.
std::optional<QString> InstanceSocketFolder();

}  // namespace fw
