#include "common/file_bytes.h"

// Win32 calls only, through their wide forms: paths arrive as UTF-8 and must
// reach the file system as UTF-16 for folders named in Cyrillic to work.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "common/windows/system_path.h"

namespace fw {

namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (Valid()) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return h_; }
  // Closes now, so that a failed close counts as a failed write.
  bool Close() {
    const bool ok = ::CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

// The counterpart of S_ISREG: a file on disk, not a folder and not a device
// such as CON or NUL.
bool IsRegularFile(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  return ::GetFileType(h) == FILE_TYPE_DISK && ::GetFileInformationByHandle(h, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> ReadAll(HANDLE h) {
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h, buffer, sizeof buffer, &n, nullptr)) return std::nullopt;
    if (n == 0) return content;
    content.append(buffer, n);
  }
}

bool WriteAll(HANDLE h, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD n = 0;
    if (!::WriteFile(h, bytes.data() + done, chunk, &n, nullptr) || n == 0) return false;
    done += n;
  }
  return true;
}

// Beside the target, so that the final rename stays on one volume. The name
// only has to be new, as CREATE_NEW refuses an existing one: process, clock
// and a counter make a clash with another writer or an old leftover rare.
std::wstring TempName(const std::wstring& path) {
  static std::atomic<std::uint64_t> counter{0};
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  const std::uint64_t mix = (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 40) ^
                            static_cast<std::uint64_t>(now.QuadPart) ^ (counter++ << 24);
  std::wstring suffix(16, L'0');
  for (std::size_t i = 0; i < suffix.size(); ++i)
    suffix[i] = L"0123456789abcdef"[(mix >> (60 - 4 * i)) & 0xF];
  return path + L".tmp-" + suffix;
}

// Starts with the hidden and system marks of the file it replaces, as not
// every ReplaceFileW carries them over (Wine's does not), and a plain move
// never does.
HANDLE CreateTemp(const std::wstring& path, DWORD replacedAttributes, std::wstring& temp) {
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (replacedAttributes != INVALID_FILE_ATTRIBUTES) {
    const DWORD kept = replacedAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (kept != 0) attributes = kept;
  }
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = TempName(path);
    const HANDLE h =
        ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

// Writes and flushes the temporary file; closes it in every case.
bool FillTemp(Handle& temp, const std::string& bytes) {
  bool ok = WriteAll(temp.Get(), bytes) && ::FlushFileBuffers(temp.Get());
  ok = temp.Close() && ok;
  return ok;
}

// Replacing takes delete access to the target, which a program holding it
// open without delete sharing denies. Asked before anything is written, also
// because Wine's ReplaceFileW leaves a stray file behind when it fails so.
bool DeleteAllowed(const std::wstring& path) {
  const Handle file(::CreateFileW(path.c_str(), DELETE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
  return file.Valid();
}

bool Exists(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What putting the new file in place left behind.
enum class Placement { kReplaced, kOldFileKept, kOnlyTheTemporary };

// ReplaceFileW keeps the attributes and ACL of the file it replaces. Where it
// cannot run, or the target went away meanwhile (which is also what it leaves
// behind when it fails half way without a backup), a plain move puts the new
// file in place.
Placement PutInPlace(const std::wstring& temp, const std::wstring& path) {
  const bool existed = Exists(path);
  if (existed) {
    if (::ReplaceFileW(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                       nullptr, nullptr))
      return Placement::kReplaced;
    const DWORD error = ::GetLastError();
    const bool unsupported = error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
                             error == ERROR_CALL_NOT_IMPLEMENTED;
    if (!unsupported && Exists(path)) return Placement::kOldFileKept;
  }
  if (::MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return Placement::kReplaced;
  return existed && !Exists(path) ? Placement::kOnlyTheTemporary : Placement::kOldFileKept;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  const std::optional<std::wstring> wide = SystemPath(path);
  if (!wide) return std::nullopt;
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open at all.
  const Handle file(::CreateFileW(wide->c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid() || !IsRegularFile(file.Get())) return std::nullopt;
  return ReadAll(file.Get());
}

// The named path itself is replaced: reparse points are not followed here.
bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  const std::optional<std::wstring> full = SystemPath(path);
  if (!full) return false;
  const DWORD attributes = ::GetFileAttributesW(full->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0 ||
       !DeleteAllowed(*full)))
    return false;
  std::wstring temp;
  Handle file(CreateTemp(*full, attributes, temp));
  if (!file.Valid()) return false;
  if (!FillTemp(file, bytes)) {
    ::DeleteFileW(temp.c_str());
    return false;
  }
  switch (PutInPlace(temp, *full)) {
    case Placement::kReplaced:
      return true;
    case Placement::kOldFileKept:
      ::DeleteFileW(temp.c_str());
      return false;
    case Placement::kOnlyTheTemporary:
      break;  // the content lives on in the temporary file alone: never delete it
  }
  return false;
}

bool FileExists(const std::string& path) {
  const std::optional<std::wstring> wide = SystemPath(path);
  if (!wide) return false;
  // Attribute access only: opens a folder too and is not refused by another
  // program's sharing mode, so a locked file still exists.
  const Handle file(::CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file.Valid() && IsRegularFile(file.Get());
}

}  // namespace fw
