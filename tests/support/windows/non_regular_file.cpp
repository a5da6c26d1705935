#include <filesystem>

#include "tests/support/non_regular_file.h"

namespace fw::test {

namespace {

// std::filesystem on Windows does not read a char string as UTF-8.
std::filesystem::path Utf8Path(const std::string& path) {
  return std::u8string(path.begin(), path.end());
}

}  // namespace

// Windows has folders; FIFOs, socket files and device links are POSIX things.
std::optional<std::string> MakeNonRegularFile(NonRegularFile kind, const std::string& path) {
  if (kind != NonRegularFile::kFolder) return "POSIX only: " + NameOf(kind);
  std::filesystem::create_directory(Utf8Path(path));
  return std::nullopt;
}

bool IsNonRegularFile(NonRegularFile kind, const std::string& path) {
  return kind == NonRegularFile::kFolder && std::filesystem::is_directory(Utf8Path(path));
}

void ReleaseFifoReaders(const std::string&) {}

}  // namespace fw::test
