// "Проверить" against our forum site, which runs inside the test program
// (Linux only; the Windows tests reach the native site through the HTTP
// client tables).
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/qt_curl_client.h"
#include "site/forum_site.h"
#include "tests/app/site_dialog_fixture.h"
#include "watch/check_stamp.h"

namespace fw::test {
namespace {

// "Проверить" against our forum site: one request for the current moment,
// what came, nothing merged; then the site gone.
class SiteCheckAgainstTheSiteTest : public SiteDialogTest {
 protected:
  SiteCheckAgainstTheSiteTest() { site.Start(); }
  QString CheckAndWait() {
    Part<QPushButton>("siteCheckButton")->click();
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(5);
    while (Outcome() == Utf8("Идёт проверка…") && !elapsed.hasExpired(20'000))
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return Outcome();
  }

  site::ForumSite site{site::SiteOptions{.seedTopics = false}};
  QtCurlClient checkClient;
};

TEST_F(SiteCheckAgainstTheSiteTest, SaysWhatTheSiteAnsweredAndMergesNothing) {
  siteCheck = &checkClient;
  Open();
  site.SetReplyBody("12*1*0*A\r\n12*2*0*B\r\n7*3*0*C\r\n");
  Type(site.BaseUrl().c_str());
  EXPECT_EQ(CheckAndWait(), Utf8("Сайт ответил: строк 3"));
  ASSERT_EQ(site.RequestLog().size(), 1u);
  EXPECT_EQ(site.RequestLog()[0].target,
            "/forums/post_test2.php?st=" + std::to_string(MakeCheckStamp(clock.now)));
  EXPECT_EQ(window->session().Topics().Count(), 0u);
  EXPECT_TRUE(http.urls.empty()) << "the session's client is not used";
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")), kIni);

  Type("http://forum.example/a b");
  EXPECT_EQ(CheckAndWait(), Utf8("Адрес сайта не может содержать пробелы и управляющие символы"));
  const std::string address = site.BaseUrl();
  site.Stop();
  Type(address.c_str());
  EXPECT_TRUE(CheckAndWait().startsWith("Connection refused")) << Outcome().toStdString();
  EXPECT_EQ(window->session().SiteUrl(), "http://forum.test");
}

}  // namespace
}  // namespace fw::test
