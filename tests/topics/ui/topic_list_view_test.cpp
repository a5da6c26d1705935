/*
 * Fills a topic list view from a two-row model, sends it Ctrl+C as a key event and compares the
 * clipboard with the text of the selected row.
 */
#include "topics/ui/topic_list_view.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace fw {
namespace {

class TopicListViewCopy : public testing::Test {
 protected:
  void SetUp() override {
    model_.appendRow(
        {new QStandardItem("Форум"), new QStandardItem("Первая тема"), new QStandardItem("3")});
    model_.appendRow(
        {new QStandardItem("Forum"), new QStandardItem("Second\ttopic"), new QStandardItem("0")});
    view_.setModel(&model_);
    // A known text lets a copy that does nothing be told from one that writes an empty string.
    QGuiApplication::clipboard()->setText("before");
  }

  void Copy() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QGuiApplication::sendEvent(&view_, &press);
  }

  QStandardItemModel model_;
  TopicListView view_;
};

TEST_F(TopicListViewCopy, CopiesTheSelectedRowsCellsTabSeparated) {
  view_.selectRow(0);
  Copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Форум\tПервая тема\t3"));
  // Cell text is copied unescaped, so the tab inside the second cell gives this row three tabs
  // instead of two.
  view_.selectRow(1);
  Copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Forum\tSecond\ttopic\t0");
}

TEST_F(TopicListViewCopy, WithoutASelectedRowTheClipboardStays) {
  Copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

}  // namespace
}  // namespace fw
