#pragma once

#include "ports/http_client.h"
#include "settings/proxy_grid.h"
#include "settings/settings_file.h"

namespace fw {

// Saving the connection dialog: a port text that is empty, refused by the
// integer rule or -1 becomes "0" in the grid; then the four values go to the
// settings file (the port as read by the integer rule, the password
// protected). Returns them for the following requests; a failed write raises.
ProxySettings SaveConnection(ProxyGrid& grid, const SettingsFile& settings);

}  // namespace fw
