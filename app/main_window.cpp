#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>
#include <utility>

#include "app/checked_date_edit.h"
#include "app/interval_key_filter.h"
#include "qt_support/ansi_text.h"
#include "qt_support/error_box.h"
#include "qt_support/qt_date_time.h"
#include "settings/ui/connection_dialog.h"
#include "topics/tray_notification.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/tray_icon.h"
#include "watch/ui/forums_dialog.h"
#include "watch/ui/site_dialog.h"

namespace fw {

MainWindow::MainWindow(SessionServices services, WindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      errors_(options.errors),
      displayName_(std::move(options.displayName)),
      trayHost_(options.trayHost),
      pressStartAfterLoad_(options.pressStartAfterLoad),
      notifier_(options.notifier),
      session_(std::move(services), *this) {
  buildWindow();
  const QDateTime now = ToQDateTime(session_.Now());
  checkFromDate_->SetDateTime(QDateTime(now.date(), QTime(0, 0)));
  checkFromTime_->setTime(now.time());
  checkFromDate_->SetChecked(false);
  forumsDialog_ = std::make_unique<ForumsDialog>(session_, errors_);
  connectionDialog_ = std::make_unique<ConnectionDialog>(session_, errors_);
  siteDialog_ = std::make_unique<SiteDialog>(session_, options.siteCheckClient, errors_, this);
  bindEvents();
  if (notifier_) notifier_->SetActivation([this] { onNotificationClicked(); });
}

// The list view's model observes the session's topics, which go before the
// child widgets would.
MainWindow::~MainWindow() { delete topicView_; }

QSystemTrayIcon* MainWindow::trayIcon() const { return notificationIcon_->Icon(); }

void MainWindow::bindEvents() {
  connect(startButton_, &QPushButton::clicked, this, [this] { onStartClicked(); });
  connect(intervalEdit_, &QLineEdit::textChanged, this, [this] { onIntervalEdited(); });
  intervalEdit_->installEventFilter(new IntervalKeyFilter(intervalEdit_));
  connect(tickTimer_, &QTimer::timeout, this, [this] { onTick(); });
  connect(resetMarksButton_, &QPushButton::clicked, this, [this] { onResetMarksClicked(); });
  connect(topicView_, &TopicListView::LeftClicked, this, [this] { onTopicClicked(); });
  connect(topicView_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { topicMenu_->popup(topicView_->viewport()->mapToGlobal(at)); });
  connect(forumsAction_, &QAction::triggered, this, [this] { onForumsAction(); });
  connect(connectionAction_, &QAction::triggered, this, [this] { onConnectionAction(); });
  connect(siteAction_, &QAction::triggered, this, [this] { onSiteAction(); });
  connect(deleteTopicAction_, &QAction::triggered, this, [this] { onDeleteTopic(); });
  connect(clearTopicsAction_, &QAction::triggered, this, [this] { onClearTopics(); });
  connect(notificationIcon_, &NotificationIcon::OnRestore, this, [this] { restoreFromTray(); });
  connect(restoreAction_, &QAction::triggered, this, [this] { onRestoreAction(); });
  connect(exitAction_, &QAction::triggered, this, [this] { onExitAction(); });
  connect(trayMenu_, &QMenu::aboutToShow, this, [this] { showNewestTopicsInTrayMenu(); });
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A desktop that does not focus new windows never activates this one.
  scheduleLoad();
  if (centred_) return;
  centred_ = true;
  if (const QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) scheduleLoad();
}

// Once per run, after the window is up: queued so the window is drawn first.
void MainWindow::scheduleLoad() {
  if (loaded_) return;
  loaded_ = true;
  QMetaObject::invokeMethod(
      this, [this] { onFirstActivation(); }, Qt::QueuedConnection);
}

void MainWindow::onFirstActivation() {
  loaded_ = true;
  RunGuarded(errors_, [this] { session_.LoadAtStart(); });
  // A build without a built-in site asks for one before anything polls.
  if (!session_.HasSite()) onSiteAction();
  if (pressStartAfterLoad_ && session_.HasSite()) onStartClicked();
}

void MainWindow::startHidden() {
  if (!notificationIcon_->StartInTray()) return show();
  scheduleLoad();
}

void MainWindow::onIntervalEdited() {
  RunGuarded(errors_, [this] { session_.EditInterval(ToAnsi(intervalEdit_->text())); });
}

// The first close whose store fails is abandoned, so that the user can mend
// the folder and close again; a second one ends the program anyway.
bool MainWindow::closeRequested() {
  bool stored = false;
  RunGuarded(errors_, [this, &stored] {
    session_.SaveOnClose();
    stored = true;
  });
  return stored || std::exchange(closeFailedBefore_, true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closeRequested()) {
    event->ignore();
    return;
  }
  event->accept();
  // A window hidden in the tray closes without ending the loop by itself.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

CheckFromChoice MainWindow::checkFromChoice() const {
  return {checkFromDate_->Checked(), FromQDateTime(checkFromDate_->DateTime()),
          FromQDateTime(QDateTime(QDate(1899, 12, 30), checkFromTime_->time()))};
}

void MainWindow::onStartClicked() {
  if (!session_.HasSite()) return onSiteAction();
  RunGuarded(errors_, [this] { session_.StartStop(checkFromChoice()); });
}

void MainWindow::onTick() {
  if (inTick_) return;
  inTick_ = true;
  try {
    session_.Tick();
  } catch (const std::exception& error) {
    showErrorLater(error.what());
  } catch (...) {
    showErrorLater(std::string());
  }
  inTick_ = false;
}

// The box opens after the handler has returned (the tick's, or the request's
// completion), so the countdown goes on behind it.
void MainWindow::showErrorLater(const std::string& message) {
  QMetaObject::invokeMethod(
      this, [this, message] { reportPollFailure(message); }, Qt::QueuedConnection);
}

// One box at a time during an outage: it tells the latest failure and counts
// those since the last successful poll in its second line.
void MainWindow::reportPollFailure(const std::string& message) {
  const OutageReport::Box box = outage_.Failed(message, session_.Now());
  if (box.opens) errors_.OpenLive(box.message, [this] { outage_.Closed(); });
  if (!box.opens || !box.repeatsLine.empty()) errors_.UpdateLive(box.message, box.repeatsLine);
}

void MainWindow::PollSucceeded() { outage_.Succeeded(); }

void MainWindow::onResetMarksClicked() {
  ReturnToIdle(*notificationIcon_);
  session_.ResetNewMarks();
}

void MainWindow::onTopicClicked() { session_.OpenTopic(topicView_->SelectedRow()); }

void MainWindow::onDeleteTopic() { session_.DeleteTopic(topicView_->SelectedRow()); }

void MainWindow::onClearTopics() { session_.ClearTopics(); }

void MainWindow::onForumsAction() { forumsDialog_->exec(); }

void MainWindow::onConnectionAction() { connectionDialog_->exec(); }

void MainWindow::onSiteAction() {
  siteDialog_->showSite(QString::fromStdString(session_.SiteUrl()),
                        QString::fromStdString(displayName_));
  siteDialog_->exec();
}

void MainWindow::restoreFromTray() {
  show();
  raise();
  activateWindow();
}

void MainWindow::onRestoreAction() { notificationIcon_->Restore(); }

void MainWindow::onExitAction() { close(); }

// What the session reports.

void MainWindow::StartCaptionChanged(const std::string& caption) {
  startButton_->setText(FromAnsi(caption));
}

void MainWindow::RunningChanged(bool running) {
  if (running)
    tickTimer_->start();
  else
    tickTimer_->stop();
}

void MainWindow::StatusChanged(StatusPanel panel, const std::string& text) {
  statusPanels_[static_cast<int>(panel)]->setText(FromAnsi(text));
}

void MainWindow::IntervalTextChanged(const std::string& text) {
  const QSignalBlocker blocker(intervalEdit_);
  intervalEdit_->setText(FromAnsi(text));
}

void MainWindow::CheckFromChanged(TDateTime value) {
  checkFromDate_->SetDateTime(ToQDateTime(value));
}

// No notification while the list is in front of the user.
void MainWindow::NewTopicsArrived(const TopicsNotice& notice) {
  EnterNewMessages(*notificationIcon_);
  if (!notifier_ || (isVisible() && isActiveWindow())) return;
  notifiedTopic_ = notice.onlyTopic;
  notifier_->Show(notice.summary, notice.body);
}

void MainWindow::PollFailed(const std::string& message) { showErrorLater(message); }

void MainWindow::onNotificationClicked() {
  if (notifiedTopic_) return session_.OpenTopicOf(*notifiedTopic_);
  onRestoreAction();
}

// Up to 10 of the topics that came since the marks were reset, newest first,
// above the menu's own items.
void MainWindow::showNewestTopicsInTrayMenu() {
  for (QAction* action : trayTopicActions_) {
    trayMenu_->removeAction(action);
    action->deleteLater();
  }
  trayTopicActions_.clear();
  QAction* first = trayMenu_->actions().value(0);
  for (const TopicRow& topic : session_.RecentTopics(10)) {
    auto* action = new QAction(FromAnsi(MenuLabel(topic)).replace('&', "&&"), trayMenu_);
    connect(action, &QAction::triggered, this, [this, topic] { session_.OpenTopicOf(topic); });
    trayMenu_->insertAction(first, action);
    trayTopicActions_.append(action);
  }
  if (!trayTopicActions_.isEmpty()) trayTopicActions_.append(trayMenu_->insertSeparator(first));
}

// The old site's topics are gone, so is what told of them.
void MainWindow::SiteChanged(const std::string& displayName) {
  displayName_ = FromAnsi(displayName).toStdString();
  showTitle();
  notifiedTopic_.reset();
  ReturnToIdle(*notificationIcon_);
}

void MainWindow::ForumsLoaded() { forumsDialog_->reloadGrid(); }

void MainWindow::ProxyLoaded() {
  connectionDialog_->showProxy(session_.Proxy(), session_.PasswordUnreadable());
}

}  // namespace fw
