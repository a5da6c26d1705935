/*
 * Goes from a process id to a process handle, to its token, to the SID as text; a failure at any
 * of these steps gives an empty string.
 */
#include "app/windows/user_sid.h"

#include <windows.h>
// after windows.h, which it needs
#include <sddl.h>

#include <vector>

namespace fw {
namespace {

QString UserSidOfToken(HANDLE token) {
  DWORD size = 0;
  // This call has no buffer and is expected to fail: it only reports the size needed. A size still
  // 0 means the token could not be queried.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  LPWSTR text = nullptr;
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size) ||
      !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text))
    return {};
  const QString sid = QString::fromWCharArray(text);
  LocalFree(text);
  return sid;
}

QString UserSidOfProcessHandle(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  const QString sid = UserSidOfToken(token);
  CloseHandle(token);
  return sid;
}

}  // namespace

QString UserSidOfProcess(unsigned long pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return {};
  const QString sid = UserSidOfProcessHandle(process);
  CloseHandle(process);
  return sid;
}

QString UserSid() { return UserSidOfProcessHandle(GetCurrentProcess()); }

bool RunsAsThisUser(unsigned long pid) {
  const QString sid = UserSidOfProcess(pid);
  // Without the empty check, two failed lookups would compare equal and give true.
  return !sid.isEmpty() && sid == UserSid();
}

}  // namespace fw
