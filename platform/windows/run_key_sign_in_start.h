#pragma once

#include <string>
#include <vector>

#include "ports/sign_in_start.h"

namespace fw {

// The sign-in start as a value of the user's own Run key
// (HKCU\Software\Microsoft\Windows\CurrentVersion\Run), under the program's
// name: the executable quoted and its arguments. Other values are never
// touched.
class RunKeySignInStart : public SignInStart {
 public:
  // command: the executable and its arguments, UTF-8.
  RunKeySignInStart(std::string valueName, std::vector<std::string> command);
  bool IsOn() const override;
  void Set(bool on) override;

 private:
  std::wstring valueName_;
  std::vector<std::string> command_;
};

// The value the Run key gets for the program, also what the uninstaller
// removes.
inline constexpr char kRunValueName[] = "forum-watcher";

// A command line that Windows splits back into exactly these arguments: the
// executable always quoted, an argument quoted when it holds a space, a tab
// or a quote, with backslashes doubled where a quote follows them.
std::string WindowsCommandLine(const std::vector<std::string>& command);

}  // namespace fw
