/*
 * Converts between Windows-1251 bytes and QString through the Windows API. Encoding decodes its
 * own result again to learn whether anything was lost.
 */
#include "qt_support/code_page.h"

#include <windows.h>

namespace fw {
namespace {

constexpr UINT kWindows1251 = 1251;

}  // namespace

QString DecodeWindows1251(std::string_view bytes) {
  // The API treats a zero length as an error, so empty input returns early.
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(bytes.size(), L'\0');  // one character per byte
  const int written = MultiByteToWideChar(kWindows1251, 0, bytes.data(), size, wide.data(), size);
  return QString::fromWCharArray(wide.data(), written);
}

EncodedText EncodeWindows1251(const QString& text) {
  if (text.isEmpty()) return {};
  const std::wstring wide = text.toStdWString();
  const int size = static_cast<int>(wide.size());
  std::string bytes(wide.size(), '\0');  // a surrogate pair becomes one "?"
  BOOL defaultUsed = FALSE;
  // No best fit: "é" must become "?", never "e".
  const int written = WideCharToMultiByte(kWindows1251, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                          bytes.data(), size, "?", &defaultUsed);
  // A failed call returns 0 and leaves no bytes; the comparison below then gives false, since the
  // text is not empty here.
  bytes.resize(written > 0 ? written : 0);
  const bool exact = !defaultUsed && DecodeWindows1251(bytes) == text;
  return {bytes, exact};
}

}  // namespace fw
