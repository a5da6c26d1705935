/*
 * Runs a ForumSite inside the test and talks to it in raw HTTP, so the exact bytes of a reply can
 * be compared. Posts enter through AddPost, the control path or the site's own timer, and come out
 * as lines of the check reply or as a topic page. The check request carries a moment in its st
 * parameter and gets the topics with a later post, so the fixture's post times decide the expected
 * lines. Other tests cover the request log, the proxy credential and the seeded topics.
 */
#include "site/forum_site.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/date_time.h"
#include "site/base64.h"
#include "site/local_time.h"
#include "tests/site/raw_http.h"
#include "tests/support/temp_dir.h"
#include "watch/check_stamp.h"

namespace fw::site {
namespace {

using test::RawExchange;
using test::RawGet;

// The reply head up to the length. A test adds the body's byte count and the blank line, so an
// extra or reordered header fails the comparison.
const std::string kCheckHead =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=windows-1251\r\nContent-Length: ";

// The date is the same for all fixture posts and moments, which leaves the time of day to decide
// the order.
TDateTime At(int hour, int minute, int second) {
  return EncodeDateTime(DateTimeParts{2006, 10, 11, hour, minute, second, 0});
}

// The stamp is made by MakeCheckStamp from the watch code, so these tests also hold the site to
// that encoding of a moment.
std::string CheckTarget(TDateTime moment) {
  return "/forums/post_test2.php?st=" + std::to_string(MakeCheckStamp(moment));
}

// The first two Post fields are the same in each call, and the first is the text that the topic
// page shows in bold. Posts differ by forum, topic, title and time.
NewPost PostTo(const char* forum, const char* topic, const char* title, TDateTime time) {
  return NewPost{forum, topic, title, Post{"\xC3\xEE\xF1\xF2\xFC", "\xD2\xE5\xEA\xF1\xF2", time}};
}

// Topic 101 has posts at 10:00 and 10:05, 102 at 10:03, 103 at 09:00.
class ForumSiteTest : public testing::Test {
 protected:
  void SetUp() override {
    site_.AddPost(
        PostTo("12", "101", "\xCA\xE0\xEA \xEF\xEE\xE4\xEA\xEB\xFE\xF7\xE8\xF2\xFC", At(10, 0, 0)));
    site_.AddPost(PostTo("34", "102", "Star * <b> title", At(10, 3, 0)));
    site_.AddPost(PostTo("56", "103", "  blanks kept  ", At(9, 0, 0)));
    site_.AddPost(PostTo("12", "101", "ignored: the topic has its title", At(10, 5, 0)));
    // Port 0 lets the system pick a free port, and Start returns the one in use.
    port_ = site_.Start(0);
  }

  // Without seeded topics the site holds just the posts a test adds, which the exact comparisons
  // of whole bodies need.
  ForumSite site_{SiteOptions{.seedTopics = false}};
  int port_ = 0;
};

// The third field is 1 for the topic with two posts and 0 for those with one, whatever moment is
// asked for. The title comes last and is sent raw, so it may hold a "*" of its own.
const std::string kLine101 = "12*101*1*\xCA\xE0\xEA \xEF\xEE\xE4\xEA\xEB\xFE\xF7\xE8\xF2\xFC\r\n";
const std::string kLine102 = "34*102*0*Star * <b> title\r\n";
const std::string kLine103 = "56*103*0*  blanks kept  \r\n";

struct CheckCase {
  // Becomes the end of the test's name, so it may hold letters, digits and underscores alone.
  const char* name;
  int hour, minute, second;
  std::string body;
};

class CheckEndpointTest : public ForumSiteTest, public testing::WithParamInterface<CheckCase> {};

// Lists exactly the topics with a post after the moment, in the reply format.
TEST_P(CheckEndpointTest, ListsTopicsWithPostsAfterTheMoment) {
  const CheckCase& c = GetParam();
  const auto reply = RawGet(port_, CheckTarget(At(c.hour, c.minute, c.second)));
  EXPECT_EQ(reply.Head(), kCheckHead + std::to_string(c.body.size()) + "\r\n\r\n");
  EXPECT_EQ(reply.Body(), c.body);
}

// The comparison is strict. At 10:00:00 topic 101 is listed for its 10:05 post, not the one at
// 10:00; at 10:03:00 topic 102 drops out; at 10:05:00 nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Moments, CheckEndpointTest,
    testing::Values(CheckCase{"BeforeAll", 8, 0, 0, kLine101 + kLine102 + kLine103},
                    CheckCase{"AtFirstPostOf101", 10, 0, 0, kLine101 + kLine102},
                    CheckCase{"AtThePostOf102", 10, 3, 0, kLine101},
                    CheckCase{"OneSecondBeforeTheLast", 10, 4, 59, kLine101},
                    CheckCase{"AtTheLastPost", 10, 5, 0, ""}),
    [](const auto& info) { return info.param.name; });

// A minus sign is valid in a stamp, and this moment lies before all fixture posts.
TEST_F(ForumSiteTest, NegativeStampListsLaterTopics) {
  EXPECT_EQ(RawGet(port_, "/forums/post_test2.php?st=-14400").Body(),
            kLine101 + kLine102 + kLine103);
}

// 2147483648 is one above the largest signed 32-bit value, so the range is checked as well as the
// form. "+5" is refused although a minus sign is allowed.
TEST_F(ForumSiteTest, StampThatIsNoIntegerIsRefused) {
  for (const char* st : {"", "abc", "2147483648", "+5", "12 "}) {
    const auto reply = RawGet(port_, std::string("/forums/post_test2.php?st=") + st);
    EXPECT_EQ(reply.bytes.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << st;
  }
}

struct PageCase {
  const char* name;
  const char* target;
  const char* statusLine;
  const char* contains;
};

class TopicPageTest : public ForumSiteTest, public testing::WithParamInterface<PageCase> {};

TEST_P(TopicPageTest, ShowsTheLastPostOrNotFound) {
  const auto reply = RawGet(port_, GetParam().target);
  // The status line must match exactly, while the body just has to contain the fragment, so the
  // rest of the page may change.
  EXPECT_EQ(reply.bytes.substr(0, reply.bytes.find("\r\n")), GetParam().statusLine);
  EXPECT_NE(reply.Body().find(GetParam().contains), std::string::npos) << reply.bytes;
}

// Forum and topic must belong together: 101 exists in forum 12, so asking for it under 34 gives
// 404, as does another view. The page escapes the title for HTML, while the check reply sends it
// raw.
INSTANTIATE_TEST_SUITE_P(
    Pages, TopicPageTest,
    testing::Values(PageCase{"Known", "/forums/index.php?act=ST&f=12&t=101&view=getlastpost",
                             "HTTP/1.1 200 OK", "<b>\xC3\xEE\xF1\xF2\xFC</b>, 11.10.2006 10:05"},
                    PageCase{"TitleEscaped", "/forums/index.php?act=ST&f=34&t=102&view=getlastpost",
                             "HTTP/1.1 200 OK", "<h1>Star * &lt;b&gt; title</h1>"},
                    PageCase{"Charset", "/forums/index.php?act=ST&f=56&t=103&view=getlastpost",
                             "HTTP/1.1 200 OK", "charset=\"windows-1251\""},
                    PageCase{"UnknownTopic", "/forums/index.php?act=ST&f=12&t=999&view=getlastpost",
                             "HTTP/1.1 404 Not Found", ""},
                    PageCase{"TopicOfAnotherForum",
                             "/forums/index.php?act=ST&f=34&t=101&view=getlastpost",
                             "HTTP/1.1 404 Not Found", ""},
                    PageCase{"OtherView", "/forums/index.php?act=ST&f=12&t=101&view=print",
                             "HTTP/1.1 404 Not Found", ""},
                    PageCase{"OtherPath", "/forums/other.php", "HTTP/1.1 404 Not Found", ""}),
    [](const auto& info) { return info.param.name; });

TEST(ForumSiteLog, KeepsEveryRequestHeadInOrderAndWritesItAtOnce) {
  test::TempDir dir;
  ForumSite site(SiteOptions{.seedTopics = false, .logPath = dir.File("requests.log")});
  const int port = site.Start(0);
  const std::string first =
      "GET /forums/post_test2.php?st=1 HTTP/1.1\r\nX-Zed: 1\r\nhost: h\r\n\r\n";
  const std::string second = "GET /forums/other.php HTTP/1.1\r\nAccept:  a, b \r\n\r\n";
  RawExchange(port, first + second);  // one connection, two requests

  const auto log = site.RequestLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].target, "/forums/post_test2.php?st=1");
  EXPECT_EQ(log[0].version, "HTTP/1.1");
  // Header names keep their case and order, and blanks around a value are cut: "  a, b " becomes
  // "a, b". The head and the log file keep the bytes as sent.
  EXPECT_EQ(log[0].headers, (HeaderList{{"X-Zed", "1"}, {"host", "h"}}));
  EXPECT_EQ(log[0].head, first);
  EXPECT_EQ(log[1].headers, (HeaderList{{"Accept", "a, b"}}));
  // The site is still alive here, so the heads must have reached the file without waiting for its
  // shutdown.
  EXPECT_EQ(test::ReadBytes(dir.File("requests.log")), first + second);
}

struct ProxyCase {
  const char* name;
  std::string authorization;  // "" for no header
  const char* statusLine;
};

class ProxyTest : public ForumSiteTest, public testing::WithParamInterface<ProxyCase> {};

// As a proxy the site answers for any host itself, once the credential fits.
TEST_P(ProxyTest, AnswersForTheTargetOrAsksForTheCredential) {
  // Set after Start, so the demand must take effect on a running site. The password has a byte
  // above 0x7F, which must survive Base64 unchanged.
  site_.RequireProxyCredential("user:p\xE0ss");
  const std::string auth = GetParam().authorization;
  // The full URL in the request line makes this a proxy request. The same check with a bare path
  // needs no credential.
  const auto reply = RawExchange(
      port_, "GET http://forum.example" + CheckTarget(At(9, 30, 0)) + " HTTP/1.1\r\nHost: x\r\n" +
                 (auth.empty() ? "" : "Proxy-Authorization: " + auth + "\r\n") + "\r\n");
  EXPECT_EQ(reply.bytes.substr(0, reply.bytes.find("\r\n")), GetParam().statusLine);
  const bool allowed = reply.bytes.rfind("HTTP/1.1 200", 0) == 0;
  // 09:30 lies after the single post of topic 103, so 101 and 102 remain.
  EXPECT_EQ(reply.Body(), allowed ? kLine101 + kLine102 : "proxy credential required\r\n");
  EXPECT_EQ(reply.Head().find("Proxy-Authenticate: Basic") != std::string::npos, !allowed);
}

// WrongPassword differs in a single byte, and NotBasic sends the right credential under another
// scheme.
INSTANTIATE_TEST_SUITE_P(
    Credentials, ProxyTest,
    testing::Values(ProxyCase{"Fitting", "Basic " + Base64Encode("user:p\xE0ss"),
                              "HTTP/1.1 200 OK"},
                    ProxyCase{"Missing", "", "HTTP/1.1 407 Proxy Authentication Required"},
                    ProxyCase{"WrongPassword", "Basic " + Base64Encode("user:pass"),
                              "HTTP/1.1 407 Proxy Authentication Required"},
                    ProxyCase{"NotBasic", "Digest " + Base64Encode("user:p\xE0ss"),
                              "HTTP/1.1 407 Proxy Authentication Required"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ForumSiteTest, DirectRequestsNeedNoProxyCredential) {
  site_.RequireProxyCredential("user:pw");
  EXPECT_EQ(RawGet(port_, CheckTarget(At(10, 4, 0))).Body(), kLine101);
}

TEST_F(ForumSiteTest, ControlPathAddsPostsAtTheCurrentTime) {
  // Times count in days, so 1.0 / 86400 is one second. The check lists later posts alone, and the
  // step back lets a post made within the current second count.
  const TDateTime before = LocalNow() - 1.0 / 86400;
  // In the title %C0 stands for one byte and the plus sign for a blank, giving "\xC0 b" in the
  // reply.
  RawGet(port_, "/control/post?f=12&t=900&title=%C0+b&author=x&text=y");
  EXPECT_EQ(RawGet(port_, CheckTarget(before)).Body(), "12*900*0*\xC0 b\r\n");
}

// The same seed makes the same topics; the posts then keep coming.
TEST(ForumSiteSimulation, SeedDecidesTopicsAndPostsKeepComing) {
  // Each call runs a site of its own and asks from the smallest signed 32-bit stamp, so that all
  // its topics are listed.
  const auto all = [](unsigned seed) {
    ForumSite site(SiteOptions{.seed = seed});
    return RawGet(site.Start(0), "/forums/post_test2.php?st=-2147483648").Body();
  };
  EXPECT_EQ(all(7), all(7));
  EXPECT_NE(all(7), all(8));

  ForumSite site(SiteOptions{.seedTopics = false, .postInterval = std::chrono::milliseconds(5)});
  // The moment is fixed before the site starts, so the timed posts are later than it.
  const std::string target = CheckTarget(LocalNow() - 1.0 / 86400);
  const int port = site.Start(0);
  std::string body;
  // Polls for the first timed post instead of relying on one fixed wait: 500 tries with 10 ms
  // pauses allow at least 5 seconds on a slow machine.
  for (int tries = 0; tries < 500 && body.empty(); ++tries) {
    body = RawGet(port, target).Body();
    if (body.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body.substr(body.size() - 2), "\r\n");
}

}  // namespace
}  // namespace fw::site
