#include "watch/ui/forums_dialog.h"

#include <QPushButton>

#include "qt_support/error_box.h"
#include "qt_support/value_list_grid.h"
#include "watch/ui/found_forums_dialog.h"
#include "watch/watch_session.h"

namespace fw {

// The client area is that of a 526 x 316 window with the usual frame and caption.
// clang-format off
ForumsDialog::ForumsDialog(WatchSession& session, ErrorReporter& errors, QWidget* parent)
    : GridDialog(std::make_unique<ForumGridRules>(session.Forums()), {"Список форумов",
          {518, 289}, {306, 221}, {"ID форума", "Название форума"}, {85, 427}, 0, "Сохранить",
          {352, 8, 161, 25}}, errors, parent), session_(session) {
  // clang-format on
  foundForumsButton_ = new QPushButton(QString::fromUtf8("Найденные на сайте…"), saveStrip());
  foundForumsButton_->setGeometry(8, 8, 161, 25);
  foundForumsButton_->setAutoDefault(false);
  setTabOrder(saveButton(), foundForumsButton_);
  connect(foundForumsButton_, &QPushButton::clicked, this, [this] { showFoundForums(); });
}

void ForumsDialog::reloadGrid() {
  forumRules().Reset();
  grid()->Refresh();
}

void ForumsDialog::showFoundForums() {
  FoundForumsDialog found(session_, this);
  connect(&found, &FoundForumsDialog::forumsAdded, this, [this] { showListAgain(); });
  found.exec();
}

void ForumsDialog::showListAgain() {
  forumRules().Reenter();
  grid()->Refresh();
}

void ForumsDialog::save() {
  RunGuarded(errors(), [this] { session_.SaveForums(); });
}

// The list may have been replaced while hidden (a load that stopped part-way
// shows no new grid by itself).
void ForumsDialog::showEvent(QShowEvent* event) {
  showListAgain();
  GridDialog::showEvent(event);
}

}  // namespace fw
