/*
 * Makes, recognises and releases the special files for tests, using POSIX calls and
 * std::filesystem. MakeNonRegularFile picks the call for the kind and turns a failure of the POSIX
 * calls into a text, while the std::filesystem steps throw. IsNonRegularFile looks at the path
 * afresh and shares no state with it.
 */
#include "tests/support/non_regular_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace fw::test {

namespace {

// A socket file stays after its socket is closed.
bool MakeSocketFile(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The name needs room for its closing zero, so one exactly as long as sun_path is already too
  // long.
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// Leaves a second file beside path when run as root, named path plus "-null-device".
std::optional<std::string> MakeDeviceBehindLink(const std::string& path) {
  std::string device = "/dev/null";
  if (::geteuid() == 0) {
    device = path + "-null-device";
    // 1 and 3 are Linux's major and minor numbers of the null device.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
      return "root may not make a device node here, and /dev/null is not put at risk";
  }
  std::filesystem::create_symlink(device, path);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> MakeNonRegularFile(NonRegularFile kind, const std::string& path) {
  switch (kind) {
    case NonRegularFile::kFifo:
      if (::mkfifo(path.c_str(), 0600) == 0) return std::nullopt;
      return "no FIFO can be made here";
    case NonRegularFile::kSocket:
      if (MakeSocketFile(path)) return std::nullopt;
      return "no socket file can be made here";
    case NonRegularFile::kDeviceBehindLink:
      return MakeDeviceBehindLink(path);
    case NonRegularFile::kFolder:
      std::filesystem::create_directory(path);
      return std::nullopt;
  }
  return "unknown kind";
}

bool IsNonRegularFile(NonRegularFile kind, const std::string& path) {
  struct stat info {};
  // stat follows links, so a device behind a link is seen as the device; a missing path or a
  // dangling link gives false.
  if (::stat(path.c_str(), &info) != 0) return false;
  switch (kind) {
    case NonRegularFile::kFifo:
      return S_ISFIFO(info.st_mode);
    case NonRegularFile::kSocket:
      return S_ISSOCK(info.st_mode);
    case NonRegularFile::kDeviceBehindLink:
      // is_symlink looks at path itself, so a device node put in place of the link does not pass.
      return S_ISCHR(info.st_mode) && std::filesystem::is_symlink(path);
    case NonRegularFile::kFolder:
      return S_ISDIR(info.st_mode);
  }
  return false;
}

void ReleaseFifoReaders(const std::string& path) {
  // Without a reader this open fails at once (ENXIO) and nothing happens.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // Opening and closing the writing end is what lets the waiting reader see the end.
  if (fd >= 0) ::close(fd);
}

}  // namespace fw::test
