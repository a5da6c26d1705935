#pragma once

#include <QMessageBox>
#include <QPointer>
#include <exception>
#include <functional>
#include <string>

namespace fw {

// Shows an error message to the user. The real one is the modal error box;
// tests put a recorder in its place.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void Show(const std::string& message) = 0;
  // A box that lets the program go on while it is open (a failed poll's):
  // `closed` runs once the user has closed it. UpdateLive rewrites the open
  // one: the message, then a second line (Windows-1251) unless it is empty.
  virtual void OpenLive(const std::string& message, std::function<void()> closed) = 0;
  virtual void UpdateLive(const std::string& message, const std::string& secondLine) = 0;
};

// Modal box captioned with the application title, stop icon, OK, the text
// with the full-stop rule applied.
class ErrorBox : public ErrorReporter {
 public:
  void Show(const std::string& message) override;
  void OpenLive(const std::string& message, std::function<void()> closed) override;
  void UpdateLive(const std::string& message, const std::string& secondLine) override;

 private:
  QPointer<QMessageBox> live_;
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
