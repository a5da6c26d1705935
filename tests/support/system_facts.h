#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN  // leaves winsock2.h to whoever needs it
#endif
#include <windows.h>
#endif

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

// True when Windows is Wine, whose sockets and files differ from Windows in
// a few places that tests must know of.
inline bool IsWine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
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
