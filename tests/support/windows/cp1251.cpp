#include <windows.h>

#include <stdexcept>

#include "tests/support/cp1251.h"

namespace fw::test {

// Windows' own code page 1251 through UTF-16, as independent of the
// program's codec as iconv is on Linux.
std::string Cp1251(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(utf8.size(), L'\0');
  const int wideSize =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), size);
  if (wideSize <= 0) throw std::runtime_error("not UTF-8: " + std::string(utf8));
  std::string out(static_cast<std::size_t>(wideSize), '\0');
  BOOL usedDefault = FALSE;
  const int outSize = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize,
                                          out.data(), wideSize, nullptr, &usedDefault);
  if (outSize <= 0 || usedDefault)
    throw std::runtime_error("not Windows-1251: " + std::string(utf8));
  out.resize(static_cast<std::size_t>(outSize));
  return out;
}

}  // namespace fw::test
