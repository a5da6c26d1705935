#pragma once

#include <string>

#include "common/date_time.h"
#include "topics/topics_notice.h"

namespace fw {

enum class StatusPanel { Countdown = 0, LastCheck = 1 };

// What the watch session reports to the windows. Texts are Windows-1251, like
// every text of the model.
class SessionObserver {
 public:
  virtual ~SessionObserver() = default;
  // The Start button's caption: "Старт" or "Стоп".
  virtual void StartCaptionChanged(const std::string& caption) = 0;
  // Polling started or stopped: the one-second tick follows it.
  virtual void RunningChanged(bool running) = 0;
  virtual void StatusChanged(StatusPanel panel, const std::string& text) = 0;
  // The interval field's text as the interval rule settled it.
  virtual void IntervalTextChanged(const std::string& text) = 0;
  // The moment Start took from the check-from fields, date and time together.
  virtual void CheckFromChanged(TDateTime value) = 0;
  // A poll brought topics of watched forums; the notice tells which.
  virtual void NewTopicsArrived(const TopicsNotice& notice) = 0;
  // A poll got its reply, whatever it brought: an outage, if any, is over.
  virtual void PollSucceeded() = 0;
  // A poll's request failed; the message is for the error box. Nothing of
  // the poll was applied.
  virtual void PollFailed(const std::string& message) = 0;
  // The start-up load replaced the forum list, or read the proxy settings.
  virtual void ForumsLoaded() = 0;
  virtual void ProxyLoaded() = 0;
  // Another site is watched from now on, under this display name; the
  // topics of the old one are gone.
  virtual void SiteChanged(const std::string& displayName) = 0;
};

}  // namespace fw
