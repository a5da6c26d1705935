#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "ports/desktop_notifier.h"
#include "ports/tray_host.h"
#include "watch/outage_report.h"
#include "watch/session_observer.h"
#include "watch/watch_session.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class QTimeEdit;
class QTimer;

namespace fw {

class CheckedDateEdit;
class ConnectionDialog;
class ErrorReporter;
class ForumsDialog;
class NotificationIcon;
class SiteDialog;
class TopicListView;
class TopicTableModel;

// What the main window needs besides the session's services.
struct WindowOptions {
  ErrorReporter& errors;
  std::string displayName;  // of the forum site, in the title
  // The desktop's notification area, which may come after the program or
  // go away; it outlives the window.
  TrayHost& trayHost;
  bool pressStartAfterLoad = false;     // as a user would, once the load is done
  DesktopNotifier* notifier = nullptr;  // none: no desktop notifications
  // The site dialog's checks, never those of the polls; none: it cannot check.
  HttpClient* siteCheckClient = nullptr;
};

// The main window: the Start button, the interval and check-from fields, the
// topic list, the status bar, the menus and the tray icon, over the watch
// session it owns. User actions go to the session; what the session reports
// comes back through SessionObserver.
class MainWindow : public QMainWindow, private SessionObserver {
  Q_OBJECT
 public:
  MainWindow(SessionServices services, WindowOptions options, QWidget* parent = nullptr);
  ~MainWindow() override;

  WatchSession& session() { return session_; }
  ForumsDialog* forumsDialog() const { return forumsDialog_.get(); }
  ConnectionDialog* connectionDialog() const { return connectionDialog_.get(); }
  SiteDialog* siteDialog() const { return siteDialog_.get(); }
  bool loaded() const { return loaded_; }
  // The icon in the notification area, while the desktop shows one.
  QSystemTrayIcon* trayIcon() const;

  // Starts in the tray without showing the window, loading at once; shows it
  // when the desktop has no notification area.
  void startHidden();

  // The user's actions.
  void onFirstActivation();
  bool closeRequested();  // false when the close is abandoned
  void onStartClicked();
  void onTick();
  void onIntervalEdited();
  void onResetMarksClicked();
  void onTopicClicked();
  void onForumsAction();
  void onConnectionAction();
  // The site dialog, filled with the site in use.
  void onSiteAction();
  void onDeleteTopic();
  void onClearTopics();
  void restoreFromTray();
  void onRestoreAction();
  void onExitAction();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  void showTitle();
  void buildTopPanel();
  void buildTopicList();
  void buildMenus();
  void buildStatusBar();
  void bindEvents();
  void showErrorLater(const std::string& message);
  void reportPollFailure(const std::string& message);
  void showNewestTopicsInTrayMenu();
  void onNotificationClicked();
  void scheduleLoad();
  CheckFromChoice checkFromChoice() const;

  // SessionObserver
  void StartCaptionChanged(const std::string& caption) override;
  void RunningChanged(bool running) override;
  void StatusChanged(StatusPanel panel, const std::string& text) override;
  void IntervalTextChanged(const std::string& text) override;
  void CheckFromChanged(TDateTime value) override;
  void NewTopicsArrived(const TopicsNotice& notice) override;
  void PollSucceeded() override;
  void PollFailed(const std::string& message) override;
  void ForumsLoaded() override;
  void ProxyLoaded() override;
  void SiteChanged(const std::string& displayName) override;

  ErrorReporter& errors_;
  std::string displayName_;
  TrayHost& trayHost_;
  bool pressStartAfterLoad_;
  DesktopNotifier* notifier_;
  WatchSession session_;
  TopicTableModel* model_ = nullptr;
  // Windows of their own; they go before the session they show.
  std::unique_ptr<ForumsDialog> forumsDialog_;
  std::unique_ptr<ConnectionDialog> connectionDialog_;
  std::unique_ptr<SiteDialog> siteDialog_;
  QTimer* tickTimer_;
  QLabel* statusPanels_[2];
  QMenu* settingsMenu_;
  QAction* forumsAction_;
  QAction* connectionAction_;
  QAction* siteAction_;
  QWidget* controlPanel_;
  QPushButton* startButton_;
  QPushButton* resetMarksButton_;
  QLabel* intervalLabel_;
  QLineEdit* intervalEdit_;
  QGroupBox* checkFromBox_;
  CheckedDateEdit* checkFromDate_;
  QTimeEdit* checkFromTime_;
  QWidget* listPanel_;
  TopicListView* topicView_;
  QMenu* topicMenu_;
  QAction* deleteTopicAction_;
  QAction* clearTopicsAction_;
  NotificationIcon* notificationIcon_;
  QMenu* trayMenu_;
  QAction* restoreAction_;
  QAction* exitAction_;
  bool loaded_ = false;
  bool centred_ = false;
  bool inTick_ = false;
  bool closeFailedBefore_ = false;
  OutageReport outage_;
  std::optional<TopicRow> notifiedTopic_;  // what a click on the notification opens
  QList<QAction*> trayTopicActions_;
};

}  // namespace fw
