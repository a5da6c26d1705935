#include "watch/ui/forums_dialog.h"

#include "app/error_box.h"

namespace fw {

TFForums::TFForums(std::string forumsPath, ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), forumsPath_(std::move(forumsPath)), errors_(errors) {
  setWindowTitle(QString::fromUtf8("Список форумов"));
}

void TFForums::ReloadGrid() {}

void TFForums::bSaveClick() {
  RunGuarded(errors_, [this] { list_.SaveToFile(forumsPath_); });
}

}  // namespace fw
