/*
 * Maps the settings to sections and keys of one INI file. Methods open their own IniFile on the
 * shared path and keep no values between calls, so a load sees what the file holds at that moment.
 * Times pass through text in the given regional formats, and passwords pass through the protector
 * on their way in and out.
 */
#include "settings/settings_file.h"

#include "common/file_bytes.h"
#include "settings/ini_file.h"

namespace fw {

namespace {

constexpr const char* kTime = "Time";
constexpr const char* kTimeouts = "Timeouts";
constexpr const char* kProxyServer = "ProxyServer";
constexpr const char* kProxyPort = "ProxyPort";
constexpr const char* kProxyUsername = "ProxyUsername";
constexpr const char* kProxyPassword = "ProxyPassword";
constexpr const char* kForum = "FORUM";
constexpr const char* kBaseUrl = "BaseUrl";
constexpr const char* kName = "Name";

// A key that is absent reads as either fallback; a present one as its value.
std::optional<std::string> ReadIfPresent(const IniFile& ini, const std::string& section,
                                         const std::string& key) {
  // Two reads with different fallbacks tell an absent key from a stored "0". An absent key gives
  // "0" and then "1"; a stored "0" gives "0" both times and is returned. Other values return after
  // the first read.
  const std::string value = ini.ReadString(section, key, "0");
  if (value == "0" && ini.ReadString(section, key, "1") == "1") return std::nullopt;
  return value;
}

}  // namespace

// The protector is held by reference, so it must outlive this object.
SettingsFile::SettingsFile(std::string path, RegionalFormats formats, SecretProtector& protector)
    : path_(std::move(path)), formats_(std::move(formats)), protector_(protector) {}

TDateTime SettingsFile::LoadLastCheckTime(TDateTime now) const {
  IniFile ini(path_);
  const std::string nowText = DateTimeToText(now, formats_);
  // Only a missing file is filled in. A file that exists without Time reads as now, and nothing is
  // written to it.
  if (!FileExists(path_)) {
    ini.WriteString(kLastConnect, kTime, nowText);
    ini.WriteInteger(kLastConnect, kTimeouts, kDefaultInterval);
  }
  return TextToDateTime(ini.ReadString(kLastConnect, kTime, nowText), formats_);
}

std::int32_t SettingsFile::LoadInterval() const {
  return IniFile(path_).ReadInteger(kLastConnect, kTimeouts, kDefaultInterval);
}

ProxySettings SettingsFile::LoadProxy() const {
  bool passwordUnreadable = false;
  return LoadProxy(passwordUnreadable);
}

ProxySettings SettingsFile::LoadProxy(bool& passwordUnreadable) const {
  const IniFile ini(path_);
  ProxySettings proxy;
  proxy.ProxyServer = ini.ReadString(kProxyConnect, kProxyServer, "");
  // Zero stands both for an absent port and for a text the integer rule refuses.
  proxy.ProxyPort = ini.ReadInteger(kProxyConnect, kProxyPort, 0);
  proxy.ProxyUsername = ini.ReadString(kProxyConnect, kProxyUsername, "");
  const std::string stored = ini.ReadString(kProxyConnect, kProxyPassword, "");
  // A value that cannot be unprotected (damaged, another user's) is no
  // password at all; an unmarked one was typed into the file by hand.
  const std::optional<std::string> password =
      IsSealedPassword(stored) ? protector_.Unprotect(stored) : stored;
  // Only a sealed value can end up without a password, so an absent or plain one leaves the flag
  // false.
  passwordUnreadable = !password;
  proxy.ProxyPassword = password.value_or("");
  return proxy;
}

SettingsFile::Site SettingsFile::LoadSite() const {
  const IniFile ini(path_);
  return {ReadIfPresent(ini, kForum, kBaseUrl), ReadIfPresent(ini, kForum, kName)};
}

void SettingsFile::SaveSite(const std::string& baseUrl, const std::string& name) const {
  IniFile ini(path_);
  // These are two separate writes. If the second fails, the file keeps the new BaseUrl beside the
  // old Name.
  ini.WriteString(kForum, kBaseUrl, baseUrl);
  ini.WriteString(kForum, kName, name);
}

void SettingsFile::SaveLastCheckTime(TDateTime value) const {
  IniFile(path_).WriteString(kLastConnect, kTime, DateTimeToText(value, formats_));
}

void SettingsFile::SaveInterval(std::int32_t interval) const {
  IniFile(path_).WriteInteger(kLastConnect, kTimeouts, interval);
}

void SettingsFile::SaveProxy(const ProxySettings& proxy) const {
  // Protected before anything is written, so that a refused key leaves the
  // file as it was.
  const std::string password =
      proxy.ProxyPassword.empty() ? std::string() : protector_.Protect(proxy.ProxyPassword);
  // Each key is a write of its own, so a failure partway leaves the earlier keys new and the later
  // ones old. The password comes last and keeps its stored value in that case.
  IniFile ini(path_);
  ini.WriteString(kProxyConnect, kProxyServer, proxy.ProxyServer);
  ini.WriteInteger(kProxyConnect, kProxyPort, proxy.ProxyPort);
  ini.WriteString(kProxyConnect, kProxyUsername, proxy.ProxyUsername);
  ini.WriteString(kProxyConnect, kProxyPassword, password);
}

}  // namespace fw
