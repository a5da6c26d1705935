#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/date_time.h"
#include "ports/browser.h"
#include "ports/clock.h"
#include "ports/http_client.h"
#include "ports/secret_protector.h"
#include "settings/proxy_grid.h"
#include "settings/settings_file.h"
#include "topics/topic_list.h"
#include "watch/forum_list.h"
#include "watch/found_forums.h"
#include "watch/session_observer.h"

namespace fw {

inline constexpr const char* kStartCaption = "\xD1\xF2\xE0\xF0\xF2";  // Старт
inline constexpr const char* kStopCaption = "\xD1\xF2\xEE\xEF";       // Стоп
inline constexpr const char* kStoppedText =
    "\xCE\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED\xEE";  // Остановлено
inline constexpr const char* kCountdownPrefix =
    "\xC4\xEE \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE8: ";  // До проверки:
inline constexpr const char* kCheckingText =
    "\xC8\xE4\xB8\xF2 \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0\x85";  // Идёт проверка…
// "Сайт форума не выбран"
inline constexpr const char* kNoSiteText =
    "\xD1\xE0\xE9\xF2 \xF4\xEE\xF0\xF3\xEC\xE0 \xED\xE5 \xE2\xFB\xE1\xF0\xE0\xED";
// "Последняя проверка: "
inline constexpr const char* kLastCheckPrefix =
    "\xCF\xEE\xF1\xEB\xE5\xE4\xED\xFF\xFF \xEF\xF0\xEE\xE2\xE5\xF0\xEA\xE0: ";

// What the session is given by the program entry (and by tests).
struct SessionServices {
  HttpClient& http;
  const Clock& clock;
  RegionalFormats formats;
  SecretProtector& protector;
  Browser& browser;
  std::string folder;   // where Forums.txt and Property.ini live, ending in "/"
  std::string baseUrl;  // empty: no site chosen yet
};

// The poll state of the run.
struct PollState {
  TDateTime LastCheckTime = 0.0;
  std::int32_t CheckStamp = 0;
  std::int32_t Countdown = 0;
  bool CheckPending = false;
  // A check request is in flight: the countdown stands still meanwhile.
  bool PollInFlight = false;
  // Whether LastCheckTime holds a moment that was loaded, polled or picked;
  // until then it is the initial 0.0, which must never be stored.
  bool LastCheckTimeAssigned = false;
};

// The check-from fields as Start reads them: the date of the one, the time of
// day of the other, and whether the user ticked them.
struct CheckFromChoice {
  bool checked = false;
  TDateTime date = 0.0;
  TDateTime timeOfDay = 0.0;
};

// One run of the watcher: the watched forums, the listed topics, the poll
// cycle, the settings file and the proxy settings. The windows forward the
// user's actions here and show what the observer is told. An action that
// fails raises FwError at the failing step; the steps before it stay done.
class WatchSession {
 public:
  WatchSession(SessionServices services, SessionObserver& observer);
  ~WatchSession();  // cancels a poll in flight
  WatchSession(const WatchSession&) = delete;
  WatchSession& operator=(const WatchSession&) = delete;

  // Once per run: Forums.txt, then the last check time, the interval and the
  // proxy settings from Property.ini (created when missing); without a site
  // the status bar says so.
  void LoadAtStart();
  // Start and Stop: a poll in flight is cancelled, the caption turns, the
  // next tick polls, a ticked check-from choice becomes the last check time,
  // and polling starts or stops. A refused interval text stops it after the
  // caption turned. Without a site nothing starts; the status bar says why.
  void StartStop(const CheckFromChoice& checkFrom);
  // One second of the countdown; starts a poll when it runs out or a check
  // is due. Does nothing while a poll is in flight. The poll's outcome is
  // applied when its request completes: rows, marks, the last check time
  // and stamp, the status, NewTopicsArrived; or PollFailed with nothing
  // changed.
  void Tick();
  // The interval field was edited: the rule settles the text and the
  // interval is stored.
  void EditInterval(const std::string& text);
  // Cancels a poll in flight (the next tick polls again), then stores the
  // last check time, if there is one yet.
  void SaveOnClose();

  void SaveForums();
  // The site dialog's save. An address the site rule refuses gives its
  // reason, and nothing is stored or changed. Otherwise [FORUM] BaseUrl and
  // Name (Windows-1251) are stored, then the site is in use at once: a poll
  // in flight is cancelled (running, the next tick polls the new site), the
  // topics and found forums of the old one are cleared, the last check time
  // stays.
  std::optional<std::string> ApplySite(const std::string& url, const std::string& name);
  // The watched site's address, empty until one is chosen.
  const std::string& SiteUrl() const { return services_.baseUrl; }
  bool HasSite() const { return !services_.baseUrl.empty(); }
  // The connection dialog's grid: the port text settled, the four values
  // stored, then used by the following requests.
  void SaveConnection(ProxyGrid& grid);

  void ResetNewMarks() {
    topics_.RemoveNewMarks();
    recentTopics_.clear();
  }
  // The topics that polls brought since the marks were last reset, newest
  // first, at most `limit` (the tray menu's list).
  std::vector<TopicRow> RecentTopics(std::size_t limit) const;
  // Rows outside the list are ignored.
  void OpenTopic(int row);
  // The topic's last post, as a click on its row opens it.
  void OpenTopicOf(const TopicRow& topic);
  void DeleteTopic(int row);

  // The forums that replies of this run named and the list does not watch
  // now, sorted by id; those watched meanwhile are forgotten.
  std::vector<FoundForum> FoundForumsNow();
  // Another site's forums are not this one's.
  void ClearFoundForums() { found_.Clear(); }
  // The found forum's newest topic, as a click on a topic row opens one.
  void OpenNewestTopic(const FoundForum& forum);
  void ClearTopics() {
    topics_.Clear();
    recentTopics_.clear();
  }

  bool Running() const { return running_; }
  const char* StartCaption() const { return captionSaysStop_ ? kStopCaption : kStartCaption; }
  const PollState& State() const { return state_; }
  const std::string& IntervalText() const { return intervalText_; }
  const ProxySettings& Proxy() const { return proxy_; }
  // The stored password could not be read (damaged, another user's, no key):
  // it loaded as empty, until the connection is saved again.
  bool PasswordUnreadable() const { return passwordUnreadable_; }
  const RegionalFormats& Formats() const { return services_.formats; }
  TDateTime Now() const { return services_.clock.Now(); }
  ForumList& Forums() { return forums_; }
  const ForumList& Forums() const { return forums_; }
  TopicList& Topics() { return topics_; }
  const TopicList& Topics() const { return topics_; }
  std::string ForumsPath() const { return services_.folder + "Forums.txt"; }
  // "Последняя проверка: " and the last check time.
  std::string LastCheckText() const;

 private:
  void SetIntervalText(const std::string& text);
  void Poll(const std::string& countdownShown);
  void CancelPoll();
  void ApplyReply(const std::string& body);
  void RememberRecent(const std::vector<std::size_t>& rows);
  void Report(StatusPanel panel, const std::string& text) { observer_.StatusChanged(panel, text); }

  SessionServices services_;
  SessionObserver& observer_;
  SettingsFile settings_;
  ForumList forums_;
  TopicList topics_;
  FoundForums found_;
  ProxySettings proxy_;
  bool passwordUnreadable_ = false;
  // Topic ids, the newest first; more than a menu shows, for deleted rows.
  static constexpr std::size_t kRecentKept = 50;
  std::vector<std::string> recentTopics_;
  PollState state_;
  std::string intervalText_ = "120";
  bool captionSaysStop_ = false;
  bool running_ = false;
};

// The interval field's rule: the text by the integer rule, 120 where it is
// refused or 0.
std::int32_t NormalisedInterval(const std::string& text);

}  // namespace fw
