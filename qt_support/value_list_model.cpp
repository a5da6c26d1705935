/*
 * Serves the view two columns read from the rules on each request, keeping no copy of the cell
 * texts. A change therefore shows once one of the notifying methods has run: Reload when the
 * number of rows changed, RowChanged or ShowAll when only texts did.
 */
#include "qt_support/value_list_model.h"

#include "common/grid_rules.h"
#include "qt_support/ansi_text.h"

namespace fw {

ValueListModel::ValueListModel(const GridRules& rules, QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), rules_(rules), titles_(std::move(titles)) {}

int ValueListModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has children in a table, so a valid parent reports none.
  return parent.isValid() ? 0 : rules_.RowCount();
}

int ValueListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant ValueListModel::data(const QModelIndex& index, int role) const {
  // Guards against an index to a row the rules have already dropped but Reload has not yet
  // announced.
  if (!index.isValid() || index.row() >= rules_.RowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // The display text, for editing too: the editor takes its text from the
  // rules, so the model never holds a secret in clear.
  return FromAnsi(rules_.DisplayText(index.row(), index.column()));
}

QVariant ValueListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
}

Qt::ItemFlags ValueListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (!rules_.IsSelectable(index.column())) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void ValueListModel::Reload() {
  // An empty reset is enough because the rules hold the data; it makes the view read everything
  // again.
  beginResetModel();
  endResetModel();
}

void ValueListModel::RowChanged(int row) {
  if (row < 0 || row >= rowCount()) return;
  emit dataChanged(index(row, 0), index(row, 1), {Qt::DisplayRole});
}

void ValueListModel::ShowAll() {
  emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::DisplayRole});
}

}  // namespace fw
