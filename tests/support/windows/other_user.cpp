/*
 * Never calls the given function on Windows and returns no exit code.
 */
#include "tests/support/other_user.h"

namespace fw::test {

std::optional<int> ExitCodeAsNobody(const std::function<bool()>&) { return std::nullopt; }

}  // namespace fw::test
