#include "qt_support/error_box.h"

#include <QApplication>
#include <QMessageBox>

#include "qt_support/ansi_text.h"
#include "common/build_config.h"
#include "common/error_text.h"

namespace fw {

void ErrorBox::Show(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                  FromMessage(ErrorBoxText(message)), QMessageBox::Ok,
                  QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                    : QApplication::activeWindow());
  // Messages carry text from outside (reason phrases, ids): never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace fw
