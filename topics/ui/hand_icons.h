#pragma once

#include <QIcon>

namespace fw {

// The images of the tray icon: 0 the coloured hand (new messages), 1 the
// grey outline (idle); each at 16, 32 and 64 pixels.
QIcon HandIcon(int index);

}  // namespace fw
