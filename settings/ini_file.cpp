#include "settings/ini_file.h"

#include "common/file_bytes.h"
#include "common/fw_error.h"
#include "common/int_rule.h"
#include "settings/ini_text.h"

namespace fw {

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  const auto bytes = ReadFileBytes(path_);
  if (!bytes) return fallback;
  return IniValue(*bytes, section, key).value_or(fallback);
}

std::int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                                  std::int32_t fallback) const {
  return StrToIntDef(ReadString(section, key, ""), fallback);
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  // A break would turn the rest of the value into lines of their own. Only the
  // key is named: the value may be a secret.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    throw FwError("Unable to write to " + path_ + ": the value of " + key + " holds a line break");
  const auto bytes = ReadFileBytes(path_);
  // A file that exists but cannot be read must not be replaced by one key.
  if ((!bytes && FileExists(path_)) ||
      !WriteFileAtomically(path_, WithIniValue(bytes.value_or(""), section, key, value)))
    throw FwError("Unable to write to " + path_);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, IntToStr(value));
}

}  // namespace fw
