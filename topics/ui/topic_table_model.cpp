/*
 * Presents a TopicList as a Qt table and passes the list's notifications on as model signals. The
 * list changes first and tells the model afterwards, while Qt expects to be told before the row
 * count moves; shownRows_ bridges this by holding the old count until the matching begin call has
 * been made. Cell texts are read from the list on demand and converted with FromAnsi.
 */
#include "topics/ui/topic_table_model.h"

#include "qt_support/ansi_text.h"

namespace fw {
namespace {

const char* const kColumnCaptions[TopicTableModel::kColumnCount] = {"№ темы", "Тема", "Ответов",
                                                                    "№ ф", "Из форума"};

}  // namespace

const int TopicTableModel::kColumnWidths[kColumnCount] = {70, 300, 65, 35, 250};

TopicTableModel::TopicTableModel(TopicList& topics, QObject* parent)
    : QAbstractTableModel(parent), topics_(topics), shownRows_(int(topics.Count())) {
  // The list keeps a plain pointer to the model. The destructor takes it back, so the list has to
  // outlive the model.
  topics_.SetObserver(this);
}

TopicTableModel::~TopicTableModel() { topics_.SetObserver(nullptr); }

int TopicTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a table have no children.
  return parent.isValid() ? 0 : shownRows_;
}

int TopicTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant TopicTableModel::data(const QModelIndex& index, int role) const {
  // Rows may already be gone from the core while the view is being told.
  if (!index.isValid() || index.row() >= shownRows_ || std::size_t(index.row()) >= topics_.Count())
    return {};
  if (role == Qt::TextAlignmentRole) {
    return index.column() == 2 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (role != Qt::DisplayRole) return {};
  const TopicRow& row = topics_.Row(std::size_t(index.row()));
  // The order here is the column order and has to match kColumnCaptions and kColumnWidths.
  const std::string* const columns[] = {&row.topicId, &row.title, &row.replies, &row.forumId,
                                        &row.forumName};
  return FromAnsi(*columns[index.column()]);
}

QVariant TopicTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(kColumnCaptions[section]);
  if (role == Qt::TextAlignmentRole) {
    return section == 2 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

void TopicTableModel::RowsAppended(std::size_t first, std::size_t count) {
  // Without rows, first + count - 1 would name a last row before the first.
  if (count == 0) return;
  beginInsertRows({}, int(first), int(first + count - 1));
  // Changed only between begin and end, so views asking during beginInsertRows still get the old
  // count. Three rows appended to 10 announce 10 to 12, then the count becomes 13.
  shownRows_ = int(topics_.Count());
  endInsertRows();
}

void TopicTableModel::RowsChanged(std::size_t first, std::size_t last) {
  emit dataChanged(index(int(first), 0), index(int(last), kColumnCount - 1));
}

void TopicTableModel::RowRemoved(std::size_t index) {
  // The row has already left the list, so during this call the last shown row may have no data;
  // data() answers with an empty value.
  beginRemoveRows({}, int(index), int(index));
  shownRows_ = int(topics_.Count());
  endRemoveRows();
}

void TopicTableModel::Cleared() {
  beginResetModel();
  // A reset makes views drop what they hold and ask again, so no row range is needed.
  shownRows_ = 0;
  endResetModel();
}

}  // namespace fw
