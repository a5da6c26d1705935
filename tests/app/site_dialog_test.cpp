// The site of the run chosen in the program: the dialog, its check, and what
// a saved site changes in the window.
#include "watch/ui/site_dialog.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt_curl_client.h"
#include "site/forum_site.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/cp1251.h"
#include "watch/check_stamp.h"

namespace fw::test {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

class SiteDialogTest : public MainWindowTest {
 protected:
  SiteDialogTest() {
    WriteBytes(dir.File("Forums.txt"), "12=F\r\n");
    WriteBytes(dir.File("Property.ini"), kIni);
  }
  void Open() {
    Create();
    window->onFirstActivation();
    dialog = window->siteDialog();
    dialog->showSite(QString::fromStdString(window->session().SiteUrl()), "Kvetlar");
  }
  template <class T>
  T* Part(const char* name) {
    return FindPart<T>(*dialog, name);
  }
  QString Outcome() { return Part<QLabel>("siteOutcomeLabel")->text(); }
  void Type(const char* address, const char* name = "Kvetlar") {
    Part<QLineEdit>("siteAddressEdit")->setText(Utf8(address));
    Part<QLineEdit>("siteNameEdit")->setText(Utf8(name));
  }
  // Runs `inside` once the modal dialog that `open` shows is up.
  void WhileModal(const std::function<void()>& open,
                  const std::function<void(SiteDialog&)>& inside) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* modal = qobject_cast<SiteDialog*>(QApplication::activeModalWidget());
      seen = modal != nullptr;
      if (!modal) return;
      inside(*modal);
      if (modal->isVisible()) modal->reject();
    });
    open();
    EXPECT_TRUE(seen) << "the site dialog did not open";
  }

  static constexpr const char* kIni = "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\n";
  SiteDialog* dialog = nullptr;
};

TEST_F(SiteDialogTest, MenuItemOpensItFilledWithTheSiteInUse) {
  Create();
  window->onFirstActivation();
  const QList<QAction*> items = ui->settingsMenu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[2]->text(), Utf8("Сайт форума…"));
  WhileModal([&] { items[2]->trigger(); },
             [&](SiteDialog& shown) {
               dialog = &shown;
               EXPECT_EQ(shown.windowTitle(), Utf8("Сайт форума"));
               EXPECT_EQ(Part<QLineEdit>("siteAddressEdit")->text(), "http://forum.test");
               EXPECT_EQ(Part<QLineEdit>("siteNameEdit")->text(), "Kvetlar");
               for (const char* label : {"Адрес сайта:", "Название:"}) {
                 QLabel* found = nullptr;
                 for (QLabel* each : shown.findChildren<QLabel*>())
                   if (each->text() == Utf8(label)) found = each;
                 ASSERT_NE(found, nullptr) << label;
                 EXPECT_NE(qobject_cast<QLineEdit*>(found->buddy()), nullptr) << label;
               }
               for (const char* button : {"Проверить", "Сохранить", "Отмена"}) {
                 bool present = false;
                 for (QPushButton* each : shown.findChildren<QPushButton*>())
                   present = present || each->text() == Utf8(button);
                 EXPECT_TRUE(present) << button;
               }
             });
}

TEST_F(SiteDialogTest, RefusedAddressSaysWhyAndStoresNothing) {
  Open();
  struct Case {
    const char* typed;
    const char* reason;
  } cases[] = {
      {"forum.example", "Адрес сайта должен начинаться с http:// или https://"},
      {"http://форум.example", "Адрес сайта пишется латиницей: русское имя запишите в виде xn--…"},
      {"http://forum.example/a|b", "Адрес сайта не может содержать знак |"},
      {"http://forum.example/?x=1", "Адрес сайта не может содержать запрос (?) или метку (#)"},
      {"http://u:p@forum.example", "Имя пользователя и пароль в адресе сайта не принимаются"},
      {"", "Адрес сайта должен начинаться с http:// или https://"},
  };
  for (const Case& c : cases) {
    Type(c.typed);
    Part<QPushButton>("siteSaveButton")->click();
    EXPECT_EQ(Outcome(), Utf8(c.reason)) << c.typed;
  }
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")), kIni);
  EXPECT_EQ(window->session().SiteUrl(), "http://forum.test");
  EXPECT_TRUE(errors.messages.empty());
}

// Saved: stored, the caption follows, the old site's rows and the tray's
// new-topics state are gone, and the next request goes to the new address
// from the same moment.
TEST_F(SiteDialogTest, SavedSiteIsStoredAndWatchedAtOnce) {
  Open();
  ui->intervalEdit->setText("1");
  http.answers = {{"12*1*0*A\r\n"}};
  window->onStartClicked();
  window->onTick();
  http.Complete();
  ASSERT_EQ(ui->topicView->model()->rowCount(), 1);
  ASSERT_TRUE(ui->notificationIcon->Animate());
  const PollState before = window->session().State();
  window->onTick();  // a request in flight
  Type("  https://new.example/board/ ", "Новый форум");
  Part<QPushButton>("siteSaveButton")->click();
  EXPECT_EQ(Outcome(), "");
  EXPECT_EQ(http.cancelled, 1);
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Новый форум"));
  EXPECT_EQ(ui->topicView->model()->rowCount(), 0);
  EXPECT_FALSE(ui->notificationIcon->Animate());
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")),
            std::string(kIni) +
                "Timeouts=1\r\n[FORUM]\r\nBaseUrl=https://new.example/board/\r\nName=" +
                Cp1251("Новый форум") + "\r\n");
  window->onTick();
  ASSERT_EQ(http.urls.size(), 3u);
  EXPECT_EQ(http.urls[2], "https://new.example/board/forums/post_test2.php?st=" +
                              std::to_string(before.CheckStamp));
  EXPECT_EQ(window->session().State().LastCheckTime, before.LastCheckTime);
}

TEST_F(SiteDialogTest, CancelChangesNothing) {
  Create();
  window->onFirstActivation();
  WhileModal([&] { window->onSiteAction(); },
             [&](SiteDialog& shown) {
               dialog = &shown;
               Type("http://other.example", "Other");
               Part<QPushButton>("siteCancelButton")->click();
               EXPECT_FALSE(shown.isVisible());
             });
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")), kIni);
  EXPECT_EQ(window->session().SiteUrl(), "http://forum.test");
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Kvetlar"));
}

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

// --- A build without a built-in site ---

class NoSiteTest : public SiteDialogTest {
 protected:
  NoSiteTest() { CreateWith(http, protector, ""); }
};

// The first activation asks for the site before anything polls; saved there,
// Start polls it.
TEST_F(NoSiteTest, FirstActivationAsksForTheSiteThenStartPollsIt) {
  WhileModal([&] { window->onFirstActivation(); },
             [&](SiteDialog& shown) {
               dialog = &shown;
               EXPECT_EQ(Part<QLineEdit>("siteAddressEdit")->text(), "");
               EXPECT_EQ(Panel(0), "Сайт форума не выбран");
               Type("http://127.0.0.1:8472", "Мой форум");
               Part<QPushButton>("siteSaveButton")->click();
               EXPECT_FALSE(shown.isVisible());
             });
  EXPECT_EQ(Panel(0), "");
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Мой форум"));
  window->onStartClicked();
  window->onTick();
  ASSERT_EQ(http.urls.size(), 1u);
  EXPECT_EQ(http.urls[0].rfind("http://127.0.0.1:8472/forums/post_test2.php?st=", 0), 0u);
}

// Cancelled at first, the dialog comes back with Start, and nothing polls
// until a site is chosen.
TEST_F(NoSiteTest, UntilASiteIsChosenStartOpensTheDialogInstead) {
  WhileModal([&] { window->onFirstActivation(); }, [](SiteDialog&) {});
  WhileModal([&] { ui->startButton->click(); }, [](SiteDialog&) {});
  EXPECT_EQ(Panel(0), "Сайт форума не выбран");
  EXPECT_EQ(ui->startButton->text(), Utf8("Старт"));
  EXPECT_FALSE(ui->tickTimer->isActive());
  EXPECT_TRUE(http.urls.empty());
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")).find("[FORUM]"), std::string::npos);
}

}  // namespace
}  // namespace fw::test
