#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// The one place where 8-bit Windows-1251 texts of the model meet Qt's
// Unicode strings.
QString FromAnsi(std::string_view bytes);
// Characters outside the code page become "?".
std::string ToAnsi(const QString& text);
// The Windows-1251 form of a text, or nothing when a character has none.
std::optional<std::string> ToAnsiExactly(const QString& text);

// UTF-8 texts of our own (captions, status texts).
inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Error messages mix both: file paths are UTF-8, texts from files and the
// site are Windows-1251. Valid UTF-8 is taken as such, anything else as
// Windows-1251 (Cyrillic Windows-1251 text is practically never valid UTF-8).
QString FromMessage(const std::string& message);

}  // namespace fw
