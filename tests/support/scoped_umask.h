#pragma once

namespace fw::test {

// While alive, the process's umask is the one given (POSIX). The umask is
// process-wide: use it only in a test that runs no other thread. Windows has
// none: tests that need it are skipped there, and making one throws.
class ScopedUmask {
 public:
  explicit ScopedUmask(unsigned mask);
  ~ScopedUmask();
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  unsigned saved_;
};

}  // namespace fw::test
