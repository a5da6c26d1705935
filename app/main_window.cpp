#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>

#include "app/checked_date_edit.h"
#include "app/interval_key_filter.h"
#include "common/int_rule.h"
#include "qt_support/ansi_text.h"
#include "qt_support/error_box.h"
#include "qt_support/qt_date_time.h"
#include "settings/ui/connect_dialog.h"
#include "topics/topic_address.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/tray_icon.h"
#include "watch/reply_parser.h"
#include "watch/ui/forums_dialog.h"

namespace fw {

TFMain::TFMain(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      HTTP(services.http),
      services_(std::move(services)),
      settings_(services_.appPath + "Property.ini", services_.formats, services_.protector),
      poll_(*this, services_.http, services_.clock, services_.formats, services_.baseUrl,
            [this](std::string_view body) { return ProcessReply(body); }) {
  BuildWindow();
  const QDateTime now = ToQDateTime(services_.clock.Now());
  DTP->SetDateTime(QDateTime(now.date(), QTime(0, 0)));
  DTP2->setTime(now.time());
  DTP->SetChecked(false);
  BindEvents();
}

// The list view's model observes topics_, which goes before the child
// widgets would.
TFMain::~TFMain() { delete LView; }

void TFMain::SetDialogs(TFForums* forums, TFConnect* connect) {
  forums_ = forums;
  connect_ = connect;
}

void TFMain::BindEvents() {
  connect(Start, &QPushButton::clicked, this, [this] { StartClick(); });
  connect(ETime, &QLineEdit::textChanged, this,
          [this] { RunGuarded(services_.errors, [this] { ETimeChange(); }); });
  ETime->installEventFilter(new IntervalKeyFilter(ETime));
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
  connect(bSbros, &QPushButton::clicked, this, [this] { bSbrosClick(); });
  connect(LView, &TopicListView::LeftClicked, this, [this] { LViewClick(); });
  connect(LView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PMenu->popup(LView->viewport()->mapToGlobal(at)); });
  connect(NForums, &QAction::triggered, this, [this] { NForumsClick(); });
  connect(NConnect, &QAction::triggered, this, [this] { NConnectClick(); });
  connect(NDelStr, &QAction::triggered, this, [this] { NDelStrClick(); });
  connect(NClear, &QAction::triggered, this, [this] { NClearClick(); });
  connect(TrayIcon, &NotificationIcon::OnRestore, this, [this] { TrayIconRestore(); });
  connect(NRestore, &QAction::triggered, this, [this] { NRestoreClick(); });
  connect(NClose, &QAction::triggered, this, [this] { NCloseClick(); });
}

void TFMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (centred_) return;
  centred_ = true;
  if (const QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TFMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
    // Once per run, after the window is up: queued so the window is drawn first.
    QMetaObject::invokeMethod(
        this, [this] { FormActivate(); }, Qt::QueuedConnection);
    activated_ = true;
  }
}

void TFMain::FormActivate() {
  activated_ = true;
  RunGuarded(services_.errors, [this] { RunActivationSteps(); });
}

void TFMain::RunActivationSteps() {
  if (forums_) {
    forums_->List().LoadFromFile(services_.appPath + "Forums.txt");
    forums_->ReloadGrid();
  }
  PollState& state = poll_.State();
  state.LastCheckTime = services_.clock.Now();
  state.LastCheckTimeAssigned = true;
  state.LastCheckTime = settings_.LoadLastCheckTime(state.LastCheckTime);
  SetIntervalText(QString::fromStdString(IntToStr(settings_.LoadInterval())));
  HTTP.Request = settings_.LoadProxy();
  if (connect_) connect_->FillGrid(HTTP.Request);
  SetStatusText(1, poll_.LastCheckText());
}

// A change of the text runs ETimeChange at once; its error ends the caller.
void TFMain::SetIntervalText(const QString& text) {
  if (ETime->text() == text) return;
  {
    const QSignalBlocker blocker(ETime);
    ETime->setText(text);
  }
  ETimeChange();
}

void TFMain::ETimeChange() {
  const std::int32_t interval = NormalisedInterval(ETime->text().toStdString());
  settings_.SaveInterval(interval);
  const QString settled = QString::fromStdString(IntToStr(interval));
  if (ETime->text() != settled) ETime->setText(settled);
}

bool TFMain::FormClose() {
  if (!poll_.State().LastCheckTimeAssigned) return true;
  bool stored = false;
  RunGuarded(services_.errors, [this, &stored] {
    settings_.SaveLastCheckTime(poll_.State().LastCheckTime);
    stored = true;
  });
  return stored;
}

void TFMain::closeEvent(QCloseEvent* event) {
  if (!FormClose()) {
    event->ignore();
    return;
  }
  event->accept();
  // A window hidden in the tray closes without ending the loop by itself.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFMain::StartClick() {
  RunGuarded(services_.errors, [this] { poll_.StartClick(); });
}

void TFMain::TimerTimer() {
  if (inTick_) return;
  inTick_ = true;
  try {
    poll_.TimerTimer();
  } catch (const std::exception& error) {
    ShowErrorLater(error.what());
  } catch (...) {
    ShowErrorLater(std::string());
  }
  inTick_ = false;
}

// The box opens after the tick has returned, so the countdown goes on behind it.
void TFMain::ShowErrorLater(const std::string& message) {
  QMetaObject::invokeMethod(
      this, [this, message] { services_.errors.Show(message); }, Qt::QueuedConnection);
}

bool TFMain::ProcessReply(std::string_view body) {
  static const ForumList kNoForums;
  return fw::ProcessReply(body, forums_ ? forums_->List() : kNoForums, topics_);
}

void TFMain::bSbrosClick() {
  ReturnToIdle(*TrayIcon);
  topics_.RemoveNewMarks();
}

void TFMain::LViewClick() {
  if (topics_.Count() == 0) return;
  const int row = LView->SelectedRow();
  if (row < 0) return;
  const TopicRow& topic = topics_.Row(std::size_t(row));
  services_.browser.Open(TopicPageAddress(services_.baseUrl, topic.SubItems[2], topic.Caption));
}

void TFMain::NDelStrClick() {
  if (topics_.Count() == 0) return;
  const int row = LView->SelectedRow();
  if (row < 0) return;
  topics_.Delete(std::size_t(row));
}

void TFMain::NClearClick() { topics_.Clear(); }

void TFMain::NForumsClick() {
  if (forums_) forums_->exec();
}

void TFMain::NConnectClick() {
  if (connect_) connect_->exec();
}

void TFMain::TrayIconRestore() {
  show();
  raise();
  activateWindow();
}

void TFMain::NRestoreClick() { TrayIcon->Restore(); }

void TFMain::NCloseClick() { close(); }

}  // namespace fw
