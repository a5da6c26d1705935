// Polls of the main window against the real forum site on 127.0.0.1.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/curl_http_client.h"
#include "platform/linux/sodium_secret_protector.h"
#include "qt_support/error_box.h"
#include "settings/ui/connection_dialog.h"
#include "site/base64.h"
#include "site/forum_site.h"
#include "tests/app/main_window_fixture.h"
#include "watch/check_stamp.h"

namespace fw::test {
namespace {

class MainWindowSiteTest : public MainWindowTest {
 protected:
  MainWindowSiteTest() : client(HttpLimits{std::chrono::seconds(2), std::chrono::seconds(2)}) {
    site.Start();
    WriteBytes(dir.File("Forums.txt"), "1=A\r\n");
    WriteBytes(dir.File("Property.ini"), "[LAST_CONNECT]\r\nTime=11.10.2006 12:25:18\r\n");
    CreateWithBase(site.BaseUrl());
    window->onFirstActivation();
    window->intervalEdit->setText("1");
  }
  void CreateWithBase(const std::string& base) { CreateWith(client, protector, base); }
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : site.RequestLog()) targets.push_back(request.target);
    return targets;
  }

  site::ForumSite site{site::SiteOptions{.seedTopics = false}};
  CurlHttpClient client;
};

TEST_F(MainWindowSiteTest, SendsTheStoredMomentThenThatOfThePoll) {
  site.SetReplyBody("");
  window->onStartClicked();
  window->onTick();
  clock.now = EncodeDateTime({2026, 12, 17, 10, 21, 0});
  window->onTick();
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
  window->tickTimer->stop();  // the test drives the ticks
  const PollState before = window->session().State();
  for (const site::Fault& fault :
       {site::Fault{.mode = site::FaultMode::kStatus, .code = 500, .body = "oops"},
        site::Fault{.mode = site::FaultMode::kDelay, .pause = std::chrono::milliseconds(4000)}}) {
    site.SetFault(fault);
    window->onTick();
    ProcessEvents();
    errors.CloseLive();  // the user closes each box, so the next failure opens one
    EXPECT_EQ(window->session().State().LastCheckTime, before.LastCheckTime);
    EXPECT_EQ(window->session().State().CheckStamp, before.CheckStamp);
    EXPECT_EQ(Panel(1), panel);
  }
  site.Stop();
  window->onTick();
  ProcessEvents();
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
  window->intervalEdit->setText("1");
  window->onStartClicked();
  window->tickTimer->stop();
  window->onTick();
  ASSERT_TRUE(errors.messages.empty()) << errors.messages.front();
  const auto log = site.RequestLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].target.rfind("http://forum.example/forums/post_test2.php?st=", 0), 0u);
  EXPECT_EQ(site::FindHeader(log[0].headers, "Proxy-Authorization"),
            "Basic " + site::Base64Encode("user:" + password));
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
