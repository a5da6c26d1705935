/*
 * Shows the topic table with one selectable row at a time and marks the row under the mouse like a
 * link. Mouse moves and leaving the widget go through SetHotRow, which stores the row and asks for
 * a repaint; the delegate then reads it back through HotRow. LeftClicked is sent when the left
 * button is released, and the release that ends a double-click is held back by a flag.
 */
#include "topics/ui/topic_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QStyledItemDelegate>
#include <utility>

namespace fw {
namespace {

class HotRowDelegate : public QStyledItemDelegate {
 public:
  explicit HotRowDelegate(TopicListView* view) : QStyledItemDelegate(view), view_(view) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Applies to each cell of the row, as the delegate is asked for every cell separately.
    if (index.row() == view_->HotRow()) option->font.setUnderline(true);
  }

 private:
  TopicListView* view_;
};

}  // namespace

TopicListView::TopicListView(QWidget* parent) : QTableView(parent) {
  setShowGrid(true);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setWordWrap(false);
  // Without tracking, move events come only while a button is held, and no row would light up
  // under a hovering mouse.
  setMouseTracking(true);
  setItemDelegate(new HotRowDelegate(this));
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  setContextMenuPolicy(Qt::CustomContextMenu);
}

int TopicListView::SelectedRow() const {
  const QModelIndexList rows =
      selectionModel() ? selectionModel()->selectedRows() : QModelIndexList{};
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TopicListView::keyPressEvent(QKeyEvent* event) {
  const int row = SelectedRow();
  // Other keys, and a copy with nothing selected, keep the table's usual handling. A selected row
  // also implies that model() is set below.
  if (!event->matches(QKeySequence::Copy) || row < 0) return QTableView::keyPressEvent(event);
  QStringList cells;
  for (int column = 0; column < model()->columnCount(); ++column)
    cells << model()->index(row, column).data().toString();
  QGuiApplication::clipboard()->setText(cells.join('\t'));
}

void TopicListView::mousePressEvent(QMouseEvent* event) {
  // A click on empty space leaves no row selected.
  if (!indexAt(event->position().toPoint()).isValid()) clearSelection();
  QTableView::mousePressEvent(event);
}

void TopicListView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // A double-click arrives as press, release, double-click, release. The first release sends the
  // signal; the second finds the flag set, clears it and sends nothing.
  if (std::exchange(releaseEndsDoubleClick_, false)) return;
  emit LeftClicked();
}

void TopicListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) releaseEndsDoubleClick_ = true;
}

void TopicListView::mouseMoveEvent(QMouseEvent* event) {
  // Over empty space indexAt gives an invalid index, whose row is -1, and that means no hot row.
  SetHotRow(indexAt(event->position().toPoint()).row());
  QTableView::mouseMoveEvent(event);
}

void TopicListView::leaveEvent(QEvent* event) {
  SetHotRow(-1);
  QTableView::leaveEvent(event);
}

void TopicListView::SetHotRow(int row) {
  if (row == hotRow_) return;
  hotRow_ = row;
  viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // The old row loses its underline and the new one gains it, so the whole viewport is redrawn.
  viewport()->update();
}

}  // namespace fw
