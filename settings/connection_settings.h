#pragma once

#include "settings/proxy_grid.h"

namespace fw {

// What the connection dialog asks of the run, and no more: its grid saved and
// used by the following requests, and whether the stored password could not
// be read. The watch session is the one that answers.
class ConnectionSettings {
 public:
  virtual ~ConnectionSettings() = default;
  // The port text settled, the four values stored, then used by the
  // following requests. A failed store raises; the grid keeps what was typed.
  virtual void SaveConnection(ProxyGrid& grid) = 0;
  // The stored password could not be read (damaged, another user's, no key):
  // it loaded as empty, until the connection is saved again.
  virtual bool PasswordUnreadable() const = 0;
};

}  // namespace fw
