/*
 * Sends GET requests to a local test site and checks both ends of the exchange: the bytes the site
 * received and the body the caller got back. The site stands in for the forum server or for the
 * proxy, so one request log shows both roles: a direct request names only the path, a request
 * through a proxy names the full URL. The tests set up the site or the environment first, send,
 * and read the log last. Texts such as {site}, {port} and {closed} are filled in by Expand when a
 * test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fw_error.h"
#include "site/base64.h"
#include "site/http_request.h"
#include "tests/platform/client_site_fixture.h"
#include "tests/platform/driven_client.h"
#include "tests/support/system_facts.h"

namespace fw {
namespace {

using namespace std::chrono_literals;

using test::CaseName;
using test::ClientSiteTest;
using test::kFixedHeaders;

// --- The request as it reaches the site ---

struct RequestCase {
  const char* name;
  bool viaProxy;
  const char* user;
  const char* password;
  const char* url;
  const char* requestLine;
  const char* host;
};

class RequestBytesTest : public ClientSiteTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(RequestBytesTest, HeadIsExactlyAsSpecified) {
  const RequestCase& c = GetParam();
  // An empty server name is what makes a request direct. The login is passed on even then, so
  // DirectIgnoresProxyLogin can show that it does not leak into the head.
  const ProxySettings proxy{c.viaProxy ? "127.0.0.1" : "", c.viaProxy ? site_.Port() : 8080, c.user,
                            c.password};
  test::Get({}, Expand(c.url), proxy);

  const std::string credential = std::string(c.user) + ":" + c.password;
  // A password alone does not count as a login: ProxyWithoutUserName gives "pw" but no user, and
  // no Proxy-Authorization line may appear.
  const bool withAuth = c.viaProxy && *c.user != '\0';
  const std::string auth =
      withAuth ? "Proxy-Authorization: Basic " + site::Base64Encode(credential) + "\r\n" : "";
  const auto log = site_.RequestLog();
  // Stops here if nothing arrived, since log[0] would not exist; a repeated request would show as
  // a second entry.
  ASSERT_EQ(log.size(), 1u);
  // The head is compared as one string, so an extra, missing or reordered header fails as well as
  // a wrong value.
  EXPECT_EQ(log[0].head, Expand(c.requestLine) + "\r\nHost: " + Expand(c.host) + "\r\n" +
                             kFixedHeaders + auth + "\r\n");
  const auto header = site::FindHeader(log[0].headers, "Proxy-Authorization");
  ASSERT_EQ(header.has_value(), withAuth);
  // Skips the six characters of "Basic ". Decoding must give the raw bytes back, so a password
  // with \xE0 that was turned into UTF-8 on the way would be noticed.
  if (withAuth) EXPECT_EQ(site::Base64Decode(header->substr(6)), credential);
}

// Host carries a port only when the URL has one: "forum.example:8471" against plain
// "forum.example". The last case puts a colon into the password, which is allowed because only the
// first colon ends the user name.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestBytesTest,
    testing::Values(RequestCase{"Direct", false, "", "", "{site}/forums/post_test2.php?st=123",
                                "GET /forums/post_test2.php?st=123 HTTP/1.1", "127.0.0.1:{port}"},
                    RequestCase{"DirectIgnoresProxyLogin", false, "user", "pw",
                                "{site}/forums/post_test2.php?st=-5",
                                "GET /forums/post_test2.php?st=-5 HTTP/1.1", "127.0.0.1:{port}"},
                    RequestCase{
                        "ProxyWithoutUserName", true, "", "pw",
                        "http://forum.example:8471/forums/post_test2.php?st=123",
                        "GET http://forum.example:8471/forums/post_test2.php?st=123 HTTP/1.1",
                        "forum.example:8471"},
                    RequestCase{"ProxyWithLogin", true, "user", "p\xE0ss",
                                "http://forum.example/forums/post_test2.php?st=123",
                                "GET http://forum.example/forums/post_test2.php?st=123 HTTP/1.1",
                                "forum.example"},
                    RequestCase{"ProxyWithCyrillicLoginAndColon", true, "\xC8\xE2\xE0\xED",
                                "a:b\xFF", "http://forum.example/forums/post_test2.php?st=0",
                                "GET http://forum.example/forums/post_test2.php?st=0 HTTP/1.1",
                                "forum.example"}),
    CaseName());

TEST_F(ClientSiteTest, EachRequestGoesThroughTheProxyItIsGiven) {
  const auto client = test::MakeDrivenClient();
  test::Get(*client, CheckUrl(), {});
  test::Get(*client, CheckUrl(), SiteAsProxy());
  // The client is the same one that just used a proxy. Port and login without a server name must
  // bring it back to a direct connection, not leave the previous proxy in force.
  test::Get(*client, CheckUrl(), {"", site_.Port(), "user", "pw"});

  const auto log = site_.RequestLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].target, "/forums/post_test2.php?st=123");
  EXPECT_EQ(log[1].target, CheckUrl());
  EXPECT_EQ(log[2].target, "/forums/post_test2.php?st=123");
}

// Proxy variables of the environment neither add a proxy nor remove one.
TEST_F(ClientSiteTest, ProxyEnvironmentIsIgnored) {
  // Nothing listens on this port, so a request that followed the variables would fail to connect
  // instead of quietly passing.
  const std::string dead = Expand("http://127.0.0.1:{closed}");
  const std::vector<std::string> names = {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"};
  for (const auto& name : names) test::SetEnvironment(name, dead);
  // Pulls the other way: a client that obeyed "*" would skip the proxy it was given, and the
  // second target would be a bare path.
  test::SetEnvironment("no_proxy", "*");
  test::SetEnvironment("NO_PROXY", "*");
  // Made after the variables are set, so reading them at construction would be caught too.
  const auto client = test::MakeDrivenClient();
  ProxySettings proxy;
  // Turns a failure into text, so an exception cannot leave the test before the variables are
  // removed. It captures proxy by reference, so the assignment between the two calls changes what
  // the second one uses.
  const auto outcome = [&] {
    try {
      test::Get(*client, CheckUrl(), proxy);
      return std::string("ok");
    } catch (const FwError& e) {
      return std::string(e.what());
    }
  };
  const std::string direct = outcome();
  proxy = SiteAsProxy();
  const std::string proxied = outcome();
  for (const auto& name : names) test::UnsetEnvironment(name);
  test::UnsetEnvironment("no_proxy");
  test::UnsetEnvironment("NO_PROXY");

  EXPECT_EQ(direct, "ok");
  EXPECT_EQ(proxied, "ok");
  const auto log = site_.RequestLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].target, "/forums/post_test2.php?st=123");
  EXPECT_EQ(log[1].target, CheckUrl());
}

// --- The body as the program gets it ---

std::string EveryByte() {
  // 25 bytes of reply-like text, then the 256 byte values in order, 281 in total. The zero byte
  // and the line ends would expose handling as a C string or in text mode.
  std::string bytes = "12*101*3*\xCA\xE0\xEA \xEF\xEE\xE4\xEA\xEB\xFE\xF7\xE8\xF2\xFC\r\n";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// The largest body a request may give.
std::string AtTheCap() {
  std::string bytes = EveryByte();
  while (bytes.size() < HttpLimits{}.maxBody) bytes += bytes;
  // The loop doubles the text, 281, 562, 1124 and so on, until it reaches the cap or passes it;
  // the cut makes the size exact.
  bytes.resize(HttpLimits{}.maxBody);
  return bytes;
}

struct BodyCase {
  const char* name;
  const char* fault;  // how the site sends it
  bool viaProxy;
  // A std::string because the bodies hold zero bytes, where a plain C string would end.
  std::string body;
};

class BodyTest : public ClientSiteTest, public testing::WithParamInterface<BodyCase> {};

TEST_P(BodyTest, ArrivesByteForByte) {
  const BodyCase& c = GetParam();
  // Body and fault must both be in place before the request goes out, as the site answers from
  // them.
  site_.SetReplyBody(c.body);
  site_.SetFault(c.fault);
  EXPECT_EQ(test::Get({}, CheckUrl(), c.viaProxy ? SiteAsProxy() : ProxySettings{}), c.body);
}

// The first three cases differ in how the end of the body is told: by a length, by chunks or by
// closing the connection. AtTheCap shows that the limit is inclusive.
INSTANTIATE_TEST_SUITE_P(Bodies, BodyTest,
                         testing::Values(BodyCase{"WithLength", "", false, EveryByte()},
                                         BodyCase{"Chunked", "mode=chunked", false, EveryByte()},
                                         BodyCase{"EndedByClose", "mode=close", false, EveryByte()},
                                         BodyCase{"ThroughProxy", "", true, EveryByte()},
                                         BodyCase{"Empty", "", false, ""},
                                         BodyCase{"Trickled", "mode=trickle&pause=1", false,
                                                  "12*101*3*abcdef\r\n"},
                                         BodyCase{"AtTheCap", "", false, AtTheCap()}),
                         CaseName());

}  // namespace
}  // namespace fw
