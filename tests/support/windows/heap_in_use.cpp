/*
 * Reports no heap figure on Windows: the result is empty, not zero.
 */
#include "tests/support/heap_in_use.h"

namespace fw::test {

std::optional<std::size_t> HeapBytesInUse() { return std::nullopt; }

}  // namespace fw::test
