/*
 * Runs one HTTP request per table row against a local test site that misbehaves as the row says,
 * and compares the error text with the row's. The site also plays the proxy where a row names its
 * port as one. Placeholders in the row are filled in at run time, since the ports are known only
 * once the fixture's members exist. The request goes through whichever driven client the test
 * program links, so the expected messages hold for each of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/fw_error.h"
#include "tests/platform/client_site_fixture.h"
#include "tests/platform/driven_client.h"
#include "tests/support/system_facts.h"

namespace fw {
namespace {

using namespace std::chrono_literals;

// The last value caps the body: 16u << 20 is 16777216 bytes, the "16 MiB" of the messages.
constexpr HttpLimits kNormal{2000ms, 5000ms, 16u << 20};
// Differs from kNormal only in the 300 ms, which the rows expecting "Timed out" run into; their
// sites pause for 60 s, hold the reply or trickle it.
constexpr HttpLimits kShortTime{2000ms, 300ms, 16u << 20};
// Only the cap differs from kNormal, which shows that the size in the message follows the limit in
// force.
constexpr HttpLimits kSmallBody{2000ms, 5000ms, 1u << 20};

const char kCheck[] = "{site}/forums/post_test2.php?st=1";
// A reserved name that no real site has: these rows can get an answer only through the proxy they
// name.
const char kElsewhere[] = "http://forum.example/forums/post_test2.php?st=1";

// One way a request fails. Texts may hold {site}, {port}, {closed} (a port
// that refuses) and {unknown} (a host that cannot be resolved).
struct FailureCase {
  const char* name;
  const char* fault;  // of the site's check endpoint
  const char* url;
  const char* proxyServer;  // "" for none
  // Text rather than a number, so that it can hold {port} or {closed}. It goes through std::stoi
  // after expansion, so a row without a proxy still needs digits, here "0".
  const char* proxyPort;
  bool proxyNeedsOtherLogin;
  HttpLimits limits;
  const char* message;
  // Defaults to null, so that only a row with such a limit has to give it.
  const char* notUnderWine = nullptr;  // why Wine cannot show this one
};

// The fixture is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FailureTest : public test::ClientSiteTest, public testing::WithParamInterface<FailureCase> {};

// Every failure is an FwError with its own clear message, gives no body,
// never shows the password, and makes one request at most (no redirect).
TEST_P(FailureTest, RaisesClearError) {
  const FailureCase& c = GetParam();
  if (c.notUnderWine && test::IsWine()) GTEST_SKIP() << c.notUnderWine;
  site_.SetFault(Expand(c.fault));
  // The client always logs in as "user" with kSecret, so asking for this other pair makes the
  // proxy refuse it.
  if (c.proxyNeedsOtherLogin) site_.RequireProxyCredential("admin:other");
  // The password is handed over in every row, even without a proxy server, so that the search for
  // it in the message below means something.
  const ProxySettings proxy{Expand(c.proxyServer), std::stoi(Expand(c.proxyPort)), "user",
                            test::kSecret};

  // Neither this text nor the "body of N bytes" set on success matches any row, so a request that
  // wrongly succeeds fails the comparison and shows how much it got.
  std::string message = "no error";
  try {
    const std::string body = test::Get(c.limits, Expand(c.url), proxy);
    message = "body of " + std::to_string(body.size()) + " bytes";
  } catch (const FwError& e) {
    message = e.what();
  }
  // Compared whole, not by its beginning, so an addition such as " (proxy)" has to be there
  // exactly when the row says so.
  EXPECT_EQ(message, Expand(c.message));
  EXPECT_EQ(message.find(test::kSecret), std::string::npos);
  // At most one, not exactly one: a refused port, an unresolved host or a rejected proxy setting
  // never reaches the site and logs nothing. A followed redirect would log a second request, as
  // its location is the site itself.
  EXPECT_LE(site_.RequestLog().size(), 1u);
}

// Some rows depend on their numbers. The trickled body has 15 characters; at 100 ms apiece it
// would take about 1.5 s, so the 300 ms must bound the whole request and not just a silence
// between bytes. The oversized reply of 20971520 bytes is 20 MiB, over the cap of 16. The escaped
// reason phrase comes back as the same bytes, D1 E5 and so on, without conversion to another
// encoding.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTest,
    testing::Values(
        FailureCase{"Refused", "", "http://127.0.0.1:{closed}/forums/post_test2.php?st=1", "", "0",
                    false, kNormal, "Connection refused: 127.0.0.1:{closed}"},
        FailureCase{"UnknownHost", "", "http://{unknown}/forums/post_test2.php?st=1", "", "0",
                    false, kNormal, "Could not resolve host: {unknown}"},
        FailureCase{"TimedOutBeforeReply", "mode=delay&pause=60000", kCheck, "", "0", false,
                    kShortTime, "Timed out"},
        FailureCase{"NeverAnswers", "mode=hold", kCheck, "", "0", false, kShortTime, "Timed out"},
        FailureCase{"AByteAtATimePastTheBound", "mode=trickle&pause=100&body=12*101*3*abcdef",
                    kCheck, "", "0", false, kShortTime, "Timed out"},
        FailureCase{"ProxyHangs", "mode=hold", kElsewhere, "127.0.0.1", "{port}", false, kShortTime,
                    "Timed out"},
        FailureCase{"TimedOutMidBody", "mode=stall&pause=60000&body=12*101*3*abcdef", kCheck, "",
                    "0", false, kShortTime, "Timed out"},
        FailureCase{"ResetMidBody", "mode=reset&body=12*101*3*abcdef", kCheck, "", "0", false,
                    kNormal, "Connection broken while reading the reply",
                    "Wine 8 reads a reset that follows data as an orderly close"},
        FailureCase{"StatusLineWithoutCode", "mode=badstatus", kCheck, "", "0", false, kNormal,
                    "Malformed reply status line"},
        FailureCase{"StatusLineNotHttp", "mode=badstatus&line=garbage", kCheck, "", "0", false,
                    kNormal, "Malformed reply status line"},
        FailureCase{"RedirectNotFollowed", "mode=status&code=302&location={site}/", kCheck, "", "0",
                    false, kNormal, "302 Found"},
        FailureCase{"NotFoundWithBody", "mode=status&code=404&body=no+such+page", kCheck, "", "0",
                    false, kNormal, "404 Not Found"},
        FailureCase{"ServerError", "mode=status&code=500&body=oops", kCheck, "", "0", false,
                    kNormal, "500 Internal Server Error"},
        FailureCase{"ReasonPhraseAsSent", "mode=status&code=503&reason=%D1%E5%F0%E2%E8%F1", kCheck,
                    "", "0", false, kNormal, "503 \xD1\xE5\xF0\xE2\xE8\xF1"},
        FailureCase{"StatusWithoutReason", "mode=badstatus&line=HTTP/1.1+404", kCheck, "", "0",
                    false, kNormal, "404"},
        FailureCase{"ProxyAuthenticationFromSite", "mode=status&code=407", kCheck, "", "0", false,
                    kNormal, "407 Proxy Authentication Required"},
        FailureCase{"OversizedWithLength", "mode=oversized&size=20971520", kCheck, "", "0", false,
                    kNormal, "Reply larger than 16 MiB"},
        FailureCase{"EndlessPastDefaultCap", "mode=endless", kCheck, "", "0", false, kNormal,
                    "Reply larger than 16 MiB"},
        FailureCase{"EndlessPastSmallCap", "mode=endless", kCheck, "", "0", false, kSmallBody,
                    "Reply larger than 1 MiB"},
        FailureCase{"ProxyWantsOtherLogin", "", kElsewhere, "127.0.0.1", "{port}", true, kNormal,
                    "407 Proxy Authentication Required"},
        FailureCase{"ProxyRefused", "", kElsewhere, "127.0.0.1", "{closed}", false, kNormal,
                    "Connection refused: 127.0.0.1:{closed} (proxy)"},
        FailureCase{"ProxyUnknown", "", kElsewhere, "{unknown}", "8080", false, kNormal,
                    "Could not resolve proxy: {unknown}"},
        FailureCase{"ProxyPortZero", "", kCheck, "127.0.0.1", "0", false, kNormal,
                    "Proxy port 0 is out of range 1-65535"},
        FailureCase{"ProxyPortTooHigh", "", kCheck, "127.0.0.1", "70000", false, kNormal,
                    "Proxy port 70000 is out of range 1-65535"},
        FailureCase{"ProxyPortNegative", "", kCheck, "127.0.0.1", "-5", false, kNormal,
                    "Proxy port -5 is out of range 1-65535"},
        FailureCase{"ProxyNameWithLogin", "", kCheck, "user@127.0.0.1", "{port}", false, kNormal,
                    "Proxy server name is not valid: user@127.0.0.1"},
        FailureCase{"ProxyNameWithScheme", "", kCheck, "socks5://127.0.0.1", "{port}", false,
                    kNormal, "Proxy server name is not valid: socks5://127.0.0.1"}),
    test::CaseName());

}  // namespace
}  // namespace fw
