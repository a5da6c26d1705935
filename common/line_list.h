#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Ordered 8-bit lines, kept byte for byte.
using Lines = std::vector<std::string>;

// Cuts text into lines: a line ends at CR LF, a lone CR or a lone LF (LF CR is
// two breaks); a break at the very end adds no empty line; a NUL ends the text.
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
unsigned char FoldIdByte(unsigned char c);
bool SameIdIgnoringCase(std::string_view a, std::string_view b);
std::string FoldId(std::string_view id);

// Index of the first line whose id matches; lines without "=" never match.
std::optional<std::size_t> FindName(const Lines& lines, std::string_view id);
// The value of the first matching line, or the empty text.
std::string ValueOf(const Lines& lines, std::string_view id);

}  // namespace fw
