/*
 * Turns UTF-8 into Windows-1251 one character at a time: the lead byte gives the sequence length,
 * the following bytes complete the code point, and that is mapped to a single byte.
 */
#include "site/cp1251.h"

#include <cstdint>

namespace fw::site {
namespace {

// Code points of the code page outside ASCII and the basic Cyrillic block.
char FromPunctuation(std::uint32_t cp) {
  switch (cp) {
    case 0x0401:
      return '\xA8';  // Ё
    case 0x0451:
      return '\xB8';  // ё
    case 0x00AB:
      return '\xAB';  // «
    case 0x00BB:
      return '\xBB';  // »
    case 0x2013:
      return '\x96';  // –
    case 0x2014:
      return '\x97';  // —
    case 0x2116:
      return '\xB9';  // №
    case 0x00A0:
      return '\xA0';  // no-break space
    default:
      return '?';
  }
}

char FromCodePoint(std::uint32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  // Both blocks run in the same order, so one offset does: U+0410 becomes 0xC0 and U+044F becomes
  // 0xFF.
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
  return FromPunctuation(cp);
}

}  // namespace

std::string Cp1251(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    // Stops at the end of the text, so a sequence cut short is not read past it.
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += FromCodePoint(cp);
    i += 1 + extra;
  }
  return out;
}

}  // namespace fw::site
