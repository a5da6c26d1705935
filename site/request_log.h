#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "site/http_request.h"

namespace fw::site {

// Every request the site received, in memory and, when a path is given, in a
// file: its head byte for byte, written and flushed as it comes in.
class RequestLog {
 public:
  // Throws std::runtime_error when the file cannot be opened for appending.
  explicit RequestLog(const std::string& path);

  void Add(const HttpRequest& request);
  std::vector<HttpRequest> Entries() const;
  void Clear();  // the memory only; the file keeps its lines

 private:
  mutable std::mutex mutex_;
  std::vector<HttpRequest> entries_;
  std::ofstream file_;
};

}  // namespace fw::site
