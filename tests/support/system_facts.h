#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace fw::test {

// True on Windows, where POSIX file modes, links, other users and file-size
// limits do not apply.
inline bool IsWindows() {
#ifdef _WIN32
  return true;
#else
  return false;
#endif
}

// The process environment, as the libraries of this system read it.
inline void SetEnvironment(const std::string& name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name.c_str(), value.c_str());
#else
  setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void UnsetEnvironment(const std::string& name) {
#ifdef _WIN32
  _putenv_s(name.c_str(), "");  // an empty value removes the variable
#else
  unsetenv(name.c_str());
#endif
}

}  // namespace fw::test

// Skips a test that asserts a POSIX-only fact, saying which.
#define FW_SKIP_ON_WINDOWS(reason) \
  if (fw::test::IsWindows()) GTEST_SKIP() << "POSIX only: " << reason
