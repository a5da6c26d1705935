/*
 * Checks how forums that turn up in replies but are not watched get collected and then added to
 * the watched list. ProcessReply sends lines of watched forums to the TopicList and passes the
 * others to FoundForums, which counts distinct topics per forum and remembers the newest line.
 * DropWatched removes forums once they are watched, and AddFoundForums appends chosen ids to a
 * ForumList. Titles are held in Windows-1251, while the expected ones are written in UTF-8.
 */
#include "watch/found_forums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cp1251.h"
#include "watch/forum_index.h"
#include "watch/reply_parser.h"

namespace fw {
namespace {

using test::Cp1251;

struct Seen {
  std::string id;
  std::size_t topics;
  std::string newestTopic, newestTitle;  // UTF-8
};

std::vector<Seen> Shown(const FoundForums& found) {
  std::vector<Seen> shown;
  for (const FoundForum& forum : found.SortedById())
    shown.push_back({forum.forumId, forum.topics, forum.newestTopicId, forum.newestTitle});
  return shown;
}

void PrintTo(const Seen& s, std::ostream* os) {
  *os << s.id << ": " << s.topics << ", " << s.newestTopic << " " << s.newestTitle;
}
// Not symmetric: only the right side's title is converted from UTF-8, so Shown() must be the first
// argument of EXPECT_EQ. Ids are compared unconverted, so a Cyrillic id has to be expected in
// Windows-1251.
bool operator==(const Seen& a, const Seen& b) {
  return a.id == b.id && a.topics == b.topics && a.newestTopic == b.newestTopic &&
         a.newestTitle == Cp1251(b.newestTitle);
}

// Replaces the blank line of a new list, so Watching({}) has no rows.
ForumList Watching(const Lines& lines) {
  ForumList forums;
  forums.Strings() = lines;
  return forums;
}

TEST(FoundForums, KeepTheUnwatchedForumsOfARunWithTheirTopicsAndNewestLine) {
  const ForumList forums = Watching({"12=" + Cp1251("Общие")});
  TopicList topics;
  FoundForums found;
  ProcessReply(Cp1251("12*101*0*Своя тема\r\n56*201*3*Чужая тема\r\n78*301*0*Первая\r\n"
                      "56*202*0*Вторая * со звездой\r\n56*201*4*Чужая тема\r\n"),
               forums, topics, nullptr, &found);
  EXPECT_EQ(topics.Count(), 1u);  // the watched forum's line only
  // Forum 56 has lines for topics 201, 202 and 201 again: two distinct topics, with 201 the newest
  // because its line came last, not because of its number.
  EXPECT_EQ(Shown(found),
            (std::vector<Seen>{{"56", 2, "201", "Чужая тема"}, {"78", 1, "301", "Первая"}}));

  // The next reply counts on; a topic seen before is not counted again.
  ProcessReply(Cp1251("78*301*1*Первая\n78*302*0*Новая\n56*201*5*Чужая тема"), forums, topics,
               nullptr, &found);
  EXPECT_EQ(Shown(found),
            (std::vector<Seen>{{"56", 2, "201", "Чужая тема"}, {"78", 2, "302", "Новая"}}));
}

// The three spellings are one forum with topics 1, 2 and 1, hence a count of 2 and newest topic 1.
// DropWatched folds case the same way.
TEST(FoundForums, IdsCompareAsTheWatchedLookupsDoAndKeepTheirFirstSpelling) {
  FoundForums found;
  found.Note(Cp1251("Аб"), "1", "");
  found.Note(Cp1251("аБ"), "2", "");
  found.Note(Cp1251("аб"), "1", "");
  found.Note("7", "01", "");
  found.Note("7", "1", "");  // topic ids compare exactly: 01 and 1 are two topics
  EXPECT_EQ(Shown(found), (std::vector<Seen>{{"7", 2, "1", ""}, {Cp1251("Аб"), 2, "1", ""}}));

  found.DropWatched(ForumIndex({Cp1251("АБ=Форум")}));
  EXPECT_EQ(Shown(found), (std::vector<Seen>{{"7", 2, "1", ""}}));
}

TEST(FoundForums, IdsThatNoForumLineCouldHoldAreNotKept) {
  FoundForums found;
  const ForumList none = Watching({});
  TopicList topics;
  // In turn: a line without "*", an empty forum id, an id containing "=" that a list line would
  // cut to "1", and a blank line.
  ProcessReply("Fatal error: the site's own text\r\n*5*0*x\r\n1=2*5*0*x\r\n\r\n", none, topics,
               nullptr, &found);
  EXPECT_EQ(found.Count(), 0u);
}

// The limit counts forums: with 1, 2 and 3 held, 4 is turned away, while 2 can still be noted.
// Dropping 2 frees one place, which 4 takes, so 5 is refused.
TEST(FoundForums, AtTheLimitFurtherForumsAreIgnoredUntilOneIsWatched) {
  FoundForums found(3);
  for (const char* id : {"1", "2", "3", "4", "2"}) found.Note(id, std::string("t") + id, "");
  EXPECT_EQ(Shown(found),
            (std::vector<Seen>{{"1", 1, "t1", ""}, {"2", 1, "t2", ""}, {"3", 1, "t3", ""}}));

  found.DropWatched(ForumIndex({"2=x"}));
  found.Note("4", "t4", "");
  found.Note("5", "t5", "");
  EXPECT_EQ(Shown(found),
            (std::vector<Seen>{{"1", 1, "t1", ""}, {"3", 1, "t3", ""}, {"4", 1, "t4", ""}}));
  EXPECT_EQ(FoundForums().SortedById().size(), 0u);
  EXPECT_EQ(FoundForums::kLimit, 1000u);
}

// Equal numbers fall back to byte order, so 007 precedes 7 although it was noted later. Capitals
// have lower byte values, which puts B1 before a1.
TEST(FoundForums, SortNumbersByValueFirstThenOtherIdsByteByByte) {
  FoundForums found;
  for (const char* id : {"b", "10", "9", "7", "a1", "007", "100", "B1"}) found.Note(id, "1", "");
  std::vector<std::string> order;
  for (const FoundForum& forum : found.SortedById()) order.push_back(forum.forumId);
  EXPECT_EQ(order, (std::vector<std::string>{"007", "7", "9", "10", "100", "B1", "a1", "b"}));
}

TEST(FoundForums, ClearForgetsEverything) {
  FoundForums found;
  found.Note("1", "1", "");
  found.Clear();
  EXPECT_EQ(found.Count(), 0u);
}

struct AddCase {
  const char* name;
  Lines list;
  std::vector<std::string> ids;
  Lines after;
  std::size_t added;
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddFoundForumsCase : public testing::TestWithParam<AddCase> {};

TEST_P(AddFoundForumsCase, AppendsEachNewIdOnce) {
  ForumList list = Watching(GetParam().list);
  EXPECT_EQ(AddFoundForums(list, GetParam().ids), GetParam().added);
  EXPECT_EQ(list.Strings(), GetParam().after);
}

const std::string kForum = Cp1251("Форум ");
const std::string kMine = "12=" + Cp1251("Мой");

// Blank rows at the end, "" or "=", give way to the first new id, but one at the start stays: of
// four rows the last two go and "5=" lands third. If every id is already listed, the trailing
// blank is kept too.
INSTANTIATE_TEST_SUITE_P(
    Table, AddFoundForumsCase,
    testing::Values(
        AddCase{"after the list",
                {kMine},
                {"56", "7"},
                {kMine, "56=" + kForum + "56", "7=" + kForum + "7"},
                2},
        AddCase{"skips ids listed",
                {kMine, "ab=x"},
                {"12", "AB", "9"},
                {kMine, "ab=x", "9=" + kForum + "9"},
                1},
        AddCase{"each id once", {}, {"ab", "AB"}, {"ab=" + kForum + "ab"}, 1},
        AddCase{"into an empty file's blank line", {""}, {"5"}, {"5=" + kForum + "5"}, 1},
        AddCase{"over trailing blank rows only",
                {"=", kMine, "=", ""},
                {"5"},
                {"=", kMine, "5=" + kForum + "5"},
                1},
        AddCase{"a line without \"=\" is no id", {"5"}, {"5"}, {"5", "5=" + kForum + "5"}, 1},
        AddCase{"nothing new keeps the blank", {kMine, "="}, {"12"}, {kMine, "="}, 0}),
    [](const testing::TestParamInfo<AddCase>& info) {
      // The case names contain spaces and quotes, which GoogleTest does not accept in test names,
      // so the index is used.
      return "case" + std::to_string(info.index);
    });

}  // namespace
}  // namespace fw
