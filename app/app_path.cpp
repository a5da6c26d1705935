/*
 * Takes the folder of a link's target, not the link's own, and adds no second slash at a root such
 * as "/".
 */
#include "app/app_path.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace fw {

std::string ExecutableFolder() {
  const QFileInfo file(QCoreApplication::applicationFilePath());
  const QString folder = QFileInfo(file.canonicalFilePath()).absolutePath();
  return (folder.endsWith('/') ? folder : folder + '/').toStdString();
}

}  // namespace fw
