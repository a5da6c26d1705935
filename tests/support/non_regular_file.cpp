/*
 * Names the kinds of non-regular file for test names and failure messages.
 */
#include "tests/support/non_regular_file.h"

#include <ostream>

namespace fw::test {

std::string NameOf(NonRegularFile kind) {
  switch (kind) {
    case NonRegularFile::kFifo:
      return "Fifo";
    case NonRegularFile::kSocket:
      return "Socket";
    case NonRegularFile::kDeviceBehindLink:
      return "DeviceBehindLink";
    case NonRegularFile::kFolder:
      return "Folder";
  }
  return "Unknown";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the enum's namespace.
void PrintTo(NonRegularFile kind, std::ostream* os) { *os << NameOf(kind); }

}  // namespace fw::test
