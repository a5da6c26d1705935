#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Base64 with the original alphabet and padding, as HTTP Basic credentials
// and the stored proxy password carry it.
std::string ToBase64(std::string_view bytes);

// The bytes of a text exactly as ToBase64 writes it; nothing for any other
// text (a wrong letter, missing or extra padding, bits left over, a line break).
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace fw
