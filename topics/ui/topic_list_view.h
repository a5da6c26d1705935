#pragma once

#include <QTableView>

namespace fw {

// The topic list as a report: grid lines, whole-row selection of one row,
// and rows that look like links (hand pointer and underline under the mouse).
// The copy shortcut puts the selected row's cells on the clipboard, one tab
// between them.
class TopicListView : public QTableView {
  Q_OBJECT
 public:
  explicit TopicListView(QWidget* parent = nullptr);

  int HotRow() const { return hotRow_; }
  // The selected row, or -1.
  int SelectedRow() const;

 signals:
  void LeftClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetHotRow(int row);

  int hotRow_ = -1;
  // The release that ends a double-click: its first click has opened already.
  bool releaseEndsDoubleClick_ = false;
};

}  // namespace fw
