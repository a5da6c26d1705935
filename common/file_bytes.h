#pragma once

#include <optional>
#include <string>

namespace fw {

// Whole file content, or nothing when it cannot be opened for reading or is
// no regular file (a folder, FIFO, socket or device, also behind a link).
// Never waits for a FIFO's writer.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Replaces the file through a temporary file in the same folder that is
// written, synced and renamed over it. On POSIX a symbolic link is followed:
// the file it points to is replaced, with the temporary file in that file's
// folder. Returns false (and leaves the old file and no temporary behind) when
// any step fails, for a read-only file (no write permission bit at all, or
// the read-only attribute), and for anything there that is no regular file
// (a folder, FIFO, socket or device), none of which is ever replaced. A new
// file gets the mode of any program's new file (0666 less the umask on
// POSIX); a replaced one keeps its mode. Paths are UTF-8; on Windows they
// may be as long as the system allows, past MAX_PATH.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

bool FileExists(const std::string& path);

}  // namespace fw
