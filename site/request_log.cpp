/*
 * Keeps requests in memory and mirrors each head to an appended file if one is open. One mutex
 * covers both, so entries and file share the same order when several threads add.
 */
#include "site/request_log.h"

#include <stdexcept>

namespace fw::site {

RequestLog::RequestLog(const std::string& path) {
  // An empty path leaves the file closed, which Add takes as memory only.
  if (path.empty()) return;
  file_.open(path, std::ios::binary | std::ios::app);
  if (!file_) throw std::runtime_error("cannot open the request log " + path);
}

void RequestLog::Add(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  entries_.push_back(request);
  if (file_.is_open()) file_ << request.head << std::flush;
}

std::vector<HttpRequest> RequestLog::Entries() const {
  std::lock_guard lock(mutex_);
  // Returned as a copy made under the lock, so later additions cannot disturb the caller.
  return entries_;
}

void RequestLog::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace fw::site
