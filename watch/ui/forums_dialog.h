#pragma once

#include <QDialog>
#include <string>

#include "watch/forum_list.h"

namespace fw {

class ErrorReporter;

// "Список форумов": the watched-forum list, edited in a name/value grid and
// saved to Forums.txt by "Сохранить".
class TFForums : public QDialog {
  Q_OBJECT
 public:
  TFForums(std::string forumsPath, ErrorReporter& errors, QWidget* parent = nullptr);

  ForumList& List() { return list_; }
  const ForumList& List() const { return list_; }
  // Shows the list as it now stands (after a load).
  void ReloadGrid();

  void bSaveClick();

 private:
  std::string forumsPath_;
  ErrorReporter& errors_;
  ForumList list_;
};

}  // namespace fw
