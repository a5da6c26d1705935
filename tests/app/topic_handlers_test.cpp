// What the user does with the topic list: open, delete, clear, reset.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTest>

#include "tests/app/main_window_fixture.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/tray_icon.h"

namespace fw::test {
namespace {

class TopicHandlersTest : public MainWindowTest {
 protected:
  TopicHandlersTest() {
    Create();
    window->show();
  }
  void AddRows(std::initializer_list<std::pair<const char*, const char*>> captionAndReplies) {
    for (const auto& [caption, replies] : captionAndReplies) {
      window->Topics().Append({caption, {"title", replies, "12", "forum"}});
    }
  }
  void Select(int row) { window->LView->selectRow(row); }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < window->Topics().Count(); ++i)
      captions.push_back(window->Topics().Row(i).Caption);
    return captions;
  }
  void ClickRow(int row) {
    const QRect rect = window->LView->visualRect(window->LView->model()->index(row, 1));
    QTest::mouseClick(window->LView->viewport(), Qt::LeftButton, {}, rect.center());
  }
};

TEST_F(TopicHandlersTest, ClickOpensTheLastPostOfTheRowAndKeepsItsMark) {
  window->Topics().Append({"345", {"title", "+ 5", "12", "forum"}});
  ClickRow(0);
  ClickRow(0);
  EXPECT_EQ(browser.opened,
            std::vector<std::string>(
                2, "http://forum.test/forums/index.php?act=ST&f=12&t=345&view=getlastpost"));
  EXPECT_EQ(window->Topics().Row(0).SubItems[1], "+ 5");
}

TEST_F(TopicHandlersTest, ClickWithoutRowsOrSelectionOpensNothing) {
  window->LViewClick();
  AddRows({{"1", "1"}});
  window->LView->clearSelection();
  window->LViewClick();
  QTest::mouseClick(window->LView->viewport(), Qt::LeftButton, {},
                    window->LView->viewport()->rect().bottomRight() - QPoint(2, 2));
  EXPECT_TRUE(browser.opened.empty());
}

TEST_F(TopicHandlersTest, DeleteRemovesTheSelectedRowOnly) {
  AddRows({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
  window->NDelStrClick();
  EXPECT_EQ(window->Topics().Count(), 5u) << "no selection, nothing deleted";
  Select(2);
  window->NDelStrClick();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"1", "2", "4", "5"}));
  EXPECT_EQ(window->LView->model()->rowCount(), 4);
  EXPECT_EQ(window->LView->model()->index(2, 0).data().toString(), "4");
}

TEST_F(TopicHandlersTest, ClearEmptiesTheListAndTheIconBlinksOn) {
  AddRows({{"1", "1"}, {"2", "2"}});
  EnterNewMessages(*window->TrayIcon);
  window->NClearClick();
  EXPECT_EQ(window->LView->model()->rowCount(), 0);
  EXPECT_TRUE(window->TrayIcon->Animate());
  EXPECT_EQ(window->TrayIcon->Hint(), kHintNewMessages);
}

TEST_F(TopicHandlersTest, ResetRemovesTheMarksAndReturnsTheIconToIdle) {
  window->Topics().Append({"1", {"t", "+ 5", "12", "f"}});
  window->Topics().Append({"2", {"t", "+ = \xD2\xC5\xCC\xC0 =", "12", "f"}});
  window->Topics().Append({"3", {"t", "7", "12", "f"}});
  window->Topics().Append({"4", {"t", "= \xD2\xC5\xCC\xC0 =", "12", "f"}});
  EnterNewMessages(*window->TrayIcon);
  window->bSbrosClick();
  const char* expected[] = {"5", "= \xD2\xC5\xCC\xC0 =", "7", "= \xD2\xC5\xCC\xC0 ="};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(window->Topics().Row(row).SubItems[1], expected[row]);
  EXPECT_EQ(window->LView->model()->index(0, 2).data().toString(), "5");
  EXPECT_EQ(window->TrayIcon->IconIndex(), kImageIdle);
  EXPECT_FALSE(window->TrayIcon->Animate());
  EXPECT_EQ(window->TrayIcon->Hint(), kHintIdle);
}

TEST_F(TopicHandlersTest, RowUnderTheMouseLooksLikeALink) {
  AddRows({{"1", "1"}, {"2", "2"}});
  const QRect rect = window->LView->visualRect(window->LView->model()->index(1, 1));
  QTest::mouseMove(window->LView->viewport(), rect.center());
  EXPECT_EQ(window->LView->HotRow(), 1);
  EXPECT_EQ(window->LView->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace fw::test
