#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Ordered 8-bit lines, kept byte for byte.
using Lines = std::vector<std::string>;

// Calls onLine(std::string_view) for every line of text: a line ends at CR LF,
// a lone CR or a lone LF (LF CR is two breaks); a break at the very end adds no
// empty line; a NUL ends the text. The views point into text.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  if (text.empty()) return;
  if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
    text = text.substr(0, static_cast<const char*>(nul) - text.data());
  }
  const char* p = text.data();
  const std::size_t n = text.size();
  std::size_t pos = 0;
  while (pos < n) {
    std::size_t end = pos;
    while (end < n && p[end] != '\r' && p[end] != '\n') ++end;
    onLine(std::string_view(p + pos, end - pos));
    if (end == n) break;
    pos = (p[end] == '\r' && end + 1 < n && p[end + 1] == '\n') ? end + 2 : end + 1;
  }
}

// ForEachLine, collected.
Lines SplitLines(std::string_view text);

// Every line followed by CR LF; an empty list gives the empty text.
std::string JoinLinesCrLf(const Lines& lines);

// The id of a name=value line: the text before its first "=", or nothing when
// the line has no "=".
std::optional<std::string_view> IdOf(std::string_view line);
// The text after the first "=", or the whole line when it has none.
std::string_view ValueOfLine(std::string_view line);

// Id comparison: ASCII letters and the Windows-1251 Cyrillic letters (Ё/ё
// included) fold; every other byte compares exactly.
constexpr unsigned char FoldIdByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 0x20);  // А..Я
  if (c == 0xA8) return 0xB8;                                               // Ё
  return c;
}

// FoldIdByte for every byte, for the hot loops.
inline constexpr auto kIdFold = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = FoldIdByte(static_cast<unsigned char>(c));
  return table;
}();

inline bool SameIdIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (kIdFold[static_cast<unsigned char>(a[i])] != kIdFold[static_cast<unsigned char>(b[i])])
      return false;
  }
  return true;
}

std::string FoldId(std::string_view id);

// Index of the first line whose id matches; lines without "=" never match.
std::optional<std::size_t> FindName(const Lines& lines, std::string_view id);
// The value of the first matching line, or the empty text.
std::string ValueOf(const Lines& lines, std::string_view id);

}  // namespace fw
