/*
 * Encodes bytes as Base64 and decodes them back, both through one 64-character table in which a
 * character's position is its six-bit value.
 */
#include "site/base64.h"

#include <cstdint>

namespace fw::site {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t group = 0;
    // The last group may hold only one or two bytes; the rest counts as zero bits. For "M" n is 1
    // and the group 0x4D0000, which gives T (19), Q (16) and then "=" twice, as k has passed n.
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    for (std::size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k)
      out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  std::uint32_t group = 0;
  std::size_t bits = 0, padding = 0;
  for (char c : text) {
    const auto at = kAlphabet.find(c);
    if (c == '=') {
      ++padding;
    } else if (at == std::string_view::npos || padding > 0) {
      return std::nullopt;
    }
    group = (group << 6) | (at == std::string_view::npos ? 0u : static_cast<std::uint32_t>(at));
    if ((bits += 6) == 24) {
      for (std::size_t k = 0; k < 3; ++k) out += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
      group = bits = 0;
    }
  }
  if (padding > 2) return std::nullopt;
  // Each "=" added six zero bits and so one surplus byte: "TQ==" first decodes to three bytes and
  // is cut to "M".
  out.resize(out.size() - padding);
  return out;
}

}  // namespace fw::site
