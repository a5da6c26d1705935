/*
 * Loads, creates and locates a file that holds a random key. LoadKeyFile judges the descriptor it
 * has opened, not the path, so the file checked is the file read. CreateKeyFile reports success
 * only after the key is written, synced and closed. Once either has a file open, a failure wipes
 * the caller's key.
 */
#include "platform/linux/key_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fw {

namespace {

bool IsAcceptable(const struct stat& info) {
  // The mask 07777 takes in the setuid, setgid and sticky bits, so 04600 is refused as well.
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0600 &&
         info.st_size == static_cast<off_t>(kKeyFileBytes);
}

bool ReadExactly(int fd, unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before size bytes were read.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteExactly(int fd, const unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Every missing folder on the way gets mode 0700, whatever the umask.
bool MakeFolders(const std::string& path) {
  // Starting at 1 skips the root slash: "/a/b/key" makes "/a" and "/a/b", never the last part.
  // Folders already there keep their mode.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) == 0) {
      if (::chmod(folder.c_str(), 0700) != 0) return false;
    } else if (errno != EEXIST) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Unlike a plain memset just before the object dies, sodium_memzero is not optimised away.
SecretKey::~SecretKey() { sodium_memzero(bytes_, sizeof bytes_); }

KeyFileState LoadKeyFile(const std::string& path, SecretKey& key) {
  // O_NOFOLLOW refuses a symbolic link; O_NONBLOCK keeps a FIFO from hanging
  // the open until the type check refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // A missing folder on the way also gives ENOENT and so counts as kMissing.
  if (fd < 0) return errno == ENOENT ? KeyFileState::kMissing : KeyFileState::kRefused;
  struct stat info {};
  const bool ok =
      ::fstat(fd, &info) == 0 && IsAcceptable(info) && ReadExactly(fd, key.Data(), kKeyFileBytes);
  ::close(fd);
  // A read that broke off may have left part of the key.
  if (!ok) sodium_memzero(key.Data(), kKeyFileBytes);
  return ok ? KeyFileState::kLoaded : KeyFileState::kRefused;
}

bool CreateKeyFile(const std::string& path, SecretKey& key) {
  if (!MakeFolders(path)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  randombytes_buf(key.Data(), kKeyFileBytes);
  // The umask can strip bits from the mode given to open (0277 would leave 0400), and LoadKeyFile
  // accepts exactly 0600.
  bool ok =
      ::fchmod(fd, 0600) == 0 && WriteExactly(fd, key.Data(), kKeyFileBytes) && ::fsync(fd) == 0;
  // close stands first so that it runs even when ok is already false.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    // The file is ours (O_EXCL): a half-written key would be refused for ever.
    ::unlink(path.c_str());
    sodium_memzero(key.Data(), kKeyFileBytes);
  }
  return ok;
}

std::string DefaultKeyFilePath() {
  const struct passwd* user = ::getpwuid(::geteuid());
  if (!user || !user->pw_dir || user->pw_dir[0] == '\0') return {};
  return std::string(user->pw_dir) + "/.local/share/forum-watcher/key";
}

}  // namespace fw
