#pragma once

#include "common/date_time.h"

namespace fw::site {

// The local wall-clock time, with milliseconds.
TDateTime LocalNow();

}  // namespace fw::site
