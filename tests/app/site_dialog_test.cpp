// The site of the run chosen in the program: the dialog and what a saved
// site changes in the window.
#include "watch/ui/site_dialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/app/site_dialog_fixture.h"
#include "tests/support/cp1251.h"
#include "watch/check_stamp.h"

namespace fw::test {
namespace {

TEST_F(SiteDialogTest, MenuItemOpensItFilledWithTheSiteInUse) {
  Create();
  EXPECT_EQ(errors.caption, Utf8("Следилка за форумом Kvetlar"));
  window->onFirstActivation();
  const QList<QAction*> items = ui->settingsMenu->actions();
  ASSERT_EQ(items.size(), 4);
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
      {"http://%41/",
       "Имя сервера в адресе сайта — латинские буквы, цифры, дефисы и точки, "
       "адрес IPv4 или адрес IPv6 в квадратных скобках"},
      {"http://[]", "Адрес IPv6 в адресе сайта записан с ошибкой"},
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

// A name the settings file cannot hold is refused where it was typed, in
// Russian, before anything is written: neither key changes.
TEST_F(SiteDialogTest, NameTheFileCannotHoldIsRefusedAndNothingIsStored) {
  Open();
  struct Case {
    QString typed;
    const char* reason;
  } cases[] = {
      {Utf8("Новый\nфорум"), "Название сайта не может содержать перевод строки"},
      {Utf8("Новый\r"), "Название сайта не может содержать перевод строки"},
      {Utf8("Форум \xF0\x9F\x99\x82"),
       "В названии сайта есть знак, которого нет в кодировке Windows-1251"},
      {Utf8("\xE8\xAB\x96\xE5\x9D\x9B"),
       "В названии сайта есть знак, которого нет в кодировке Windows-1251"},
  };
  WriteBytes(dir.File("Property.ini"), std::string(kIni) + "[FORUM]\r\nName=Old\r\n");
  const std::string stored = ReadBytes(dir.File("Property.ini"));
  for (const Case& c : cases) {
    Part<QLineEdit>("siteAddressEdit")->setText("https://new.example");
    Part<QLineEdit>("siteNameEdit")->setText(c.typed);
    Part<QPushButton>("siteSaveButton")->click();
    EXPECT_EQ(Outcome(), Utf8(c.reason)) << c.typed.toStdString();
  }
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")), stored);
  EXPECT_EQ(window->session().SiteUrl(), "http://forum.test");
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Kvetlar"));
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
  EXPECT_EQ(errors.caption, window->windowTitle()) << "the boxes name the site in use";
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

// A new name for the same address keeps the rows and the tray's new-topics
// state; only the caption follows.
TEST_F(SiteDialogTest, RenamedSiteKeepsItsRowsAndTheTrayState) {
  Open();
  http.answers = {{"12*1*0*A\r\n"}};
  window->onStartClicked();
  window->onTick();
  http.Complete();
  ASSERT_EQ(ui->topicView->model()->rowCount(), 1);
  ASSERT_TRUE(ui->notificationIcon->Animate());
  Type("http://forum.test/", "Новое имя");
  Part<QPushButton>("siteSaveButton")->click();
  EXPECT_EQ(Outcome(), "");
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Новое имя"));
  EXPECT_EQ(ui->topicView->model()->rowCount(), 1);
  EXPECT_TRUE(ui->notificationIcon->Animate());
}

// However the dialog ends, a check still running is dropped: its request is
// cancelled and its answer never shows.
TEST_F(SiteDialogTest, ClosedDuringACheckCancelsIt) {
  Open();
  const std::function<void()> closings[] = {
      [&] { Part<QPushButton>("siteCancelButton")->click(); },
      [&] { dialog->close(); },
      [&] { QTest::keyClick(dialog, Qt::Key_Escape); },
      [&] {
        Type("http://forum.test", "Kvetlar");
        Part<QPushButton>("siteSaveButton")->click();
      },
  };
  int closing = 0;
  for (const auto& close : closings) {
    dialog->show();
    Part<QPushButton>("siteCheckButton")->click();
    ASSERT_EQ(siteCheckHttp.InFlight(), 1u) << closing;
    close();
    EXPECT_FALSE(dialog->isVisible()) << closing;
    EXPECT_EQ(siteCheckHttp.cancelled, ++closing);
    siteCheckHttp.answers = {{"1*2*3*a\r\n"}};
    EXPECT_FALSE(siteCheckHttp.Complete()) << closing;
    EXPECT_EQ(Outcome(), Utf8("Идёт проверка…")) << closing;
  }
}

// A notification of the old site opens nothing once another site is saved; a
// new name for the same site keeps it.
TEST_F(SiteDialogTest, NotificationOfTheOldSiteOpensNothing) {
  Open();
  const auto pollOneTopic = [&](const char* reply) {
    http.answers = {{reply}};
    window->onTick();
    ASSERT_TRUE(http.Complete());
  };
  window->onStartClicked();
  pollOneTopic("12*345*0*A\r\n");
  ASSERT_EQ(notifier.shown.size(), 1u);
  Type("http://forum.test", "Другое имя");
  Part<QPushButton>("siteSaveButton")->click();
  notifier.click();
  EXPECT_EQ(browser.opened,
            std::vector<std::string>{
                "http://forum.test/forums/index.php?act=ST&f=12&t=345&view=getlastpost"});
  Type("http://new.example", "Новый");
  Part<QPushButton>("siteSaveButton")->click();
  notifier.click();
  EXPECT_EQ(browser.opened.size(), 1u) << "nothing of the old site";
  EXPECT_TRUE(window->isVisible()) << "the click shows the window instead";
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

// Every box names the site in use, as the main window's caption does; none
// chosen, the program's name alone.
TEST_F(NoSiteTest, BoxesNameTheSiteInUse) {
  EXPECT_EQ(errors.caption, Utf8("Следилка за форумом"));
  WhileModal([&] { window->onFirstActivation(); },
             [&](SiteDialog& shown) {
               dialog = &shown;
               Type("http://127.0.0.1:8472", "Мой форум");
               Part<QPushButton>("siteSaveButton")->click();
             });
  EXPECT_EQ(errors.caption, Utf8("Следилка за форумом Мой форум"));
  EXPECT_EQ(errors.caption, window->windowTitle());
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
