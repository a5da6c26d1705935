#include "watch/found_forums.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/cp1251.h"
#include "tests/support/heap_in_use.h"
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
bool operator==(const Seen& a, const Seen& b) {
  return a.id == b.id && a.topics == b.topics && a.newestTopic == b.newestTopic &&
         a.newestTitle == Cp1251(b.newestTitle);
}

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
  EXPECT_EQ(Shown(found),
            (std::vector<Seen>{{"56", 2, "201", "Чужая тема"}, {"78", 1, "301", "Первая"}}));

  // The next reply counts on; a topic seen before is not counted again.
  ProcessReply(Cp1251("78*301*1*Первая\n78*302*0*Новая\n56*201*5*Чужая тема"), forums, topics,
               nullptr, &found);
  EXPECT_EQ(Shown(found),
            (std::vector<Seen>{{"56", 2, "201", "Чужая тема"}, {"78", 2, "302", "Новая"}}));
}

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
  ProcessReply("Fatal error: the site's own text\r\n*5*0*x\r\n1=2*5*0*x\r\n\r\n", none, topics,
               nullptr, &found);
  EXPECT_EQ(found.Count(), 0u);
}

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

// However many topics a site names for a forum, its count and the memory it
// takes stay bounded: exact while few, estimated in a fixed room beyond.
struct CountCase {
  std::size_t distinct;  // topic ids noted, each twice
  std::size_t low, high;
  bool more;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.distinct << " topics"; }

class FoundTopicCount : public testing::TestWithParam<CountCase> {};

TEST_P(FoundTopicCount, CountsDistinctTopicsUpToTheLimit) {
  FoundForums found;
  for (std::size_t i = 0; i < GetParam().distinct; ++i)
    for (int twice = 0; twice < 2; ++twice) found.Note("5", std::to_string(7919 * i + 3), "x");
  const FoundForum forum = found.SortedById().at(0);
  EXPECT_GE(forum.topics, GetParam().low);
  EXPECT_LE(forum.topics, GetParam().high);
  EXPECT_EQ(forum.moreTopics, GetParam().more);
}

INSTANTIATE_TEST_SUITE_P(Table, FoundTopicCount,
                         testing::Values(CountCase{1, 1, 1, false}, CountCase{256, 256, 256, false},
                                         CountCase{300, 297, 303, false},
                                         CountCase{2000, 1960, 2040, false},
                                         CountCase{9500, 9300, 9800, false},
                                         CountCase{20000, 10000, 10000, true},
                                         CountCase{200000, 10000, 10000, true}));

struct CountTextCase {
  std::size_t topics;
  bool more;
  const char* text;
};

void PrintTo(const CountTextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FoundTopicCountText : public testing::TestWithParam<CountTextCase> {};

TEST_P(FoundTopicCountText, ShowsTheLimitWithAPlusBeyondIt) {
  FoundForum forum;
  forum.topics = GetParam().topics;
  forum.moreTopics = GetParam().more;
  EXPECT_EQ(TopicCountText(forum), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FoundTopicCountText,
                         testing::Values(CountTextCase{1, false, "1"},
                                         CountTextCase{9999, false, "9999"},
                                         CountTextCase{10000, false, "10000"},
                                         CountTextCase{10000, true, "10 000+"}));

// What a forum keeps of a line, whatever its length: ids cut at 64 bytes,
// titles at 255.
struct CutCase {
  std::string forumId, topicId, title;
  std::string keptId, keptTopic, keptTitle;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.forumId.size() << "/" << c.topicId.size() << "/" << c.title.size() << " bytes";
}

class FoundForumCut : public testing::TestWithParam<CutCase> {};

TEST_P(FoundForumCut, KeepsIdsAndTitlesUpToTheirLength) {
  FoundForums found;
  found.Note(GetParam().forumId, GetParam().topicId, GetParam().title);
  const FoundForum forum = found.SortedById().at(0);
  EXPECT_EQ(forum.forumId, GetParam().keptId);
  EXPECT_EQ(forum.newestTopicId, GetParam().keptTopic);
  EXPECT_EQ(forum.newestTitle, GetParam().keptTitle);
}

const std::string kRussian = Cp1251("Тема");

INSTANTIATE_TEST_SUITE_P(
    Table, FoundForumCut,
    testing::Values(
        CutCase{"56", "201", kRussian, "56", "201", kRussian},
        CutCase{std::string(64, '7'), std::string(64, '1'), std::string(255, 't'),
                std::string(64, '7'), std::string(64, '1'), std::string(255, 't')},
        CutCase{std::string(65, '7'), std::string(65, '1'), std::string(256, 't'),
                std::string(64, '7'), std::string(64, '1'), std::string(255, 't')},
        CutCase{std::string(1 << 20, 'a'), std::string(1 << 20, '1'), std::string(1 << 20, 't'),
                std::string(64, 'a'), std::string(64, '1'), std::string(255, 't')},
        CutCase{"7", "1", std::string(100, 't') + std::string(100, kRussian[0]) + kRussian, "7",
                "1", std::string(100, 't') + std::string(100, kRussian[0]) + kRussian}));

TEST(FoundForums, LongIdsAreOneForumByTheirKeptBytesButTopicsByTheirWholeId) {
  FoundForums found;
  const std::string forum(64, 'f'), topic(64, '1');
  found.Note(forum + "A", topic + "A", "");
  found.Note(forum + "B", topic + "B", "");
  found.Note(forum + "C", topic + "B", "");
  ASSERT_EQ(found.Count(), 1u);
  EXPECT_EQ(found.SortedById().at(0).topics, 2u);
}

// A hostile site naming ever new forums, topics and long texts: the whole
// state stays under about 2 MB.
TEST(FoundForums, HoldLittleMemoryWhateverTheRepliesSend) {
  std::string forumId(1000, 'f'), topicId(200, 't'), title(100000, 'x');
  const std::optional<std::size_t> before = test::HeapBytesInUse();
  if (!before) GTEST_SKIP() << "the heap in use is read from glibc";
  FoundForums found;
  for (std::size_t forum = 0; forum < 1200; ++forum) {
    forumId.replace(0, 4, std::to_string(1000 + forum));
    for (std::size_t topic = 0; topic < 400; ++topic) {
      topicId.replace(0, 8, std::to_string(10000000 + forum * 400 + topic));
      found.Note(forumId, topicId, title);
    }
  }
  EXPECT_EQ(found.Count(), FoundForums::kLimit);
  EXPECT_NEAR(double(found.SortedById().at(0).topics), 400, 8);
  EXPECT_LT(*test::HeapBytesInUse() - *before, std::size_t{2} << 20);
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
      return "case" + std::to_string(info.index);
    });

}  // namespace
}  // namespace fw
