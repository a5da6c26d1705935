#pragma once

#include <functional>
#include <optional>

namespace fw::test {

// Runs check in a child process as the user nobody; its exit code (0 when
// check held), or nothing when that user is not available to this process:
// not root, no such user, or Windows.
std::optional<int> ExitCodeAsNobody(const std::function<bool()>& check);

}  // namespace fw::test
