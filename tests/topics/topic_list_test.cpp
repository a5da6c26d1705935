/*
 * Checks the row order, topic lookups, mark removal and notifications of TopicList. The tests
 * share a fixture with a list and an observer that records each notification as text; a test that
 * cares only about later changes fills the list before it attaches the observer. Inside a batch,
 * notifications wait for the outermost EndUpdate, or for a Delete that forces them out.
 */
#include "topics/topic_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using test::Cp1251;

TopicRow MakeRow(const std::string& topicId, const std::string& replies = "1") {
  return TopicRow{topicId, "title " + topicId, replies, "12", "forum"};
}

// Notifications as text, in the order they came.
class RecordingObserver : public TopicListObserver {
 public:
  // Written as start and count, while RowsChanged gives an inclusive range: "appended 5+2" means
  // rows 5 and 6, "changed 1..3" rows 1 to 3.
  void RowsAppended(std::size_t first, std::size_t count) override {
    calls.push_back("appended " + std::to_string(first) + "+" + std::to_string(count));
  }
  void RowsChanged(std::size_t first, std::size_t last) override {
    calls.push_back("changed " + std::to_string(first) + ".." + std::to_string(last));
  }
  void RowRemoved(std::size_t index) override {
    calls.push_back("removed " + std::to_string(index));
  }
  void Cleared() override { calls.push_back("cleared"); }

  std::vector<std::string> calls;
};

class TopicListTest : public testing::Test {
 protected:
  // The ids are 100, 200 and so on, so row i holds id (i + 1) * 100 in a list that was empty. Each
  // row is a separate Append.
  void Fill(int count) {
    for (int i = 1; i <= count; ++i) list_.Append(MakeRow(std::to_string(i * 100)));
  }
  std::vector<std::string> TopicIds() const {
    std::vector<std::string> topicIds;
    for (std::size_t i = 0; i < list_.Count(); ++i) topicIds.push_back(list_.Row(i).topicId);
    return topicIds;
  }
  using Calls = std::vector<std::string>;

  TopicList list_;
  // Hears nothing until a test passes it to SetObserver.
  RecordingObserver observer_;
};

TEST_F(TopicListTest, DeletingTheThirdOfFiveKeepsOrderAndLookups) {
  Fill(5);
  // Row 2 is topic 300. The rows behind it move up, so the lookup of 400 must now give 2 instead
  // of 3.
  list_.Delete(2);
  EXPECT_EQ(TopicIds(), (Calls{"100", "200", "400", "500"}));
  EXPECT_EQ(list_.FindTopic("100"), 0u);
  EXPECT_EQ(list_.FindTopic("200"), 1u);
  EXPECT_EQ(list_.FindTopic("300"), std::nullopt);
  EXPECT_EQ(list_.FindTopic("400"), 2u);
  EXPECT_EQ(list_.FindTopic("500"), 3u);
}

TEST_F(TopicListTest, DeletingNoRowChangesNothing) {
  Fill(2);
  list_.SetObserver(&observer_);
  // With two rows, index 2 is one past the end and must be ignored without a notification.
  list_.Delete(2);
  EXPECT_EQ(TopicIds(), (Calls{"100", "200"}));
  EXPECT_TRUE(observer_.calls.empty());
}

TEST_F(TopicListTest, LookupsStayExactWhileTheListGrowsAndShrinks) {
  for (int i = 0; i < 3000; ++i) list_.Append(MakeRow(std::to_string(i)));
  // Goes from the end down, so that the rows below i have not moved and row i still holds id i.
  // Upwards, each deletion would shift the later targets.
  for (int i = 2990; i >= 0; i -= 10) list_.Delete(static_cast<std::size_t>(i));
  for (int i = 0; i < 3000; ++i) {
    const auto row = list_.FindTopic(std::to_string(i));
    if (i % 10 == 0 && i <= 2990) {
      EXPECT_EQ(row, std::nullopt) << i;
    } else {
      // Must stop the test when the lookup is empty, because the next line dereferences it.
      ASSERT_TRUE(row.has_value()) << i;
      EXPECT_EQ(list_.Row(*row).topicId, std::to_string(i));
    }
  }
}

TEST_F(TopicListTest, ClearEmptiesListAndLookups) {
  Fill(3);
  list_.Clear();
  EXPECT_EQ(list_.Count(), 0u);
  EXPECT_EQ(list_.FindTopic("100"), std::nullopt);
  list_.Clear();
  EXPECT_EQ(list_.Count(), 0u);
}

// Ids are compared as text, not as numbers: a leading zero or a trailing space makes another id.
TEST_F(TopicListTest, TopicIdsCompareExactly) {
  list_.Append(MakeRow("101"));
  EXPECT_EQ(list_.FindTopic("0101"), std::nullopt);
  EXPECT_EQ(list_.FindTopic("101 "), std::nullopt);
  EXPECT_EQ(list_.FindTopic(""), std::nullopt);
}

// Deleting must also drop the old lookup entry: topic 100 was row 0 and has to be found at row 2
// once it is appended again.
TEST_F(TopicListTest, ADeletedTopicComesBackAsNewLastRow) {
  Fill(3);
  list_.Delete(0);
  list_.Append(MakeRow("100"));
  EXPECT_EQ(TopicIds(), (Calls{"200", "300", "100"}));
  EXPECT_EQ(list_.FindTopic("100"), 2u);
  EXPECT_EQ(list_.FindTopic("300"), 1u);
}

struct MarkCase {
  std::string replies, reset;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << testing::PrintToString(c.replies); }

// TopicListTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MarkReset : public TopicListTest, public testing::WithParamInterface<MarkCase> {};

// The mark is exactly "+ " at the very start: "+ 5" becomes "5" and "+ " becomes empty, while "+5"
// and " + 5" stay as they are.
TEST_P(MarkReset, RemovesOnlyALeadingMark) {
  list_.Append(MakeRow("1", GetParam().replies));
  list_.RemoveNewMarks();
  EXPECT_EQ(list_.Row(0).replies, GetParam().reset);
  EXPECT_EQ(list_.Row(0).topicId, "1");
  EXPECT_EQ(list_.Row(0).title, "title 1");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MarkReset,
    testing::Values(MarkCase{"+ 5", "5"}, MarkCase{Cp1251("+ = ТЕМА ="), Cp1251("= ТЕМА =")},
                    MarkCase{"7", "7"}, MarkCase{Cp1251("= ТЕМА ="), Cp1251("= ТЕМА =")},
                    MarkCase{"+ ", ""}, MarkCase{"+5", "+5"}, MarkCase{" + 5", " + 5"}));

TEST(NewTopicReplies, IsTheWindows1251Text) { EXPECT_EQ(kNewTopicReplies, Cp1251("= ТЕМА =")); }

TEST_F(TopicListTest, OutsideABatchEveryChangeIsAnnouncedAtOnce) {
  list_.SetObserver(&observer_);
  Fill(3);
  list_.SetReplies(1, "+ 2");
  list_.Delete(0);
  list_.Clear();
  EXPECT_EQ(observer_.calls, (Calls{"appended 0+1", "appended 1+1", "appended 2+1", "changed 1..1",
                                    "removed 0", "cleared"}));
}

// Rows 0 to 4 are old. The changes to rows 3 and 1 merge into the range 1..3, which takes in the
// untouched row 2, and the two new rows go out as one append from row 5.
TEST_F(TopicListTest, ABatchAnnouncesChangedOldRowsAndAppendedRowsOnceEach) {
  Fill(5);
  list_.SetObserver(&observer_);
  list_.BeginUpdate();
  list_.SetReplies(3, "+ 1");
  list_.Append(MakeRow("600"));
  list_.SetReplies(1, "+ 1");
  list_.Append(MakeRow("700"));
  list_.SetReplies(5, "+ 2");  // a row of this batch: part of its append
  EXPECT_TRUE(observer_.calls.empty());
  list_.EndUpdate();
  EXPECT_EQ(observer_.calls, (Calls{"changed 1..3", "appended 5+2"}));
  EXPECT_EQ(list_.Row(5).replies, "+ 2");
}

TEST_F(TopicListTest, NestedBatchesAnnounceAtTheOutermostEnd) {
  list_.SetObserver(&observer_);
  list_.BeginUpdate();
  list_.BeginUpdate();
  Fill(2);
  list_.EndUpdate();
  EXPECT_TRUE(observer_.calls.empty());
  list_.EndUpdate();
  list_.EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(observer_.calls, (Calls{"appended 0+2"}));
}

// Neither a batch without changes nor a mark removal that finds no mark may reach the observer.
TEST_F(TopicListTest, EmptyBatchAnnouncesNothing) {
  Fill(1);
  list_.SetObserver(&observer_);
  { TopicListUpdate batch(list_); }
  list_.RemoveNewMarks();  // no marks: no change
  EXPECT_TRUE(observer_.calls.empty());
}

// Rows 0 and 2 change; the single range 0..2 also covers row 1, which had no mark.
TEST_F(TopicListTest, ResettingMarksIsOneChange) {
  list_.Append(MakeRow("1", "+ 1"));
  list_.Append(MakeRow("2", "2"));
  list_.Append(MakeRow("3", "+ 3"));
  list_.SetObserver(&observer_);
  list_.RemoveNewMarks();
  EXPECT_EQ(observer_.calls, (Calls{"changed 0..2"}));
}

// Removing a row inside a batch first announces what the batch did, so the
// row numbers the observer hears about always match the list.
TEST_F(TopicListTest, DeleteInsideABatchAnnouncesThePendingChangesFirst) {
  Fill(2);
  list_.SetObserver(&observer_);
  list_.BeginUpdate();
  list_.SetReplies(0, "+ 1");
  list_.Append(MakeRow("300"));
  // Forces out the change of row 0 and the append at row 2, then the removal. Two rows are left,
  // so topic 400 is again appended at row 2.
  list_.Delete(0);
  list_.Append(MakeRow("400"));
  list_.EndUpdate();
  EXPECT_EQ(observer_.calls, (Calls{"changed 0..0", "appended 2+1", "removed 0", "appended 2+1"}));
  EXPECT_EQ(TopicIds(), (Calls{"200", "300", "400"}));
}

}  // namespace
}  // namespace fw
