/*
 * Sets the process's umask and puts the previous one back on destruction.
 */
#include "tests/support/scoped_umask.h"

#include <sys/stat.h>

namespace fw::test {

ScopedUmask::ScopedUmask(unsigned mask) : saved_(::umask(static_cast<mode_t>(mask))) {}

ScopedUmask::~ScopedUmask() { ::umask(static_cast<mode_t>(saved_)); }

}  // namespace fw::test
