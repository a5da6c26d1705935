/*
 * Builds a dialog from a look structure: a grid that takes all spare height, a hidden note line,
 * and a fixed strip whose button is placed by hand. The grid works on rules the dialog owns, and a
 * click on the button reaches the subclass through save().
 */
#include "qt_support/grid_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_support/value_list_grid.h"

namespace fw {

GridDialog::GridDialog(std::unique_ptr<GridRules> rules, const GridDialogLook& look,
                       ErrorReporter& errors, QWidget* parent)
    : QDialog(parent), rules_(std::move(rules)), errors_(errors) {
  setWindowTitle(QString::fromUtf8(look.title));
  setFont(QFont("MS Sans Serif", 8));
  resize(look.clientSize);
  move(look.position);
  grid_ = new ValueListGrid(
      *rules_, {QString::fromUtf8(look.columnTitles[0]), QString::fromUtf8(look.columnTitles[1])},
      errors_, this);
  grid_->SetColumnWidths(look.columnWidths[0], look.columnWidths[1]);
  if (look.rowHeight > 0) grid_->SetRowHeight(look.rowHeight);
  note_ = new QLabel(this);
  note_->setContentsMargins(8, 4, 8, 0);
  note_->setWordWrap(true);
  note_->hide();
  saveStrip_ = new QWidget(this);
  saveStrip_->setFixedHeight(41);
  saveButton_ = new QPushButton(QString::fromUtf8(look.saveCaption), saveStrip_);
  saveButton_->setGeometry(look.saveGeometry);
  saveButton_->setAutoDefault(false);
  saveButton_->setDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(grid_, 1);
  layout->addWidget(note_);
  layout->addWidget(saveStrip_);
  QWidget::setTabOrder(grid_, saveButton_);
  // save() is looked up at click time, so the subclass's override runs although the connection is
  // made in the base constructor.
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
}

// The grid goes first: it reads the rules.
GridDialog::~GridDialog() { delete grid_; }

// QDialog would reject itself on Escape, so the key stops here when the grid has no use for it.
void GridDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

}  // namespace fw
