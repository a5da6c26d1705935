#pragma once

#include <cstdint>
#include <memory>

namespace fw::test {

// While alive, writes past `bytes` fail as on a full disk (on POSIX through
// the process's file-size limit). Windows has no such limit: tests that need
// it are skipped there, and making one throws.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uintmax_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace fw::test
