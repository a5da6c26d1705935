/*
 * Shows error messages in critical boxes with a single OK button. One path blocks in a nested
 * event loop until the user closes the box; the other shows a box and returns at once, keeping a
 * guarded pointer through which the text can be rewritten while the box exists.
 */
#include "qt_support/error_box.h"

#include <QApplication>
#include <QMessageBox>

#include "common/build_config.h"
#include "common/error_text.h"
#include "qt_support/ansi_text.h"
#include "qt_support/copyable_box.h"

namespace fw {

namespace {

// An open modal dialog is preferred, so that the box opens above it; with no active window either,
// the box has no parent.
QWidget* BoxParent() {
  return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                           : QApplication::activeWindow();
}

void SetUp(QMessageBox& box) {
  box.setIcon(QMessageBox::Critical);
  box.setWindowTitle(QString::fromUtf8(kApplicationTitle));
  box.setStandardButtons(QMessageBox::Ok);
  // Messages carry text from outside (reason phrases, ids): never markup.
  box.setTextFormat(Qt::PlainText);
}

}  // namespace

void ErrorBox::Show(const std::string& message) {
  CopyableBox box(BoxParent());
  SetUp(box);
  box.setText(FromMessage(ErrorBoxText(message)));
  box.exec();
}

void ErrorBox::OpenLive(const std::string& message, std::function<void()> closed) {
  live_ = new CopyableBox(BoxParent());
  SetUp(*live_);
  live_->setText(FromMessage(ErrorBoxText(message)));
  // Closing deletes the box, which sets the QPointer live_ to null, and a later UpdateLive then
  // does nothing.
  live_->setAttribute(Qt::WA_DeleteOnClose);
  live_->setWindowModality(Qt::ApplicationModal);
  QObject::connect(live_, &QMessageBox::finished, live_, [closed] { closed(); });
  live_->show();
}

void ErrorBox::UpdateLive(const std::string& message, const std::string& secondLine) {
  if (!live_) return;
  const QString text = FromMessage(ErrorBoxText(message));
  live_->setText(secondLine.empty() ? text : text + '\n' + FromAnsi(secondLine));
}

}  // namespace fw
