/*
 * Joins a checkbox and a date editor in one row, the box's toggled signal switching the editor on
 * and off.
 */
#include "app/checked_date_edit.h"

#include <QHBoxLayout>

namespace fw {

CheckedDateEdit::CheckedDateEdit(QWidget* parent)
    : QWidget(parent), check_(new QCheckBox(this)), edit_(new QDateEdit(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(check_);
  layout->addWidget(edit_, 1);
  edit_->setCalendarPopup(true);
  // toggled fires only on a change, so the editor must start disabled to match the unticked box.
  edit_->setEnabled(false);
  setFocusProxy(check_);
  connect(check_, &QCheckBox::toggled, edit_, &QWidget::setEnabled);
}

}  // namespace fw
