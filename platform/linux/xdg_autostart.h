#pragma once

#include <string>
#include <vector>

#include "ports/sign_in_start.h"

namespace fw {

// The sign-in start as a desktop entry in the user's autostart folder, named
// as the program's own desktop entry, so that it overrides a system-wide one
// of the same name. Other entries there are never touched.
class XdgAutostart : public SignInStart {
 public:
  // folder: where the entry goes, ending in "/"; command: the program and its
  // arguments, as the sign-in start runs them.
  XdgAutostart(std::string folder, std::vector<std::string> command);
  bool IsOn() const override;
  void Set(bool on) override;
  const std::string& EntryPath() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
  std::vector<std::string> command_;
};

// $XDG_CONFIG_HOME/autostart/ when that is an absolute path, else
// ~/.config/autostart/.
std::string AutostartFolder(const std::string& xdgConfigHome, const std::string& home);

// The autostart folder of this process' user, from its environment.
std::string UserAutostartFolder();

// The value of an Exec key that runs exactly these arguments: each quoted
// when it holds a reserved character, "%" doubled, and the whole escaped as
// a desktop entry's string value.
std::string DesktopExecValue(const std::vector<std::string>& command);

}  // namespace fw
