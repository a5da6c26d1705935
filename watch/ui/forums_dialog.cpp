#include "watch/ui/forums_dialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "qt_support/error_box.h"
#include "qt_support/grid_dialog_layout.h"
#include "qt_support/value_list_grid.h"

namespace fw {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TFForums::TFForums(std::string forumsPath, ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), forumsPath_(std::move(forumsPath)), errors_(errors), rules_(list_) {
  setWindowTitle(Utf8("Список форумов"));
  setFont(QFont("MS Sans Serif", 8));
  // Client area of a 526 x 316 window with the usual frame and caption.
  resize(518, 289);
  move(306, 221);
  VLE = new ValueListGrid(rules_, {Utf8("ID форума"), Utf8("Название форума")}, errors_, this);
  VLE->SetColumnWidths(85, 427);
  Panel1 = LayOutGridAndSaveStrip(*this, VLE, Utf8("Сохранить"), QRect(352, 8, 161, 25), bSave);
  connect(bSave, &QPushButton::clicked, this, [this] { bSaveClick(); });
}

// The grid goes first: it reads the rules, which are members.
TFForums::~TFForums() { delete VLE; }

void TFForums::ReloadGrid() {
  rules_.Reset();
  VLE->Refresh();
}

void TFForums::bSaveClick() {
  RunGuarded(errors_, [this] { list_.SaveToFile(forumsPath_); });
}

// The list may have been replaced while hidden (a load that stopped part-way
// shows no new grid by itself).
void TFForums::showEvent(QShowEvent* event) {
  rules_.Reenter();
  VLE->Refresh();
  QDialog::showEvent(event);
}

// There is no cancel button: Esc belongs to the grid and never closes.
void TFForums::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

}  // namespace fw
