#pragma once

#include <memory>

#include "ports/tray_host.h"

namespace fw {

// The notification area of this system's desktop, followed through the
// system's own events. Made after the application object, used on its thread.
std::unique_ptr<TrayHost> MakeSystemTrayHost();

}  // namespace fw
