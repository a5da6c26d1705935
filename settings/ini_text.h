#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// The Windows private-profile rules applied to INI text held in memory.
//
// Lines end at CR LF, a lone LF or a lone CR. Blanks (space, tab) around a
// line, a section name inside its brackets, a key name and a value are not
// part of them. A line is a section line when it starts with "[" and holds a
// "]" (the name runs to the last "]"); a line starting with ";" is a comment;
// any other line with "=" is a key line, its name before the first "=".
// Everything else (blank lines, unknown text) belongs to no key. Names compare
// without regard to ASCII case; the first section of a name and the first key
// of a name in it are the ones that count.

inline constexpr std::size_t kIniValueLimit = 2047;

// The value of a key as read: blanks trimmed, then one pair of enclosing
// quotes (both single or both double) stripped, then cut to kIniValueLimit
// bytes. Nothing when the section or the key is absent.
std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key);

// The text with the key set to value; every other byte stays.
// - A present key: its line becomes "<name as spelled there>=<value>" CR LF.
// - An absent key of a present section: "<key>=<value>" CR LF right after the
//   section's last key line (after the section line when it has none), so
//   blank lines and comments that close the section stay after it.
// - An absent section: "[<section>]" CR LF "<key>=<value>" CR LF at the end,
//   after a CR LF when the text does not end with a line break.
std::string WithIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace fw
