#include "app/instance_socket_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace fw {

// The user's runtime folder, when it is one: a real folder of this user's
// that nobody else may enter. /tmp is never used: any user can create a name
// there before us.
std::optional<QString> InstanceSocketFolder() {
  const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
  struct stat info {};
  if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &info) != 0)
    return std::nullopt;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0)
    return std::nullopt;
  return folder;
}

}  // namespace fw
