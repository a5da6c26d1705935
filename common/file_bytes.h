#pragma once

#include <optional>
#include <string>

namespace fw {

// Whole file content, or nothing when it cannot be opened for reading.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Replaces the file through a temporary file in the same folder that is
// written, synced and renamed over it. On POSIX a symbolic link is followed:
// the file it points to is replaced, with the temporary file in that file's
// folder. Returns false (and leaves the old file and no temporary behind) when
// any step fails, and for a read-only file (no write permission bit at all, or
// the read-only attribute), which is never replaced. Paths are UTF-8.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

bool FileExists(const std::string& path);

}  // namespace fw
