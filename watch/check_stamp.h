#pragma once

#include <cstdint>

#include "common/date_time.h"

namespace fw {

// Seconds from 1970-01-01 00:00:00 to the local reading taken as UTC, minus
// 14400, wrapped into the signed 32-bit range. Milliseconds are dropped.
std::int32_t MakeCheckStamp(TDateTime value);

}  // namespace fw
