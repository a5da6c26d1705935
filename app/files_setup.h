#pragma once

#include <QString>

#include "settings/files_folder.h"

namespace fw {

// Chooses where Forums.txt and Property.ini live (ChooseFilesFolder, with
// the facts of this run), makes the folder when it is missing (mode 0700)
// and, for an installed copy, copies the starter Forums.txt there when the
// folder has none yet.
FilesFolder PrepareFilesFolder(const QString& configDirOption);

}  // namespace fw
