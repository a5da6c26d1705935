#pragma once

#include <string>
#include <vector>

namespace fw::test {

// Folder steps that work up to the system's long-path limit: on Windows,
// std::filesystem of mingw-w64 lists and removes nothing past MAX_PATH.
// Paths are UTF-8; each step throws when it fails.
void MakeFolder(const std::string& path);
std::vector<std::string> NamesInFolder(const std::string& path);  // sorted
void RemoveTree(const std::string& path);

}  // namespace fw::test
