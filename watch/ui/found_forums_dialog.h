#pragma once

#include <QDialog>
#include <vector>

#include "watch/found_forums.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace fw {

class WatchSession;

// "Форумы на сайте": the forums that this run's replies named and the list
// does not watch, with their topic counts and newest topic. "Добавить" puts
// the selected ones into the watched-forum list (unsaved, as if typed into
// the grid); "Открыть тему" and a double-click open a forum's newest topic.
class FoundForumsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FoundForumsDialog(WatchSession& session, QWidget* parent = nullptr);

  QTableWidget* table() const { return table_; }
  // Says why the table is empty, while it is.
  QLabel* emptyNote() const { return emptyNote_; }
  QPushButton* addButton() const { return addButton_; }
  QPushButton* openButton() const { return openButton_; }

  void addSelected();
  void openCurrent();

 signals:
  // Lines were added to the watched-forum list.
  void forumsAdded();

 private:
  void fill();
  void fillRow(int row, const FoundForum& forum);
  void selectionChanged();
  std::vector<int> selectedRows() const;

  WatchSession& session_;
  std::vector<FoundForum> shown_;
  QLabel* emptyNote_;
  QTableWidget* table_;
  QPushButton* addButton_;
  QPushButton* openButton_;
};

}  // namespace fw
