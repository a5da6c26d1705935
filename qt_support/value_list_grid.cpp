/*
 * Turns keys, clicks and typing into calls on the grid rules and then shows the state the rules
 * hold. Moves and row commands end in Refresh, which reloads or repaints the model, puts the
 * persistent editor on the rules' current cell and refills it. Typing goes through
 * EditorTextEdited instead, which leaves the editor's text and caret alone. Keys arrive either
 * through the event filter on the editor or through the grid's own keyPressEvent, and both lead to
 * HandleKey.
 */
#include "qt_support/value_list_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

#include "common/grid_rules.h"
#include "qt_support/ansi_text.h"
#include "qt_support/error_box.h"
#include "qt_support/value_list_model.h"

namespace fw {
namespace {

// Makes bare line editors; their text comes from the rules, not the model,
// and typing reaches the rules keystroke by keystroke, so nothing is copied
// back on commit.
class CellEditorDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    return editor;
  }
  void setEditorData(QWidget*, const QModelIndex&) const override {}
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

 protected:
  // The editor stays open whatever has the focus; keys are the grid's.
  bool eventFilter(QObject* object, QEvent* event) override {
    // The base filter would commit or close the editor on keys such as Return and Escape and on
    // lost focus; false passes the event on to the editor.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress) return false;
    return QStyledItemDelegate::eventFilter(object, event);
  }
};

// Comparing lengths is enough, since a selection lies within the text; an empty text gives false
// because nothing is selected.
bool WholeTextSelected(const QLineEdit& editor) {
  return editor.hasSelectedText() && editor.selectedText().size() == editor.text().size();
}

// A fully selected text counts as start and end alike, so right after Refresh, which selects all,
// either arrow can leave the cell. With a partial selection neither holds and the arrow stays with
// the editor.
bool CaretAtStart(const QLineEdit& editor) {
  return WholeTextSelected(editor) || (!editor.hasSelectedText() && editor.cursorPosition() == 0);
}

bool CaretAtEnd(const QLineEdit& editor) {
  return WholeTextSelected(editor) ||
         (!editor.hasSelectedText() && editor.cursorPosition() == editor.text().size());
}

}  // namespace

ValueListGrid::ValueListGrid(GridRules& rules, QStringList titles, ErrorReporter& errors,
                             QWidget* parent)
    : QTableView(parent),
      rules_(rules),
      errors_(errors),
      model_(new ValueListModel(rules, std::move(titles), this)) {
  setModel(model_);
  setItemDelegate(new CellEditorDelegate(this));
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
  setTabKeyNavigation(false);
  setDragDropMode(NoDragDrop);
  setShowGrid(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  verticalHeader()->hide();
  QHeaderView* titlesRow = horizontalHeader();
  titlesRow->setSectionsClickable(false);
  titlesRow->setHighlightSections(false);
  titlesRow->setSectionsMovable(false);
  titlesRow->setSectionResizeMode(QHeaderView::Interactive);
  titlesRow->setStretchLastSection(true);
  verticalScrollBar()->setTracking(true);  // scrolls while the thumb is dragged
  // Equal revisions send the first Refresh down the ShowAll path; the model has just been attached
  // and needs no reset.
  shownRevision_ = rules_.Revision();
  Refresh();
}

void ValueListGrid::SetColumnWidths(int name, int value) {
  setColumnWidth(0, name);
  setColumnWidth(1, value);
}

void ValueListGrid::SetRowHeight(int height) {
  // The minimum goes first: the header clamps the default size to it, so a small height would
  // otherwise be raised to the style's minimum.
  verticalHeader()->setMinimumSectionSize(height);
  verticalHeader()->setDefaultSectionSize(height);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void ValueListGrid::Refresh() {
  // Read before the editor may be closed, because hiding a focused editor moves the focus
  // elsewhere.
  const bool hadFocus = HasFocusWithin();
  if (rules_.Revision() != shownRevision_) {
    shownRevision_ = rules_.Revision();
    // Closed before the reset, while editorIndex_ still names a cell; the reset invalidates
    // persistent indexes.
    CloseEditor();
    model_->Reload();
  } else {
    model_->ShowAll();
  }
  OpenEditor();
  {
    // Filling in the text is not typing, so the editor's signals are held back. Selecting it all
    // lets the next letter replace it.
    const QSignalBlocker quiet(editor_.data());
    editor_->setText(FromAnsi(rules_.EditorText()));
    editor_->selectAll();
  }
  if (hadFocus) editor_->setFocus(Qt::OtherFocusReason);
  ReportError();
}

bool ValueListGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    // True keeps the key from the editor; false lets the editor use it.
    return HandleKey(*static_cast<QKeyEvent*>(event));
  }
  return QTableView::eventFilter(watched, event);
}

void ValueListGrid::keyPressEvent(QKeyEvent* event) {
  // A key the editor did not use comes up here: it is nobody's.
  if (forwarding_ || (editor_ && editor_->hasFocus())) {
    event->ignore();
    return;
  }
  if (HandleKey(*event) || !editor_) return;
  // The grid itself had the focus: the key is the editor's.
  editor_->setFocus(Qt::OtherFocusReason);
  // A key the editor leaves unused travels up to its parents and arrives here again; the flag ends
  // that loop.
  forwarding_ = true;
  QCoreApplication::sendEvent(editor_, event);
  forwarding_ = false;
}

// The base class is not called, so the rules alone decide the current cell; a click outside the
// cells or with another button moves nothing.
void ValueListGrid::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && index.isValid()) {
    Move(index.row(), index.column());
    if (editor_) editor_->setFocus(Qt::MouseFocusReason);
  }
  event->accept();
}

// No selecting by dragging: the current cell is the only selection.
void ValueListGrid::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void ValueListGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  if (editor_) editor_->setFocus(event->reason());
}

bool ValueListGrid::HandleKey(const QKeyEvent& event) {
  // Keypad keys carry a modifier of their own, which would defeat the exact comparisons below.
  // Plain Delete matches none of them and stays with the editor.
  const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
  bool used = false;
  switch (event.key()) {
    case Qt::Key_Escape:
      used = rules_.Escape();
      break;
    case Qt::Key_Insert:
      used = modifiers == Qt::NoModifier && rules_.Insert();
      break;
    case Qt::Key_Delete:
      used = modifiers == Qt::ControlModifier && rules_.DeleteRow();
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      LeaveGrid(event.key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;  // nothing to confirm: typing took effect already
    default:
      return HandleMoveKey(event);
  }
  if (used) Refresh();
  return used;
}

bool ValueListGrid::HandleMoveKey(const QKeyEvent& event) {
  const bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  const int row = rules_.Row();
  switch (event.key()) {
    case Qt::Key_Up:
      Move(row - 1, rules_.Col());
      return true;
    case Qt::Key_Down:
      rules_.Down();
      Refresh();
      return true;
    case Qt::Key_PageUp:
      // From row 5 with 10 rows to a page, Page Up gives max(0, -5) = 0; in a grid of 8 rows Page
      // Down gives min(7, 15) = 7, the last row.
      Move(std::max(0, row - PageRows()), rules_.Col());
      return true;
    case Qt::Key_PageDown:
      Move(std::min(rules_.RowCount() - 1, row + PageRows()), rules_.Col());
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      if (!ctrl) return false;  // the caret's
      Move(event.key() == Qt::Key_Home ? 0 : rules_.RowCount() - 1, rules_.Col());
      return true;
    case Qt::Key_Left:
      // Only at the edge of the text does an arrow change the column; otherwise false leaves the
      // caret movement to the editor.
      return editor_ && CaretAtStart(*editor_) && MoveSideways(-1);
    case Qt::Key_Right:
      return editor_ && CaretAtEnd(*editor_) && MoveSideways(+1);
    default:
      return false;
  }
}

bool ValueListGrid::MoveSideways(int step) {
  const int col = rules_.Col() + step;
  if (col < 0 || col > 1 || !rules_.IsSelectable(col)) return false;
  Move(rules_.Row(), col);
  return true;
}

void ValueListGrid::Move(int row, int col) {
  rules_.MoveTo(row, col);
  Refresh();
}

void ValueListGrid::OpenEditor() {
  const QModelIndex current = model_->index(rules_.Row(), rules_.Col());
  // An editor already on the right cell is kept, and with it its focus and connections.
  if (editor_ && editorIndex_ == current) return;
  CloseEditor();
  selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  // A persistent editor opens although edit triggers are off, and indexWidget then finds the line
  // edit that the delegate made.
  openPersistentEditor(current);
  editor_ = qobject_cast<QLineEdit*>(indexWidget(current));
  editorIndex_ = current;
  // Set before Refresh fills in the text, so a secret is masked from the start.
  editor_->setEchoMode(rules_.IsSecret(current.row(), current.column()) ? QLineEdit::Password
                                                                        : QLineEdit::Normal);
  editor_->installEventFilter(this);
  connect(editor_, &QLineEdit::textEdited, this, &ValueListGrid::EditorTextEdited);
  scrollTo(current);
}

void ValueListGrid::CloseEditor() {
  // Forgotten first: hiding the focused editor moves the focus, which may
  // come back here through focusInEvent.
  const QPointer<QLineEdit> editor = std::exchange(editor_, nullptr);
  const QPersistentModelIndex index = std::exchange(editorIndex_, QPersistentModelIndex());
  if (!editor) return;
  // The view deletes a closed editor only later, so the filter and the connections are cut now to
  // keep it from sending keys or edits here in the meantime.
  editor->removeEventFilter(this);
  disconnect(editor, nullptr, this, nullptr);
  if (index.isValid()) closePersistentEditor(index);
}

// Refresh is avoided here: it would select the whole text, and the next letter typed would replace
// it.
void ValueListGrid::EditorTextEdited(const QString& text) {
  rules_.Type(ToAnsi(text));
  model_->RowChanged(rules_.Row());
  ReportError();
}

// Tab leaves the grid for the next control, as in a dialog without grid tabs.
void ValueListGrid::LeaveGrid(bool forward) {
  QWidget* next = this;
  // The focus chain is a ring. The walk skips the grid's own children and widgets that are hidden,
  // disabled or closed to Tab; arriving back at the grid means there is no other target, and the
  // focus stays.
  do {
    next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
  } while (next != this && (isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                            !next->isVisibleTo(window()) || !next->isEnabled()));
  if (next != this) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Queued: the box must not open in the middle of moving the current cell.
void ValueListGrid::ReportError() {
  if (auto error = rules_.TakeError()) {
    // The lambda holds its own copy of the message, and with the grid as context the queued call
    // is dropped if the grid is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, message = *error] { errors_.Show(message); }, Qt::QueuedConnection);
  }
}

// A viewport 205 pixels high with 20-pixel rows gives 10. The lower bounds of 1 prevent a division
// by zero and a page step that moves nowhere.
int ValueListGrid::PageRows() const {
  const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
  return std::max(1, viewport()->height() / rowHeight);
}

bool ValueListGrid::HasFocusWithin() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

}  // namespace fw
