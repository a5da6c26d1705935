#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw::site {

// Standard Base64 (with padding), as HTTP Basic credentials carry it.
std::string Base64Encode(std::string_view bytes);

// The bytes of a Base64 text; nullopt for a text that is not Base64.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace fw::site
