#include "platform/windows/locale_patterns.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <string_view>

// Windows patterns use the core's letters for the numbers and quote literal
// text the same way; "t"/"tt" is the AM/PM text, "g"/"gg" the era.

namespace fw {

namespace {

// The Windows-1251 form; a character outside the code page becomes "?" and
// sets lossy.
std::string ToCp1251(std::wstring_view text, bool* lossy = nullptr) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0,
                                       "?", &usedDefault);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, text.data(), length, out.data(), size, "?",
                        &usedDefault);
  if (lossy) *lossy = size <= 0 || usedDefault;
  return out;
}

// Windows writes some blanks as no-break spaces and marks the direction in
// right-to-left dates; the code page has neither, and the core knows blanks
// by " " only.
std::wstring PlainBlanks(std::wstring pattern) {
  std::erase_if(pattern, [](wchar_t c) { return c == 0x200E || c == 0x200F || c == 0x061C; });
  std::replace_if(
      pattern.begin(), pattern.end(), [](wchar_t c) { return c == 0x00A0 || c == 0x202F; }, L' ');
  return pattern;
}

// Applies edit to the parts of a pattern outside single quotes.
std::wstring EditUnquoted(const std::wstring& pattern,
                          const std::function<std::wstring(const std::wstring&)>& edit) {
  std::wstring out;
  std::size_t start = 0;
  for (bool quoted = false;; quoted = !quoted) {
    const std::size_t end = pattern.find(L'\'', start);
    const std::wstring piece = pattern.substr(start, end - start);
    out += quoted ? piece : edit(piece);
    if (end == std::wstring::npos) return out;
    out += L'\'';
    start = end + 1;
  }
}

std::wstring Replaced(const std::wstring& pattern, const wchar_t* expression,
                      const wchar_t* replacement) {
  return EditUnquoted(pattern, [&](const std::wstring& piece) {
    return std::regex_replace(piece, std::wregex(expression), replacement);
  });
}

bool Contains(const std::wstring& pattern, wchar_t letter) {
  bool found = false;
  EditUnquoted(pattern, [&](const std::wstring& piece) {
    found = found || piece.find(letter) != std::wstring::npos;
    return piece;
  });
  return found;
}

std::wstring TrimBlanks(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L' ') + 1 - first);
}

// The core reads numbers only: weekday names go, month names become numbers,
// and so does the era.
std::string ShortDate(const std::wstring& pattern) {
  std::wstring date = Replaced(PlainBlanks(pattern), L"d{3,}[^A-Za-z]*", L"");
  date = Replaced(date, L"M{3,}", L"MM");
  date = Replaced(date, L" *g+ *", L" ");
  return ToCp1251(TrimBlanks(date));
}

struct AmPmTexts {
  std::string am, pm;
};

// Nothing when the texts cannot be told apart once written in Windows-1251.
std::optional<AmPmTexts> AmPmOf(const std::wstring& am, const std::wstring& pm) {
  if (am.empty() || pm.empty()) return std::nullopt;
  if (CompareStringOrdinal(am.data(), static_cast<int>(am.size()), pm.data(),
                           static_cast<int>(pm.size()), TRUE) == CSTR_EQUAL)
    return std::nullopt;
  bool amLossy = true, pmLossy = true;
  AmPmTexts texts{ToCp1251(am, &amLossy), ToCp1251(pm, &pmLossy)};
  if (amLossy || pmLossy) return std::nullopt;
  return texts;
}

}  // namespace

RegionalFormats FormatsOfPatterns(const LocalePatterns& locale) {
  RegionalFormats formats;
  formats.shortDate = ShortDate(locale.shortDate);
  // A bare "a" is a literal to Windows but the AM/PM text to the core.
  std::wstring pattern = Replaced(PlainBlanks(locale.time), L"[Aa]+", L"'$&'");
  const std::optional<AmPmTexts> texts =
      Contains(pattern, L't') ? AmPmOf(locale.am, locale.pm) : std::nullopt;
  if (texts) {
    pattern = Replaced(pattern, L"t+", L"AP");
    formats.amText = texts->am;
    formats.pmText = texts->pm;
  } else {
    pattern = Replaced(Replaced(pattern, L" *t+ *", L" "), L"h", L"H");
  }
  formats.longTime = ToCp1251(TrimBlanks(pattern));
  return formats;
}

}  // namespace fw
