#include "settings/files_folder.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct FolderCase {
  const char* name;
  FolderFacts facts;
  const char* folder;
  bool installed;
  const char* starter;
};

class FilesFolderRule : public testing::TestWithParam<FolderCase> {};

TEST_P(FilesFolderRule, ChoosesWhereTheFilesLive) {
  const FolderCase& c = GetParam();
  const FilesFolder chosen = ChooseFilesFolder(c.facts);
  EXPECT_EQ(chosen.folder, c.folder);
  EXPECT_EQ(chosen.installed, c.installed);
  EXPECT_EQ(chosen.starterList, c.starter);
}

const char kShare[] = "/opt/fw/bin/../share/forum-watcher/Forums.txt";

// The facts of a Windows run: the executable's folder, %APPDATA%, whether
// the folder is under Program Files and whether a file can be made there.
FolderFacts OnWindows(const char* executableFolder, const char* configDir, bool underProgramFiles,
                      bool writable) {
  FolderFacts facts{executableFolder, configDir, "", "", false};
  facts.appDataFolder = "C:/Users/Иван/AppData/Roaming";
  facts.underProgramFiles = underProgramFiles;
  facts.executableFolderWritable = writable;
  return facts;
}

// A copy that its installer put in a folder the user can write.
FolderFacts InstalledOnWindows(const char* executableFolder, const char* configDir) {
  FolderFacts facts = OnWindows(executableFolder, configDir, false, true);
  facts.installerLeftBeside = true;
  return facts;
}

const char kAppData[] = "C:/Users/Иван/AppData/Roaming/forum-watcher/";
const char kProgramFiles[] = "C:/Program Files/forum-watcher/";
const char kStarter[] = "C:/Program Files/forum-watcher/Forums.txt";

INSTANTIATE_TEST_SUITE_P(
    Cases, FilesFolderRule,
    testing::Values(
        FolderCase{"BuildFolderIsPortable",
                   {"/work/build/", "", "/x", "/home/u", false},
                   "/work/build/",
                   false,
                   ""},
        FolderCase{"CopyInHomeIsPortable",
                   {"/home/u/apps/fw/", "", "", "/home/u", false},
                   "/home/u/apps/fw/",
                   false,
                   ""},
        FolderCase{"InstalledInUsrUsesXdg",
                   {"/usr/bin/", "", "/home/u/cfg", "/home/u", false},
                   "/home/u/cfg/forum-watcher/",
                   true,
                   ""},
        FolderCase{"InstalledInUsrLocalUsesHomeConfig",
                   {"/usr/local/bin/", "", "", "/home/u", false},
                   "/home/u/.config/forum-watcher/",
                   true,
                   ""},
        // A relative XDG_CONFIG_HOME is to be ignored.
        FolderCase{"RelativeXdgIsIgnored",
                   {"/usr/bin/", "", "cfg", "/home/u/", false},
                   "/home/u/.config/forum-watcher/",
                   true,
                   ""},
        FolderCase{"InstalledUnderAnyPrefixWithItsData",
                   {"/opt/fw/bin/", "", "/home/u/cfg/", "/home/u", true},
                   "/home/u/cfg/forum-watcher/",
                   true,
                   kShare},
        FolderCase{"ConfigDirOverridesInstalled",
                   {"/opt/fw/bin/", "/srv/fw", "/home/u/cfg", "/home/u", true},
                   "/srv/fw/",
                   true,
                   kShare},
        FolderCase{"ConfigDirOverridesPortable",
                   {"/work/build/", "/srv/fw/", "", "/home/u", false},
                   "/srv/fw/",
                   false,
                   ""},
        // Even as root, an installed copy keeps out of /usr/bin.
        FolderCase{"RootHomeForInstalled",
                   {"/usr/bin/", "", "", "/root", false},
                   "/root/.config/forum-watcher/",
                   true,
                   ""},
        FolderCase{"WindowsPortableBesideItself", OnWindows("D:/Флешка/fw/", "", false, true),
                   "D:/Флешка/fw/", false, ""},
        // Writable under Program Files (as an administrator) is
        // still an installed copy: its files are the user's own.
        FolderCase{"WindowsUnderProgramFilesUsesAppData", OnWindows(kProgramFiles, "", true, true),
                   kAppData, true, kStarter},
        FolderCase{"WindowsReadOnlyFolderUsesAppData", OnWindows("E:/cd/fw/", "", false, false),
                   kAppData, true, "E:/cd/fw/Forums.txt"},
        FolderCase{"WindowsConfigDirOverridesInstalled",
                   OnWindows(kProgramFiles, "C:/Данные", true, false), "C:/Данные/", true,
                   kStarter},
        FolderCase{"WindowsConfigDirOverridesPortable", OnWindows("D:/fw/", "D:/cfg/", false, true),
                   "D:/cfg/", false, ""},
        // Installed outside Program Files, in a folder the user
        // can write: still the user's files in %APPDATA%, and the
        // installer's starter list, not a Forums.txt beside it.
        FolderCase{"WindowsInstalledAnywhereUsesAppData", InstalledOnWindows("C:/Apps/Sled/", ""),
                   kAppData, true, "C:/Apps/Sled/Forums.starter.txt"},
        FolderCase{"WindowsConfigDirOverridesInstalledAnywhere",
                   InstalledOnWindows("C:/Apps/Sled/", "C:/cfg"), "C:/cfg/", true,
                   "C:/Apps/Sled/Forums.starter.txt"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace fw
