#include "app/instance_socket_guard.h"

#include <windows.h>
// after windows.h, which they need
#include <sddl.h>

#include <QLocalSocket>
#include <string>

#include "app/windows/user_sid.h"

namespace fw {
namespace {

std::wstring PipePath(const QString& name) {
  const QString prefix = QStringLiteral("\\\\.\\pipe\\");
  return (name.startsWith(prefix) ? name : prefix + name).toStdWString();
}

QString LastErrorText() { return qt_error_string(static_cast<int>(GetLastError())); }

// A new instance waits for a client, and one that reached this instance
// would never be answered: connecting to it and disconnecting leaves it in
// a state that takes no client and still holds the name. A client that came
// first is disconnected all the same.
bool CloseToClients(HANDLE pipe, const std::wstring& path) {
  HANDLE self = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const bool disconnected = DisconnectNamedPipe(pipe);
  if (self != INVALID_HANDLE_VALUE) CloseHandle(self);
  return disconnected;
}

}  // namespace

// Qt makes every instance of its pipe alike, without
// FILE_FLAG_FIRST_PIPE_INSTANCE: where the name is taken already, by another
// user's server or by an earlier copy, Qt adds its instances to that pipe and
// clients reach either server. A pipe's security descriptor is its first
// instance's, so the first instance is made here, with the flag and a
// descriptor that admits this user alone; Qt's instances join it. It is held
// for as long as Qt listens, so that the name stays ours while Qt replaces
// its own instances.
bool SocketNameHold::Take(const QString& name) {
  const QString sid = UserSid();
  const std::wstring sddl = L"D:P(A;;FA;;;" + sid.toStdWString() + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (sid.isEmpty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                           sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
    error_ = QStringLiteral("no security descriptor for this user: ") + LastErrorText();
    return false;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const std::wstring path = PipePath(name);
  // The mode, type and count of instances as Qt makes its own.
  HANDLE pipe = CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                 PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT,
                                 PIPE_UNLIMITED_INSTANCES, 0, 0, 3000, &attributes);
  LocalFree(descriptor);
  if (pipe == INVALID_HANDLE_VALUE) {
    error_ = QStringLiteral("the pipe is another server's: ") + LastErrorText();
    return false;
  }
  if (!CloseToClients(pipe, path)) {
    error_ = QStringLiteral("the held pipe instance takes clients: ") + LastErrorText();
    CloseHandle(pipe);
    return false;
  }
  handle_ = pipe;
  return true;
}

SocketNameHold::~SocketNameHold() {
  if (handle_) CloseHandle(handle_);
}

// A server of another user could hold the name where this user's first copy
// could not listen; its answer would end this start for nothing.
bool ServedByThisUser(const QLocalSocket& socket) {
  ULONG pid = 0;
  const auto pipe = reinterpret_cast<HANDLE>(socket.socketDescriptor());
  return GetNamedPipeServerProcessId(pipe, &pid) && RunsAsThisUser(pid);
}

}  // namespace fw
