/*
 * Runs the action as a packaged task and joins its thread before returning, so what the action
 * refers to need not outlive the call.
 */
#include "tests/support/bounded_wait.h"

#include <future>
#include <thread>

namespace fw::test {

bool ReturnsWithin(std::chrono::seconds limit, const std::function<void()>& action,
                   const std::function<void()>& release) {
  std::packaged_task<void()> task(action);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  // Settled before the first release, so an action that ends later still answers false.
  const bool returned = done.wait_for(limit) == std::future_status::ready;
  while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) release();
  runner.join();
  done.get();  // what action threw, the caller's to see
  return returned;
}

}  // namespace fw::test
