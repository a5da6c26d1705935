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
};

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
// On Windows a copy whose folder cannot be written, or that is installed
// under Program Files, is an installed one: its files live in
// %APPDATA%\forum-watcher\, and the Forums.txt beside the executable is the
// starter list.
FilesFolder ChooseFilesFolder(const FolderFacts& facts);

}  // namespace fw
