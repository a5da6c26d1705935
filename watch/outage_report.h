#pragma once

#include <string>

#include "common/date_time.h"

namespace fw {

// During an outage one error box at a time: the first failed poll opens it;
// while it is open, later failed polls change its message to theirs and its
// second line counts the failures since the last successful poll. Once the
// user has closed it, the next failure opens a new box. A successful poll
// ends the outage: the count starts again.
class OutageReport {
 public:
  struct Box {
    bool opens;               // a new box; otherwise the open one changes
    std::string message;      // the latest failure
    std::string repeatsLine;  // Windows-1251; empty for the outage's first failure
  };

  Box Failed(const std::string& message, TDateTime at);
  void Succeeded();
  void Closed();

 private:
  bool open_ = false;
  int failures_ = 0;  // since the last successful poll
};

// "Повторилось ещё N раз, последний раз в ЧЧ:ММ:СС", with the Russian form of
// "раз" that N asks for (Windows-1251).
std::string RepeatsLine(int repeats, TDateTime last);

}  // namespace fw
