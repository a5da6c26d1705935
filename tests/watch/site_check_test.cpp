/*
 * Runs one-off checks of a site address against a fake HTTP client and looks at what the caller
 * gets back. Start answers a refused address at once with a text; for an accepted one it returns
 * nothing and leaves a request pending. The prepared answer must be in http.answers before
 * Complete() is called, which passes the outcome to the callback and so into outcomes.
 */
#include "watch/site_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/cp1251.h"
#include "tests/support/fakes.h"
#include "watch/check_stamp.h"
#include "watch/site_address.h"

namespace fw {
namespace {

using test::Cp1251;

class SiteCheckTest : public testing::Test {
 protected:
  std::optional<std::string> Check(const std::string& url) {
    return check.Start(url, kNow, proxy,
                       [this](const std::string& text) { outcomes.push_back(text); });
  }

  const TDateTime kNow = EncodeDateTime({2026, 12, 18, 3, 30, 0});
  const ProxySettings proxy{"proxy.local", 3128, "u", "p"};
  test::FakeHttpClient http;
  // Built from http, so it must be declared after it; it is then also destroyed first.
  SiteCheck check{http};
  std::vector<std::string> outcomes;
};

TEST_F(SiteCheckTest, AsksForTheMomentGivenThroughTheProxyAndCountsTheLines) {
  struct Case {
    std::optional<std::string> error;
    std::string body;
    const char* outcome;
  } cases[] = {
      {std::nullopt, "1*2*3*a\r\n4*5*6*b\r\n", "Сайт ответил: строк 2"},
      {std::nullopt, "", "Сайт ответил: строк 0"},
      {std::nullopt, "no line end", "Сайт ответил: строк 1"},
      {"Connection refused: 127.0.0.1:9.", "", "Connection refused: 127.0.0.1:9."},
  };
  // An unfinished last line counts too: "no line end" gives 1, two ended lines give 2 and an empty
  // body gives 0. A connection error comes through word for word.
  for (const Case& c : cases) {
    http.answers = {{c.body, c.error}};
    EXPECT_EQ(Check("https://f.example/board/"), std::nullopt);
    EXPECT_TRUE(check.Running());
    http.Complete();
    EXPECT_FALSE(check.Running());
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes.back(), Cp1251(c.outcome));
    // Emptied so that the size check of the next round proves one outcome for each check.
    outcomes.clear();
  }
  EXPECT_EQ(http.urls.back(), "https://f.example/board/forums/post_test2.php?st=" +
                                  std::to_string(MakeCheckStamp(kNow)));
  EXPECT_EQ(http.proxies.back().ProxyServer, "proxy.local");
  EXPECT_EQ(http.proxies.back().ProxyUsername, "u");
}

TEST_F(SiteCheckTest, RefusedAddressIsAnsweredAtOnceWithoutARequest) {
  for (const char* url : {"", "ftp://f.example", "http://f.example/?st=1", "http://f.example|x"}) {
    EXPECT_EQ(Check(url), SiteAddressFault(url)) << url;
    // Two empty optionals would also compare equal above, so this makes sure there really is a
    // refusal.
    EXPECT_TRUE(Check(url)) << url;
  }
  EXPECT_TRUE(http.urls.empty());
  EXPECT_FALSE(check.Running());
}

// A new check or the end of the dialog drops the one running; its answer
// never comes.
TEST_F(SiteCheckTest, ANewCheckOrTheEndDropsTheOneRunning) {
  Check("http://a.example");
  Check("http://b.example");
  EXPECT_EQ(http.cancelled, 1);
  http.answers = {{"x\r\n"}};
  EXPECT_TRUE(http.Complete());
  EXPECT_EQ(outcomes, std::vector<std::string>{Cp1251("Сайт ответил: строк 1")});
  auto other = std::make_unique<SiteCheck>(http);
  other->Start("http://c.example", kNow, {},
               [this](const std::string& t) { outcomes.push_back(t); });
  other.reset();
  // Destroying a check cancels its request, so Complete() then finds nothing to answer.
  EXPECT_EQ(http.cancelled, 2);
  EXPECT_FALSE(http.Complete());
}

}  // namespace
}  // namespace fw
