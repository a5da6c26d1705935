/*
 * Turns the raw text of a request into the fields the site routes on. ParseRequestHead splits a
 * head into request line and headers; SplitTarget cuts a target into path and query, and
 * ParseQuery decodes each name and value with PercentDecode. The parsed results own their strings,
 * so they outlive the text they were read from. A malformed head gives nullopt, while malformed
 * escapes are kept as plain text.
 */
#include "site/http_request.h"

#include <algorithm>
#include <cctype>

namespace fw::site {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for a negative char other than EOF, hence the casts: bytes from
           // 0x80 up are negative where char is signed.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "GET /path HTTP/1.1"
bool ReadRequestLine(std::string_view line, HttpRequest& request) {
  const auto first = line.find(' ');
  // Without a first blank, first + 1 wraps to 0 and this search fails as well; the test below
  // returns before substr sees either value.
  const auto second = line.find(' ', first + 1);
  if (first == 0 || first == std::string_view::npos || second == std::string_view::npos)
    return false;
  request.method = line.substr(0, first);
  request.target = line.substr(first + 1, second - first - 1);
  request.version = line.substr(second + 1);
  return !request.target.empty() && request.version.rfind("HTTP/", 0) == 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<HttpRequest> ParseRequestHead(std::string_view head) {
  HttpRequest request;
  request.head = head;
  std::size_t at = 0;
  for (bool first = true;; first = false) {
    const auto end = head.find("\r\n", at);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = head.substr(at, end - at);
    at = end + 2;
    if (first) {
      if (!ReadRequestLine(line, request)) return std::nullopt;
      continue;
    }
    if (line.empty()) return request;
    const auto colon = line.find(':');
    // Only the first colon splits, so "Host: a:80" gives "Host" and "a:80"; a colon in front would
    // mean an empty name.
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    request.headers.emplace_back(line.substr(0, colon), TrimBlanks(line.substr(colon + 1)));
  }
}

std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name) {
  for (const auto& [key, value] : headers)
    if (SameLetters(key, name)) return value;
  return std::nullopt;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // "%C0" gives 12 * 16 + 0 = 192 as one byte; no character set is applied.
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      // A "%" without two hex digits after it also lands here, so "5%" and "%zz" come out
      // unchanged.
      out += text[i];
    }
  }
  return out;
}

std::map<std::string, std::string> ParseQuery(std::string_view query) {
  std::map<std::string, std::string> values;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto eq = pair.find('=');
    // emplace leaves an existing key alone, which is what makes the first of a repeated name win.
    // Splitting before decoding keeps an escaped "&" or "=" inside its value.
    values.emplace(PercentDecode(pair.substr(0, eq)),
                   eq == std::string_view::npos ? "" : PercentDecode(pair.substr(eq + 1)));
    query = amp == std::string_view::npos ? "" : query.substr(amp + 1);
  }
  return values;
}

TargetParts SplitTarget(std::string_view target) {
  TargetParts parts;
  if (target.size() > 7 && SameLetters(target.substr(0, 7), "http://")) {
    parts.absolute = true;
    const auto slash = target.find('/', 7);
    target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
  }
  const auto mark = target.find('?');
  parts.path = target.substr(0, mark);
  if (mark != std::string_view::npos) parts.query = ParseQuery(target.substr(mark + 1));
  return parts;
}

}  // namespace fw::site
