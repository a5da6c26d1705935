/*
 * Turns the sign-in start on and off by writing or removing one desktop entry. Set(true) quotes
 * each argument of the command, escapes the joined text, puts it as Exec into a copy of the
 * program's own entry and writes that atomically. IsOn reads the file anew at each call, so a
 * change made outside the program is seen.
 */
#include "platform/linux/xdg_autostart.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

#include "common/file_bytes.h"
#include "common/fw_error.h"
#include "platform/linux/desktop_entry.h"

namespace fw {
namespace {

// The characters that make an argument of Exec need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

std::string QuotedArgument(const std::string& argument) {
  // An empty argument is quoted as well, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string::npos) return argument;
  std::string quoted = "\"";
  for (const char c : argument) {
    // These four keep a special meaning within double quotes, so a b$c becomes "a b\$c".
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// A string value's own escapes, applied after the quoting.
std::string EscapedStringValue(const std::string& text) {
  // The backslashes that quoting added are doubled here: a$b is quoted as "a\$b" and stored as
  // "a\\$b".
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '%':
        // A single percent sign would begin a field code such as %f, so 50% is stored as 50%%.
        escaped += "%%";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The main group of the program's desktop entry, with this Exec; its actions
// start the program otherwise and stay out.
std::string AutostartEntry(const std::string& exec) {
  std::istringstream lines(kDesktopEntry);
  std::string entry;
  std::string line;
  bool inMainGroup = false;
  while (std::getline(lines, line)) {
    // Each group header switches the copying on or off, so lines ahead of the main group are left
    // out too.
    if (line.starts_with("[")) inMainGroup = line == "[Desktop Entry]";
    if (!inMainGroup || line.starts_with("Actions=")) continue;
    entry += line.starts_with("Exec=") ? "Exec=" + exec : line;
    entry += '\n';
  }
  return entry;
}

// An entry the user turned off in the desktop's start-up settings is not in
// place.
bool HiddenEntry(const std::string& content) {
  std::istringstream lines(content);
  std::string line;
  while (std::getline(lines, line))
    if (line == "Hidden=true") return true;
  return false;
}

}  // namespace

// path_ is built from the member folder_, which is declared before it and so already set. No
// separator is added, hence the folder's closing "/".
XdgAutostart::XdgAutostart(std::string folder, std::vector<std::string> command)
    : folder_(std::move(folder)),
      path_(folder_ + kDesktopEntryName),
      command_(std::move(command)) {}

bool XdgAutostart::IsOn() const {
  const std::optional<std::string> content = ReadFileBytes(path_);
  return content && !HiddenEntry(*content);
}

void XdgAutostart::Set(bool on) {
  std::error_code error;
  if (!on) {
    // Removing a file that is not there sets no error, so turning off twice succeeds.
    std::filesystem::remove(path_, error);
    if (error) throw FwError("Unable to remove " + path_ + ": " + error.message());
    return;
  }
  // A folder that exists already is no error either.
  std::filesystem::create_directories(folder_, error);
  if (error || !WriteFileAtomically(path_, AutostartEntry(DesktopExecValue(command_))))
    throw FwError("Unable to write to " + path_);
}

std::string AutostartFolder(const std::string& xdgConfigHome, const std::string& home) {
  // A relative value is passed over in favour of the home folder; "/cfg" and "/cfg/" both give
  // "/cfg/autostart/".
  if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/') {
    std::string folder = xdgConfigHome;
    if (folder.back() != '/') folder += '/';
    return folder + "autostart/";
  }
  return home + "/.config/autostart/";
}

std::string UserAutostartFolder() {
  const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // getenv gives null for an unset variable, and a std::string must not be made from null.
  return AutostartFolder(xdgConfigHome ? xdgConfigHome : "", home ? home : "");
}

std::string DesktopExecValue(const std::vector<std::string>& command) {
  std::string exec;
  for (const std::string& argument : command) {
    if (!exec.empty()) exec += ' ';
    exec += QuotedArgument(argument);
  }
  return EscapedStringValue(exec);
}

}  // namespace fw
