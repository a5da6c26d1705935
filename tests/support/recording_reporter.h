#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qt_support/error_box.h"

namespace fw::test {

// Stands in for the modal error box: keeps the messages, blocks nothing.
// A live box counts as a message when it opens; its updates are kept apart.
class RecordingReporter : public ErrorReporter {
 public:
  void Show(const std::string& message) override { messages.push_back(message); }
  void OpenLive(const std::string& message, std::function<void()> closed) override {
    messages.push_back(message);
    liveOpen = true;
    closeLive_ = std::move(closed);
  }
  void UpdateLive(const std::string& message, const std::string& secondLine) override {
    liveText = secondLine.empty() ? message : message + "\n" + secondLine;
  }
  // The user closes the live box.
  void CloseLive() {
    liveOpen = false;
    if (closeLive_) closeLive_();
  }

  std::vector<std::string> messages;
  bool liveOpen = false;
  std::string liveText;

 private:
  std::function<void()> closeLive_;
};

}  // namespace fw::test
