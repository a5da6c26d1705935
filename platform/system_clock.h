#pragma once

#include "ports/clock.h"

namespace fw {

// The desktop's local wall clock.
class SystemClock : public Clock {
 public:
  TDateTime Now() const override;
};

}  // namespace fw
