#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "site/fault.h"
#include "site/http_request.h"
#include "site/socket_server.h"

namespace fw::site {

// A reply as the site means it; the writer adds the length.
struct Reply {
  int status = 200;
  std::string reason;  // empty: the usual phrase of the status
  HeaderList headers;
  std::string body;
};

// Waits the given time; false when the site is stopping.
using PauseFunction = std::function<bool(std::chrono::milliseconds)>;

// Writes a well-formed reply with its Content-Length; false when the peer is gone.
bool WriteReply(Connection& connection, const Reply& reply);

// Writes `normal`, or what `fault` makes of it (a hold is the caller's:
// this writes what was held). Returns whether the
// connection can serve a further request.
bool WriteWithFault(Connection& connection, const Reply& normal, const Fault& fault,
                    const PauseFunction& pause);

}  // namespace fw::site
