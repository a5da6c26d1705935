#pragma once

#include <cstddef>
#include <string>

namespace fw {

inline constexpr std::size_t kKeyFileBytes = 32;

// A key in memory, wiped when it goes.
class SecretKey {
 public:
  SecretKey() = default;
  ~SecretKey();
  SecretKey(const SecretKey&) = delete;
  SecretKey& operator=(const SecretKey&) = delete;

  unsigned char* Data() { return bytes_; }
  const unsigned char* Data() const { return bytes_; }

 private:
  unsigned char bytes_[kKeyFileBytes] = {};
};

enum class KeyFileState { kLoaded, kMissing, kRefused };

// Reads the key. Refused: anything but a regular file (a symbolic link
// included) owned by the current user, of mode 0600 and exactly
// kKeyFileBytes long.
KeyFileState LoadKeyFile(const std::string& path, SecretKey& key);

// Makes a new random key in a new file of mode 0600, creating its missing
// folders with mode 0700. Never replaces an existing file; false when the file
// cannot be made (nothing is left behind then).
bool CreateKeyFile(const std::string& path, SecretKey& key);

// "<home>/.local/share/forum-watcher/key", the home folder taken from the
// user database; empty when the user has none.
std::string DefaultKeyFilePath();

}  // namespace fw
