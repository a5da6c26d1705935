#include "app/instance_socket_folder.h"

#include <windows.h>
// after windows.h, which it needs
#include <sddl.h>

#include <vector>

namespace fw {
namespace {

// The string form of this process's user's SID; empty when it cannot be had.
QString UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  LPWSTR text = nullptr;
  const bool found =
      size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
      ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text);
  CloseHandle(token);
  if (!found) return {};
  const QString sid = QString::fromWCharArray(text);
  LocalFree(text);
  return sid;
}

}  // namespace

// Local sockets are named pipes here, and every user's pipes share one
// space: the name begins with the user's SID, so that another user's copy of
// the same folder has a pipe of its own, which admits only its user.
std::optional<QString> InstanceSocketFolder() {
  const QString sid = UserSid();
  if (sid.isEmpty()) return std::nullopt;
  return sid;
}

}  // namespace fw
