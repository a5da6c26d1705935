#pragma once

#include <functional>
#include <string>

namespace fw {

// A desktop notification that replaces the one shown before. The texts are
// Windows-1251; the body is markup ("<", ">", "&" escaped). Showing never
// blocks: a missing service is a notification not seen, never an error.
class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  virtual void Show(const std::string& summary, const std::string& body) = 0;
  // What a click on the notification does.
  virtual void SetActivation(std::function<void()> activated) = 0;
};

}  // namespace fw
