// The integer rule against a reference built on strtoll/strtoull: the input
// is read as it is, and its first four bytes also give a value whose decimal
// and hexadecimal texts must read back to it.

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/fw_error.h"
#include "common/int_rule.h"
#include "fuzz/fuzz_check.h"

namespace {

bool AllOf(std::string_view text, const char* allowed) {
  for (const char c : text)
    if (c == '\0' || std::strchr(allowed, c) == nullptr) return false;
  return !text.empty();
}

std::optional<std::int32_t> ReferenceHex(const std::string& digits) {
  if (!AllOf(digits, "0123456789abcdefABCDEF")) return std::nullopt;
  errno = 0;
  const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 16);
  if (errno == ERANGE || value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ReferenceDecimal(const std::string& text) {
  const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
  if (!AllOf(std::string_view(text).substr(signed_ ? 1 : 0), "0123456789")) return std::nullopt;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Leading spaces, then a hex prefix and hex digits, or a sign and decimal
// digits; nothing after them.
std::optional<std::int32_t> ReferenceParse(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  const std::string rest(text.substr(start));
  for (const char* prefix : {"0x", "0X", "$", "x", "X"}) {
    if (rest.starts_with(prefix)) return ReferenceHex(rest.substr(std::strlen(prefix)));
  }
  return ReferenceDecimal(rest);
}

// Plain decimal as IntToStr writes it: "0", or an optional "-" and digits
// without a leading zero.
bool IsCanonicalDecimal(std::string_view text) {
  if (text == "0") return true;
  if (text.starts_with('-')) text.remove_prefix(1);
  return AllOf(text, "0123456789") && text.front() != '0';
}

void CheckText(const std::string& text) {
  const auto value = fw::ParseInt(text);
  FW_FUZZ_CHECK(value == ReferenceParse(text));
  FW_FUZZ_CHECK(fw::StrToIntDef(text, 77) == value.value_or(77));
  try {
    const std::int32_t read = fw::StrToInt(text);
    FW_FUZZ_CHECK(value && read == *value);
  } catch (const fw::FwError& error) {
    // Compared as C texts: what() ends at a NUL of the text.
    const std::string expected = "'" + text + "' is not a valid integer value";
    FW_FUZZ_CHECK(!value && std::strcmp(error.what(), expected.c_str()) == 0);
  }
  if (value && IsCanonicalDecimal(text)) FW_FUZZ_CHECK(fw::IntToStr(*value) == text);
}

void CheckValue(std::int32_t value) {
  char decimal[16], hex[16];
  std::snprintf(decimal, sizeof decimal, "%" PRId32, value);
  std::snprintf(hex, sizeof hex, "$%" PRIX32, static_cast<std::uint32_t>(value));
  FW_FUZZ_CHECK(fw::IntToStr(value) == decimal);
  FW_FUZZ_CHECK(fw::ParseInt(fw::IntToStr(value)) == value);
  FW_FUZZ_CHECK(fw::ParseInt(hex) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckText(std::string(reinterpret_cast<const char*>(data), size));
  if (size >= 4) {
    std::uint32_t bits;
    std::memcpy(&bits, data, sizeof bits);
    CheckValue(static_cast<std::int32_t>(bits));
  }
  return 0;
}
