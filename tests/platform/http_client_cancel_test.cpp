// Cancelling a request at each moment of its life, through whichever driver
// the test program runs the client with.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/platform/client_site_fixture.h"
#include "tests/platform/driven_client.h"

namespace fw {
namespace {

// Where the request is when it is cancelled: the site's fault, the proxy, and
// what the loop waits for before the cancel (nothing: cancelled at once).
struct CancelCase {
  const char* name;
  const char* fault;
  bool viaProxy;
  std::function<bool(test::TestSite&)> reached;
};

using namespace std::chrono_literals;

class ClientSiteTestWithCancel : public test::ClientSiteTest {
 protected:
  // The site sees every connection closed, soon: a cancel that only forgot
  // its request would leave one open.
  bool SiteConnectionsClose() {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (site_.OpenConnections() != 0) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
};

class CancelTest : public ClientSiteTestWithCancel,
                   public testing::WithParamInterface<CancelCase> {};

// Nothing of the request is reported, nothing stays open, and the same client
// serves the next request as if there had been none.
TEST_P(CancelTest, EndsTheRequestAtOnceAndLeavesNothing) {
  const CancelCase& c = GetParam();
  site_.SetFault(c.fault);
  const auto driven = test::MakeDrivenClient();
  const ProxySettings proxy = c.viaProxy ? SiteAsProxy() : ProxySettings{};
  int completions = 0;
  driven->Client().Start(CheckUrl(), proxy, [&](HttpResult) { ++completions; });
  if (c.reached) {
    driven->RunUntil([&] { return c.reached(site_); });
    EXPECT_EQ(site_.OpenConnections(), 1) << "the site sees the request's connection";
  }
  driven->Client().Cancel();
  EXPECT_EQ(driven->InFlight(), 0u);
  driven->RunFor(200ms);

  EXPECT_EQ(completions, 0);
  EXPECT_EQ(driven->LeftBehind(), "");
  EXPECT_TRUE(SiteConnectionsClose()) << site_.OpenConnections() << " open";
  site_.SetFault("mode=none");
  site_.ReleaseHeld();
  site_.SetReplyBody("12*1*0*T\r\n");
  EXPECT_EQ(test::Get(*driven, CheckUrl(), proxy), "12*1*0*T\r\n");
  driven->RunFor(200ms);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(driven->LeftBehind(), "");
  EXPECT_TRUE(SiteConnectionsClose()) << site_.OpenConnections() << " open";
}

bool Held(test::TestSite& site) { return site.HeldCount() == 1; }
bool Asked(test::TestSite& site) { return site.RequestLog().size() == 1; }

INSTANTIATE_TEST_SUITE_P(
    Moments, CancelTest,
    testing::Values(CancelCase{"BeforeTheLoopRuns", "mode=hold", false, nullptr},
                    CancelCase{"WhileTheSiteHoldsTheReply", "mode=hold", false, Held},
                    CancelCase{"WhileAHungProxyHoldsIt", "mode=hold", true, Held},
                    CancelCase{"InTheMiddleOfTheBody",
                               "mode=stall&pause=60000&body=12*101*3*abcdef", false, Asked},
                    CancelCase{"WhileBytesTrickleIn", "mode=trickle&pause=50&body=12*101*3*abcdef",
                               false, Asked}),
    test::CaseName());

// A proxy port that is refused fails before any connection; its failure
// waits for the loop like any other, so a cancel still takes it back.
TEST_F(ClientSiteTestWithCancel, RefusalWaitingForTheLoopIsTakenBackToo) {
  const auto driven = test::MakeDrivenClient();
  int completions = 0;
  driven->Client().Start(CheckUrl(), {"127.0.0.1", 0, "", ""}, [&](HttpResult) { ++completions; });
  EXPECT_EQ(driven->InFlight(), 1u);
  driven->Client().Cancel();
  driven->RunFor(200ms);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(driven->InFlight(), 0u);
  EXPECT_EQ(driven->LeftBehind(), "");
}

// Two requests of one client: cancelling ends both.
TEST_F(ClientSiteTestWithCancel, CancelEndsEveryRequestOfTheClient) {
  site_.SetFault("mode=hold&times=2");
  const auto driven = test::MakeDrivenClient();
  int completions = 0;
  for (int i = 0; i < 2; ++i)
    driven->Client().Start(CheckUrl(), {}, [&](HttpResult) { ++completions; });
  driven->RunUntil([&] { return site_.HeldCount() == 2; });
  driven->Client().Cancel();
  site_.ReleaseHeld();
  EXPECT_EQ(driven->InFlight(), 0u);
  driven->RunFor(200ms);
  EXPECT_EQ(driven->LeftBehind(), "");
  EXPECT_TRUE(SiteConnectionsClose()) << site_.OpenConnections() << " open";
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace fw
