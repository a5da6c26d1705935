#pragma once

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableView>

namespace fw {

class ErrorReporter;
class GridRules;
class ValueListModel;

// A name/value grid in the manner of the classic value list editor: a title
// row, grid lines, a draggable column border, and an editor always open on
// the current cell. What typing and the keys do is the rules' business; the
// grid reports each action to them and then shows the state they leave. It
// never moves its current cell on its own.
class ValueListGrid : public QTableView {
  Q_OBJECT
 public:
  ValueListGrid(GridRules& rules, QStringList titles, ErrorReporter& errors,
                QWidget* parent = nullptr);

  // The name column keeps its width; the value column takes the rest.
  void SetColumnWidths(int name, int value);
  void SetRowHeight(int height);
  // Shows the rules' state afresh: rows, current cell, the editor's text.
  void Refresh();
  // The editor open on the current cell.
  QLineEdit* Editor() const { return editor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool HandleKey(const QKeyEvent& event);
  bool HandleMoveKey(const QKeyEvent& event);
  bool MoveSideways(int step);
  void Move(int row, int col);
  void OpenEditor();
  void CloseEditor();
  void EditorTextEdited(const QString& text);
  void LeaveGrid(bool forward);
  void ReportError();
  int PageRows() const;
  bool HasFocusWithin() const;

  GridRules& rules_;
  ErrorReporter& errors_;
  ValueListModel* model_;
  QPointer<QLineEdit> editor_;
  QPersistentModelIndex editorIndex_;
  unsigned shownRevision_ = 0;
  bool forwarding_ = false;
};

}  // namespace fw
