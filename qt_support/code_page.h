#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace fw {

// The Windows-1251 code page, from the system's own converter: Qt's (ICU)
// on Linux, the Windows API on Windows, whose Qt has no ICU.
QString DecodeWindows1251(std::string_view bytes);

struct EncodedText {
  std::string bytes;  // a character outside the code page becomes "?"
  bool exact = true;  // every character had a form of its own
};
EncodedText EncodeWindows1251(const QString& text);

}  // namespace fw
