// Polls of the main window against the real forum site on 127.0.0.1.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/linux/sodium_secret_protector.h"
#include "platform/qt_curl_client.h"
#include "qt_support/error_box.h"
#include "settings/ui/connection_dialog.h"
#include "site/base64.h"
#include "site/forum_site.h"
#include "tests/app/main_window_fixture.h"
#include "topics/ui/topic_list_view.h"
#include "watch/check_stamp.h"
#include "watch/ui/forums_dialog.h"

namespace fw::test {
namespace {

class MainWindowSiteTest : public MainWindowTest {
 protected:
  // Short limits by default, so a delayed reply times out within a test.
  explicit MainWindowSiteTest(HttpLimits limits = {std::chrono::seconds(2),
                                                   std::chrono::seconds(2)})
      : client(limits) {
    site.Start();
    WriteBytes(dir.File("Forums.txt"), "1=A\r\n");
    WriteBytes(dir.File("Property.ini"), "[LAST_CONNECT]\r\nTime=11.10.2006 12:25:18\r\n");
    CreateWithBase(site.BaseUrl());
    window->onFirstActivation();
    ui->intervalEdit->setText("1");
  }
  void CreateWithBase(const std::string& base) { CreateWith(client, protector, base); }
  // Runs the loop until the poll in flight has completed, then lets what it
  // queued (an error box) happen.
  void AwaitPoll() {
    RunUntil([this] { return !window->session().State().PollInFlight; });
    ProcessEvents();
  }
  void RunUntil(const std::function<bool()>& done) {
    QTimer wake;  // the site answers on its own threads, without an event here
    wake.start(5);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && !elapsed.hasExpired(20'000))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(done()) << "still waiting after 20 s";
  }
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : site.RequestLog()) targets.push_back(request.target);
    return targets;
  }

  site::ForumSite site{site::SiteOptions{.seedTopics = false}};
  QtCurlClient client;
};

TEST_F(MainWindowSiteTest, SendsTheStoredMomentThenThatOfThePoll) {
  site.SetReplyBody("");
  window->onStartClicked();
  window->onTick();
  AwaitPoll();
  clock.now = EncodeDateTime({2026, 12, 17, 10, 21, 0});
  window->onTick();
  AwaitPoll();
  const std::string second =
      std::to_string(MakeCheckStamp(EncodeDateTime({2026, 12, 17, 10, 20, 30})));
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/forums/post_test2.php?st=1160555118",
                                                 "/forums/post_test2.php?st=" + second}));
  EXPECT_EQ(Panel(1),
            "Последняя проверка: 17.12.2026 10:21:00 " + std::to_string(MakeCheckStamp(clock.now)));
}

TEST_F(MainWindowSiteTest, FailedPollsKeepTheStateAndResendTheStamp) {
  const std::string panel = Panel(1);
  window->onStartClicked();
  ui->tickTimer->stop();  // the test drives the ticks
  const PollState before = window->session().State();
  for (const site::Fault& fault :
       {site::Fault{.mode = site::FaultMode::kStatus, .code = 500, .body = "oops"},
        site::Fault{.mode = site::FaultMode::kDelay, .pause = std::chrono::milliseconds(4000)}}) {
    site.SetFault(fault);
    window->onTick();
    AwaitPoll();
    errors.CloseLive();  // the user closes each box, so the next failure opens one
    EXPECT_EQ(window->session().State().LastCheckTime, before.LastCheckTime);
    EXPECT_EQ(window->session().State().CheckStamp, before.CheckStamp);
    EXPECT_EQ(Panel(1), panel);
  }
  site.Stop();
  window->onTick();
  AwaitPoll();
  ASSERT_EQ(errors.messages.size(), 3u) << testing::PrintToString(errors.messages);
  EXPECT_EQ(errors.messages[0], "500 Internal Server Error");
  EXPECT_EQ(errors.messages[1], "Timed out");
  EXPECT_EQ(errors.messages[2].rfind("Connection refused", 0), 0u) << errors.messages[2];
  EXPECT_EQ(Targets(), std::vector<std::string>(2, "/forums/post_test2.php?st=1160555118"));
}

TEST_F(MainWindowSiteTest, SiteTopicsOfWatchedForumsReachTheList) {
  site.SetReplyBody("1*10*0*\xD2\xE5\xEC\xE0\r\n2*11*3*Other\r\n");
  window->onStartClicked();
  window->onTick();
  AwaitPoll();
  ASSERT_EQ(window->session().Topics().Count(), 1u);
  EXPECT_EQ(window->session().Topics().Row(0).topicId, "10");
  EXPECT_EQ(window->session().Topics().Row(0).forumName, "A");
}

// A proxy saved in the dialog carries the login to the proxy, and the
// password is nowhere else: not in the settings file, not to the site.
TEST_F(MainWindowSiteTest, SavedProxyLoginReachesOnlyTheProxyHeader) {
  const std::string password = "p\xE0ss:w";  // a Windows-1251 byte and a colon
  SodiumSecretProtector sodium(dir.File("key"));
  CreateWith(client, sodium, "http://forum.example");
  window->connectionDialog()->showProxy({"127.0.0.1", site.Port(), "user", password});
  window->connectionDialog()->save();
  ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")).find(password), std::string::npos);
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")).find("pass"), std::string::npos);
  site.SetReplyBody("");
  ui->intervalEdit->setText("1");
  window->onStartClicked();
  ui->tickTimer->stop();
  window->onTick();
  AwaitPoll();
  ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();
  const auto log = site.RequestLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].target.rfind("http://forum.example/forums/post_test2.php?st=", 0), 0u);
  EXPECT_EQ(site::FindHeader(log[0].headers, "Proxy-Authorization"),
            "Basic " + site::Base64Encode("user:" + password));
}

// --- While the site holds the reply ---

class MainWindowHeldReplyTest : public MainWindowSiteTest {
 protected:
  // The program's own limits: the reply is held over ticks of the window,
  // which a short limit would cut off with a time-out on a busy machine.
  MainWindowHeldReplyTest() : MainWindowSiteTest(HttpLimits{}) {
    site.SetReplyBody("1*10*0*\xD2\xE5\xEC\xE0\r\n");
    site.SetFault(site::Fault{.mode = site::FaultMode::kHold, .times = 1});
    window->show();
    window->onStartClicked();
    window->onTick();
    RunUntil([this] { return site.HeldCount() == 1; });
    before = window->session().State();
  }
  PollState before;
};

// The window goes on: typing, the tick timer and a modal dialog all work
// while the reply is held, and the rows come when it does, dialog open.
TEST_F(MainWindowHeldReplyTest, WindowWorksDuringThePollAndTheRowsComeWithTheReply) {
  EXPECT_EQ(Panel(0), "Идёт проверка…");
  QTest::keyClicks(ui->intervalEdit, "5");
  EXPECT_EQ(ui->intervalEdit->text(), "15");
  int ticks = 0;
  QObject::connect(ui->tickTimer, &QTimer::timeout, [&ticks] { ++ticks; });
  RunUntil([&] { return ticks == 2; });
  EXPECT_EQ(Panel(0), "Идёт проверка…") << "the countdown stands still";
  EXPECT_EQ(site.RequestLog().size(), 1u) << "no second poll";
  EXPECT_TRUE(errors.messages.empty()) << testing::PrintToString(errors.messages);

  bool dialogShown = false;
  std::size_t rowsWithDialogOpen = 0;
  QTimer::singleShot(0, [&] {
    dialogShown = window->forumsDialog()->isVisible();
    site.ReleaseHeld();
    RunUntil([&] { return !window->session().State().PollInFlight; });
    rowsWithDialogOpen = window->session().Topics().Count();
    window->forumsDialog()->reject();
  });
  window->onForumsAction();
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(rowsWithDialogOpen, 1u);
  EXPECT_EQ(ui->topicView->model()->rowCount(), 1);
  EXPECT_NE(window->session().State().LastCheckTime, before.LastCheckTime);
  EXPECT_EQ(Panel(0).rfind("До проверки: ", 0), 0u);
}

// Stop ends the request before it returns: nothing comes of the reply, and
// the next Start asks from the same moment.
TEST_F(MainWindowHeldReplyTest, StopCancelsTheRequestAtOnce) {
  window->onStartClicked();
  EXPECT_EQ(client.InFlight(), 0u);
  EXPECT_EQ(client.WatchedSockets(), 0u);
  EXPECT_FALSE(client.TimerActive());
  EXPECT_EQ(Panel(0), "Остановлено");
  site.ReleaseHeld();
  int turns = 0;
  RunUntil([&] { return ++turns >= 50; });
  EXPECT_EQ(window->session().Topics().Count(), 0u);
  EXPECT_EQ(window->session().State().LastCheckTime, before.LastCheckTime);
  EXPECT_TRUE(errors.messages.empty());
  window->onStartClicked();
  window->onTick();
  AwaitPoll();
  EXPECT_EQ(window->session().Topics().Count(), 1u);
  const auto targets = Targets();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[1], targets[0]);
}

// A close cancels the request and stores the time from before it.
TEST_F(MainWindowHeldReplyTest, CloseCancelsTheRequestAndStoresTheTimeBeforeIt) {
  EXPECT_TRUE(window->closeRequested());
  EXPECT_EQ(client.InFlight(), 0u);
  EXPECT_NE(ReadBytes(dir.File("Property.ini")).find("Time=11.10.2006 12:25:18\r\n"),
            std::string::npos);
  site.ReleaseHeld();
}

// The real box: modal, captioned with the application title, stop icon,
// text with the full stop; closed from a timer so the test cannot hang.
TEST(ErrorBoxTest, ShowsTheMessageWithTheFullStopRule) {
  QString title, text, copied;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    format = box->textFormat();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    copied = QGuiApplication::clipboard()->text();
    box->accept();
  });
  ErrorBox().Show("503 <a href=\"http://elsewhere.test/\">Bad</a> Gateway");
  EXPECT_EQ(title, QString::fromUtf8("Следилка за форумом Kvetlar"));
  EXPECT_EQ(text, "503 <a href=\"http://elsewhere.test/\">Bad</a> Gateway.");
  EXPECT_EQ(format, Qt::PlainText) << "text from the site must not become a live link";
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(copied, text) << "Ctrl+C copies the message";
}

}  // namespace
}  // namespace fw::test
