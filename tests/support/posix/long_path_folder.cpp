/*
 * Passes the folder steps to std::filesystem, using the overloads that throw on failure.
 */
#include <algorithm>
#include <filesystem>

#include "tests/support/long_path_folder.h"

namespace fw::test {

// Makes one level: the parent must exist.
void MakeFolder(const std::string& path) { std::filesystem::create_directory(path); }

std::vector<std::string> NamesInFolder(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

void RemoveTree(const std::string& path) { std::filesystem::remove_all(path); }

}  // namespace fw::test
