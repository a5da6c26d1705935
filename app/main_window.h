#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "common/clock.h"
#include "settings/secret_protector.h"
#include "settings/settings_file.h"
#include "topics/browser.h"
#include "topics/topic_list.h"
#include "watch/http_client.h"
#include "watch/poll_cycle.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

namespace fw {

class CheckedDateEdit;
class ErrorReporter;
class TFConnect;
class TFForums;
class TopicListView;
class TopicTableModel;
class NotificationIcon;

// What the main window is given by the program entry (and by tests).
struct MainWindowServices {
  HttpClient& http;
  const Clock& clock;
  RegionalFormats formats;
  SecretProtector& protector;
  Browser& browser;
  ErrorReporter& errors;
  std::string appPath;  // the program's folder, ending in "/"
  std::string baseUrl;
  std::string displayName;
  bool trayAvailable = false;
};

class TFMain : public QMainWindow, private PollView {
  Q_OBJECT
 public:
  explicit TFMain(MainWindowServices services, QWidget* parent = nullptr);
  ~TFMain() override;

  // The two dialogs are made after the main window.
  void SetDialogs(TFForums* forums, TFConnect* connect);

  // Handlers.
  void FormActivate();
  bool FormClose();  // false when the close is abandoned
  void StartClick();
  void TimerTimer();
  void ETimeChange();
  void bSbrosClick();
  void LViewClick();
  void NForumsClick();
  void NConnectClick();
  void NDelStrClick();
  void NClearClick();
  void TrayIconRestore();
  void NRestoreClick();
  void NCloseClick();

  // Components, in their declaration order.
  HttpClient& HTTP;
  QTimer* Timer;
  QStatusBar* SBar;
  QLabel* SBarPanels[2];
  QMenu* N1;
  QAction* NForums;
  QWidget* Panel1;
  QPushButton* Start;
  QLabel* Label1;
  QLineEdit* ETime;
  QWidget* Panel2;
  TopicListView* LView;
  QGroupBox* GroupBox1;
  CheckedDateEdit* DTP;
  QTimeEdit* DTP2;
  QMenu* PMenu;
  QAction* NDelStr;
  QAction* NClear;
  NotificationIcon* TrayIcon;
  QMenu* PTMenu;
  QAction* NRestore;
  QAction* NClose;
  QPushButton* bSbros;
  QAction* NConnect;

  const std::string& AppPath() const { return services_.appPath; }
  PollCycle& Poll() { return poll_; }
  TopicList& Topics() { return topics_; }
  bool ActivationDone() const { return activated_; }
  const SettingsFile& Settings() const { return settings_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildWindow();
  void BuildTopPanel();
  void BuildTopicList();
  void BuildMenus();
  void BuildStatusBar();
  void BindEvents();
  void RunActivationSteps();
  void SetIntervalText(const QString& text);
  void ShowErrorLater(const std::string& message);
  bool ProcessReply(std::string_view body);

  // PollView
  std::string StartCaption() const override;
  void SetStartCaption(const std::string& caption) override;
  std::string IntervalText() const override;
  bool PickerChecked() const override;
  TDateTime PickerDateTime() const override;
  TDateTime PickerTimeOfDay() const override;
  void SetPickerDateTime(TDateTime value) override;
  bool TimerEnabled() const override;
  void SetTimerEnabled(bool enabled) override;
  void SetStatusText(int panel, const std::string& text) override;
  void EnterNewMessages() override;

  MainWindowServices services_;
  SettingsFile settings_;
  TopicList topics_;
  TopicTableModel* model_ = nullptr;
  PollCycle poll_;
  TFForums* forums_ = nullptr;
  TFConnect* connect_ = nullptr;
  bool activated_ = false;
  bool centred_ = false;
  bool inTick_ = false;
};

}  // namespace fw
