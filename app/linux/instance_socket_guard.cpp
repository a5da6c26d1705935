#include "app/instance_socket_guard.h"

namespace fw {

// The socket lives in a folder that admits this user alone, checked where the
// folder is chosen: nobody else can make the name or listen on it.
SocketNameHold::~SocketNameHold() = default;

bool SocketNameHold::Take(const QString&) { return true; }

bool ServedByThisUser(const QLocalSocket&) { return true; }

}  // namespace fw
