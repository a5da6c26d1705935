#include "common/file_bytes.h"

// POSIX calls: open with O_EXCL, fsync, rename over an existing file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace fw {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename is durable only once the folder entry is on disk too.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// Writes and syncs the temporary file; closes it in every case.
bool FillTemp(int fd, const std::string& bytes) {
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

std::string RandomSuffix() {
  std::random_device random;
  static const char digits[] = "0123456789abcdef";
  std::string suffix;
  for (int word = 0; word < 2; ++word)
    for (unsigned bits = random(), i = 0; i < 8; ++i, bits >>= 4) suffix += digits[bits & 0xF];
  return suffix;
}

// A new file beside the target, never an existing one (O_EXCL). The kernel
// narrows the mode by the umask or the folder's default ACL, as for any
// program's new file.
int CreateTemp(const std::string& path, mode_t mode, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp-" + RandomSuffix();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// What is at the path now: a regular file, nothing yet, or anything else
// (a folder, a FIFO, a socket, a device, or a path that cannot be looked at).
enum class Target { kRegularFile, kMissing, kOther };

Target Inspect(const std::string& path, struct stat& info) {
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? Target::kMissing : Target::kOther;
  return S_ISREG(info.st_mode) ? Target::kRegularFile : Target::kOther;
}

// The counterpart of the read-only attribute: a file nobody may write to is
// not replaced, although its folder would allow the rename over it.
bool IsReadOnly(const struct stat& info) {
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The file a path names once its symbolic links are followed (relative ones
// from the link's own folder); the path itself when it is no link. The file
// need not exist yet. Nothing for a link that cannot be read or a loop: a
// save would replace the link itself.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size) + 256, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return std::nullopt;
}

std::optional<std::string> ReadAll(int fd) {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return content;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

// Opened without blocking, as a FIFO with no writer would hold open() for
// ever; a terminal never becomes ours. Only a regular file is read, not a
// folder, FIFO or device; reads from it then block as usual.
std::optional<std::string> ReadFileBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> content;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fcntl(fd, F_SETFL, 0) == 0)
    content = ReadAll(fd);
  ::close(fd);
  return content;
}

bool WriteFileAtomically(const std::string& linkOrFile, const std::string& bytes) {
  // A link stays a link: the file it points to is replaced.
  const std::optional<std::string> followed = FollowLinks(linkOrFile);
  if (!followed) return false;
  const std::string& path = *followed;
  struct stat old {};
  const Target target = Inspect(path, old);
  if (target == Target::kOther || (target == Target::kRegularFile && IsReadOnly(old))) return false;
  // A new file gets 0666 less the umask. The replacement of an existing one
  // starts no more open than the old file and then takes its exact mode,
  // where the file system keeps modes at all.
  std::string temp;
  const mode_t mode = target == Target::kMissing ? 0666 : old.st_mode & 0777;
  const int fd = CreateTemp(path, mode, temp);
  if (fd < 0) return false;
  if (target == Target::kRegularFile) ::fchmod(fd, old.st_mode & 07777);
  if (!FillTemp(fd, bytes) || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The new content is in place; a folder that cannot be synced is not a
  // failed write.
  SyncFolder(FolderOf(path));
  return true;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace fw
