#include "tests/support/file_size_limit.h"

#include <sys/resource.h>

#include <csignal>

namespace fw::test {

// The signal would end the test program; ignored, the write fails with EFBIG.
struct FileSizeLimit::Saved {
  rlimit limit{};
  void (*handler)(int) = nullptr;
};

FileSizeLimit::FileSizeLimit(std::uintmax_t bytes) : saved_(std::make_unique<Saved>()) {
  getrlimit(RLIMIT_FSIZE, &saved_->limit);
  saved_->handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved_->limit;
  small.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &small);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &saved_->limit);
  std::signal(SIGXFSZ, saved_->handler);
}

}  // namespace fw::test
