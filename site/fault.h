#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>

namespace fw::site {

// How the check endpoint misbehaves, for the failure tests.
enum class FaultMode {
  kNone,
  kStatus,          // the given status and body (a 3xx with Location, 404, 407, 500 ...)
  kDelay,           // the normal reply after a pause
  kStall,           // half the body, a pause, the rest
  kReset,           // half the body, then a reset connection
  kBadStatusLine,   // a status line that is not HTTP
  kChunked,         // the normal reply in chunked transfer coding
  kCloseDelimited,  // the normal reply without a length, ended by closing
  kOversized,       // a 200 reply of `size` bytes, with its length
  kEndless,         // a 200 reply that never ends
  kHold,            // the normal reply once released (/control/release), nothing before
  kTrickle,         // the normal reply a byte at a time, `pause` between bytes
};

struct Fault {
  FaultMode mode = FaultMode::kNone;
  int code = 500;                          // kStatus
  std::string reason;                      // kStatus; empty: the usual phrase of the code
  std::string location;                    // kStatus; sent as Location when not empty
  std::string body;                        // replaces the normal body when not empty
  std::string statusLine = "HTTP/1.1 OK";  // kBadStatusLine
  std::chrono::milliseconds pause{1000};   // kDelay, kStall, kTrickle
  std::size_t size = 20u << 20;            // kOversized
  int times = 0;                           // applies to this many requests, then ends; 0: for ever
};

// A fault from named values, as the control path and the command line give
// them: mode=none|status|delay|stall|reset|badstatus|chunked|close|oversized|
// endless|hold|trickle, code, reason, location, body, line, pause (ms), size (bytes),
// times. Throws std::invalid_argument for an unknown mode or a bad number.
Fault ParseFault(const std::map<std::string, std::string>& values);

// "Not Found" for 404 and so on; "Status" for a code it does not know.
std::string ReasonPhrase(int code);

}  // namespace fw::site
