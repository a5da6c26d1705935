/*
 * Making a ScopedUmask throws on Windows, so no umask is ever changed there.
 */
#include <stdexcept>

#include "tests/support/scoped_umask.h"

namespace fw::test {

ScopedUmask::ScopedUmask(unsigned) : saved_(0) {
  throw std::logic_error("Windows has no umask: skip this test there");
}

ScopedUmask::~ScopedUmask() = default;

}  // namespace fw::test
