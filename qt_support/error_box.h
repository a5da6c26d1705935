#pragma once

#include <exception>
#include <string>

namespace fw {

// Shows an error message to the user. The real one is the modal error box;
// tests put a recorder in its place.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void Show(const std::string& message) = 0;
};

// Modal box captioned with the application title, stop icon, OK, the text
// with the full-stop rule applied.
class ErrorBox : public ErrorReporter {
 public:
  void Show(const std::string& message) override;
};

// Runs one handler; an error ends it at the step where it arose (the steps
// before stay done) and is shown. Nothing may be thrown out of a Qt slot.
template <typename Handler>
void RunGuarded(ErrorReporter& reporter, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    reporter.Show(error.what());
  } catch (...) {
    reporter.Show(std::string());
  }
}

}  // namespace fw
