/*
 * Tests how a server reply is merged into the topic list. A body is split into lines, each line is
 * cut into forum id, topic id, replies and title, and lines of unwatched forums are dropped. A
 * line with a listed topic id marks that row, and one with a new id appends a row. The last test
 * runs random replies through ProcessReply, ProcessLine and the simple ScanReply and requires the
 * same rows from all three. Bodies and forum lines are Windows-1251, so UTF-8 literals with
 * Russian text are converted first.
 */
#include "watch/reply_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/cp1251.h"

namespace fw {
namespace {

using test::Cp1251;
using Table =
    std::vector<std::vector<std::string>>;  // topic id, title, replies, forum id, forum name

// Flattens the rows in list order, so comparing two tables checks the order as well as the
// contents.
Table TableOf(const TopicList& topics) {
  Table table;
  for (std::size_t i = 0; i < topics.Count(); ++i) {
    const TopicRow& row = topics.Row(i);
    table.push_back({row.topicId, row.title, row.replies, row.forumId, row.forumName});
  }
  return table;
}

// Converts ids and counts along with the names; ASCII is the same in both encodings, so those
// cells do not change.
Table Cp1251Table(const Table& utf8) {
  Table table = utf8;
  for (auto& row : table)
    for (auto& cell : row) cell = Cp1251(cell);
  return table;
}

Lines Cp1251Lines(const Lines& utf8) {
  Lines lines;
  for (const auto& line : utf8) lines.push_back(Cp1251(line));
  return lines;
}

struct CutCase {
  std::string line, forumId, topicId, replies, title;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << testing::PrintToString(c.line); }

class ReplyLineCutting : public testing::TestWithParam<CutCase> {};

TEST_P(ReplyLineCutting, CutsAtTheFirstThreeStars) {
  const CutCase& c = GetParam();
  const ReplyLine cut = CutReplyLine(Cp1251(c.line));
  EXPECT_EQ(cut.forumId, Cp1251(c.forumId));
  EXPECT_EQ(cut.topicId, Cp1251(c.topicId));
  EXPECT_EQ(cut.replies, Cp1251(c.replies));
  EXPECT_EQ(cut.title, Cp1251(c.title));
}

// With fewer than three stars, the piece after the last star becomes the title and the fields not
// reached stay empty: "12*101" gives forum "12" and title "101", and "12" gives a title alone.
// From the fourth star on, stars belong to the title. A count of exactly "0" turns into "= ТЕМА
// ="; "00" stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplyLineCutting,
    testing::Values(
        CutCase{"12*101*3*Как подключить базу", "12", "101", "3", "Как подключить базу"},
        CutCase{"12*101*0*Как подключить базу", "12", "101", "= ТЕМА =", "Как подключить базу"},
        CutCase{"12*101*3*Звёздочка * в названии", "12", "101", "3", "Звёздочка * в названии"},
        CutCase{"12*101*3", "12", "101", "", "3"}, CutCase{"12*101", "12", "", "", "101"},
        CutCase{"12", "", "", "", "12"}, CutCase{"*101*3*Тема", "", "101", "3", "Тема"},
        CutCase{"12**3*Тема", "12", "", "3", "Тема"}, CutCase{"", "", "", "", ""},
        CutCase{"***", "", "", "", ""}, CutCase{"1*2*0**", "1", "2", "= ТЕМА =", "*"},
        CutCase{" 12 * 1 *00*  t  ", " 12 ", " 1 ", "00", "  t  "}));

// The worked example: two watched forums, three replies in turn.
class WorkedExample : public testing::Test {
 protected:
  // A watched forum is one "id=name" line; the part before "=" is matched with the reply's forum
  // id.
  void SetUp() override { forums_.Strings() = Cp1251Lines({"12=Общие вопросы", "34=Базы данных"}); }

  ForumList forums_;
  TopicList topics_;
};

TEST_F(WorkedExample, RepliesMergeIntoTheTopicList) {
  // The result is true as soon as one line belongs to a watched forum, though the line for forum
  // 56 is dropped.
  EXPECT_TRUE(ProcessReply(Cp1251("12*101*0*Как подключить базу\r\n34*102*5*Ошибка при записи\r\n"
                                  "56*103*2*Чужой форум"),
                           forums_, topics_));
  EXPECT_EQ(TableOf(topics_),
            Cp1251Table({{"101", "Как подключить базу", "= ТЕМА =", "12", "Общие вопросы"},
                         {"102", "Ошибка при записи", "5", "34", "Базы данных"}}));

  // Topic 102 arrives with a longer title, but a listed row takes over just the new count, with "+
  // " in front. Row order follows first arrival, so 101 stays first although it comes last here.
  EXPECT_TRUE(
      ProcessReply(Cp1251("34*102*7*Ошибка при записи (решено)\r\n12*104*0*Вопрос * ответ\r\n"
                          "12*101*0*Как подключить базу\r\n\r\n"),
                   forums_, topics_));
  const Table afterSecond =
      Cp1251Table({{"101", "Как подключить базу", "+ = ТЕМА =", "12", "Общие вопросы"},
                   {"102", "Ошибка при записи", "+ 7", "34", "Базы данных"},
                   {"104", "Вопрос * ответ", "= ТЕМА =", "12", "Общие вопросы"}});
  EXPECT_EQ(TableOf(topics_), afterSecond);

  EXPECT_FALSE(ProcessReply(Cp1251("56*105*1*Чужой форум"), forums_, topics_));
  EXPECT_EQ(TableOf(topics_), afterSecond);
}

TEST_F(WorkedExample, ForumNameIsThatOfTheFirstMatchingLine) {
  EXPECT_EQ(GetForumName(forums_, "34"), Cp1251("Базы данных"));
  EXPECT_EQ(GetForumName(forums_, "56"), "");
}

// Logs each call as text, so a test compares the calls, their order and their arguments at once.
// RowRemoved and Cleared are logged too, so that an unexpected one breaks the comparison.
class CountingObserver : public TopicListObserver {
 public:
  void RowsAppended(std::size_t first, std::size_t count) override {
    calls.push_back("appended " + std::to_string(first) + "+" + std::to_string(count));
  }
  void RowsChanged(std::size_t first, std::size_t last) override {
    // last is the final changed row itself, not one past it.
    calls.push_back("changed " + std::to_string(first) + ".." + std::to_string(last));
  }
  void RowRemoved(std::size_t) override { calls.push_back("removed"); }
  void Cleared() override { calls.push_back("cleared"); }
  std::vector<std::string> calls;
};

TEST_F(WorkedExample, AReplyIsAnnouncedAsOneBatch) {
  ProcessReply("12*101*0*a\r\n34*102*5*b", forums_, topics_);
  CountingObserver observer;
  // Set after the first reply, so the log holds the calls of the second one alone.
  topics_.SetObserver(&observer);
  ProcessReply("34*102*7*b\r\n12*104*0*c\r\n12*101*0*a\r\n12*105*1*d", forums_, topics_);
  // The lines touch row 1, a new row, row 0 and another new row. The changed rows are joined into
  // 0..1 and announced ahead of the two rows appended from 2.
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"changed 0..1", "appended 2+2"}));
}

// taken has one entry per reply, while rows is the list after the last reply.
struct ReplyCase {
  const char* name;
  Lines forums;                      // UTF-8, turned into Windows-1251
  std::vector<std::string> replies;  // the same
  std::vector<bool> taken;
  Table rows;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ReplyCases : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyCases, GiveTheseRows) {
  // Both lists live through all replies of a case, so a later reply meets the rows of the earlier
  // ones.
  ForumList forums;
  forums.Strings() = Cp1251Lines(GetParam().forums);
  TopicList topics;
  std::vector<bool> taken;
  for (const auto& reply : GetParam().replies)
    taken.push_back(ProcessReply(Cp1251(reply), forums, topics));
  EXPECT_EQ(taken, GetParam().taken);
  EXPECT_EQ(TableOf(topics), Cp1251Table(GetParam().rows));
}

// A topic id alone identifies a row, so topic 7 arriving under forum 34 marks the row of forum 12.
// A line without stars has an empty forum id and an empty topic id: it counts only when a forum
// line such as "=x" watches the empty id, and then all such lines share one row. In NulEndsTheBody
// the length 19 is 10 bytes up to the line break, the NUL and 8 bytes after it; the literal is
// split so that "\0" and "12" are not read as one octal escape.
INSTANTIATE_TEST_SUITE_P(
    Edges, ReplyCases,
    testing::Values(
        ReplyCase{"UnwatchedOnly", {"12=a"}, {"56*1*1*x\r\n57*2*0*y"}, {false}, {}},
        ReplyCase{"RepeatedLineMarksAgain",
                  {"12=a"},
                  {"12*1*3*t", "12*1*3*t", "12*1*3*t"},
                  {true, true, true},
                  {{"1", "t", "+ 3", "12", "a"}}},
        ReplyCase{"SameTopicTwiceInOneReply",
                  {"12=a"},
                  {"12*7*2*t\r\n12*7*3*t"},
                  {true},
                  {{"7", "t", "+ 3", "12", "a"}}},
        ReplyCase{"SameTopicUnderAnotherForumKeepsTheRow",
                  {"12=a", "34=b"},
                  {"12*7*2*t\n34*7*0*other"},
                  {true},
                  {{"7", "t", "+ = ТЕМА =", "12", "a"}}},
        ReplyCase{"TopicIdsCompareExactly",
                  {"12=a"},
                  {"12*101*1*x\r\n12*0101*2*y"},
                  {true},
                  {{"101", "x", "1", "12", "a"}, {"0101", "y", "2", "12", "a"}}},
        ReplyCase{"OnlyExactZeroIsANewTopic",
                  {"12=a"},
                  {"12*1*00*x\r\n12*2* 0*y\r\n12*3*0 *z"},
                  {true},
                  {{"1", "x", "00", "12", "a"},
                   {"2", "y", " 0", "12", "a"},
                   {"3", "z", "0 ", "12", "a"}}},
        ReplyCase{"ForumIdLetterCaseAside",
                  {"ab=Пример", "Фо=Ф"},
                  {"AB*1*1*t\r\nфО*2*1*u"},
                  {true},
                  {{"1", "t", "1", "AB", "Пример"}, {"2", "u", "1", "фО", "Ф"}}},
        ReplyCase{"FirstOfTwoLinesByCaseGivesTheName",
                  {"ab=First", "AB=Second"},
                  {"Ab*1*1*t"},
                  {true},
                  {{"1", "t", "1", "Ab", "First"}}},
        ReplyCase{"BlankBelongsToTheForumId", {"12=a"}, {"12 *1*1*t\r\n 12*2*1*t"}, {false}, {}},
        ReplyCase{"LineWithoutEqualsWatchesNothing",
                  {"12", "просто заметка", ""},
                  {"12*1*1*t\r\nпросто заметка*2*1*t"},
                  {false},
                  {}},
        ReplyCase{"NoStarsAndNoEmptyId", {"12=a"}, {"Ошибка сервера"}, {false}, {}},
        ReplyCase{"NoStarsWithTheEmptyIdWatched",
                  {"12=a", "=Без номера"},
                  {"Ошибка сервера\r\nДругая ошибка", "Ещё"},
                  {true, true},
                  {{"", "Ошибка сервера", "+ ", "", "Без номера"}}},
        ReplyCase{"BreaksOnly", {"12=a"}, {"\r\n\r\n\n\r"}, {false}, {}},
        ReplyCase{"BreaksOnlyWithTheEmptyIdWatched",
                  {"=x"},
                  {"\r\n\r\n"},
                  {true},
                  {{"", "", "+ ", "", "x"}}},
        ReplyCase{
            "LfAndCrBreaks",
            {"12=a"},
            {"12*1*1*x\n12*2*2*y\r12*3*3*z\n"},
            {true},
            {{"1", "x", "1", "12", "a"}, {"2", "y", "2", "12", "a"}, {"3", "z", "3", "12", "a"}}},
        ReplyCase{"NulEndsTheBody",
                  {"12=a"},
                  {std::string("12*1*1*x\r\n\0"
                               "12*2*2*y",
                               19)},
                  {true},
                  {{"1", "x", "1", "12", "a"}}},
        ReplyCase{"TitleKeepsBlanksAndStars",
                  {"12=a"},
                  {"12*1*1*  two\tblanks * star  "},
                  {true},
                  {{"1", "  two\tblanks * star  ", "1", "12", "a"}}}),
    [](const auto& info) { return info.param.name; });

// The rules said plainly: every line scans the forum lines and then the rows.
bool ScanReply(std::string_view body, const Lines& forums, std::vector<TopicRow>& rows) {
  bool taken = false;
  for (const auto& line : SplitLines(body)) {
    // Uses the same SplitLines and CutReplyLine as the tests above, so the comparison is about
    // finding and merging rows, not about cutting lines.
    const ReplyLine cut = CutReplyLine(line);
    // The position of the first matching forum line, letter case aside; an empty result means the
    // forum is not watched.
    const auto forum = FindName(forums, cut.forumId);
    if (!forum) continue;
    // Set for any watched line, including one that merely marks a listed row.
    taken = true;
    // Searched anew for every line, so a topic appended by an earlier line of the same body is
    // found here.
    auto row = rows.begin();
    while (row != rows.end() && row->topicId != cut.topicId) ++row;
    if (row != rows.end()) {
      // Built from the line's own count, so repeats do not pile up: "3" becomes "+ 3" and stays "+
      // 3" next time.
      row->replies = "+ " + cut.replies;
    } else {
      // The id is kept as the reply spells it and the name comes from the forum line: "Ab" under
      // "ab=First" gives "Ab" and "First".
      rows.push_back(TopicRow{cut.topicId, cut.title, cut.replies, cut.forumId,
                              std::string(ValueOfLine(forums[*forum]))});
    }
  }
  return taken;
}

std::string RandomReply(std::mt19937& random) {
  // Mixes ids that differ by case or a trailing blank, the unwatched "99", the empty id and
  // "note", which the test lists as a forum line without "=".
  const std::vector<std::string> forumIds = {"ab", "AB", "aB",         "12",         "12 ", "7",
                                             "99", "",   Cp1251("ёж"), Cp1251("ЁЖ"), "note"};
  const std::vector<std::string> replies = {"0", "1", "00", " 0", "17", ""};
  const std::vector<std::string> breaks = {"\r\n", "\n", "\r", "\n\r"};
  auto pick = [&](const std::vector<std::string>& from) {
    // The distribution includes its upper bound, hence size() - 1; from must not be empty.
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  std::string body;
  const int lines = std::uniform_int_distribution<int>(1, 40)(random);
  for (int i = 0; i < lines; ++i) {
    // About one line in ten has no star, one in ten has a single star, and the rest are complete.
    const int shape = std::uniform_int_distribution<int>(0, 9)(random);
    // Just 30 topic ids, so most lines soon meet a listed topic and the marking path is used as
    // well as the appending one.
    const std::string topic = std::to_string(std::uniform_int_distribution<int>(1, 30)(random));
    if (shape == 0)
      body += "no stars " + topic;
    else if (shape == 1)
      body += pick(forumIds) + "*" + topic;
    else
      body += pick(forumIds) + "*" + topic + "*" + pick(replies) + "*t" + topic + "*x";
    body += pick(breaks);
  }
  return body;
}

TEST(ProcessReplyIndexed, GivesTheRowsOfPlainScans) {
  ForumList forums;
  // Already Windows-1251, like the bodies from RandomReply, so nothing is converted later. "ab"
  // and "AB", the two hedgehog lines and the two empty ids are duplicates in which the first line
  // has to win.
  forums.Strings() = {"note",    "ab=first ab", "12=twelve",           "AB=second ab",
                      "",        "=empty id",   Cp1251("ЁЖ=hedgehog"), Cp1251("ёж=other"),
                      "7=seven", "=empty again"};
  TopicList indexed, lineByLine;
  std::vector<TopicRow> scanned;
  // The fixed seed repeats the same replies from run to run with the same build; the distributions
  // may draw differently in another standard library.
  std::mt19937 random(20240601);
  for (int reply = 0; reply < 200; ++reply) {
    const std::string body = RandomReply(random);
    const bool scanTaken = ScanReply(body, forums.Strings(), scanned);
    EXPECT_EQ(ProcessReply(body, forums, indexed), scanTaken) << body;
    bool lineTaken = false;
    // |= makes the call for every line; with || the lines after the first taken one would not be
    // processed.
    for (const auto& line : SplitLines(body)) lineTaken |= ProcessLine(line, forums, lineByLine);
    EXPECT_EQ(lineTaken, scanTaken);
    // Happens after replies 50, 100, 150 and 200. Losing row 0 shifts every later row down by one,
    // so a row number remembered from before would point at the wrong topic. All three lists must
    // lose the same row to stay comparable.
    if (reply % 50 == 49) {  // the user deletes a row now and then
      indexed.Delete(0);
      lineByLine.Delete(0);
      scanned.erase(scanned.begin());
    }
  }
  // Stops the test on unequal sizes, since the loop reads indexed.Row(i) up to the size of
  // scanned.
  ASSERT_EQ(indexed.Count(), scanned.size());
  for (std::size_t i = 0; i < scanned.size(); ++i) {
    EXPECT_EQ(indexed.Row(i).topicId, scanned[i].topicId);
    EXPECT_EQ(indexed.Row(i), scanned[i]) << i;
  }
  EXPECT_EQ(TableOf(lineByLine), TableOf(indexed));
}

}  // namespace
}  // namespace fw
