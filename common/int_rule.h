#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Reads a signed 32-bit integer: leading blanks (spaces only) skipped, then either an
// optional sign and decimal digits within the 32-bit range, or, without a
// sign, a hex prefix ("$", "x", "X", "0x", "0X") and hex digits that fit in
// 32 bits, taken as two's complement ($FFFFFFFF is -1). Nothing may follow.
std::optional<std::int32_t> ParseInt(std::string_view text);

// Strict form: raises FwError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// Lenient form: a refused text reads as the default.
std::int32_t StrToIntDef(const std::string& text, std::int32_t fallback);

// Plain decimal, a minus sign when negative.
std::string IntToStr(std::int32_t value);

}  // namespace fw
