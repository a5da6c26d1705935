/*
 * Lists the forums the session has found on the site and lets the user add them to the watched
 * list or open a forum's newest topic. fill() takes a fresh copy of the session's result into
 * shown_ and draws it row by row. Row n of the table stands for shown_[n], so the table must not
 * be sorted or changed by other means. Both buttons follow the selection through
 * selectionChanged(). After an addition the dialog emits forumsAdded() and fills itself again.
 */
#include "watch/ui/found_forums_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "qt_support/ansi_text.h"
#include "watch/watch_session.h"

namespace fw {
namespace {

// A push button in a dialog is auto-default unless told otherwise, and Enter pressed in the table
// would then click one.
QPushButton* NewButton(const char* utf8, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(utf8), parent);
  button->setAutoDefault(false);
  return button;
}

// The caller chooses only the horizontal alignment. Leaving out the editable flag keeps the cell
// read-only, while selectable and enabled are needed for picking rows.
QTableWidgetItem* NewCell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
  auto* cell = new QTableWidgetItem(text);
  cell->setTextAlignment(alignment | Qt::AlignVCenter);
  cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return cell;
}

}  // namespace

FoundForumsDialog::FoundForumsDialog(WatchSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setWindowTitle(QString::fromUtf8("Форумы на сайте"));
  setFont(QFont("MS Sans Serif", 8));
  resize(518, 320);
  // Created without a parent: adding it to the dialog's layout below gives it one.
  emptyNote_ =
      new QLabel(QString::fromUtf8("Форумы появятся после проверки; чтобы найти больше, "
                                   "выберите дату проверки в прошлом."));
  emptyNote_->setWordWrap(true);
  table_ = new QTableWidget(0, 3, this);
  table_->setHorizontalHeaderLabels({QString::fromUtf8("ID форума"), QString::fromUtf8("Тем"),
                                     QString::fromUtf8("Последняя тема")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);  // rows are picked whole: Tab goes on to the buttons
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->setColumnWidth(0, 85);
  table_->setColumnWidth(1, 50);
  table_->horizontalHeader()->setStretchLastSection(true);
  addButton_ = NewButton("Добавить", this);
  openButton_ = NewButton("Открыть тему", this);
  QPushButton* closeButton = NewButton("Закрыть", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addButton_);
  buttons->addWidget(openButton_);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(emptyNote_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  connect(addButton_, &QPushButton::clicked, this, [this] { addSelected(); });
  connect(openButton_, &QPushButton::clicked, this, [this] { openCurrent(); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { openCurrent(); });
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
  // Comes last because it uses the table, the note and both buttons.
  fill();
}

void FoundForumsDialog::addSelected() {
  std::vector<std::string> ids;
  // The ids are copied out first, since fill() replaces shown_.
  for (const int row : selectedRows()) ids.push_back(shown_[std::size_t(row)].forumId);
  // With 0 the table and its selection stay as they are, and listeners hear nothing.
  if (AddFoundForums(session_.Forums(), ids) == 0) return;
  emit forumsAdded();
  fill();  // the added forums are watched now
}

void FoundForumsDialog::openCurrent() {
  const int row = table_->currentRow();
  // Qt keeps the current row apart from the selection: a Ctrl-click can deselect the row it makes
  // current. Such a row is not opened, even if others are selected.
  if (row < 0 || !table_->item(row, 0)->isSelected()) return;
  session_.OpenNewestTopic(shown_[std::size_t(row)]);
}

void FoundForumsDialog::fill() {
  // The session leaves out watched forums here, which is how rows just added disappear.
  shown_ = session_.FoundForumsNow();
  table_->clearContents();
  // The rows must exist before fillRow(), as the table takes items only for cells it has.
  table_->setRowCount(static_cast<int>(shown_.size()));
  for (std::size_t row = 0; row < shown_.size(); ++row) fillRow(static_cast<int>(row), shown_[row]);
  emptyNote_->setVisible(shown_.empty());
  table_->setVisible(!shown_.empty());
  // This also selects the first row, which enables the buttons.
  if (!shown_.empty()) table_->setCurrentCell(0, 0);  // ready for the keyboard
  // Called directly because an empty table may raise no selection signal, and the buttons must
  // still be disabled.
  selectionChanged();
}

// The newest topic reads as its number and title, as the topic list shows them.
void FoundForumsDialog::fillRow(int row, const FoundForum& forum) {
  table_->setItem(row, 0, NewCell(FromAnsi(forum.forumId)));
  table_->setItem(row, 1, NewCell(QString::number(forum.topics), Qt::AlignRight));
  table_->setItem(row, 2,
                  NewCell(FromAnsi(forum.newestTopicId) + QString::fromUtf8(" — ") +
                          FromAnsi(forum.newestTitle)));
}

void FoundForumsDialog::selectionChanged() {
  const bool any = !selectedRows().empty();
  addButton_->setEnabled(any);
  openButton_->setEnabled(any);
}

std::vector<int> FoundForumsDialog::selectedRows() const {
  std::vector<int> rows;
  // Qt promises no order for the selected rows. Sorting puts them in table order, so picking row 4
  // and then row 1 gives 1, 4.
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace fw
