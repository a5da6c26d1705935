#pragma once

#include <string>
#include <vector>

#include "qt_support/error_box.h"

namespace fw::test {

// Stands in for the modal error box: keeps the messages, blocks nothing.
class RecordingReporter : public ErrorReporter {
 public:
  void Show(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

}  // namespace fw::test
