#include "app/linux/private_folder.h"

#include <sys/stat.h>

#include <QFile>
#include <cstdio>

namespace fw {

bool IsPrivateFolder(const QString& path, uid_t owner) {
  struct stat info {};
  if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == owner && (info.st_mode & 077) == 0;
}

std::optional<QString> OwnSocketFolder(const QString& parent, uid_t owner) {
  const QString folder = parent + "/forum-watcher-" + QString::number(owner);
  // Made by nobody else in between: a name someone else took first fails the check.
  ::mkdir(QFile::encodeName(folder).constData(), 0700);
  if (IsPrivateFolder(folder, owner)) return folder;
  std::fprintf(stderr,
               "forum-watcher: %s is not a folder of this user's alone: no instance socket\n",
               qPrintable(folder));
  return std::nullopt;
}

}  // namespace fw
