/*
 * Gathers the facts of this run, lets ChooseFilesFolder pick from them and makes the picked folder
 * ready. The executable's folder is filled in before AddSystemFolderFacts, which may look beside
 * it, and the folder is made before the starter list is copied into it.
 */
#include "app/files_setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/app_path.h"
#include "app/system_services.h"

namespace fw {
namespace {

FolderFacts FactsOfThisRun(const QString& configDirOption) {
  FolderFacts facts;
  facts.executableFolder = ExecutableFolder();
  // A relative folder is fixed against the working folder: "cfg" given in /home/u becomes
  // /home/u/cfg.
  if (!configDirOption.isEmpty())
    facts.configDirOption = QFileInfo(configDirOption).absoluteFilePath().toStdString();
  AddSystemFolderFacts(facts);
  return facts;
}

// A folder made here is the user's alone: the proxy settings live in it.
void MakeFolder(const QString& folder) {
  // A folder that was there already keeps its permissions.
  if (QDir(folder).exists() || !QDir().mkpath(folder)) return;
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

FilesFolder PrepareFilesFolder(const QString& configDirOption) {
  const FilesFolder chosen = ChooseFilesFolder(FactsOfThisRun(configDirOption));
  const QString folder = QString::fromStdString(chosen.folder);
  MakeFolder(folder);
  const QString forums = folder + "Forums.txt";
  if (chosen.installed && !chosen.starterList.empty() && !QFileInfo::exists(forums))
    QFile::copy(QString::fromStdString(chosen.starterList), forums);
  return chosen;
}

}  // namespace fw
