#include "settings/proxy_port.h"

#include "common/int_rule.h"

namespace fw {

std::string NormaliseProxyPortText(const std::string& gridText) {
  const auto port = ParseInt(gridText);  // refuses the empty text too
  return port && *port != -1 ? gridText : "0";
}

}  // namespace fw
