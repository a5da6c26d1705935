/*
 * Turns a SpecialFile kind into a readable name and prints that name to a stream, the form
 * GoogleTest looks for when showing a value.
 */
#include "tests/support/special_file.h"

#include <ostream>

namespace fw::test {

std::string NameOf(SpecialFile kind) {
  switch (kind) {
    case SpecialFile::kFifo:
      return "Fifo";
    case SpecialFile::kSocket:
      return "Socket";
    case SpecialFile::kDeviceBehindLink:
      return "DeviceBehindLink";
    case SpecialFile::kFolder:
      return "Folder";
  }
  return "Unknown";
}

void PrintTo(SpecialFile kind, std::ostream* os) { *os << NameOf(kind); }

}  // namespace fw::test
