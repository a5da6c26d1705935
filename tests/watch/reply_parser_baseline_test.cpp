// ProcessReply against the plain-scan baseline of the benchmarks, on the
// benchmarks' own input: the index must give the rows that scanning from the
// first forum line and the first topic row gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference/generated_input.h"
#include "reference/plain_scan_reply.h"
#include "watch/reply_parser.h"

namespace fw {
namespace {

struct BaselineCase {
  const char* name;
  std::size_t forums, listedRows, lines;
  int replies;  // merged one after the other into the same list
};

void PrintTo(const BaselineCase& c, std::ostream* os) { *os << c.name; }

void ExpectSameRows(const TopicList& indexed, const TopicList& scanned) {
  ASSERT_EQ(indexed.Count(), scanned.Count());
  for (std::size_t i = 0; i < scanned.Count(); ++i) {
    ASSERT_EQ(indexed.Row(i).topicId, scanned.Row(i).topicId) << "row " << i;
    ASSERT_EQ(indexed.Row(i), scanned.Row(i)) << "row " << i;
  }
}

class PlainScanBaseline : public testing::TestWithParam<BaselineCase> {};

TEST_P(PlainScanBaseline, ProcessReplyGivesTheSameRows) {
  const BaselineCase& c = GetParam();
  const ForumList forums = reference::MakeWatchedForums(c.forums);
  TopicList indexed = reference::MakeListedTopics(c.listedRows, forums);
  TopicList scanned = indexed;
  for (int reply = 0; reply < c.replies; ++reply) {
    // Later replies bring the same topics again: the new ones are listed now.
    const std::string body = reference::MakeReply(c.lines, c.listedRows, c.forums, 1 + reply % 2);
    EXPECT_EQ(ProcessReply(body, forums, indexed),
              reference::PlainScanReply(body, forums, scanned));
    ExpectSameRows(indexed, scanned);
  }
  // Half of the lines of the first reply were new topics.
  EXPECT_EQ(indexed.Count(), c.listedRows + c.lines / 2);
}

TEST_P(PlainScanBaseline, ForumNamesAreThoseOfTheFirstMatchingLine) {
  const BaselineCase& c = GetParam();
  const ForumList forums = reference::MakeWatchedForums(c.forums);
  TopicList topics;
  ProcessReply(reference::MakeNewTopicsReply(c.lines, c.forums), forums, topics);
  ASSERT_EQ(topics.Count(), c.lines);
  for (std::size_t i = 0; i < topics.Count(); ++i) {
    const TopicRow& row = topics.Row(i);
    ASSERT_EQ(row.forumName, GetForumName(forums, row.forumId)) << row.forumId;
  }
}

INSTANTIATE_TEST_SUITE_P(BenchInput, PlainScanBaseline,
                         testing::Values(BaselineCase{"SmallList", 100, 50, 400, 3},
                                         BaselineCase{"BenchSizes", reference::kWatchedForums,
                                                      reference::kListedTopics, 1000, 2},
                                         BaselineCase{"LongReply", reference::kWatchedForums, 2000,
                                                      10000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw
