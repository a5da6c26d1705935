// INI text in memory. The input is cut at kPart into the file text, a
// section, a key and a value; the names and the value are first brought into
// a form that the read rules keep intact (no breaks, no enclosing blanks or
// quotes, no "=" in a key...). Writing the value must read back as it, change
// no other key, keep every byte outside the key's line, and be idempotent.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fw_error.h"
#include "fuzz/fuzz_check.h"
#include "settings/ini_file.h"
#include "settings/ini_text.h"

namespace {

constexpr char kPart = '\x01';
constexpr std::size_t kMostNames = 8;  // candidate sections and keys probed

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

std::string Without(std::string text, std::string_view bytes) {
  std::erase_if(text, [&](char c) { return bytes.find(c) != std::string_view::npos; });
  return text;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

bool Quoted(std::string_view v) {
  return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

std::string IntactSection(const std::string& raw) {
  return Trimmed(Without(raw, std::string_view("\r\n", 2)));
}

// A key line must not read as a section line or a comment.
std::string IntactKey(const std::string& raw) {
  std::string key = Trimmed(Without(raw, "\r\n="));
  while (!key.empty() && (key.front() == '[' || key.front() == ';')) key = Trimmed(key.substr(1));
  return key;
}

std::string IntactValue(const std::string& raw) {
  std::string value = Without(raw, std::string_view("\r\n\0", 3)).substr(0, fw::kIniValueLimit);
  for (value = Trimmed(value); Quoted(value); value = Trimmed(value)) value.pop_back();
  return value;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return 'A' <= c && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Sections and keys that the text may hold, found crudely: a wrong guess
// only reads as absent before and after.
void GatherNames(std::string_view text, std::vector<std::string>& sections,
                 std::vector<std::string>& keys) {
  std::size_t start = 0;
  while (start < text.size() && (sections.size() < kMostNames || keys.size() < kMostNames)) {
    std::size_t end = start;
    while (end < text.size() && !IsBreak(text[end])) ++end;
    const std::string line = Trimmed(text.substr(start, end - start));
    const std::size_t close = line.rfind(']');
    if (line.starts_with('[') && close != std::string::npos && sections.size() < kMostNames)
      sections.push_back(Trimmed(line.substr(1, close - 1)));
    else if (line.find('=') != std::string::npos && keys.size() < kMostNames)
      keys.push_back(Trimmed(line.substr(0, line.find('='))));
    start = end + 1;
  }
}

// Only one line may go: the bytes removed hold no break but at their end.
void CheckBytesKept(std::string_view before, std::string_view after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
    ++prefix;
  const std::size_t room = std::min(before.size(), after.size()) - prefix;
  std::size_t suffix = 0;
  while (suffix < room && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  std::string_view removed = before.substr(prefix, before.size() - suffix - prefix);
  if (removed.ends_with('\n')) removed.remove_suffix(1);
  if (removed.ends_with('\r')) removed.remove_suffix(1);
  FW_FUZZ_CHECK(removed.find_first_of("\r\n") == std::string_view::npos);
}

void CheckOtherKeys(const std::string& before, const std::string& after, const std::string& section,
                    const std::string& key) {
  std::vector<std::string> sections{section, ""}, keys{key};
  GatherNames(before, sections, keys);
  for (const auto& s : sections) {
    for (const auto& k : keys) {
      if (SameName(s, section) && SameName(k, key)) continue;
      FW_FUZZ_CHECK(fw::IniValue(after, s, k) == fw::IniValue(before, s, k));
    }
  }
}

// The file writer refuses what could not be read back, before touching disk.
void CheckRefusal(const std::string& section, const std::string& key, const std::string& raw) {
  if (raw.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos) return;
  fw::IniFile file("/nonexistent-fuzz-folder/Property.ini");
  try {
    file.WriteString(section, key, raw);
    FW_FUZZ_CHECK(!"a value with a break was written");
  } catch (const fw::FwError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto parts = Split(std::string_view(reinterpret_cast<const char*>(data), size), kPart);
  parts.resize(4);
  const std::string& text = parts[0];
  const std::string section = IntactSection(parts[1]), key = IntactKey(parts[2]);
  const std::string value = IntactValue(parts[3]);
  CheckRefusal(section, key, parts[3]);

  const auto old = fw::IniValue(text, section, key);
  FW_FUZZ_CHECK(!old || old->size() <= fw::kIniValueLimit);
  const std::string written = fw::WithIniValue(text, section, key, value);
  FW_FUZZ_CHECK(fw::IniValue(written, section, key) == value);
  CheckBytesKept(text, written);
  CheckOtherKeys(text, written, section, key);
  FW_FUZZ_CHECK(fw::WithIniValue(written, section, key, value) == written);
  return 0;
}
