#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace fw {

class GridRules;

// The two columns of a name/value grid as the view reads them: the rules'
// texts decoded for display. It never hands out a secret cell's text.
class ValueListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  ValueListModel(const GridRules& rules, QStringList titles, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Rows were added or deleted.
  void Reload();
  // A row's texts changed.
  void RowChanged(int row);
  // Any texts may have changed.
  void ShowAll();

 private:
  const GridRules& rules_;
  QStringList titles_;
};

}  // namespace fw
