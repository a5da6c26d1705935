#pragma once

#include "common/date_time.h"

namespace fw {

// The local wall clock, a port so that tests control "now".
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TDateTime Now() const = 0;  // local date-time with milliseconds
};

}  // namespace fw
