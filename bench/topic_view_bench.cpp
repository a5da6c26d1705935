// The list widget taking the 10,000 new rows of one poll, next to the core's
// ProcessReply of the same reply. Each run starts from an empty list; the
// widget run includes the view's layout and its painting of the new rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <memory>

#include "reference/generated_input.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/topic_table_model.h"
#include "watch/reply_parser.h"

namespace fw::bench {
namespace {

using namespace reference;

constexpr std::size_t kNewRows = 10000;

struct NewRowsInput {
  ForumList forums = MakeWatchedForums(kWatchedForums);
  std::string body = MakeNewTopicsReply(kNewRows, kWatchedForums);
};

const NewRowsInput& Input() {
  static const NewRowsInput input;
  return input;
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Runs the loop until the view has been painted: the layout runs from a
// timer, and its repaint is posted for the round after.
bool PaintedAfterEvents(PaintCounter& counter) {
  counter.paints = 0;
  for (int round = 0; round < 10 && counter.paints == 0; ++round) QApplication::processEvents();
  return counter.paints > 0;
}

// The main window's list: its columns, its size, shown and painted.
std::unique_ptr<TopicListView> ShownView(TopicList& topics, PaintCounter& counter) {
  auto view = std::make_unique<TopicListView>();
  view->setModel(new TopicTableModel(topics, view.get()));
  for (int column = 0; column < TopicTableModel::kColumnCount; ++column)
    view->horizontalHeader()->resizeSection(column, TopicTableModel::kColumnWidths[column]);
  view->resize(728, 390);
  view->viewport()->installEventFilter(&counter);
  view->show();
  PaintedAfterEvents(counter);
  for (int round = 0; round < 3; ++round) QApplication::processEvents();  // nothing left over
  return view;
}

void ListViewTakesNewRows(benchmark::State& state) {
  const NewRowsInput& input = Input();
  std::unique_ptr<TopicList> topics;
  std::unique_ptr<TopicListView> view;
  PaintCounter counter;
  bool painted = true;
  for (auto _ : state) {
    state.PauseTiming();
    view.reset();  // the model is the view's child and lets go of the list first
    topics = std::make_unique<TopicList>();
    view = ShownView(*topics, counter);
    state.ResumeTiming();
    ProcessReply(input.body, input.forums, *topics);
    painted = PaintedAfterEvents(counter) && painted;  // laid out and painted
  }
  if (!painted || view->model()->rowCount() != int(kNewRows) ||
      view->verticalScrollBar()->maximum() == 0)
    state.SkipWithError("the view did not show the rows");
  view.reset();
}

void CoreTakesNewRows(benchmark::State& state) {
  const NewRowsInput& input = Input();
  std::unique_ptr<TopicList> topics;
  for (auto _ : state) {
    state.PauseTiming();
    topics = std::make_unique<TopicList>();
    state.ResumeTiming();
    ProcessReply(input.body, input.forums, *topics);
  }
}

}  // namespace

// CPU time of the user-interface thread, whose work is the freeze the user
// sees; Qt's helper threads that fill parts of large areas run beside it.
BENCHMARK(CoreTakesNewRows)->Name("NewRows/ProcessReply")->Unit(benchmark::kMicrosecond);
BENCHMARK(ListViewTakesNewRows)->Name("NewRows/ListView")->Unit(benchmark::kMicrosecond);

}  // namespace fw::bench
