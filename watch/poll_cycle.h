#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/date_time.h"
#include "watch/http_client.h"

namespace fw {

inline constexpr const char* kStartCaption = "\xD1\xF2\xE0\xF0\xF2";  // Старт
inline constexpr const char* kStopCaption = "\xD1\xF2\xEE\xEF";       // Стоп
inline constexpr const char* kStoppedText =
    "\xCE\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\xEE";  // Остановлено
inline constexpr const char* kCountdownPrefix =
    "\xC4\xEE \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE8: ";  // До проверки:
inline constexpr const char* kLastCheckPrefix =
    "\xCF\xEE\xF1\xEB\xE5\xE4\xED\xFF\xFF \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0: ";  // Последняя
                                                                                // проверка:

// The poll state of the run.
struct PollState {
  TDateTime LastCheckTime = 0.0;
  std::int32_t CheckStamp = 0;
  std::int32_t Countdown = 0;
  bool CheckPending = false;
  // Whether LastCheckTime holds a moment that was loaded, polled or picked;
  // until then it is the initial 0.0, which must never be stored.
  bool LastCheckTimeAssigned = false;
};

// What the poll cycle reads and writes on the main window. Its texts are
// Windows-1251, like every text of the model (the date-time text included).
class PollView {
 public:
  virtual ~PollView() = default;
  virtual std::string StartCaption() const = 0;
  virtual void SetStartCaption(const std::string& caption) = 0;
  virtual std::string IntervalText() const = 0;
  virtual bool PickerChecked() const = 0;
  virtual TDateTime PickerDateTime() const = 0;   // DTP's date and time
  virtual TDateTime PickerTimeOfDay() const = 0;  // DTP2's time of day
  virtual void SetPickerDateTime(TDateTime value) = 0;
  virtual bool TimerEnabled() const = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  virtual void EnterNewMessages() = 0;  // the tray's new-messages state
};

// Start/Stop and the one-second tick. Errors (a refused interval text, a
// failed request) are raised as FwError and end the handler at that step.
class PollCycle {
 public:
  // processReply: merges a non-empty body, true when a line was taken.
  PollCycle(PollView& view, HttpClient& http, const Clock& clock, RegionalFormats formats,
            std::string baseUrl, std::function<bool(std::string_view)> processReply);

  void StartClick();
  void TimerTimer();

  PollState& State() { return state_; }
  const PollState& State() const { return state_; }
  const RegionalFormats& Formats() const { return formats_; }
  // The last check text that polls write into panel 1, and the shorter one
  // (without the stamp) that start-up writes.
  std::string LastCheckText() const;

 private:
  void Poll();

  PollView& view_;
  HttpClient& http_;
  const Clock& clock_;
  RegionalFormats formats_;
  std::string baseUrl_;
  std::function<bool(std::string_view)> processReply_;
  PollState state_;
};

// The interval field's rule: the text by the integer rule, 120 where it is
// refused or 0.
std::int32_t NormalisedInterval(const std::string& text);

}  // namespace fw
