/*
 * Drives polling from a start/stop button and a periodic tick. A click sets up the shared state
 * and toggles the timer; ticks count down until one is due, and that one sends the request, passes
 * a non-empty body to the callback and moves the check stamp on. An exception ends the handler
 * with the earlier steps already in effect.
 */
#include "watch/poll_cycle.h"

#include <utility>

#include "common/int_rule.h"
#include "topics/topic_address.h"
#include "watch/check_stamp.h"

namespace fw {

PollCycle::PollCycle(PollView& view, HttpClient& http, const Clock& clock, RegionalFormats formats,
                     std::string baseUrl, std::function<bool(std::string_view)> processReply)
    : view_(view),
      http_(http),
      clock_(clock),
      formats_(std::move(formats)),
      baseUrl_(std::move(baseUrl)),
      processReply_(std::move(processReply)) {}

void PollCycle::StartClick() {
  view_.SetStartCaption(view_.StartCaption() == kStartCaption ? kStopCaption : kStartCaption);
  // Makes the first tick after a start poll at once, whatever the countdown holds.
  state_.CheckPending = true;
  state_.Countdown = StrToInt(view_.IntervalText());
  if (view_.PickerChecked()) {
    const DateTimeParts date = DecodeDateTime(view_.PickerDateTime());
    const DateTimeParts time = DecodeDateTime(view_.PickerTimeOfDay());
    const TDateTime picked = EncodeDateTime(
        {date.year, date.month, date.day, time.hour, time.minute, time.second, time.millisecond});
    view_.SetPickerDateTime(picked);
    state_.LastCheckTime = picked;
    state_.LastCheckTimeAssigned = true;
  }
  // Without a picked moment the stamp comes from the last check, so a restart continues from
  // there.
  state_.CheckStamp = MakeCheckStamp(state_.LastCheckTime);
  view_.SetTimerEnabled(!view_.TimerEnabled());
  if (!view_.TimerEnabled()) view_.SetStatusText(0, kStoppedText);
}

void PollCycle::TimerTimer() {
  // The value is shown before it is lowered: an interval of 3 shows 3, 2, 1, and the third tick
  // polls.
  view_.SetStatusText(0, kCountdownPrefix + IntToStr(state_.Countdown));
  // Wraps like the 32-bit counter it stands for: a negative interval counts on.
  state_.Countdown = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.Countdown) - 1u);
  if (!state_.CheckPending && state_.Countdown != 0) return;
  state_.CheckPending = false;
  // Reloaded before the request, so that a poll that throws is still followed by a full interval.
  // Reading the field again lets an edited interval take effect from this round.
  state_.Countdown = StrToInt(view_.IntervalText());
  Poll();
}

void PollCycle::Poll() {
  const std::string body = http_.Get(CheckRequestAddress(baseUrl_, state_.CheckStamp));
  if (!body.empty() && processReply_(body)) view_.EnterNewMessages();
  // Reached only if nothing above threw: after a failed request the old stamp stays, and the next
  // poll asks from the same moment. An empty body still counts as a check.
  state_.LastCheckTime = clock_.Now();
  state_.LastCheckTimeAssigned = true;
  state_.CheckStamp = MakeCheckStamp(state_.LastCheckTime);
  view_.SetStatusText(1, LastCheckText() + " " + IntToStr(state_.CheckStamp));
}

std::string PollCycle::LastCheckText() const {
  return kLastCheckPrefix + DateTimeToText(state_.LastCheckTime, formats_);
}

std::int32_t NormalisedInterval(const std::string& text) {
  const std::int32_t n = StrToIntDef(text, 120);
  // Negative numbers pass unchanged; only 0 and refused text become 120.
  return n == 0 ? 120 : n;
}

}  // namespace fw
