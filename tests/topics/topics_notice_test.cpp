/*
 * Checks the notice made from the topics a poll brought, and the label of a topic in the tray
 * menu. Each case gives its rows in UTF-8; the test converts them to Windows-1251, fills a
 * TopicList and compares the summary and body byte for byte. Taken rows from firstNew on count as
 * new, earlier ones as updated.
 */
#include "topics/topics_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using test::Cp1251;

// A list of rows "id: title / replies / forum"; the rows from firstNew on
// came with the poll.
struct NoticeCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  std::vector<TopicRow> rows;  // UTF-8, turned into Windows-1251
  // Row indexes, in the order the body lists them; an index may occur twice.
  std::vector<std::size_t> taken;
  std::size_t firstNew;
  const char* summary;  // UTF-8
  const char* body;     // UTF-8
  bool onlyOne;
};

// The order differs from TopicRow's: replies come last here, so that a new topic can leave them
// out.
TopicRow Row(const std::string& id, const std::string& title, const std::string& forum,
             const std::string& replies = "= ТЕМА =") {
  return {id, title, replies, "1", forum};
}

class Notice : public testing::TestWithParam<NoticeCase> {};

TEST_P(Notice, SaysWhatCame) {
  const NoticeCase& c = GetParam();
  TopicList topics;
  // Copies each row, because the case itself is const and must stay in UTF-8.
  for (TopicRow row : c.rows) {
    row.title = Cp1251(row.title);
    row.forumName = Cp1251(row.forumName);
    row.replies = Cp1251(row.replies);
    topics.Append(row);
  }
  const TopicsNotice notice = MakeTopicsNotice(topics, c.taken, c.firstNew);
  EXPECT_EQ(notice.summary, Cp1251(c.summary));
  EXPECT_EQ(notice.body, Cp1251(c.body));
  EXPECT_EQ(notice.onlyTopic.has_value(), c.onlyOne);
  // The first entry is enough: with a single topic, each entry in taken points to it, as in {0,
  // 0}.
  if (c.onlyOne) EXPECT_EQ(notice.onlyTopic->topicId, topics.Row(c.taken.front()).topicId);
}

// Must stay longer than kNoticeLineCut, or nothing would be cut.
const std::string kLong(100, 'x');

// In the first case taken is {1, 0} and firstNew is 1, so row 1 is new, row 0 is updated, and the
// body keeps that order. Seven topics give five lines and a last line for the other 2. Each
// control character becomes one space: "a\r\nb\x01" turns into "a", two spaces, "b" and a space.
INSTANTIATE_TEST_SUITE_P(
    Polls, Notice,
    testing::Values(NoticeCase{"NewAndUpdated",
                               {Row("10", "Старая", "Общие", "+ 3"), Row("11", "Новая", "Сети")},
                               {1, 0},
                               1,
                               "Новых тем: 1, обновлённых: 1",
                               "Новая — Сети\nСтарая — Общие",
                               false},
                    NoticeCase{"OnlyUpdated",
                               {Row("10", "Т", "Ф", "+ 3")},
                               {0},
                               1,
                               "Обновлённых тем: 1",
                               "Т — Ф",
                               true},
                    NoticeCase{"OneNewTopicTwiceInTheReply",
                               {Row("11", "Новая", "Сети")},
                               {0, 0},
                               0,
                               "Новых тем: 1",
                               "Новая — Сети",
                               true},
                    NoticeCase{"MoreThanFive",
                               {Row("1", "a", "f"), Row("2", "b", "f"), Row("3", "c", "f"),
                                Row("4", "d", "f"), Row("5", "e", "f"), Row("6", "g", "f"),
                                Row("7", "h", "f")},
                               {0, 1, 2, 3, 4, 5, 6},
                               0,
                               "Новых тем: 7",
                               "a — f\nb — f\nc — f\nd — f\ne — f\nи ещё 2",
                               false},
                    NoticeCase{"MarkupIsEscaped",
                               {Row("1", "<b>Жир</b> & co", "<i>")},
                               {0},
                               0,
                               "Новых тем: 1",
                               "&lt;b&gt;Жир&lt;/b&gt; &amp; co — &lt;i&gt;",
                               true},
                    NoticeCase{"EmptyAndControlTitles",
                               {Row("1", "", "f"), Row("2", "a\r\nb\x01", "f")},
                               {0, 1},
                               0,
                               "Новых тем: 2",
                               "(без названия) — f\na  b  — f",
                               false}),
    [](const auto& info) { return info.param.name; });

TEST(NoticeLines, LongTitleAndForumAreCutWithAnEllipsis) {
  TopicList topics;
  topics.Append(Row("1", kLong, kLong));
  const TopicsNotice notice = MakeTopicsNotice(topics, {0}, 0);
  // In Windows-1251, 0x85 is the ellipsis and 0x97 the long dash. The ellipsis comes on top of the
  // kNoticeLineCut characters kept.
  const std::string cut = std::string(kNoticeLineCut, 'x') + "\x85";
  EXPECT_EQ(notice.body, cut + " \x97 " + cut);
}

TEST(TrayMenuTopics, LabelIsTheCutTitleAndTheReplies) {
  TopicList topics;
  topics.Append(Row("3", "c", "f", "+ 5"));
  EXPECT_EQ(MenuLabel(topics.Row(0)), "c (+ 5)");
  // Only the title is cut, from 70 characters to 60 plus the ellipsis; the replies follow whole.
  EXPECT_EQ(MenuLabel(Row("5", std::string(70, 'y'), "f", "2")), std::string(60, 'y') + "\x85 (2)");
}

}  // namespace
}  // namespace fw
