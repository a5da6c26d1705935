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

// The item is found by its position as well as its text, so a new entry in the settings menu has
// to keep this order or change the test.
TEST_F(SiteDialogTest, MenuItemOpensItFilledWithTheSiteInUse) {
  Create();
  window->onFirstActivation();
  const QList<QAction*> items = ui->settingsMenu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[2]->text(), Utf8("Сайт форума…"));
  WhileModal([&] { items[2]->trigger(); },
             [&](SiteDialog& shown) {
               // Open() did not run here, so `dialog` is still null; Part needs it pointed at the
               // dialog being shown.
               dialog = &shown;
               EXPECT_EQ(shown.windowTitle(), Utf8("Сайт форума"));
               EXPECT_EQ(Part<QLineEdit>("siteAddressEdit")->text(), "http://forum.test");
               EXPECT_EQ(Part<QLineEdit>("siteNameEdit")->text(), "Kvetlar");
               for (const char* label : {"Адрес сайта:", "Название:"}) {
                 QLabel* found = nullptr;
                 for (QLabel* each : shown.findChildren<QLabel*>())
                   if (each->text() == Utf8(label)) found = each;
                 ASSERT_NE(found, nullptr) << label;
                 // buddy() is null when a label has none, and the cast passes null on, so one
                 // check covers both a missing buddy and one that is not an edit field.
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

// All the cases go through one open dialog: a refused save leaves it usable, and each reason has
// to replace the one before it. The bare host name and the empty text share a reason, but other
// cases stand between them, so a stale line would be noticed.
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
  // Compared byte for byte with what the fixture wrote: a refusal may not even rewrite the file.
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
  // The first tick sends the request and Complete() delivers the answer queued above, which gives
  // the old site one row and a blinking icon to lose later.
  window->onTick();
  http.Complete();
  ASSERT_EQ(ui->topicView->model()->rowCount(), 1);
  ASSERT_TRUE(ui->notificationIcon->Animate());
  // Taken after the first answer, so its CheckStamp is the moment from which the request to the
  // new site must ask.
  const PollState before = window->session().State();
  window->onTick();  // a request in flight
  // The spaces around the address are dropped before it is stored, while the slash at its end is
  // kept, as the file contents below show.
  Type("  https://new.example/board/ ", "Новый форум");
  Part<QPushButton>("siteSaveButton")->click();
  EXPECT_EQ(Outcome(), "");
  // The tick just above left a request to the old site unanswered. Saving has to cancel it, or its
  // rows could land in the new site's list.
  EXPECT_EQ(http.cancelled, 1);
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Новый форум"));
  EXPECT_EQ(ui->topicView->model()->rowCount(), 0);
  EXPECT_FALSE(ui->notificationIcon->Animate());
  // The interval typed at the start lands in the section that was already there, ahead of the new
  // [FORUM] one. The name is stored in Windows-1251, not in UTF-8 as the source has it.
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")),
            std::string(kIni) +
                "Timeouts=1\r\n[FORUM]\r\nBaseUrl=https://new.example/board/\r\nName=" +
                Cp1251("Новый форум") + "\r\n");
  window->onTick();
  // Three requests in all: the answered one, the cancelled one and this one, hence index 2. The
  // stored address ends in a slash, yet the joined URL has a single slash before "forums".
  ASSERT_EQ(http.urls.size(), 3u);
  EXPECT_EQ(http.urls[2], "https://new.example/board/forums/post_test2.php?st=" +
                              std::to_string(before.CheckStamp));
  // Changing the site does not count as a check, so the time of the last one stays.
  EXPECT_EQ(window->session().State().LastCheckTime, before.LastCheckTime);
}

TEST_F(SiteDialogTest, CancelChangesNothing) {
  Create();
  window->onFirstActivation();
  // onSiteAction() returns only after the dialog closes, so what follows sees the state after
  // Cancel.
  WhileModal([&] { window->onSiteAction(); },
             [&](SiteDialog& shown) {
               dialog = &shown;
               Type("http://other.example", "Other");
               Part<QPushButton>("siteCancelButton")->click();
               // Checked inside the callback, before WhileModal would close a dialog that is still
               // visible; this way it is the button that is proved to close it.
               EXPECT_FALSE(shown.isVisible());
             });
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")), kIni);
  EXPECT_EQ(window->session().SiteUrl(), "http://forum.test");
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Kvetlar"));
}

// --- A build without a built-in site ---

class NoSiteTest : public SiteDialogTest {
 protected:
  // The window is made in the constructor, so these tests go straight to onFirstActivation() and
  // call neither Create() nor Open().
  NoSiteTest() { CreateWith(http, protector, ""); }
};

// The first activation asks for the site before anything polls; saved there,
// Start polls it.
TEST_F(NoSiteTest, FirstActivationAsksForTheSiteThenStartPollsIt) {
  WhileModal([&] { window->onFirstActivation(); },
             [&](SiteDialog& shown) {
               dialog = &shown;
               EXPECT_EQ(Part<QLineEdit>("siteAddressEdit")->text(), "");
               // The status panel says so while the dialog is still up, and the check after the
               // save shows that the text goes away.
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
  // rfind with position 0 matches at the very start only, which makes this a prefix check. The
  // stamp after "st=" is left out of the comparison.
  EXPECT_EQ(http.urls[0].rfind("http://127.0.0.1:8472/forums/post_test2.php?st=", 0), 0u);
}

// Cancelled at first, the dialog comes back with Start, and nothing polls
// until a site is chosen.
TEST_F(NoSiteTest, UntilASiteIsChosenStartOpensTheDialogInstead) {
  // The empty callback does nothing to the dialog, so WhileModal rejects it, just as a user who
  // cancels would.
  WhileModal([&] { window->onFirstActivation(); }, [](SiteDialog&) {});
  WhileModal([&] { ui->startButton->click(); }, [](SiteDialog&) {});
  EXPECT_EQ(Panel(0), "Сайт форума не выбран");
  EXPECT_EQ(ui->startButton->text(), Utf8("Старт"));
  // Start with no site must leave nothing half started: the button keeps its caption, the timer
  // stays off, and no request goes out.
  EXPECT_FALSE(ui->tickTimer->isActive());
  EXPECT_TRUE(http.urls.empty());
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")).find("[FORUM]"), std::string::npos);
}

}  // namespace
}  // namespace fw::test
