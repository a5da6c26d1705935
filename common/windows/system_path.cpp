#include "common/windows/system_path.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <climits>

namespace fw {

namespace {

std::optional<std::wstring> Wide(const std::string& path) {
  if (path.empty() || path.size() > INT_MAX || path.find('\0') != std::string::npos)
    return std::nullopt;
  const int size = static_cast<int>(path.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), n) != n)
    return std::nullopt;
  return wide;
}

// The absolute form, with backslashes only: the temporary file then lands in
// the target's folder whatever the separators, and ReplaceFileW under Wine
// fails for a bare name or a relative path written with '/'.
std::optional<std::wstring> FullPath(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return std::nullopt;
    if (n < full.size()) {
      full.resize(n);
      return full;
    }
    full.resize(n);
  }
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::optional<std::wstring> SystemPath(const std::string& path) {
  const std::optional<std::wstring> wide = Wide(path);
  if (!wide || StartsWith(*wide, L"\\\\?\\")) return wide;
  const std::optional<std::wstring> full = FullPath(*wide);
  if (!full || StartsWith(*full, L"\\\\?\\") || StartsWith(*full, L"\\\\.\\")) return full;
  if (StartsWith(*full, L"\\\\")) return L"\\\\?\\UNC\\" + full->substr(2);
  const bool onDrive = full->size() >= 3 && (*full)[1] == L':' && (*full)[2] == L'\\';
  return onDrive ? L"\\\\?\\" + *full : *full;
}

}  // namespace fw
