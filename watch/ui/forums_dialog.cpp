#include "watch/ui/forums_dialog.h"

#include "qt_support/error_box.h"
#include "qt_support/value_list_grid.h"
#include "watch/watch_session.h"

namespace fw {
namespace {

GridDialogLook ForumsLook() {
  GridDialogLook look;
  look.title = QString::fromUtf8("Список форумов");
  // Client area of a 526 x 316 window with the usual frame and caption.
  look.clientSize = {518, 289};
  look.position = {306, 221};
  look.columnTitles = {QString::fromUtf8("ID форума"), QString::fromUtf8("Название форума")};
  look.nameColumnWidth = 85;
  look.valueColumnWidth = 427;
  look.saveCaption = QString::fromUtf8("Сохранить");
  look.saveGeometry = {352, 8, 161, 25};
  return look;
}

}  // namespace

ForumsDialog::ForumsDialog(WatchSession& session, ErrorReporter& errors, QWidget* parent)
    : GridDialog(std::make_unique<ForumGridRules>(session.Forums()), ForumsLook(), errors, parent),
      session_(session) {}

void ForumsDialog::reloadGrid() {
  forumRules().Reset();
  grid()->Refresh();
}

void ForumsDialog::save() {
  RunGuarded(errors(), [this] { session_.SaveForums(); });
}

// The list may have been replaced while hidden (a load that stopped part-way
// shows no new grid by itself).
void ForumsDialog::showEvent(QShowEvent* event) {
  forumRules().Reenter();
  grid()->Refresh();
  GridDialog::showEvent(event);
}

}  // namespace fw
