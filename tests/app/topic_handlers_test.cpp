// What the user does with the topic list: open, delete, clear, reset.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "tests/app/main_window_fixture.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/tray_icon.h"

namespace fw::test {
namespace {

// Works on a window that is really shown, because the tests take row rectangles from the view and
// send mouse events to them.
class TopicHandlersTest : public MainWindowTest {
 protected:
  TopicHandlersTest() {
    Create();
    window->show();
  }
  // Adds rows straight to the session's list, with no request behind them. Only the topic id and
  // the reply count differ; the title and the forum are the same for each row.
  void AddRows(std::initializer_list<std::pair<const char*, const char*>> topicIdAndReplies) {
    for (const auto& [topicId, replies] : topicIdAndReplies) {
      window->session().Topics().Append({topicId, "title", replies, "12", "forum"});
    }
  }
  void Select(int row) { ui->topicView->selectRow(row); }
  // Reads the ids from the session's list rather than from the view, so a test can compare the two
  // separately.
  std::vector<std::string> TopicIds() {
    std::vector<std::string> topicIds;
    for (std::size_t i = 0; i < window->session().Topics().Count(); ++i)
      topicIds.push_back(window->session().Topics().Row(i).topicId);
    return topicIds;
  }
  // Clicks the middle of the row's cell in column 1. The event goes to the viewport, since that is
  // the widget in which an item view receives its mouse events and in whose coordinates visualRect
  // answers.
  void ClickRow(int row) {
    const QRect rect = ui->topicView->visualRect(ui->topicView->model()->index(row, 1));
    QTest::mouseClick(ui->topicView->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

TEST_F(TopicHandlersTest, ClickOpensTheLastPostOfTheRowAndKeepsItsMark) {
  window->session().Topics().Append({"345", "title", "+ 5", "12", "forum"});
  // Two separate clicks on the same row must open the page twice: a row that is already selected
  // still reacts. In the address, f is the forum id 12 and t the topic id 345 of the row appended
  // above.
  ClickRow(0);
  ClickRow(0);
  EXPECT_EQ(browser.opened,
            std::vector<std::string>(
                2, "http://forum.test/forums/index.php?act=ST&f=12&t=345&view=getlastpost"));
  // Opening a topic does not count as resetting it, so the "+ " before the number stays.
  EXPECT_EQ(window->session().Topics().Row(0).replies, "+ 5");
}

// As the window system delivers a double-click: press, release, then a
// double-click event in place of the second press, and its release.
TEST_F(TopicHandlersTest, DoubleClickOpensTheTopicOnce) {
  window->session().Topics().Append({"345", "title", "5", "12", "forum"});
  QWidget* viewport = ui->topicView->viewport();
  const QPoint at = ui->topicView->visualRect(ui->topicView->model()->index(0, 1)).center();
  const QPoint global = viewport->mapToGlobal(at);
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // The last argument but one of the event is the set of buttons held at that moment: the left
    // one during a press or double-click, none after a release.
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent handles the event before it returns, so the count of opened pages can be checked
    // right after the loop.
    QApplication::sendEvent(viewport, &event);
  }
  EXPECT_EQ(browser.opened.size(), 1u);
  ClickRow(0);
  EXPECT_EQ(browser.opened.size(), 2u) << "the next single click opens again";
}

TEST_F(TopicHandlersTest, ClickWithoutRowsOrSelectionOpensNothing) {
  // Three ways to have no topic under the click: an empty list, a row without a selection, and a
  // mouse click in the bottom right corner of the viewport, below the single row.
  window->onTopicClicked();
  AddRows({{"1", "1"}});
  ui->topicView->clearSelection();
  window->onTopicClicked();
  QTest::mouseClick(ui->topicView->viewport(), Qt::LeftButton, {},
                    ui->topicView->viewport()->rect().bottomRight() - QPoint(2, 2));
  EXPECT_TRUE(browser.opened.empty());
}

TEST_F(TopicHandlersTest, DeleteRemovesTheSelectedRowOnly) {
  AddRows({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
  window->onDeleteTopic();
  EXPECT_EQ(window->session().Topics().Count(), 5u) << "no selection, nothing deleted";
  // Row 2 is the third one, topic "3". After it goes, row 2 of the view must show topic "4", which
  // proves that the view follows the list.
  Select(2);
  window->onDeleteTopic();
  EXPECT_EQ(TopicIds(), (std::vector<std::string>{"1", "2", "4", "5"}));
  EXPECT_EQ(ui->topicView->model()->rowCount(), 4);
  EXPECT_EQ(ui->topicView->model()->index(2, 0).data().toString(), "4");
}

// Clearing the list leaves the icon in its new-messages state; it is the reset of the marks,
// tested next, that returns it to idle.
TEST_F(TopicHandlersTest, ClearEmptiesTheListAndTheIconBlinksOn) {
  AddRows({{"1", "1"}, {"2", "2"}});
  EnterNewMessages(*ui->notificationIcon);
  window->onClearTopics();
  EXPECT_EQ(ui->topicView->model()->rowCount(), 0);
  EXPECT_TRUE(ui->notificationIcon->Animate());
  EXPECT_EQ(ui->notificationIcon->Hint(), kHintNewMessages);
}

TEST_F(TopicHandlersTest, ResetRemovesTheMarksAndReturnsTheIconToIdle) {
  window->session().Topics().Append({"1", "t", "+ 5", "12", "f"});
  window->session().Topics().Append({"2", "t", "+ = \xD2\xC5\xCC\xC0 =", "12", "f"});
  window->session().Topics().Append({"3", "t", "7", "12", "f"});
  window->session().Topics().Append({"4", "t", "= \xD2\xC5\xCC\xC0 =", "12", "f"});
  EnterNewMessages(*ui->notificationIcon);
  window->onResetMarksClicked();
  // Only a leading "+ " is taken off: "+ 5" becomes "5", and the second row loses the same two
  // characters and keeps the rest. The last two rows have no such mark and must come through
  // unchanged.
  const char* expected[] = {"5", "= \xD2\xC5\xCC\xC0 =", "7", "= \xD2\xC5\xCC\xC0 ="};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(window->session().Topics().Row(row).replies, expected[row]);
  // Column 2 shows the replies, so the view must offer the new text as well, not just the stored
  // row.
  EXPECT_EQ(ui->topicView->model()->index(0, 2).data().toString(), "5");
  EXPECT_EQ(ui->notificationIcon->IconIndex(), kImageIdle);
  EXPECT_FALSE(ui->notificationIcon->Animate());
  EXPECT_EQ(ui->notificationIcon->Hint(), kHintIdle);
}

TEST_F(TopicHandlersTest, RowUnderTheMouseLooksLikeALink) {
  AddRows({{"1", "1"}, {"2", "2"}});
  // The second row is used so that the expected HotRow of 1 cannot be mistaken for a first row or
  // a zero default.
  const QRect rect = ui->topicView->visualRect(ui->topicView->model()->index(1, 1));
  QTest::mouseMove(ui->topicView->viewport(), rect.center());
  EXPECT_EQ(ui->topicView->HotRow(), 1);
  EXPECT_EQ(ui->topicView->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace fw::test
