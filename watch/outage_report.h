#pragma once

#include <string>

#include "common/date_time.h"

namespace fw {

// During an outage one error box at a time: the first failed poll opens it;
// while it is open, later failed polls only count in its second line. Once
// the user has closed it, the next failure opens a new box.
class OutageReport {
 public:
  struct Box {
    bool opens;               // a new box; otherwise the open one changes
    std::string message;      // the failure that opened the box
    std::string repeatsLine;  // Windows-1251; empty while nothing repeated
  };

  Box Failed(const std::string& message, TDateTime at);
  void Closed();

 private:
  bool open_ = false;
  int repeats_ = 0;
  std::string message_;
};

// "Повторилось ещё N раз, последний раз в ЧЧ:ММ:СС", with the Russian form of
// "раз" that N asks for (Windows-1251).
std::string RepeatsLine(int repeats, TDateTime last);

}  // namespace fw
