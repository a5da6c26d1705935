#pragma once

#include <optional>
#include <string>

namespace fw {

// The form in which the Win32 file calls take a UTF-8 path up to the
// system's long-path limit rather than MAX_PATH. The system uses that form
// as written, so the path is first made absolute and normalised as
// GetFullPathNameW does (separators, ".", "..", trailing dots and spaces),
// then marked: "\\?\C:\..." or "\\?\UNC\server\share\...". A path given in
// that form, or naming a device ("\\.\"), is left as it is. Nothing for a
// path that is no valid UTF-8 or holds a NUL, which the W functions would
// silently cut at.
std::optional<std::wstring> SystemPath(const std::string& path);

}  // namespace fw
