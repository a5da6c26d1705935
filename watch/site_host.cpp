/*
 * Decides whether the host of a site address is well formed, and names the kind of fault if not. A
 * leading bracket selects the IPv6 check; other text is tested for its signs, then its labels,
 * then a numeric ending, and the first fault found is returned. Both routes share the walk over
 * separated parts and the IPv4 test, because an IPv6 address may end in dotted form.
 */
#include "watch/site_host.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace fw {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Calls part() with each text between separators, the empty ones too;
// stops at the first false.
template <typename Part>
bool EachPart(std::string_view text, char separator, Part&& part) {
  // An empty text still yields one empty part, and "a." yields "a" and then "", so callers see
  // doubled and trailing separators as empty parts.
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (!part(text.substr(start, end - start))) return false;
    if (end == text.size()) return true;
    start = end + 1;
  }
}

// Four decimal parts 0..255 without leading zeros, which some readers take
// for octal.
bool IsIPv4(std::string_view text) {
  int parts = 0;
  return EachPart(text, '.',
                  [&](std::string_view part) {
                    ++parts;
                    // The length limit also keeps std::stoi below from overflowing on a long run
                    // of digits.
                    if (!IsNumber(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0'))
                      return false;
                    return std::stoi(std::string(part)) <= 255;
                  }) &&
         parts == 4;
}

bool IsHexGroup(std::string_view group) {
  return !group.empty() && group.size() <= 4 && std::all_of(group.begin(), group.end(), IsHexDigit);
}

// Eight groups of one to four hex digits, the last two of which may be an
// IPv4 address; one "::" stands for one or more groups of zeros.
bool IsIPv6(std::string_view text) {
  const std::size_t gap = text.find("::");
  // Searching from gap + 1 finds overlapping pairs too, so ":::" is refused.
  if (gap != std::string_view::npos && text.find("::", gap + 1) != std::string_view::npos)
    return false;
  int groups = 0;
  const auto countGroups = [&](std::string_view side) {
    // A "::" at either end leaves an empty side, as in "::1", which adds no groups.
    if (side.empty()) return true;
    return EachPart(side, ':', [&](std::string_view group) {
      const bool last = group.data() + group.size() == text.data() + text.size();
      groups += last && group.find('.') != std::string_view::npos ? 2 : 1;
      return IsHexGroup(group) || (last && IsIPv4(group));
    });
  };
  if (gap == std::string_view::npos) return countGroups(text) && groups == 8;
  // Eight written groups would leave none for "::" to stand for.
  return countGroups(text.substr(0, gap)) && countGroups(text.substr(gap + 2)) && groups < 8;
}

bool IsLabel(std::string_view label) {
  return !label.empty() && label.front() != '-' && label.back() != '-';
}

HostFault NameFault(std::string_view name) {
  const bool signs = std::all_of(name.begin(), name.end(), [](char c) {
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '.';
  });
  if (!signs) return HostFault::kBadSign;
  // Only one dot goes, so "a.." still fails on an empty label, and a lone "." is left whole to
  // fail the same way.
  if (name.size() > 1 && name.back() == '.') name.remove_suffix(1);  // the root
  if (!EachPart(name, '.', IsLabel)) return HostFault::kBadLabel;
  // Without a dot, rfind gives npos and adding 1 wraps to 0, so the whole name is the last label.
  // "1.2.3" ends in a number but has three parts, hence kBadIPv4.
  const std::string_view last = name.substr(name.rfind('.') + 1);
  if (IsNumber(last) && !IsIPv4(name)) return HostFault::kBadIPv4;
  return HostFault::kNone;
}

}  // namespace

HostFault CheckHost(std::string_view host) {
  if (host.starts_with('[')) {
    const bool closed = host.size() >= 2 && host.back() == ']';
    return closed && IsIPv6(host.substr(1, host.size() - 2)) ? HostFault::kNone
                                                             : HostFault::kBadIPv6;
  }
  return NameFault(host);
}

}  // namespace fw
