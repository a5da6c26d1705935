/*
 * Makes, lists and removes folders whose paths may be longer than the usual Windows limit. Each
 * public function takes a UTF-8 path, brings it into the long wide form and works through the
 * Win32 wide functions; names go back as UTF-8. Failed steps end in std::runtime_error.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "tests/support/long_path_folder.h"

namespace fw::test {

namespace {

std::wstring Wide(const std::string& utf8) {
  // UTF-16 never needs more units than UTF-8 has bytes, so this is room enough.
  std::wstring wide(utf8.size(), L'\0');
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(n));
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  // One UTF-16 unit takes at most three UTF-8 bytes; a surrogate pair takes four for its two
  // units.
  std::string utf8(wide.size() * 3, '\0');
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(n));
  return utf8;
}

// The long form of an absolute path, backslashes only.
std::wstring LongForm(const std::string& path) {
  std::wstring wide = Wide(path);
  // The prefix turns off path normalisation, so "/" would not count as a separator: C:/t/a must
  // become \\?\C:\t\a.
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return L"\\\\?\\" + wide;
}

void Check(bool done, const char* step, const std::string& path) {
  if (!done) throw std::runtime_error(std::string(step) + " failed: " + path);
}

// Names in the folder, without "." and "..".
std::vector<std::wstring> Entries(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) throw std::runtime_error("FindFirstFileW failed");
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

// Works depth first, as RemoveDirectoryW takes only an empty folder. A missing path gives false,
// and the first failure stops the walk with the rest left in place.
bool RemoveWide(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ::DeleteFileW(path.c_str());
  for (const std::wstring& name : Entries(path))
    if (!RemoveWide(path + L"\\" + name)) return false;
  return ::RemoveDirectoryW(path.c_str());
}

}  // namespace

void MakeFolder(const std::string& path) {
  Check(::CreateDirectoryW(LongForm(path).c_str(), nullptr), "CreateDirectoryW", path);
}

std::vector<std::string> NamesInFolder(const std::string& path) {
  std::vector<std::string> names;
  for (const std::wstring& name : Entries(LongForm(path))) names.push_back(Utf8(name));
  std::sort(names.begin(), names.end());
  return names;
}

void RemoveTree(const std::string& path) {
  Check(RemoveWide(LongForm(path)), "removing the tree", path);
}

}  // namespace fw::test
