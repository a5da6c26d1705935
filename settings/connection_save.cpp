/*
 * Settles the port text in the grid, then builds the proxy settings from the grid's values, stores
 * them and returns them.
 */
#include "settings/connection_save.h"

#include "common/int_rule.h"
#include "settings/proxy_port.h"

namespace fw {

ProxySettings SaveConnection(ProxyGrid& grid, const SettingsFile& settings) {
  const std::string typedPort = grid.Value("ProxyPort");
  const std::string port = NormaliseProxyPortText(typedPort);
  // This happens before the store, so a write that fails still leaves the settled port showing.
  if (port != typedPort) grid.SetValue("ProxyPort", port);

  ProxySettings proxy;
  proxy.ProxyServer = grid.Value("ProxyServer");
  proxy.ProxyPort = StrToInt(port);  // cannot fail after the normalisation
  proxy.ProxyUsername = grid.Value("ProxyUsername");
  proxy.ProxyPassword = grid.Value("ProxyPassword");
  settings.SaveProxy(proxy);
  return proxy;
}

}  // namespace fw
