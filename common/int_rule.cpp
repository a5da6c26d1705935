/*
 * Turns text into signed 32-bit integers and back. ParseInt skips leading spaces, then picks the
 * hex or the decimal reader by the prefix; both refuse a text by returning nothing. StrToInt turns
 * that refusal into an FwError, StrToIntDef into the caller's fallback.
 */
#include "common/int_rule.h"

#include "common/fw_error.h"

namespace fw {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of a hex prefix at the front of text, 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  return 0;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the 64-bit value stays below 2^36 and cannot wrap, however long
    // the text; leading zeros do no harm.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" is read, "2147483648" refused. The 64-bit
  // type holds that magnitude until it is negated.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

// Blanks are spaces only; a tab or line break before the digits is refused.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  const std::size_t prefix = HexPrefixLength(text);
  // A prefix settles the choice: "$" alone or "0x1G" is refused, not tried again as decimal.
  // "-$10" has no prefix at its front, so ParseDecimal gets it and stops at the "$".
  if (prefix > 0) return ParseHex(text.substr(prefix));
  return ParseDecimal(text);
}

std::int32_t StrToInt(const std::string& text) {
  const auto value = ParseInt(text);
  if (!value) throw FwError("'" + text + "' is not a valid integer value");
  return *value;
}

std::int32_t StrToIntDef(const std::string& text, std::int32_t fallback) {
  return ParseInt(text).value_or(fallback);
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

}  // namespace fw
