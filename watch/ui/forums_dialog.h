#pragma once

#include "qt_support/grid_dialog.h"
#include "watch/forum_grid_rules.h"

namespace fw {

class WatchSession;

// "Список форумов": the session's watched-forum list, edited in a name/value
// grid and saved to Forums.txt by "Сохранить". The list is the grid's model,
// so every keystroke reaches the lookups at once, saved or not; closing the
// dialog neither saves nor reloads.
class ForumsDialog : public GridDialog {
  Q_OBJECT
 public:
  ForumsDialog(WatchSession& session, ErrorReporter& errors, QWidget* parent = nullptr);

  // Shows the list as it now stands (after a load).
  void reloadGrid();
  void save() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ForumGridRules& forumRules() { return static_cast<ForumGridRules&>(rules()); }

  WatchSession& session_;
};

}  // namespace fw
