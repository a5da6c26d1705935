#pragma once

#include <string>
#include <vector>

namespace fw::test {

// A fresh folder under the system's temporary folder, removed with its
// content when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }  // ends without "/"
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Names in the folder, sorted, so that a stray temporary file shows.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

// Test file helpers: exact bytes in and out.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace fw::test
