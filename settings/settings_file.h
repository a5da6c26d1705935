#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/date_time.h"
#include "ports/http_client.h"
#include "ports/secret_protector.h"

namespace fw {

// Keys of Property.ini.
inline constexpr const char* kLastConnect = "LAST_CONNECT";
inline constexpr const char* kProxyConnect = "PROXY_CONNECT";
inline constexpr std::int32_t kDefaultInterval = 120;

// The four operations on the settings file; each makes its own IniFile.
class SettingsFile {
 public:
  SettingsFile(std::string path, RegionalFormats formats, SecretProtector& protector);

  // Creates the file with Time = now and Timeouts = 120 when missing, then
  // reads Time (default: now as text). Raises the date-time error for a Time
  // that does not read.
  TDateTime LoadLastCheckTime(TDateTime now) const;
  // Timeouts as the integer rule reads it; 120 when missing.
  std::int32_t LoadInterval() const;
  // The password: a marked value unprotected (empty when it cannot be, without
  // an error), an unmarked one taken as plain text.
  ProxySettings LoadProxy() const;
  // The same, telling whether a protected password could not be read.
  ProxySettings LoadProxy(bool& passwordUnreadable) const;

  // The [FORUM] section: BaseUrl and Name when present (Name in Windows-1251).
  struct Site {
    std::optional<std::string> baseUrl, name;
  };
  Site LoadSite() const;
  // BaseUrl, then Name, as given; every other byte of the file kept.
  void SaveSite(const std::string& baseUrl, const std::string& name) const;

  void SaveLastCheckTime(TDateTime value) const;
  void SaveInterval(std::int32_t interval) const;
  // ProxyServer, ProxyPort, ProxyUsername, ProxyPassword in this order; the password protected (the
  // empty one stored empty). A protector that refuses raises before anything is written.
  void SaveProxy(const ProxySettings& proxy) const;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  RegionalFormats formats_;
  SecretProtector& protector_;
};

}  // namespace fw
