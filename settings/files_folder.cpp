/*
 * Decides where the program's files live and whether a starter list is on offer. A non-empty
 * appDataFolder selects the Windows rule; otherwise the prefix and share-folder rule applies. Both
 * settle installed and starterList first, then the folder, where configDirOption wins over the
 * rest.
 */
#include "settings/files_folder.h"

namespace fw {
namespace {

std::string WithSlash(std::string folder) {
  // An empty text becomes "/", while "/a" and "/a/" both give "/a/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool UnderSystemPrefix(const std::string& folder) {
  return folder.rfind("/usr/", 0) == 0;  // /usr/local/ included
}

FilesFolder ChooseOnWindows(const FolderFacts& facts) {
  FilesFolder chosen;
  chosen.installed =
      facts.installerLeftBeside || facts.underProgramFiles || !facts.executableFolderWritable;
  // Settled apart from the folder, so an installed copy run with a config folder option still has
  // its starter list.
  if (chosen.installed)
    chosen.starterList =
        facts.executableFolder + (facts.installerLeftBeside ? kStarterListName : "Forums.txt");
  if (!facts.configDirOption.empty()) {
    chosen.folder = WithSlash(facts.configDirOption);
  } else if (chosen.installed) {
    chosen.folder = WithSlash(facts.appDataFolder) + "forum-watcher/";
  } else {
    chosen.folder = facts.executableFolder;
  }
  return chosen;
}

}  // namespace

FilesFolder ChooseFilesFolder(const FolderFacts& facts) {
  if (!facts.appDataFolder.empty()) return ChooseOnWindows(facts);
  FilesFolder chosen;
  chosen.installed = UnderSystemPrefix(facts.executableFolder) || facts.dataFolderBeside;
  // A copy under /usr/ without the share folder counts as installed but has no starter list.
  if (facts.dataFolderBeside)
    chosen.starterList = facts.executableFolder + "../share/forum-watcher/Forums.txt";
  if (!facts.configDirOption.empty()) {
    chosen.folder = WithSlash(facts.configDirOption);
  } else if (!chosen.installed) {
    chosen.folder = facts.executableFolder;
  } else if (!facts.xdgConfigHome.empty() && facts.xdgConfigHome.front() == '/') {
    chosen.folder = WithSlash(facts.xdgConfigHome) + "forum-watcher/";
  } else {
    chosen.folder = WithSlash(facts.home) + ".config/forum-watcher/";
  }
  return chosen;
}

}  // namespace fw
