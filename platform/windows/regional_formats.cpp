#include "platform/regional_formats.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/windows/locale_patterns.h"

namespace fw {

namespace {

std::optional<std::wstring> LocaleText(const wchar_t* locale, LCTYPE type) {
  const int size = GetLocaleInfoEx(locale, type, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  const int written = GetLocaleInfoEx(locale, type, text.data(), size);
  if (written <= 0) return std::nullopt;
  text.resize(static_cast<std::size_t>(written) - 1);  // the count holds the terminator
  return text;
}

RegionalFormats FormatsOf(const wchar_t* locale, LCTYPE flags) {
  const auto date = LocaleText(locale, LOCALE_SSHORTDATE | flags);
  const auto time = LocaleText(locale, LOCALE_STIMEFORMAT | flags);
  const auto am = LocaleText(locale, LOCALE_S1159 | flags);
  const auto pm = LocaleText(locale, LOCALE_S2359 | flags);
  if (!date || !time || !am || !pm) return {};
  return FormatsOfPatterns({*date, *time, *am, *pm});
}

}  // namespace

// A name Windows does not know gives the default forms.
RegionalFormats RegionalFormatsOf(const std::string& localeName) {
  // "" would name the invariant locale; only a plain ASCII name is looked up.
  if (localeName.empty() ||
      localeName.find_first_not_of(
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos)
    return {};
  const std::wstring name(localeName.begin(), localeName.end());
  if (!IsValidLocaleName(name.c_str())) return {};
  // The locale's own forms, not the user's changes to them.
  return FormatsOf(name.c_str(), LOCALE_NOUSEROVERRIDE);
}

RegionalFormats SystemRegionalFormats() { return FormatsOf(LOCALE_NAME_USER_DEFAULT, 0); }

}  // namespace fw
