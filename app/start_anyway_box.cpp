/*
 * Puts a modal question to the user and reduces the answer to a bool.
 */
#include "app/start_anyway_box.h"

#include <QPushButton>

#include "common/build_config.h"
#include "qt_support/copyable_box.h"

namespace fw {

bool AskToStartAnyway(const QString& text) {
  CopyableBox box;
  box.setIcon(QMessageBox::Warning);
  box.setWindowTitle(QString::fromUtf8(kApplicationTitle));
  box.setTextFormat(Qt::PlainText);  // paths and host names are not markup
  box.setText(text);
  QPushButton* start = box.addButton(QString::fromUtf8("Запустить"), QMessageBox::AcceptRole);
  QPushButton* quit = box.addButton(QString::fromUtf8("Выйти"), QMessageBox::RejectRole);
  box.setDefaultButton(quit);
  box.setEscapeButton(quit);
  box.exec();
  // Escape counts as a click on the quit button, so only an explicit press of the start button
  // gives true.
  return box.clickedButton() == start;
}

}  // namespace fw
