#include "app/site_choice.h"

#include "common/build_config.h"
#include "qt_support/ansi_text.h"
#include "watch/site_address.h"

namespace fw {

SiteChoice ChooseSite(const StartOptions& options, const SettingsFile::Site& stored,
                      const std::string& settingsPath) {
  SiteChoice choice{kForumBaseUrl, kForumDisplayName, std::nullopt};
  if (stored.name) choice.displayName = FromAnsi(*stored.name).toStdString();
  if (options.siteName) choice.displayName = options.siteName->toStdString();
  std::string url =
      options.site ? options.site->toStdString() : stored.baseUrl.value_or(kForumBaseUrl);
  if (const auto base = SiteBaseUrl(url)) {
    choice.baseUrl = *base;
  } else {
    choice.error = SiteUrlMessage(url, "[FORUM] BaseUrl of " + settingsPath);
  }
  return choice;
}

}  // namespace fw
