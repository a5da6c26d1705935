/*
 * Checks how a watch session keeps the forums that its polls mention but its list does not hold.
 * Each test feeds answers through Tick() and Complete() and then reads FoundForumsNow(), whose
 * result depends on both the polls so far and the forums watched at that moment. Topics of watched
 * forums go to the topic list instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cp1251.h"
#include "tests/support/session_stub.h"
#include "tests/support/temp_dir.h"
#include "watch/watch_session.h"

namespace fw {
namespace {

using test::Cp1251;

// The session over fakes, polling at every tick; each poll is answered with
// the body given.
class SessionFoundForums : public testing::Test {
 protected:
  SessionFoundForums() {
    session().Forums().Strings() = {"12=" + Cp1251("Общие"), "34=" + Cp1251("Базы")};
    session().EditInterval("1");
    session().StartStop({});
  }
  WatchSession& session() { return stub_.session; }
  void Poll(const std::string& body) {
    stub_.http.answers.push_back({body, std::nullopt});
    PollAnswered();
  }
  void PollFailing() {
    // An answer with an error goes the same way as a good one, so the two kinds of poll differ in
    // nothing else.
    stub_.http.answers.push_back({"", "Connection refused"});
    PollAnswered();
  }
  void PollAnswered() {
    session().Tick();
    // Fails if the tick sent no request, which would otherwise pass for a poll that found nothing.
    ASSERT_TRUE(stub_.http.Complete());
  }
  std::vector<std::string> FoundIds() {
    std::vector<std::string> ids;
    for (const FoundForum& forum : session().FoundForumsNow()) ids.push_back(forum.forumId);
    return ids;
  }

  test::TempDir dir_;
  test::SessionStub stub_{dir_.Path() + "/"};
};

TEST_F(SessionFoundForums, PollsKeepTheUnwatchedForumsBesideTheTopicList) {
  Poll(Cp1251("12*101*0*Своя\r\n56*201*3*Чужая\r\n7*301*0*Ещё\r\n"));
  Poll(Cp1251("56*202*0*Новая\r\n"));
  const std::vector<FoundForum> found = session().FoundForumsNow();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].forumId, "7");
  EXPECT_EQ(found[1].forumId, "56");
  EXPECT_EQ(found[1].topics, 2u);
  EXPECT_EQ(found[1].newestTopicId, "202");
  EXPECT_EQ(found[1].newestTitle, Cp1251("Новая"));
  // Of the four topics only 101 belongs to a watched forum, so it alone is in the topic list.
  EXPECT_EQ(session().Topics().Count(), 1u);
}

TEST_F(SessionFoundForums, AFailedPollAddsNothing) {
  Poll("56*201*3*x\r\n");
  PollFailing();
  // The failure also leaves the earlier find in place, with its count unchanged.
  ASSERT_EQ(session().FoundForumsNow().size(), 1u);
  EXPECT_EQ(session().FoundForumsNow()[0].topics, 1u);
}

// Typed into the forums grid and not saved, as added from the found list.
TEST_F(SessionFoundForums, AForumThatBecomesWatchedLeavesTheListAndComesBackAfresh) {
  Poll("56*201*3*x\r\n56*202*3*y\r\n78*301*0*z\r\n");
  ASSERT_EQ(AddFoundForums(session().Forums(), {"56"}), 1u);
  EXPECT_EQ(FoundIds(), std::vector<std::string>{"78"});

  Poll("56*203*0*w\r\n");  // now a topic of a watched forum
  EXPECT_EQ(session().Topics().Count(), 1u);
  // The line added for 56 is the last one, so this removes exactly that forum.
  session().Forums().Strings().pop_back();  // watched no more
  // Leaving the watched list does not by itself bring a forum back; it takes a new poll that
  // mentions it.
  EXPECT_EQ(FoundIds(), std::vector<std::string>{"78"});
  Poll("56*204*0*v\r\n");
  const std::vector<FoundForum> found = session().FoundForumsNow();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].forumId, "56");
  // Only topic 204 counts. Topics 201 and 202 were forgotten when the forum became watched, and
  // 203 came while it was.
  EXPECT_EQ(found[0].topics, 1u);
}

TEST_F(SessionFoundForums, ALongRunKeepsAtMostAThousandForums) {
  std::string body;
  // The "f" keeps these ids apart from the watched 12 and 34, so all 1005 compete for the thousand
  // places.
  for (int forum = 1; forum <= 1005; ++forum)
    body += "f" + std::to_string(forum) + "*" + std::to_string(forum) + "*0*x\r\n";
  Poll(body);
  // "f1002" came after the places were full, and being seen again does not let it in; "f3" already
  // has a place and takes no second one.
  Poll("f1002*9*0*x\r\nf3*9*0*x\r\n");
  const std::vector<FoundForum> found = session().FoundForumsNow();
  ASSERT_EQ(found.size(), FoundForums::kLimit);
  EXPECT_EQ(found.back().forumId, "f999");  // sorted byte by byte: f1000 comes early
  for (const FoundForum& forum : found) EXPECT_NE(forum.forumId, "f1002");
  EXPECT_EQ(FoundIds().size(), 1000u);
}

TEST_F(SessionFoundForums, ClearingForgetsThem) {
  Poll("56*201*3*x\r\n");
  session().ClearFoundForums();
  EXPECT_TRUE(session().FoundForumsNow().empty());
}

TEST_F(SessionFoundForums, OpeningAFoundForumOpensItsNewestTopicOnce) {
  // Two topics of one forum, so the address shows that 202 is chosen over the earlier 201.
  Poll("56*201*3*x\r\n56*202*0*y\r\n");
  session().OpenNewestTopic(session().FoundForumsNow().at(0));
  EXPECT_EQ(stub_.browser.opened,
            std::vector<std::string>{
                "http://forum.test/forums/index.php?act=ST&f=56&t=202&view=getlastpost"});
}

}  // namespace
}  // namespace fw
