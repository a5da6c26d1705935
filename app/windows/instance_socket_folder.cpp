#include "app/instance_socket_folder.h"

namespace fw {

// Local sockets are named pipes here: a name without a folder.
std::optional<QString> InstanceSocketFolder() { return QString(); }

}  // namespace fw
