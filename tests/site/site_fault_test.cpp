/*
 * Runs a ForumSite on a loopback port and compares the bytes it sends with what the fault in force
 * should produce. The fixture starts a site for each test with the fixed body "abc"; a test then
 * sets a fault, through the control paths or SetFault, and requests the check path. The wire cases
 * compare whole replies, while the other tests cover resets, held replies, faults limited to some
 * requests, uploads and refused input. Tests that hold a reply need a second thread, as RawGet
 * blocks until the connection ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "site/forum_site.h"
#include "tests/site/raw_http.h"

namespace fw::site {
namespace {

using test::RawExchange;
using test::RawGet;

// The request that faults act on; another path keeps its own answer, as FaultForSomeRequestsOnly
// shows.
const char kCheck[] = "/forums/post_test2.php?st=0";
// The first header of each check reply compared in full. It is a std::string so that literals can
// be joined to it with +.
const std::string kPlain = "Content-Type: text/plain; charset=windows-1251\r\n";

class SiteFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, so the requests must go to the port Start returns.
    port_ = site_.Start(0);
    site_.SetReplyBody("abc");
  }
  // Sends control requests; true when all were taken.
  bool Control(const std::vector<std::string>& targets) {
    bool taken = true;
    // The request stands to the left of "&& taken", so the remaining targets are still sent after
    // one was refused. An empty list counts as taken, which the wire case None relies on.
    for (const auto& target : targets)
      taken = RawGet(port_, target).bytes.rfind("HTTP/1.1 200 OK\r\n", 0) == 0 && taken;
    return taken;
  }

  // GoogleTest builds a new fixture for each test, so a fault or body set in one does not reach
  // the next.
  ForumSite site_{SiteOptions{.seedTopics = false}};
  int port_ = 0;
};

// One fault and the reply it must give. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct WireCase {
  const char* name;
  std::vector<std::string> control;
  std::string reply;  // the check reply byte for byte
};

// SiteFaultTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class WireTest : public SiteFaultTest, public testing::WithParamInterface<WireCase> {};

TEST_P(WireTest, CheckReplyIsSentAsTheFaultSays) {
  ASSERT_TRUE(Control(GetParam().control));
  EXPECT_EQ(RawGet(port_, kCheck).bytes, GetParam().reply);
}

// Content-Length follows the decoded body: %C0%00%0D%0A becomes the four bytes C0, 00, CR and LF.
// The expected zero byte is added as a string of its own because a plain literal would end there.
// Chunked sends "abc" as three chunks of one byte and then the closing chunk of size 0. A status
// fault without a body sends length 0, not the fixed "abc", and a reply control without a body
// empties the fixed one.
INSTANTIATE_TEST_SUITE_P(
    Faults, WireTest,
    testing::Values(
        WireCase{"None", {}, "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 3\r\n\r\nabc"},
        WireCase{"FixedBodyBytes",
                 {"/control/reply?body=%C0%00%0D%0A"},
                 "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 4\r\n\r\n\xC0" +
                     std::string(1, '\0') + "\r\n"},
        WireCase{"NotFoundWithBody",
                 {"/control/fault?mode=status&code=404&body=gone"},
                 "HTTP/1.1 404 Not Found\r\n" + kPlain + "Content-Length: 4\r\n\r\ngone"},
        WireCase{"RedirectWithLocation",
                 {"/control/fault?mode=status&code=302&location=/elsewhere"},
                 "HTTP/1.1 302 Found\r\n" + kPlain +
                     "Location: /elsewhere\r\nContent-Length: 0\r\n\r\n"},
        WireCase{"ProxyAuthentication",
                 {"/control/fault?mode=status&code=407"},
                 "HTTP/1.1 407 Proxy Authentication Required\r\n" + kPlain +
                     "Proxy-Authenticate: Basic realm=\"forum-site\"\r\nContent-Length: 0\r\n\r\n"},
        WireCase{"OwnReason",
                 {"/control/fault?mode=status&code=500&reason=Oops+here"},
                 "HTTP/1.1 500 Oops here\r\n" + kPlain + "Content-Length: 0\r\n\r\n"},
        WireCase{"BadStatusLine",
                 {"/control/fault?mode=badstatus"},
                 "HTTP/1.1 OK\r\n" + kPlain + "Content-Length: 3\r\n\r\nabc"},
        WireCase{"Chunked",
                 {"/control/fault?mode=chunked"},
                 "HTTP/1.1 200 OK\r\n" + kPlain +
                     "Transfer-Encoding: chunked\r\n\r\n1\r\na\r\n1\r\nb\r\n1\r\nc\r\n0\r\n\r\n"},
        WireCase{"CloseDelimited",
                 {"/control/fault?mode=close"},
                 "HTTP/1.1 200 OK\r\n" + kPlain + "Connection: close\r\n\r\nabc"},
        WireCase{"Oversized",
                 {"/control/fault?mode=oversized&size=5"},
                 "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 5\r\n\r\nxxxxx"},
        WireCase{"DelayThenNormal",
                 {"/control/fault?mode=delay&pause=1"},
                 "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 3\r\n\r\nabc"},
        WireCase{"TrickledByteByByte",
                 {"/control/fault?mode=trickle&pause=0"},
                 "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 3\r\n\r\nabc"},
        WireCase{"FaultEnded",
                 {"/control/fault?mode=status&code=500", "/control/fault?mode=none"},
                 "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 3\r\n\r\nabc"},
        WireCase{"FixedBodyEnded",
                 {"/control/reply"},
                 "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 0\r\n\r\n"}),
    [](const auto& info) { return info.param.name; });

// The head still promises 10 bytes, but fewer arrive before the connection is reset, so a client
// can tell the body is incomplete.
TEST_F(SiteFaultTest, ResetCutsTheBodyShort) {
  site_.SetFault(Fault{.mode = FaultMode::kReset, .body = "0123456789"});
  const auto reply = RawGet(port_, kCheck);
  EXPECT_TRUE(reply.reset);
  EXPECT_EQ(reply.bytes.find("Content-Length: 10\r\n") != std::string::npos, true);
  EXPECT_LT(reply.Body().size(), 10u);
}

// Waits until the site holds `count` replies; false after 10 s.
bool HeldReach(const ForumSite& site, int count) {
  // The steady clock keeps the limit at 10 s even if the system time is changed meanwhile.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (site.HeldCount() != count && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Asks once more, so a count reached just as the time ran out still passes.
  return site.HeldCount() == count;
}

// A held reply goes when the test says, not after a while: the release is
// what the client waits for.
TEST_F(SiteFaultTest, HeldReplyGoesOnlyWhenReleased) {
  ASSERT_TRUE(Control({"/control/fault?mode=hold&body=held&times=1"}));
  // launch::async is needed: a deferred call would not send the request until get(), and HeldReach
  // would wait for nothing.
  auto reply = std::async(std::launch::async, [&] { return RawGet(port_, kCheck); });
  // The fault has times=1, so the background request must be held before the next check request is
  // sent, or that one could take the hold instead.
  ASSERT_TRUE(HeldReach(site_, 1));
  EXPECT_EQ(RawGet(port_, "/control/held").Body(), "1\r\n");
  EXPECT_EQ(RawGet(port_, kCheck).Body(), "abc") << "the next request is not held";
  // A wait of zero seconds just polls: timeout means the reply is still held after the other
  // requests were answered.
  EXPECT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  ASSERT_TRUE(Control({"/control/release"}));
  EXPECT_EQ(reply.get().bytes, "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 4\r\n\r\nheld");
  EXPECT_EQ(site_.HeldCount(), 0);
}

// Both ways out of a hold without a release: Reset lets the reply go with an empty body, as it
// clears the fixed "abc" too, while Stop ends the connection with no bytes sent.
TEST_F(SiteFaultTest, ResetAndStopEndAHold) {
  site_.SetFault(Fault{.mode = FaultMode::kHold});
  auto released = std::async(std::launch::async, [&] { return RawGet(port_, kCheck); });
  ASSERT_TRUE(HeldReach(site_, 1));
  site_.Reset();
  EXPECT_EQ(released.get().Body(), "") << "the reply as the reset left it";
  // Reset ended the first fault, so the second half needs a new one.
  site_.SetFault(Fault{.mode = FaultMode::kHold});
  auto cut = std::async(std::launch::async, [&] { return RawGet(port_, kCheck); });
  ASSERT_TRUE(HeldReach(site_, 1));
  site_.Stop();
  EXPECT_EQ(cut.get().bytes, "") << "a stopping site sends nothing held";
}

// The count goes down with check requests alone: the replies run 500, 404 for the other path, 500,
// then 200 once both are used up.
TEST_F(SiteFaultTest, FaultForSomeRequestsOnly) {
  ASSERT_TRUE(Control({"/control/fault?mode=status&code=500&times=2"}));
  EXPECT_EQ(RawGet(port_, kCheck).bytes.rfind("HTTP/1.1 500", 0), 0u);
  EXPECT_EQ(RawGet(port_, "/forums/other.php").bytes.rfind("HTTP/1.1 404", 0), 0u);
  EXPECT_EQ(RawGet(port_, kCheck).bytes.rfind("HTTP/1.1 500", 0), 0u);
  EXPECT_EQ(RawGet(port_, kCheck).bytes.rfind("HTTP/1.1 200", 0), 0u);
}

// A test on another system drives a running site through these paths alone.
TEST_F(SiteFaultTest, ControlPathsSetAndResetEverythingATestNeeds) {
  // The length 4 is given because the literal holds a zero byte. With the 100000 letters the body
  // is 100004 bytes, far more than one read of RawExchange takes.
  const std::string body = std::string("\xC0\0\r\n", 4) + std::string(100000, 'z');
  const auto upload =
      RawExchange(port_, "POST /control/reply HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body);
  EXPECT_EQ(upload.bytes.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << upload.Head();
  EXPECT_EQ(RawGet(port_, kCheck).Body(), body);

  ASSERT_TRUE(Control({"/control/proxy-login?credential=u%3Ap"}));
  // Ends after the Host line, without the blank line, so that a further header can be added; each
  // use must supply the closing "\r\n" itself.
  const std::string viaProxy = "GET http://forum.example/ HTTP/1.1\r\nHost: forum.example\r\n";
  EXPECT_EQ(RawExchange(port_, viaProxy + "\r\n").bytes.rfind("HTTP/1.1 407", 0), 0u);
  // dTpw is the Base64 form of "u:p", the credential set above with %3A for the colon. With it the
  // request gets past the 407 and ends in a 404.
  EXPECT_EQ(RawExchange(port_, viaProxy + "Proxy-Authorization: Basic dTpw\r\n\r\n")
                .bytes.rfind("HTTP/1.1 404", 0),
            0u);

  // The reset must undo three things: the fault (200 again), the uploaded body (length 0) and the
  // proxy login (404 in place of 407 without a credential).
  ASSERT_TRUE(Control({"/control/fault?mode=status&code=500", "/control/reset"}));
  EXPECT_EQ(RawGet(port_, kCheck).bytes,
            "HTTP/1.1 200 OK\r\n" + kPlain + "Content-Length: 0\r\n\r\n");
  EXPECT_EQ(RawExchange(port_, viaProxy + "\r\n").bytes.rfind("HTTP/1.1 404", 0), 0u);

  // The log since the reset, each head after its length, control requests included.
  const std::string log = RawGet(port_, "/control/log").Body();
  const std::string check = "GET " + std::string(kCheck) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const std::string proxied = viaProxy + "\r\n";
  const std::string logRequest = "GET /control/log HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // The entries are the check, the proxied request and the log request itself; the reset request
  // is not among them. A request added between the reset and the log must be added here too, in
  // order.
  EXPECT_EQ(log, std::to_string(check.size()) + "\n" + check + std::to_string(proxied.size()) +
                     "\n" + proxied + std::to_string(logRequest.size()) + "\n" + logRequest);
}

// Each request breaks one condition: a proxied target, a length one byte over 64 MiB (67108864),
// another path, a chunked body, a length that is no number, and a GET with a body.
TEST_F(SiteFaultTest, BodiesOutsideTheReplyUploadAreRefused) {
  for (const std::string request :
       {"POST http://forum.example/control/reply HTTP/1.1\r\nContent-Length: 2\r\n\r\nab",
        "POST /control/reply HTTP/1.1\r\nContent-Length: 67108865\r\n\r\nab",
        "POST /forums/post_test2.php HTTP/1.1\r\nContent-Length: 2\r\n\r\nab",
        "POST /control/reply HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n",
        "POST /control/reply HTTP/1.1\r\nContent-Length: x\r\n\r\nab",
        "GET /control/reply HTTP/1.1\r\nContent-Length: 2\r\n\r\nab"})
    EXPECT_EQ(RawExchange(port_, request).bytes.rfind("HTTP/1.1 400", 0), 0u) << request;
  // The fixed body is still there, so no refused request replaced it with "ab" or emptied it.
  EXPECT_EQ(RawGet(port_, kCheck).Body(), "abc");
}

// The second target names a known mode with a bad pause: it is refused as a whole, and the mode
// does not take effect either.
TEST_F(SiteFaultTest, UnknownFaultIsRefusedAndChangesNothing) {
  for (const char* target : {"/control/fault?mode=bogus", "/control/fault?mode=delay&pause=x"})
    EXPECT_EQ(RawGet(port_, target).bytes.rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u) << target;
  EXPECT_EQ(RawGet(port_, kCheck).Body(), "abc");
}

}  // namespace
}  // namespace fw::site
