#pragma once

#include "settings/proxy_grid.h"
#include "settings/settings_file.h"
#include "watch/http_client.h"

namespace fw {

// "Сохранить настройки": a port text that is empty, refused by the integer
// rule or -1 becomes "0" in the grid; then the four values go to the settings
// file (the port as read by the integer rule, the password protected) and,
// when that succeeded, to the HTTP client. A failed write raises and leaves
// the client as it was.
void SaveConnection(ProxyGrid& grid, const SettingsFile& settings, HttpClient& http);

}  // namespace fw
