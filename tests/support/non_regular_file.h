#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace fw::test {

// Things a settings file's name can lead to that are no regular file.
enum class NonRegularFile { kFifo, kSocket, kDeviceBehindLink, kFolder };

std::string NameOf(NonRegularFile kind);
void PrintTo(NonRegularFile kind, std::ostream* os);  // for GoogleTest

// Makes one at path. Nothing on success, else why this system or user cannot
// (the test then skips). The device is the null device reached through a
// symbolic link; as root it is a node of its own beside path, so that a save
// that went wrong could never replace /dev/null.
std::optional<std::string> MakeNonRegularFile(NonRegularFile kind, const std::string& path);

// True while path still leads to that kind of thing.
bool IsNonRegularFile(NonRegularFile kind, const std::string& path);

// Lets a reader that waits in opening the FIFO at path for a writer go on:
// it then reads the end at once. Does nothing when no reader waits.
void ReleaseFifoReaders(const std::string& path);

}  // namespace fw::test
