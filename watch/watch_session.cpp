/*
 * Runs the watch cycle: a countdown driven by Tick() starts a request, and its completion updates
 * the topics, the found forums and the last check time, then tells the observer. state_ ties the
 * steps together: PollInFlight holds the countdown still, CheckPending makes the next tick poll at
 * once, and CheckStamp, derived from LastCheckTime, goes into the request. Actions that end or
 * replace a request go through CancelPoll(). LoadAtStart() comes before the rest, as it brings in
 * the stored settings.
 */
#include "watch/watch_session.h"

#include <algorithm>
#include <utility>

#include "common/int_rule.h"
#include "settings/connection_save.h"
#include "topics/topic_address.h"
#include "watch/check_stamp.h"
#include "watch/forum_index.h"
#include "watch/reply_parser.h"
#include "watch/site_address.h"

namespace fw {

// settings_ is built from services_, not from the parameter, which has been moved from by then.
// This relies on services_ being declared before settings_.
WatchSession::WatchSession(SessionServices services, SessionObserver& observer)
    : services_(std::move(services)),
      observer_(observer),
      settings_(services_.folder + "Property.ini", services_.formats, services_.protector) {}

// The completion callback captures this, so it must not outlive the session.
WatchSession::~WatchSession() { CancelPoll(); }

void WatchSession::LoadAtStart() {
  forums_.LoadFromFile(ForumsPath());
  observer_.ForumsLoaded();
  // The present moment is the fallback handed to the settings. If reading throws, LastCheckTime
  // still holds it and not 0.0.
  state_.LastCheckTime = services_.clock.Now();
  state_.LastCheckTimeAssigned = true;
  state_.LastCheckTime = settings_.LoadLastCheckTime(state_.LastCheckTime);
  SetIntervalText(IntToStr(settings_.LoadInterval()));
  proxy_ = settings_.LoadProxy(passwordUnreadable_);
  observer_.ProxyLoaded();
  Report(StatusPanel::LastCheck, LastCheckText());
  if (!HasSite()) Report(StatusPanel::Countdown, kNoSiteText);
}

// A text other than the field's goes through the interval rule, as an edit does.
void WatchSession::SetIntervalText(const std::string& text) {
  if (text == intervalText_) return;
  observer_.IntervalTextChanged(text);
  EditInterval(text);
}

void WatchSession::EditInterval(const std::string& text) {
  // Kept before storing: if SaveInterval throws, the text remains as typed.
  intervalText_ = text;
  const std::int32_t interval = NormalisedInterval(text);
  settings_.SaveInterval(interval);
  const std::string settled = IntToStr(interval);
  // Also ends an echo: if the observer puts the settled text in the field and that counts as an
  // edit, it settles to itself and stops here.
  if (settled == intervalText_) return;
  intervalText_ = settled;
  observer_.IntervalTextChanged(settled);
}

void WatchSession::StartStop(const CheckFromChoice& checkFrom) {
  if (!HasSite()) return Report(StatusPanel::Countdown, kNoSiteText);
  CancelPoll();
  captionSaysStop_ = !captionSaysStop_;
  observer_.StartCaptionChanged(StartCaption());
  // The first tick after a start polls without waiting for the countdown.
  state_.CheckPending = true;
  state_.Countdown = StrToInt(intervalText_);
  if (checkFrom.checked) {
    // The day comes from one field and the time from the other: a chosen day and 09:30 give that
    // day at 09:30, whatever time the date field carries.
    const DateTimeParts date = DecodeDateTime(checkFrom.date);
    const DateTimeParts time = DecodeDateTime(checkFrom.timeOfDay);
    const TDateTime picked = EncodeDateTime(
        {date.year, date.month, date.day, time.hour, time.minute, time.second, time.millisecond});
    observer_.CheckFromChanged(picked);
    state_.LastCheckTime = picked;
    state_.LastCheckTimeAssigned = true;
  }
  // Needed without a picked date too, because loading the last check time sets no stamp.
  state_.CheckStamp = MakeCheckStamp(state_.LastCheckTime);
  // Tick() does not test this flag, so whoever drives it has to heed RunningChanged.
  running_ = !running_;
  observer_.RunningChanged(running_);
  if (!running_) Report(StatusPanel::Countdown, kStoppedText);
}

// With an interval of 3, the first tick after a start shows 3 and polls because a check is
// pending, and the count returns to 3. Later ticks show 3, 2 and 1, and the one showing 1 reaches
// 0 and polls. Ticks during a request are not counted.
void WatchSession::Tick() {
  if (state_.PollInFlight) return;
  const std::string shown = kCountdownPrefix + IntToStr(state_.Countdown);
  Report(StatusPanel::Countdown, shown);
  // Wraps like the 32-bit counter it stands for: a negative interval counts on.
  state_.Countdown = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_.Countdown) - 1u);
  if (!state_.CheckPending && state_.Countdown != 0) return;
  state_.CheckPending = false;
  state_.Countdown = StrToInt(intervalText_);
  Poll(shown);
}

// The countdown panel says so while the request runs, then shows again what
// it showed before.
void WatchSession::Poll(const std::string& countdownShown) {
  // Set before Start, so a completion that came inside that call would not have its reset
  // overwritten.
  state_.PollInFlight = true;
  Report(StatusPanel::Countdown, kCheckingText);
  services_.http.Start(CheckRequestAddress(services_.baseUrl, state_.CheckStamp), proxy_,
                       [this, countdownShown](HttpResult result) {
                         // Cleared before the outcome is handled, so an exception there cannot
                         // leave the countdown standing still. The panel text is captured by value
                         // because Tick()'s string is gone by now.
                         state_.PollInFlight = false;
                         Report(StatusPanel::Countdown, countdownShown);
                         // On failure the last check time and stamp stay, so the next request
                         // covers the same period again.
                         if (result.ok)
                           ApplyReply(result.body);
                         else
                           observer_.PollFailed(result.failure);
                       });
}

// Nothing of a cancelled poll is applied; the next tick asks again.
void WatchSession::CancelPoll() {
  // Callers need not know whether a request is running. CheckPending is set again because Tick()
  // cleared it when it started the poll.
  if (!state_.PollInFlight) return;
  services_.http.Cancel();
  state_.PollInFlight = false;
  state_.CheckPending = true;
}

void WatchSession::ApplyReply(const std::string& body) {
  std::vector<std::size_t> takenRows;
  // Taken before the reply is processed, so the notice can tell rows that were there from rows
  // added by it.
  const std::size_t firstNewRow = topics_.Count();
  if (!body.empty() && ProcessReply(body, forums_, topics_, &takenRows, &found_)) {
    // Done before the observer is told, so RecentTopics() already includes the new ones.
    RememberRecent(takenRows);
    observer_.NewTopicsArrived(MakeTopicsNotice(topics_, takenRows, firstNewRow));
  }
  // An empty or fruitless reply still counts as a check: the time and stamp move on, and only the
  // notice is left out.
  state_.LastCheckTime = services_.clock.Now();
  state_.LastCheckTimeAssigned = true;
  state_.CheckStamp = MakeCheckStamp(state_.LastCheckTime);
  Report(StatusPanel::LastCheck, LastCheckText() + " " + IntToStr(state_.CheckStamp));
  observer_.PollSucceeded();
}

// Only the newest few can ever be listed, so the reply is read from its end
// and the list kept short, whatever the size of a poll.
void WatchSession::RememberRecent(const std::vector<std::size_t>& rows) {
  std::vector<std::string> newest;
  const auto known = [](const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  // Each id keeps its newest place. If the rows hold topics a, b, a in that order and the old list
  // is b, c, the result is a, b, c.
  for (auto row = rows.rbegin(); row != rows.rend() && newest.size() < kRecentKept; ++row) {
    const std::string& id = topics_.Row(*row).topicId;
    if (!known(newest, id)) newest.push_back(id);
  }
  for (const std::string& id : recentTopics_)
    if (newest.size() < kRecentKept && !known(newest, id)) newest.push_back(id);
  recentTopics_ = std::move(newest);
}

std::vector<TopicRow> WatchSession::RecentTopics(std::size_t limit) const {
  std::vector<TopicRow> recent;
  // The limit counts topics found, not ids read: with a limit of 10 and two deleted topics near
  // the front, twelve ids are read.
  for (auto id = recentTopics_.begin(); id != recentTopics_.end() && recent.size() < limit; ++id)
    if (const auto row = topics_.FindTopic(*id)) recent.push_back(topics_.Row(*row));
  return recent;
}

void WatchSession::SaveOnClose() {
  // Comes first, so no completion can change the time being stored.
  CancelPoll();
  if (state_.LastCheckTimeAssigned) settings_.SaveLastCheckTime(state_.LastCheckTime);
}

void WatchSession::SaveForums() { forums_.SaveToFile(ForumsPath()); }

std::optional<std::string> WatchSession::ApplySite(const std::string& url,
                                                   const std::string& name) {
  const std::optional<std::string> base = SiteBaseUrl(url);
  if (!base) return SiteAddressFault(url);
  // Stored before anything in memory changes: if this throws, the old site stays in use and its
  // poll goes on.
  settings_.SaveSite(url, name);
  CancelPoll();
  state_.CheckPending = true;  // running, the next tick asks the new site
  // Read before the address is replaced, since HasSite() looks at that address.
  const bool hadSite = HasSite();
  services_.baseUrl = *base;
  // Topic links are built from the address in use, so rows of the old site would open on the new
  // one.
  ClearTopics();
  ClearFoundForums();
  observer_.SiteChanged(name);
  // Removes the notice that no site is chosen.
  if (!hadSite) Report(StatusPanel::Countdown, "");
  return std::nullopt;
}

void WatchSession::SaveConnection(ProxyGrid& grid) {
  // The fw:: is needed because this method hides the free function of the same name. If saving
  // throws, the old proxy settings and the password flag stay.
  proxy_ = fw::SaveConnection(grid, settings_);
  passwordUnreadable_ = false;
}

void WatchSession::OpenTopic(int row) {
  if (row < 0 || std::size_t(row) >= topics_.Count()) return;
  OpenTopicOf(topics_.Row(std::size_t(row)));
}

void WatchSession::OpenTopicOf(const TopicRow& topic) {
  services_.browser.Open(TopicPageAddress(services_.baseUrl, topic.forumId, topic.topicId));
}

void WatchSession::DeleteTopic(int row) {
  // A negative row would turn into a huge index in the conversion.
  if (row >= 0) topics_.Delete(std::size_t(row));
}

std::vector<FoundForum> WatchSession::FoundForumsNow() {
  // The index is built from the list as it stands, so unsaved edits count. Dropping is lasting: a
  // forum later taken off the list returns only when a reply names it again.
  found_.DropWatched(ForumIndex(forums_.Strings()));
  return found_.SortedById();
}

void WatchSession::OpenNewestTopic(const FoundForum& forum) {
  // Only the topic and forum ids matter to OpenTopicOf(); the other fields just fill the row.
  OpenTopicOf(TopicRow{forum.newestTopicId, forum.newestTitle, "", forum.forumId, ""});
}

std::string WatchSession::LastCheckText() const {
  return kLastCheckPrefix + DateTimeToText(state_.LastCheckTime, services_.formats);
}

std::int32_t NormalisedInterval(const std::string& text) {
  // "45" gives 45, "abc" and "0" give 120, and "-5" stays -5. A 0 cannot be kept: Tick()
  // decrements before it compares, so the count would pass to -1 and need the whole 32-bit range
  // to reach 0 again.
  const std::int32_t n = StrToIntDef(text, 120);
  return n == 0 ? 120 : n;
}

}  // namespace fw
