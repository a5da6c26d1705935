#pragma once

#include <QCheckBox>
#include <QDateEdit>
#include <QWidget>

namespace fw {

// A date picker with a checkbox in front, as one control: the date can be
// edited only while the box is ticked.
class CheckedDateEdit : public QWidget {
  Q_OBJECT
 public:
  explicit CheckedDateEdit(QWidget* parent = nullptr);

  bool Checked() const { return check_->isChecked(); }
  void SetChecked(bool checked) { check_->setChecked(checked); }
  QDateTime DateTime() const { return edit_->dateTime(); }
  void SetDateTime(const QDateTime& value) { edit_->setDateTime(value); }
  QCheckBox* CheckBox() const { return check_; }
  QDateEdit* Editor() const { return edit_; }

 private:
  QCheckBox* check_;
  QDateEdit* edit_;
};

}  // namespace fw
