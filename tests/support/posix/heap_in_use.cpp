/*
 * Adds mallinfo2's bytes in ordinary blocks to those in mmapped ones.
 */
#include "tests/support/heap_in_use.h"

#include <malloc.h>

namespace fw::test {

std::optional<std::size_t> HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

}  // namespace fw::test
