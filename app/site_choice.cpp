/*
 * Settles the site's name and address separately, each with its own fallbacks, and validates only
 * the address.
 */
#include "app/site_choice.h"

#include "qt_support/ansi_text.h"
#include "watch/site_address.h"

namespace fw {

SiteChoice ChooseSite(const StartOptions& options, const SettingsFile::Site& stored,
                      const std::string& settingsPath, const BuiltInSite& builtIn) {
  SiteChoice choice{"", builtIn.displayName, std::nullopt};
  if (stored.name) choice.displayName = FromAnsi(*stored.name).toStdString();
  if (options.siteName) choice.displayName = options.siteName->toStdString();
  // An empty stored address counts as none, so the built-in one applies; an empty --site still
  // wins and leaves the choice without an address.
  const bool storedUrl = stored.baseUrl && !stored.baseUrl->empty();
  const std::string url = options.site ? options.site->toStdString()
                          : storedUrl  ? *stored.baseUrl
                                       : builtIn.baseUrl;
  if (url.empty()) return choice;
  if (const auto base = SiteBaseUrl(url)) {
    choice.baseUrl = *base;
  } else {
    // baseUrl stays empty here, while the display name is kept.
    choice.error = SiteUrlMessage(url, "[FORUM] BaseUrl of " + settingsPath);
  }
  return choice;
}

}  // namespace fw
