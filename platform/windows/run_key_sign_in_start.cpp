/*
 * Keeps one value under the current user's Run key: its presence is the on state, and its data is
 * the command line built from the stored arguments. Names and arguments come in as UTF-8 and go to
 * the registry as UTF-16. Turning it off twice is no error, and turning it on again overwrites the
 * value.
 */
#include "platform/windows/run_key_sign_in_start.h"

#include <windows.h>

#include <utility>

#include "common/fw_error.h"

namespace fw {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The first call measures and the second fills. Empty text returns early because the conversion
// treats a length of zero as an error.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
  return wide;
}

std::string QuotedArgument(const std::string& argument, bool always) {
  if (!always && !argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
    return argument;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    // Backslashes are held back until the next character shows whether they must be doubled.
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote takes one.
    quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(backslashes * 2, '\\');  // before the closing quote
  return quoted + "\"";
}

// Always throws, so callers close an open key before they come here.
void Refused(const char* what, LSTATUS status) {
  throw FwError(std::string("Unable to ") + what + " the start at sign-in in the registry (error " +
                std::to_string(status) + ")");
}

}  // namespace

RunKeySignInStart::RunKeySignInStart(std::string valueName, std::vector<std::string> command)
    : valueName_(Wide(valueName)), command_(std::move(command)) {}

// Only the value's presence counts; its command is not compared with command_.
bool RunKeySignInStart::IsOn() const {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  const LSTATUS status =
      ::RegQueryValueExW(key, valueName_.c_str(), nullptr, nullptr, nullptr, nullptr);
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

void RunKeySignInStart::Set(bool on) {
  HKEY key = nullptr;
  if (!on) {
    LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key);
    // Without the Run key there is no value to remove.
    if (status == ERROR_FILE_NOT_FOUND) return;
    if (status != ERROR_SUCCESS) Refused("remove", status);
    status = ::RegDeleteValueW(key, valueName_.c_str());
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) Refused("remove", status);
    return;
  }
  // Opens the key, or creates it where the user has none yet.
  LSTATUS status = ::RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) Refused("write", status);
  const std::wstring value = Wide(WindowsCommandLine(command_));
  // The size is in bytes and includes the terminator: 10 characters give 22 bytes.
  status = ::RegSetValueExW(key, valueName_.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) Refused("write", status);
}

std::string WindowsCommandLine(const std::vector<std::string>& command) {
  std::string line;
  for (size_t i = 0; i < command.size(); ++i) {
    if (i > 0) line += ' ';
    line += QuotedArgument(command[i], i == 0);
  }
  return line;
}

}  // namespace fw
