/*
 * Gives a test a folder of its own and moves exact bytes in and out of files. The constructor
 * draws random names until one can be created, and the destructor deletes the whole tree. The file
 * helpers turn a failed open or write into an exception.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fw::test {

// A new folder of a random name: create_directory fails for one that
// exists, so two tests never share a folder.
TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto folder = base / ("fw-test-" + std::to_string(random()));
    // False means a folder of that name exists, so another name is drawn; other errors throw at
    // once.
    if (std::filesystem::create_directory(folder)) {
      path_ = folder.string();
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made in " + base.string());
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // An empty file sets the stream's fail bit here, yet str() still returns the empty string.
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace fw::test
