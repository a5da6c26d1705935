#pragma once

#include <chrono>
#include <cstddef>

namespace fw {

// Bounds of one request; running past any of them fails the request.
struct HttpLimits {
  std::chrono::milliseconds connect{10'000};
  std::chrono::milliseconds total{30'000};
  std::size_t maxBody = 16u << 20;
};

}  // namespace fw
