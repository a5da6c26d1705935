#pragma once

#include <cstdint>
#include <string>

namespace fw {

// A Windows-style INI file on a full path, kept byte for byte. Section and
// key names compare without regard to ASCII case; an absent key reads as the
// default, a present empty value as the empty text; one pair of enclosing
// quotes (single or double) is stripped; values read cut to 2047 bytes.
// Blanks around names and values are not part of them (ini_text.h has the
// exact rules of the layout).
// Every write reads the file afresh, replaces the value where the key stands
// (a new key after the last key of its section, a new section at the end of
// the file, the file created when missing), keeps every other byte, and is on
// disk when it returns: it goes through a temporary file. A failed write
// raises "Unable to write to <path>" and leaves the old file byte for byte;
// so does a file without any write permission (the read-only attribute) and a
// file that exists but cannot be read. Lines written here end with CR LF.
class IniFile {
 public:
  explicit IniFile(std::string path);  // touches nothing on disk

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // The value read by the integer rule; the fallback when absent or refused.
  std::int32_t ReadInteger(const std::string& section, const std::string& key,
                           std::int32_t fallback) const;
  // A value holding CR, LF or NUL is refused with the write error (naming the
  // key, never the value): it could not be read back.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fw
