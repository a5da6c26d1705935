// The main window as the poll cycle sees it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include "app/checked_date_edit.h"
#include "app/main_window.h"
#include "qt_support/ansi_text.h"
#include "qt_support/qt_date_time.h"
#include "topics/ui/tray_icon.h"

namespace fw {

std::string TFMain::StartCaption() const { return ToAnsi(Start->text()); }

void TFMain::SetStartCaption(const std::string& caption) { Start->setText(FromAnsi(caption)); }

std::string TFMain::IntervalText() const { return ToAnsi(ETime->text()); }

bool TFMain::PickerChecked() const { return DTP->Checked(); }

TDateTime TFMain::PickerDateTime() const { return FromQDateTime(DTP->DateTime()); }

// Day zero of TDateTime is 30 December 1899, so pairing the time with that date leaves only the
// fraction of a day: 06:00 gives 0.25.
TDateTime TFMain::PickerTimeOfDay() const {
  return FromQDateTime(QDateTime(QDate(1899, 12, 30), DTP2->time()));
}

void TFMain::SetPickerDateTime(TDateTime value) { DTP->SetDateTime(ToQDateTime(value)); }

bool TFMain::TimerEnabled() const { return Timer->isActive(); }

// Enabling a timer that already runs restarts its current interval, as QTimer::start() does.
void TFMain::SetTimerEnabled(bool enabled) {
  if (enabled)
    Timer->start();
  else
    Timer->stop();
}

void TFMain::SetStatusText(int panel, const std::string& text) {
  SBarPanels[panel]->setText(FromAnsi(text));
}

// The fw:: prefix is required: inside the class the bare name finds this member, which takes no
// argument, and hides the free function.
void TFMain::EnterNewMessages() { fw::EnterNewMessages(*TrayIcon); }

}  // namespace fw
