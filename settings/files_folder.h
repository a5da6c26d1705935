#pragma once

#include <string>

namespace fw {

// What decides where Forums.txt and Property.ini live.
struct FolderFacts {
  std::string executableFolder;   // ends in "/"
  std::string configDirOption;    // --config-dir, empty when not given
  std::string xdgConfigHome;      // $XDG_CONFIG_HOME, empty when unset
  std::string home;               // the user's home folder
  bool dataFolderBeside = false;  // <folder>/../share/forum-watcher/ exists
  // Windows: the user's roaming application-data folder (%APPDATA%); when
  // it is set, the Windows rule below applies.
  std::string appDataFolder;
  bool underProgramFiles = false;         // the executable is installed there
  bool executableFolderWritable = false;  // a file can be made beside it
  bool installerLeftBeside = false;       // the installer's marker or uninstaller
};

// What the Windows installer leaves beside the executable: the marker of an
// installed copy, its uninstaller, and the starter list (never Forums.txt
// itself, which its uninstaller would take with it).
inline constexpr char kInstalledMarkerName[] = "installed.txt";
inline constexpr char kUninstallerName[] = "Uninstall.exe";
inline constexpr char kStarterListName[] = "Forums.starter.txt";

struct FilesFolder {
  std::string folder;       // ends in "/"
  bool installed = false;   // an installed copy: a starter list may be copied
  std::string starterList;  // the installed Forums.txt to copy, or empty
};

// The rule:
// - --config-dir DIR: DIR.
// - An installed copy (its executable under /usr/ or /usr/local/, or in a
//   bin folder with share/forum-watcher/ beside it) never writes beside
//   itself: $XDG_CONFIG_HOME/forum-watcher/ when that is an absolute path,
//   else ~/.config/forum-watcher/.
// - Any other copy is portable: the files live beside its executable.
// On Windows a copy that its installer put there (wherever that is), that
// lies under Program Files or whose folder cannot be written is an installed
// one: its files live in %APPDATA%\forum-watcher\. Its starter list is the
// installer's Forums.starter.txt, else the Forums.txt beside the executable.
FilesFolder ChooseFilesFolder(const FolderFacts& facts);

}  // namespace fw
