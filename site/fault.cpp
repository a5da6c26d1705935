/*
 * Builds a Fault from named text values and supplies reason phrases for status codes. ParseFault
 * starts from a default Fault and reads the values through helpers that fall back when a key is
 * absent; an unknown mode or malformed number throws, so the caller gets a complete Fault or none.
 */
#include "site/fault.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace fw::site {
namespace {

// Built on the first call and shared from then on. A mode missing from this table cannot be chosen
// by name.
const std::vector<std::pair<std::string, FaultMode>>& ModeNames() {
  static const std::vector<std::pair<std::string, FaultMode>> names = {
      {"none", FaultMode::kNone},           {"status", FaultMode::kStatus},
      {"delay", FaultMode::kDelay},         {"stall", FaultMode::kStall},
      {"reset", FaultMode::kReset},         {"badstatus", FaultMode::kBadStatusLine},
      {"chunked", FaultMode::kChunked},     {"close", FaultMode::kCloseDelimited},
      {"oversized", FaultMode::kOversized}, {"endless", FaultMode::kEndless},
      {"hold", FaultMode::kHold},           {"trickle", FaultMode::kTrickle},
  };
  return names;
}

FaultMode ModeNamed(const std::string& name) {
  for (const auto& [text, mode] : ModeNames())
    if (text == name) return mode;
  throw std::invalid_argument("unknown fault mode: " + name);
}

long long Number(const std::map<std::string, std::string>& values, const std::string& key,
                 long long fallback) {
  const auto it = values.find(key);
  if (it == values.end()) return fallback;
  std::size_t used = 0;
  // Stays -1 when stoll throws, for text without digits or a number out of range, so the one test
  // below rejects those as well as negatives.
  long long n = -1;
  try {
    n = std::stoll(it->second, &used);
  } catch (const std::exception&) {
  }
  // used is the count of characters read: "12x" gives 12 with used 2 of 3, and is refused.
  if (n < 0 || used != it->second.size())
    throw std::invalid_argument("bad number for " + key + ": " + it->second);
  return n;
}

std::string Text(const std::map<std::string, std::string>& values, const std::string& key,
                 const std::string& fallback) {
  const auto it = values.find(key);
  return it == values.end() ? fallback : it->second;
}

}  // namespace

Fault ParseFault(const std::map<std::string, std::string>& values) {
  Fault fault;
  fault.mode = ModeNamed(Text(values, "mode", "none"));
  // The default Fault's own value is the fallback, so a missing code stays 500.
  fault.code = static_cast<int>(Number(values, "code", fault.code));
  fault.reason = Text(values, "reason", "");
  fault.location = Text(values, "location", "");
  fault.body = Text(values, "body", "");
  fault.statusLine = Text(values, "line", fault.statusLine);
  fault.pause = std::chrono::milliseconds(Number(values, "pause", fault.pause.count()));
  fault.size = static_cast<std::size_t>(Number(values, "size", static_cast<long long>(fault.size)));
  fault.times = static_cast<int>(Number(values, "times", 0));
  return fault;
}

std::string ReasonPhrase(int code) {
  switch (code) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 407:
      return "Proxy Authentication Required";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

}  // namespace fw::site
