#pragma once

#include <QDialog>
#include <string>

#include "watch/forum_grid_rules.h"
#include "watch/forum_list.h"

class QPushButton;

namespace fw {

class ErrorReporter;
class ValueListGrid;

// "Список форумов": the watched-forum list, edited in a name/value grid and
// saved to Forums.txt by "Сохранить". The list is the grid's model, so every
// keystroke reaches the lookups at once, saved or not; closing the dialog
// neither saves nor reloads.
class TFForums : public QDialog {
  Q_OBJECT
 public:
  TFForums(std::string forumsPath, ErrorReporter& errors, QWidget* parent = nullptr);
  ~TFForums() override;

  ForumList& List() { return list_; }
  const ForumList& List() const { return list_; }
  // Shows the list as it now stands (after a load).
  void ReloadGrid();

  void bSaveClick();

  ValueListGrid* VLE;
  QWidget* Panel1;
  QPushButton* bSave;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string forumsPath_;
  ErrorReporter& errors_;
  ForumList list_;
  ForumGridRules rules_;
};

}  // namespace fw
