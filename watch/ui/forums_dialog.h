#pragma once

#include "qt_support/grid_dialog.h"
#include "watch/forum_grid_rules.h"

namespace fw {

class WatchSession;

// "Список форумов": the session's watched-forum list, edited in a name/value
// grid and saved to Forums.txt by "Сохранить". The list is the grid's model,
// so every keystroke reaches the lookups at once, saved or not; closing the
// dialog neither saves nor reloads. "Найденные на сайте…" offers the forums
// that replies named and the list does not watch.
class ForumsDialog : public GridDialog {
  Q_OBJECT
 public:
  ForumsDialog(WatchSession& session, ErrorReporter& errors, QWidget* parent = nullptr);

  QPushButton* foundForumsButton() const { return foundForumsButton_; }

  // Shows the list as it now stands (after a load).
  void reloadGrid();
  void save() override;
  // "Форумы на сайте", modal; forums added there appear in the grid.
  void showFoundForums();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ForumGridRules& forumRules() { return static_cast<ForumGridRules&>(rules()); }

  void showListAgain();

  WatchSession& session_;
  QPushButton* foundForumsButton_;
};

}  // namespace fw
