/*
 * Tests an address byte by byte and changes nothing in it, so the caller hands on the very text
 * that passed. The scheme is matched first, then the byte after the slashes, and then the whole
 * text is walked, up to the first byte that fails.
 */
#include "platform/web_address.h"

#include <string_view>

namespace fw {

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The prefix must be in lower case, as only the text's letters are folded.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (LowerAscii(text[i]) != prefix[i]) return false;
  return true;
}

// Printable ASCII that neither a command line nor a shell gives a meaning to.
bool IsPlainUrlByte(char c) {
  constexpr std::string_view kRefused = "\"'<>\\^`|";
  return c > ' ' && c < '\x7F' && kRefused.find(c) == std::string_view::npos;
}

}  // namespace

bool IsSafeWebAddress(const std::string& address) {
  const std::string_view text = address;
  std::size_t rest = 0;
  if (StartsWithIgnoringCase(text, "http://"))
    rest = 7;
  else if (StartsWithIgnoringCase(text, "https://"))
    rest = 8;
  else
    return false;
  // A host must follow the slashes.
  if (rest == text.size() || std::string_view("/?#").find(text[rest]) != std::string_view::npos)
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsPlainUrlByte(text[i])) return false;
    // A text ending in "%4" is refused by the size test, before text[i + 2] would be read past its
    // end.
    if (text[i] == '%' &&
        (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])))
      return false;
  }
  return true;
}

}  // namespace fw
