#pragma once

#include <chrono>
#include <functional>

namespace fw::test {

// Runs action on a thread of its own and waits for it up to limit. Past the
// limit it calls release until action returns, so that a test whose action
// blocks fails instead of hanging, and answers false. A correctness check
// with a generous limit, not a measure of speed.
bool ReturnsWithin(std::chrono::seconds limit, const std::function<void()>& action,
                   const std::function<void()>& release);

}  // namespace fw::test
