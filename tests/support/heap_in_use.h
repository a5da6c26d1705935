#pragma once

#include <cstddef>
#include <optional>

namespace fw::test {

// The bytes the program holds from the C library's heap now, small blocks and
// big ones alike; nothing where the library does not tell (Windows), and tests
// that weigh memory are skipped there.
std::optional<std::size_t> HeapBytesInUse();

}  // namespace fw::test
