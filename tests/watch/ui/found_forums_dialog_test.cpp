/*
 * Checks the window that lists forums seen in poll answers but not watched. The fixture starts a
 * session that watches forum 12 and answers its polls through the fake HTTP client; the session
 * gathers the finds, and the window, opened after the polls, shows them. Adding moves the selected
 * forums into the session's own list and out of the table, while opening one hands an address to
 * the fake browser. The last test reaches the window through the forums dialog.
 */
#include "watch/ui/found_forums_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "qt_support/value_list_grid.h"
#include "tests/support/cp1251.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/session_stub.h"
#include "tests/support/temp_dir.h"
#include "watch/ui/forums_dialog.h"
#include "watch/watch_session.h"

namespace fw {
namespace {

using test::Cp1251;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A line begins with the forum id and the topic id and ends with the topic title. Forum 56 comes
// twice, which gives it two topics with 202 as the newest. Forum 12 is watched and must not be
// listed. The ids are out of order, so a sorted table proves that sorting took place.
const char* kReply =
    "12*101*0*Своя тема\r\n"
    "56*201*3*Чужая тема\r\n"
    "7*301*0*Первая\r\n"
    "56*202*0*Новая тема\r\n"
    "ab*401*1*Буквы\r\n";

// A session watching forum 12 whose polls the test answers.
class FoundForumsDialogTest : public testing::Test {
 protected:
  FoundForumsDialogTest() {
    session().Forums().Strings() = {"12=" + Cp1251("Общие")};
    session().EditInterval("1");
    session().StartStop({});
  }
  WatchSession& session() { return stub_.session; }
  void Poll(const std::string& body) {
    // Queued before the request is completed, as that is when the fake needs an answer to give.
    stub_.http.answers.push_back({body, std::nullopt});
    session().Tick();
    // Complete() is false when no request is pending, so this fails if the tick did not poll. A
    // fatal check in a helper ends only the helper, and the test itself goes on.
    ASSERT_TRUE(stub_.http.Complete());
  }
  FoundForumsDialog& Open() {
    dialog_ = std::make_unique<FoundForumsDialog>(session());
    dialog_->show();
    return *dialog_;
  }
  QTableWidget* Table() const { return dialog_->table(); }
  QStringList Row(int row) const {
    QStringList cells;
    for (int col = 0; col < Table()->columnCount(); ++col) cells << Table()->item(row, col)->text();
    return cells;
  }
  QRect CellRect(int row) const { return Table()->visualItemRect(Table()->item(row, 0)); }
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, modifiers, CellRect(row).center());
  }

  test::TempDir dir_;
  test::SessionStub stub_{dir_.Path() + "/"};
  // Declared after the session it works on, so the window is destroyed first.
  std::unique_ptr<FoundForumsDialog> dialog_;
};

TEST_F(FoundForumsDialogTest, BeforeAnyForumIsFoundSaysWhyAndOffersNothing) {
  // The answer names only the watched forum, so there is a poll but still nothing found.
  Poll(Cp1251("12*101*0*Своя тема\r\n"));
  Open();
  EXPECT_EQ(dialog_->windowTitle(), U("Форумы на сайте"));
  EXPECT_TRUE(dialog_->emptyNote()->isVisible());
  EXPECT_EQ(dialog_->emptyNote()->text(),
            U("Форумы появятся после проверки; чтобы найти больше, выберите дату проверки в "
              "прошлом."));
  EXPECT_FALSE(Table()->isVisible());
  EXPECT_FALSE(dialog_->addButton()->isEnabled());
  EXPECT_FALSE(dialog_->openButton()->isEnabled());
}

TEST_F(FoundForumsDialogTest, ListsTheUnwatchedForumsByIdWithTopicCountsAndNewestTopic) {
  Poll(Cp1251(kReply));
  // The second poll adds to the finds of the first: forum 7 now has topics 301 and 302, so its row
  // shows 2 and the newer title.
  Poll(Cp1251("7*302*0*Вторая\r\n"));
  Open();
  EXPECT_FALSE(dialog_->emptyNote()->isVisible());
  const QStringList headers = {U("ID форума"), U("Тем"), U("Последняя тема")};
  for (int col = 0; col < 3; ++col)
    EXPECT_EQ(Table()->horizontalHeaderItem(col)->text(), headers[col]);
  ASSERT_EQ(Table()->rowCount(), 3);
  // Numeric ids are ordered as numbers, so 7 comes before 56, although it would follow it as text;
  // "ab" comes after them.
  EXPECT_EQ(Row(0), (QStringList{"7", "2", U("302 — Вторая")}));
  EXPECT_EQ(Row(1), (QStringList{"56", "2", U("202 — Новая тема")}));
  EXPECT_EQ(Row(2), (QStringList{"ab", "1", U("401 — Буквы")}));
  EXPECT_EQ(Table()->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(FoundForumsDialogTest, AddPutsTheSelectedForumsIntoTheListAndTheyLeaveTheTable) {
  Poll(Cp1251(kReply));
  Open();
  QSignalSpy added(dialog_.get(), &FoundForumsDialog::forumsAdded);
  ClickRow(0);
  // Control adds row 2 to the selection and keeps row 0, so forums 7 and ab are added together.
  ClickRow(2, Qt::ControlModifier);
  ASSERT_TRUE(dialog_->addButton()->isEnabled());
  QTest::mouseClick(dialog_->addButton(), Qt::LeftButton);
  // The answers hold topic titles but no forum names, so a new line gets a name made from its id.
  EXPECT_EQ(session().Forums().Strings(),
            (Lines{"12=" + Cp1251("Общие"), "7=" + Cp1251("Форум 7"), "ab=" + Cp1251("Форум ab")}));
  // One signal for the whole addition, not one for each forum.
  EXPECT_EQ(added.count(), 1);
  ASSERT_EQ(Table()->rowCount(), 1);
  EXPECT_EQ(Table()->item(0, 0)->text(), "56");
}

TEST_F(FoundForumsDialogTest, AddSkipsIdsTheListHoldsAlready) {
  Poll(Cp1251(kReply));
  Open();
  // Changed behind the open window, whose table still offers "ab". The ids match without regard to
  // case, so "AB" already holds the place.
  session().Forums().Strings().push_back("AB=" + Cp1251("Уже есть"));  // typed meanwhile
  QSignalSpy added(dialog_.get(), &FoundForumsDialog::forumsAdded);
  ClickRow(2);
  QTest::mouseClick(dialog_->addButton(), Qt::LeftButton);
  EXPECT_EQ(session().Forums().Count(), 2u);
  // Nothing was added, so listeners are not told of a change.
  EXPECT_EQ(added.count(), 0);
}

TEST_F(FoundForumsDialogTest, ShowsAtMostAThousandForums) {
  // Of 1005 forums the watched 12 drops out and 1004 remain, of which the first thousand by id are
  // shown. Past the gap each row lies two behind its id, so row 999 holds 1001.
  std::string body;
  for (int forum = 1; forum <= 1005; ++forum)
    body += std::to_string(forum) + "*" + std::to_string(forum) + "*0*x\r\n";
  Poll(body);
  Open();
  ASSERT_EQ(Table()->rowCount(), 1000);
  EXPECT_EQ(Table()->item(10, 0)->text(), "11");
  EXPECT_EQ(Table()->item(11, 0)->text(), "13");  // 12 is watched
  EXPECT_EQ(Table()->item(999, 0)->text(), "1001");
}

TEST_F(FoundForumsDialogTest, OpenTopicAndADoubleClickOpenTheNewestTopicOnce) {
  Poll(Cp1251(kReply));
  Open();
  const std::string address =
      "http://forum.test/forums/index.php?act=ST&f=56&t=202&view=getlastpost";
  ClickRow(1);
  QTest::mouseClick(dialog_->openButton(), Qt::LeftButton);
  EXPECT_EQ(stub_.browser.opened, std::vector<std::string>{address});

  // Cleared so that the comparison below also proves that the click and the double click together
  // open the topic a single time.
  stub_.browser.opened.clear();
  ClickRow(0);
  QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, CellRect(0).center());
  EXPECT_EQ(stub_.browser.opened,
            std::vector<std::string>{
                "http://forum.test/forums/index.php?act=ST&f=7&t=301&view=getlastpost"});
}

// The forums dialog's button opens the window modally over it; what is added
// there shows in its grid at once.
TEST_F(FoundForumsDialogTest, TheForumsDialogOffersThemAndShowsTheAddedRows) {
  Poll(Cp1251(kReply));
  test::RecordingReporter errors;
  ForumsDialog forums(session(), errors);
  forums.show();
  EXPECT_EQ(forums.foundForumsButton()->text(), U("Найденные на сайте…"));
  EXPECT_EQ(forums.foundForumsButton()->geometry(), QRect(8, 8, 161, 25));
  QString title;
  // The click on the button does not return while the modal window is open, so the work inside it
  // has to be scheduled beforehand. The timer fires in the window's own event loop.
  QTimer::singleShot(0, [&] {
    auto* found = qobject_cast<FoundForumsDialog*>(QApplication::activeModalWidget());
    // Without the window the title stays empty and the check after the click fails, instead of a
    // null pointer being used here.
    if (!found) return;
    title = found->windowTitle();
    found->table()->selectRow(1);
    found->addSelected();
    // Closes the window; otherwise the mouseClick below would never return.
    found->reject();
  });
  QTest::mouseClick(forums.foundForumsButton(), Qt::LeftButton);
  EXPECT_EQ(title, U("Форумы на сайте"));
  ASSERT_EQ(forums.grid()->model()->rowCount(), 2);
  EXPECT_EQ(forums.grid()->model()->index(1, 0).data().toString(), "56");
  EXPECT_EQ(forums.grid()->model()->index(1, 1).data().toString(), U("Форум 56"));
}

}  // namespace
}  // namespace fw
