/*
 * Windows has no file-size limit to set, so making a FileSizeLimit always throws std::logic_error.
 */
#include <stdexcept>

#include "tests/support/file_size_limit.h"

namespace fw::test {

struct FileSizeLimit::Saved {};

FileSizeLimit::FileSizeLimit(std::uintmax_t) {
  throw std::logic_error("Windows has no file-size limit: skip this test there");
}

FileSizeLimit::~FileSizeLimit() = default;

}  // namespace fw::test
