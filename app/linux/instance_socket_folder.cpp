#include "app/instance_socket_folder.h"

#include <unistd.h>

#include <QDir>

#include "app/linux/private_folder.h"

namespace fw {

// The user's runtime folder when it is private, else a folder of our own in
// the temporary folder. A socket is never put straight in /tmp: any user can
// create a name there before us.
std::optional<QString> InstanceSocketFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (IsPrivateFolder(runtime, ::getuid())) return runtime;
  return OwnSocketFolder(QDir::tempPath(), ::getuid());
}

}  // namespace fw
