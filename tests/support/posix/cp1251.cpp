/*
 * Converts the whole text with one iconv call into a buffer as long as the input, then trims it.
 */
#include "tests/support/cp1251.h"

#include <iconv.h>

#include <stdexcept>

namespace fw::test {

std::string Cp1251(std::string_view utf8) {
  iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no Windows-1251 converter");
  // A copy, because iconv takes a pointer to non-const input.
  std::string in(utf8);
  std::string out(in.size(), '\0');  // never longer than the UTF-8 text
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const auto result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("not Windows-1251: " + in);
  // outLeft counts unused bytes: a two-byte Cyrillic letter leaves 1 of 2.
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace fw::test
