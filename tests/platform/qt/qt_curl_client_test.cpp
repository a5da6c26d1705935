// What the Qt event-loop driver adds to the client's tables: the loop goes on
// while a request waits, and a cancel leaves no notifier, timer or socket.
#include "platform/qt_curl_client.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <optional>

#include "tests/platform/client_site_fixture.h"
#include "tests/platform/open_connections.h"

namespace fw {
namespace {

class QtCurlClientTest : public test::ClientSiteTest {
 protected:
  // Runs the loop until `done`, counting its turns by a zero timer.
  int TurnsUntil(const std::function<bool()>& done) {
    int turns = 0;
    QTimer turn;
    QObject::connect(&turn, &QTimer::timeout, [&turns] { ++turns; });
    turn.start(0);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return turns;
  }
  void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The window's loop is this loop: it goes on, turn after turn, while the site
// holds the reply, and the reply comes the moment the site sends it.
TEST_F(QtCurlClientTest, LoopRunsOnWhileTheReplyIsHeld) {
  site_.SetReplyBody("12*1*0*T\r\n");
  site_.SetFault("mode=hold&times=1");
  QtCurlClient client;
  std::optional<HttpResult> result;
  client.Start(CheckUrl(), {}, [&](HttpResult r) { result = std::move(r); });
  EXPECT_GT(TurnsUntil([&] { return site_.HeldCount() == 1; }), 0);
  int turns = 0;
  TurnsUntil([&] { return ++turns == 200; });
  EXPECT_FALSE(result) << "the reply is still held after 200 turns of the loop";
  EXPECT_EQ(client.WatchedSockets(), 1u);
  site_.ReleaseHeld();
  TurnsUntil([&] { return result.has_value(); });
  EXPECT_TRUE(result->ok);
  EXPECT_EQ(result->body, "12*1*0*T\r\n");
}

// The counts themselves: what a request in flight holds, and that a cancel
// gives it all back before it returns.
TEST_F(QtCurlClientTest, CancelGivesBackSocketsNotifiersAndTimerAtOnce) {
  site_.SetFault("mode=hold&times=1");
  const int before = test::OutgoingConnections();
  QtCurlClient client;
  client.Start(CheckUrl(), {},
               [](HttpResult) { ADD_FAILURE() << "a cancelled request completed"; });
  TurnsUntil([&] { return site_.HeldCount() == 1; });
  EXPECT_EQ(client.WatchedSockets(), 1u);
  EXPECT_GE(client.LiveNotifiers(), 1);
  EXPECT_TRUE(client.TimerActive()) << "the request's time bound";
  EXPECT_EQ(test::OutgoingConnections(), before + 1);
  client.Cancel();
  EXPECT_EQ(client.InFlight(), 0u);
  EXPECT_EQ(client.WatchedSockets(), 0u);
  EXPECT_FALSE(client.TimerActive());
  EXPECT_EQ(test::OutgoingConnections(), before) << "closed when Cancel returned";
  Settle();
  EXPECT_EQ(client.LiveNotifiers(), 0);
  site_.ReleaseHeld();
}

// A client that ends with a request in flight cancels it.
TEST_F(QtCurlClientTest, ClientThatEndsClosesItsRequest) {
  site_.SetFault("mode=hold&times=1");
  const int before = test::OutgoingConnections();
  {
    QtCurlClient client;
    client.Start(CheckUrl(), {}, [](HttpResult) { ADD_FAILURE() << "completed after the end"; });
    TurnsUntil([&] { return site_.HeldCount() == 1; });
  }
  EXPECT_EQ(test::OutgoingConnections(), before);
  site_.ReleaseHeld();
  Settle();
  int turns = 0;
  TurnsUntil([&] { return ++turns == 20; });
}

}  // namespace
}  // namespace fw
