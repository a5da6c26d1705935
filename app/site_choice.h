#pragma once

#include <optional>
#include <string>

#include "app/command_line.h"
#include "common/build_config.h"
#include "settings/settings_file.h"

namespace fw {

// The site a build watches when none is stored or given; a build without
// one has an empty address.
struct BuiltInSite {
  std::string baseUrl = kForumBaseUrl;
  std::string displayName = kForumDisplayName;  // UTF-8
};

// The watched site of this run: --site and --site-name, else the [FORUM]
// keys of the settings file, else the built-in ones.
struct SiteChoice {
  std::string baseUrl;               // without a trailing "/"; empty: none yet
  std::string displayName;           // UTF-8
  std::optional<std::string> error;  // a [FORUM] BaseUrl that is no site address
};

SiteChoice ChooseSite(const StartOptions& options, const SettingsFile::Site& stored,
                      const std::string& settingsPath, const BuiltInSite& builtIn = {});

}  // namespace fw
