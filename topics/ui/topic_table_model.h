#pragma once

#include <QAbstractTableModel>

#include "topics/topic_list.h"

namespace fw {

// Shows the core topic list to a view: the five fields of each row as five
// columns. Appends of a poll arrive as one batch.
class TopicTableModel : public QAbstractTableModel, public TopicListObserver {
  Q_OBJECT
 public:
  explicit TopicTableModel(TopicList& topics, QObject* parent = nullptr);
  ~TopicTableModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void RowsAppended(std::size_t first, std::size_t count) override;
  void RowsChanged(std::size_t first, std::size_t last) override;
  void RowRemoved(std::size_t index) override;
  void Cleared() override;

  static constexpr int kColumnCount = 5;
  static const int kColumnWidths[kColumnCount];

 private:
  TopicList& topics_;
  int shownRows_ = 0;  // rows the view has been told of
};

}  // namespace fw
