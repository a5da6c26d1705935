/*
 * Drives the main window through its slots and through synthetic keys, with a fake clock, HTTP
 * client, tray host and error reporter, and checks the controls, the settings file and the
 * recorded messages. Create builds the window without loading anything; files written to dir
 * beforehand are read by onFirstActivation, or by the first show or activation once events run. A
 * poll takes three steps: onTick sends the request, http.Complete delivers the queued answer, and
 * ProcessEvents lets the window do what it postponed, such as opening an error box.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/checked_date_edit.h"
#include "common/file_bytes.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/cp1251.h"
#include "tests/support/temp_dir.h"
#include "topics/ui/topic_list_view.h"
#include "topics/ui/tray_icon.h"

namespace fw::test {
namespace {

// Widget texts are compared as QString and the literals here are UTF-8, while messages to the
// reporter and notifier are compared as bytes.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// There is no activation here, so these are the values the constructor sets: interval 120, a
// stopped timer and two empty panels.
TEST_F(MainWindowTest, IsLaidOutAsDesigned) {
  Create();
  EXPECT_EQ(window->windowTitle(), Utf8("Следилка за форумом Kvetlar"));
  EXPECT_EQ(ui->startButton->text(), Utf8("Старт"));
  EXPECT_EQ(ui->startButton->geometry(), QRect(8, 8, 89, 25));
  EXPECT_EQ(ui->resetMarksButton->text(), Utf8("Сброс новых"));
  EXPECT_EQ(ui->resetMarksButton->geometry(), QRect(104, 8, 81, 25));
  EXPECT_EQ(ui->intervalEdit->text(), "120");
  EXPECT_EQ(ui->intervalEdit->geometry(), QRect(152, 44, 33, 21));
  EXPECT_EQ(ui->checkFromBox->title(), Utf8("Установить дату проверки от: "));
  EXPECT_EQ(ui->controlPanel->height(), 73);
  EXPECT_FALSE(ui->checkFromDate->Checked());
  EXPECT_EQ(ui->checkFromDate->DateTime().date(), QDate(2026, 12, 17));
  // The start moment comes from the fake clock, 10:20:30.400, and not from the system time.
  EXPECT_EQ(ui->checkFromTime->time().toString("H:mm:ss"), "10:20:30");
  EXPECT_FALSE(ui->tickTimer->isActive());
  EXPECT_EQ(ui->tickTimer->interval(), 1000);
  EXPECT_EQ(ui->countdownPanel->width(), 150);
  EXPECT_EQ(Panel(0), "");
  EXPECT_EQ(Panel(1), "");
}

TEST_F(MainWindowTest, TopicListHasItsFiveColumns) {
  Create();
  const QHeaderView* header = ui->topicView->horizontalHeader();
  const char* captions[] = {"№ темы", "Тема", "Ответов", "№ ф", "Из форума"};
  const int widths[] = {70, 300, 65, 35, 250};
  // An ASSERT, because the loop below indexes the model and the two arrays by the same five
  // columns.
  ASSERT_EQ(ui->topicView->model()->columnCount(), 5);
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(ui->topicView->model()->headerData(column, Qt::Horizontal).toString(),
              Utf8(captions[column]));
    EXPECT_EQ(header->sectionSize(column), widths[column]);
  }
  EXPECT_EQ(ui->topicView->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(ui->topicView->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_TRUE(ui->topicView->showGrid());
}

TEST_F(MainWindowTest, MenusCarryTheirItems) {
  Create();
  EXPECT_EQ(ui->settingsMenu->title(), Utf8("Настройки"));
  EXPECT_EQ(ui->forumsAction->text(), Utf8("Форумы"));
  EXPECT_EQ(ui->connectionAction->text(), Utf8("Подключение"));
  const QList<QAction*> popup = ui->topicMenu->actions();
  // A separator is an action too, so two commands make three entries. The size is asserted first
  // because the lines below index the list.
  ASSERT_EQ(popup.size(), 3);
  EXPECT_EQ(popup[0]->text(), Utf8("Удалить строку"));
  EXPECT_TRUE(popup[1]->isSeparator());
  EXPECT_EQ(popup[2]->text(), Utf8("Очистить все"));
  // No topic has arrived and the menu has not been opened, so it holds just its own three entries.
  const QList<QAction*> tray = ui->trayMenu->actions();
  ASSERT_EQ(tray.size(), 3);
  EXPECT_EQ(tray[0]->text(), Utf8("Восстановить"));
  EXPECT_TRUE(tray[1]->isSeparator());
  EXPECT_EQ(tray[2]->text(), Utf8("Выход из программы"));
}

// Walks Qt's focus chain from the start button and checks the order of the fields. Helper widgets
// between them are skipped, so adding one does not break the test.
TEST_F(MainWindowTest, KeyboardOrderRunsFromStartToTheList) {
  Create();
  window->show();
  QWidget* expected[] = {
      ui->intervalEdit,  ui->checkFromDate->CheckBox(), ui->checkFromDate->Editor(),
      ui->checkFromTime, ui->resetMarksButton,          ui->topicView};
  QWidget* current = ui->startButton;
  for (QWidget* next : expected) {
    // The time editor and the date editor take the focus through inner line edits.
    QWidget* step = current->nextInFocusChain();
    // The step has reached the field when it is that widget, when its focus proxy is that widget,
    // or when it lies inside it.
    while (step != next && step->focusProxy() != next && !next->isAncestorOf(step)) {
      step = step->nextInFocusChain();
      // The chain is a ring: coming back to the start button means the field was not found after
      // its predecessor. Without this check the loop would not end.
      ASSERT_NE(step, ui->startButton)
          << "focus chain lost before " << next->metaObject()->className();
    }
    current = next;
  }
}

TEST_F(MainWindowTest, FirstStartCreatesTheSettingsAndShowsTheLastCheck) {
  // Forum names are given as raw single bytes, not as UTF-8. Property.ini is left out on purpose,
  // so that activation has to create it.
  WriteBytes(dir.File("Forums.txt"), "12=\xCE\xE1\xF9\xE8\xE5\r\n");
  Create();
  window->onFirstActivation();
  EXPECT_TRUE(errors.messages.empty()) << errors.messages.front();
  // The clock's 10:20:30.400 is written without the fraction, next to the default interval of 120.
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")),
            "[LAST_CONNECT]\r\nTime=17.12.2026 10:20:30\r\nTimeouts=120\r\n");
  EXPECT_EQ(Panel(1), "Последняя проверка: 17.12.2026 10:20:30");
  EXPECT_TRUE(window->session().Forums().FindRow("12"));
  EXPECT_EQ(window->session().State().LastCheckTime, EncodeDateTime({2026, 12, 17, 10, 20, 30}))
      << "the stored time is read back, cut to the second";
}

TEST_F(MainWindowTest, StoredSettingsReachFieldClientAndStatusBar) {
  // An empty list is enough; a missing one would stop the loading before the settings are reached.
  WriteBytes(dir.File("Forums.txt"), "");
  // The interval is in hexadecimal with a $ prefix: $3C is 3 * 16 + 12 = 60. The time has a date
  // part alone, and the panel repeats it in that form.
  WriteBytes(dir.File("Property.ini"),
             "[LAST_CONNECT]\r\nTime=05.11.2006\r\nTimeouts=$3C\r\n[PROXY_CONNECT]\r\n"
             "ProxyServer=proxy.local\r\nProxyPort=3128\r\nProxyUsername=u\r\nProxyPassword=p\r\n");
  Create();
  window->onFirstActivation();
  EXPECT_EQ(ui->intervalEdit->text(), "60");
  EXPECT_NE(ReadBytes(dir.File("Property.ini")).find("Timeouts=60\r\n"), std::string::npos)
      << "a changed field writes its value back in decimal";
  EXPECT_EQ(window->session().Proxy().ProxyServer, "proxy.local");
  EXPECT_EQ(window->session().Proxy().ProxyPort, 3128);
  EXPECT_EQ(window->session().Proxy().ProxyPassword, "p");
  EXPECT_EQ(Panel(1), "Последняя проверка: 05.11.2006");
}

// The forum list is loaded before the stored time and the interval, so its failure leaves both at
// their initial values: an empty panel, 120 in the field and 0.0 as the last check.
TEST_F(MainWindowTest, MissingForumListStopsTheSequenceAndCloseKeepsTheStoredTime) {
  const std::string stored = "[LAST_CONNECT]\r\nTime=05.11.2006 21:03:41\r\nTimeouts=30\r\n";
  WriteBytes(dir.File("Property.ini"), stored);
  Create();
  window->onFirstActivation();
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(errors.messages[0], "Cannot open file " + dir.File("Forums.txt"));
  EXPECT_EQ(ui->intervalEdit->text(), "120");
  EXPECT_EQ(Panel(1), "");
  EXPECT_EQ(window->session().State().LastCheckTime, 0.0);
  // The close is accepted although nothing was loaded, and it must leave the file byte for byte as
  // it was.
  EXPECT_TRUE(window->closeRequested());
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")), stored)
      << "the initial 0.0 must never replace a stored time";
}

// Here the list loads and the time fails, so the close does store a time, the clock's, in place of
// the empty one. The Timeouts=30 line stays, although the field still shows 120.
TEST_F(MainWindowTest, BadStoredTimeEndsTheSequenceAndCloseRewritesIt) {
  WriteBytes(dir.File("Forums.txt"), "");
  WriteBytes(dir.File("Property.ini"), "[LAST_CONNECT]\r\nTime=\r\nTimeouts=30\r\n");
  Create();
  window->onFirstActivation();
  ASSERT_EQ(errors.messages.size(), 1u);
  EXPECT_EQ(errors.messages[0], "'' is not a valid date and time");
  EXPECT_EQ(ui->intervalEdit->text(), "120") << "later steps did not run";
  EXPECT_TRUE(window->closeRequested());
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")),
            "[LAST_CONNECT]\r\nTime=17.12.2026 10:20:30\r\nTimeouts=30\r\n");
}

TEST_F(MainWindowTest, ActivationRunsOnlyOnce) {
  WriteBytes(dir.File("Forums.txt"), "");
  Create();
  window->show();
  window->activateWindow();
  // Activation arrives through the event loop, so the test waits up to five seconds for the panel
  // to fill.
  QTRY_VERIFY_WITH_TIMEOUT(!Panel(1).empty(), 5000);
  ASSERT_FALSE(Panel(1).empty());
  // Both the clock and the file now say 2030, so a second load would be visible in the panel.
  clock.now = EncodeDateTime({2030, 1, 1, 0, 0, 0});
  WriteBytes(dir.File("Property.ini"), "[LAST_CONNECT]\r\nTime=01.01.2030\r\n");
  // A second window takes the activation away; otherwise activating the first again would change
  // nothing and send no event.
  QWidget other;
  other.show();
  other.activateWindow();
  ProcessEvents();
  window->activateWindow();
  ProcessEvents();
  ProcessEvents();
  EXPECT_EQ(Panel(1), "Последняя проверка: 17.12.2026 10:20:30");
}

// On a desktop that does not focus new windows the load must not wait for a
// click: it runs once the window is shown, and activation does not repeat it.
TEST_F(MainWindowTest, LoadRunsOnceAfterTheFirstShowWithoutFocus) {
  WriteBytes(dir.File("Forums.txt"), "12=A\r\n");
  Create();
  // The offscreen platform activates every window it shows: the show event
  // alone stands for a desktop that leaves the focus where it was.
  QShowEvent shown;
  // sendEvent calls the handler directly and leaves the window itself hidden and inactive.
  QApplication::sendEvent(window.get(), &shown);
  ProcessEvents();
  ASSERT_FALSE(Panel(1).empty()) << "not loaded after the show";
  EXPECT_FALSE(window->isActiveWindow());
  EXPECT_TRUE(window->session().Forums().FindRow("12"));
  window->show();
  // With the list emptied, a repeated load would lose forum 12, which is what the last lookup
  // would notice.
  WriteBytes(dir.File("Forums.txt"), "");
  window->activateWindow();
  ProcessEvents();
  ProcessEvents();
  EXPECT_TRUE(window->session().Forums().FindRow("12")) << "loaded once";
  EXPECT_TRUE(errors.messages.empty());
}

// Started hidden (autostart at login): the window stays in the tray when a
// host is there, also one the system reports only after a first look, and
// is shown when there is none. It loads at once either way.
struct HiddenStart {
  const char* name;
  bool presentAtOnce;
  // False means that the first look for a host is still going on when the window starts;
  // trayHost.Set ends it later with the value of foundLater.
  bool settledAtOnce;
  // Read only when settledAtOnce is false; the rows that settle at once leave it false.
  bool foundLater;
  bool shown;
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from MainWindowTest.
class StartHidden : public MainWindowTest, public testing::WithParamInterface<HiddenStart> {};

TEST_P(StartHidden, StaysInTheTrayOnlyWhenAHostIsThere) {
  const HiddenStart& c = GetParam();
  WriteBytes(dir.File("Forums.txt"), "12=A\r\n");
  // Replaced before Create, so that the window meets the chosen host from its construction on.
  trayHost = FakeTrayHost(c.presentAtOnce, c.settledAtOnce);
  Create();
  window->startHidden();
  ProcessEvents();
  if (!c.settledAtOnce) {
    // As long as the look has not ended the window must stay hidden, or it would flash up on a
    // desktop whose host is reported a moment later.
    EXPECT_FALSE(window->isVisible()) << "shown before the first look ended";
    trayHost.Set(c.foundLater);
    ProcessEvents();
  }
  EXPECT_EQ(window->isVisible(), c.shown);
  EXPECT_TRUE(window->session().Forums().FindRow("12")) << "not loaded";
  EXPECT_TRUE(errors.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, StartHidden,
    testing::Values(HiddenStart{"HostThere", true, true, false, false},
                    HiddenStart{"NoHost", false, true, false, true},
                    HiddenStart{"HostFoundLater", false, false, true, false},
                    HiddenStart{"NoHostFoundLater", false, false, false, true}),
    [](const testing::TestParamInfo<HiddenStart>& info) { return info.param.name; });

TEST_F(MainWindowTest, CloseStoresTheLastCheckAndAFailedStoreAbandonsTheClose) {
  WriteBytes(dir.File("Forums.txt"), "");
  Create();
  window->onFirstActivation();
  // Half a second past midnight: the fraction is cut, and a time of 0:00:00 is written as the date
  // alone, hence "Time=18.12.2026" with the line end right after it.
  clock.now = EncodeDateTime({2026, 12, 18, 0, 0, 0, 500});
  window->onStartClicked();
  window->onTick();
  // The close has to store the moment of this completed poll, not the one from activation.
  http.Complete();
  EXPECT_TRUE(window->closeRequested());
  EXPECT_NE(ReadBytes(dir.File("Property.ini")).find("Time=18.12.2026\r\n"), std::string::npos);

  const std::string before = ReadBytes(dir.File("Property.ini"));
  // A folder beside the file that cannot take the temporary file: the file
  // path itself becomes unusable when the folder is replaced by a file.
  std::filesystem::remove(dir.File("Property.ini"));
  // A folder at the file's path makes the store fail.
  std::filesystem::create_directory(dir.File("Property.ini"));
  // Shown first, so that isVisible after the refused close has something to prove.
  window->show();
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_FALSE(errors.messages.empty());
  EXPECT_EQ(errors.messages.back(), "Unable to write to " + dir.File("Property.ini"));
  (void)before;
}

// A close that cannot store the time is abandoned once, so that the user can
// mend the folder; the second request in the run ends the program anyway.
TEST_F(MainWindowTest, SecondCloseAfterAFailedStoreEnds) {
  WriteBytes(dir.File("Forums.txt"), "");
  Create();
  window->onFirstActivation();
  const std::string stored = ReadBytes(dir.File("Property.ini"));
  // The file stays readable but not writable, so the close fails at storing the time and its
  // contents can still be compared at the end.
  std::filesystem::permissions(dir.File("Property.ini"), std::filesystem::perms::owner_read);
  window->show();
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(errors.messages.size(), 1u);
  // The store is tried and reported again, which gives the second identical message, but this time
  // the window closes. The file keeps its old contents.
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(errors.messages,
            std::vector<std::string>(2, "Unable to write to " + dir.File("Property.ini")));
  EXPECT_EQ(ReadBytes(dir.File("Property.ini")), stored);
}

// What is put into the field, what it then shows, and what follows "Timeouts=" in the settings
// file.
struct IntervalEdit {
  const char* typed;
  const char* shown;
  const char* stored;
};

class IntervalField : public MainWindowTest, public testing::WithParamInterface<IntervalEdit> {};

TEST_P(IntervalField, SettlesOnANonZeroIntegerAndStoresIt) {
  Create();
  // setText does not pass through key events, so it gets round the key filter; that is how "-5"
  // reaches the field. The change alone writes the file, with no activation before it.
  ui->intervalEdit->setText(GetParam().typed);
  EXPECT_EQ(ui->intervalEdit->text(), GetParam().shown);
  EXPECT_NE(ReadBytes(dir.File("Property.ini")).find(std::string("Timeouts=") + GetParam().stored),
            std::string::npos);
}

// Empty and zero fall back to 120, and "007" is rewritten as 7. A negative number is kept, as the
// rule asks just for a non-zero integer.
INSTANTIATE_TEST_SUITE_P(Texts, IntervalField,
                         testing::Values(IntervalEdit{"", "120", "120"},
                                         IntervalEdit{"0", "120", "120"},
                                         IntervalEdit{"007", "7", "7"},
                                         IntervalEdit{"-5", "-5", "-5"}));

TEST_F(MainWindowTest, IntervalFieldTakesOnlyDigitsAndBackspace) {
  Create();
  window->show();
  ui->intervalEdit->setFocus();
  // With everything selected the first accepted key replaces the initial 120.
  ui->intervalEdit->selectAll();
  // Of the six keys the 4 and the 5 get through; the letters, the minus and the blank are dropped,
  // leaving "45".
  QTest::keyClicks(ui->intervalEdit, "4a-5 x");
  EXPECT_EQ(ui->intervalEdit->text(), "45");
  QTest::keyClick(ui->intervalEdit, Qt::Key_Backspace);
  EXPECT_EQ(ui->intervalEdit->text(), "4");
  QTest::keyClick(ui->intervalEdit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(ui->intervalEdit, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(ui->intervalEdit->text(), "4");
}

TEST_F(MainWindowTest, PollErrorIsShownAfterTheCompletionReturns) {
  // An answer is a body followed by an error text; a non-empty second part makes the poll fail.
  http.answers = {{"", "503 Service Unavailable"}};
  Create();
  ui->intervalEdit->setText("1");
  window->onStartClicked();
  window->onTick();
  // The completion runs inside this call. The error box must wait for the event loop, because a
  // modal box opened here would keep the client's callback from returning.
  http.Complete();
  EXPECT_TRUE(errors.messages.empty()) << "no box inside the completion";
  ProcessEvents();
  EXPECT_EQ(errors.messages, std::vector<std::string>{"503 Service Unavailable"});
  // A failed poll does not stop the watching.
  EXPECT_TRUE(ui->tickTimer->isActive());
}

// The field's text can be refused only when storing it failed, which leaves
// it as typed.
TEST_F(MainWindowTest, StartReportsARefusedInterval) {
  Create();
  // Made after Create, so the window starts normally and it is the next store that fails.
  std::filesystem::create_directory(dir.File("Property.ini"));
  // Clearing the field would normally bring back 120, but the failed store leaves the text empty
  // for Start to refuse.
  ui->intervalEdit->setText("");
  EXPECT_EQ(errors.messages,
            std::vector<std::string>{"Unable to write to " + dir.File("Property.ini")});
  EXPECT_EQ(ui->intervalEdit->text(), "");
  window->onStartClicked();
  EXPECT_EQ(errors.messages.back(), "'' is not a valid integer value");
  EXPECT_EQ(ui->startButton->text(), Utf8("Стоп"));
  EXPECT_FALSE(ui->tickTimer->isActive());
}

TEST_F(MainWindowTest, PollFillsTheTopicListAndRaisesTheTray) {
  WriteBytes(dir.File("Forums.txt"), "12=A\r\n");
  // The fields of a line are forum, topic, number of answers and title. Forum 56 is not in
  // Forums.txt, so one of the two lines becomes a row.
  http.answers = {{"12*345*0*T\r\n56*1*1*X\r\n"}};
  Create();
  window->onFirstActivation();
  ui->intervalEdit->setText("1");
  window->onStartClicked();
  window->onTick();
  http.Complete();
  ASSERT_EQ(ui->topicView->model()->rowCount(), 1);
  EXPECT_EQ(ui->topicView->model()->index(0, 0).data().toString(), "345");
  // A topic with 0 answers shows this caption in the answers column instead of a number.
  EXPECT_EQ(ui->topicView->model()->index(0, 2).data().toString(), Utf8("= ТЕМА ="));
  EXPECT_EQ(ui->notificationIcon->IconIndex(), 0);
  EXPECT_TRUE(ui->notificationIcon->Animate());
}

// --- Telling the user what came ---

class MainWindowNews : public MainWindowTest {
 protected:
  // Leaves every test of this group with a loaded, started and still hidden window, in which each
  // call of onTick sends a poll.
  MainWindowNews() {
    WriteBytes(dir.File("Forums.txt"), "12=F\r\n");
    Create();
    window->onFirstActivation();
    ui->intervalEdit->setText("1");
    window->onStartClicked();
    ui->tickTimer->stop();  // the test drives the ticks
  }
  // The answer must be queued before the tick and the request completed before the events run;
  // notifications and error boxes can then be checked on return.
  void Poll(const std::string& body) {
    http.answers.push_back({body});
    window->onTick();
    http.Complete();
    ProcessEvents();
  }
};

TEST_F(MainWindowNews, NotifiesOnlyWhileTheListIsNotInFront) {
  Poll("12*1*0*A\r\n");
  ASSERT_EQ(notifier.shown.size(), 1u) << "the window is not shown";
  // The part before the bar is the summary with the count of new topics; the part after it is the
  // body, with topic A and its forum F. The text is spelled as bytes because it is not UTF-8.
  EXPECT_EQ(notifier.shown[0], "\xCD\xEE\xE2\xFB\xF5 \xF2\xE5\xEC: 1|A \x97 F");
  window->show();
  window->activateWindow();
  // Activation is asynchronous, and the next poll has to find the window active for the test to
  // mean anything.
  QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 5000);
  ASSERT_TRUE(window->isActiveWindow());
  Poll("12*2*0*B\r\n");
  EXPECT_EQ(notifier.shown.size(), 1u) << "the list is in front of the user";
  // An empty body is a successful poll without news, so the count must not move.
  Poll("");
  EXPECT_EQ(notifier.shown.size(), 1u);
}

TEST_F(MainWindowNews, ClickOnTheNotificationOpensTheOneTopicOrShowsTheWindow) {
  // With one new topic the click leads straight to it: forum 12 becomes f=12 and topic 345 becomes
  // t=345 in the address.
  Poll("12*345*0*A\r\n");
  ASSERT_TRUE(notifier.click);
  notifier.click();
  EXPECT_EQ(browser.opened,
            std::vector<std::string>{
                "http://forum.test/forums/index.php?act=ST&f=12&t=345&view=getlastpost"});
  // Two topics give no single page to open, so the same click shows the window and the browser's
  // list stays at one entry.
  Poll("12*346*0*B\r\n12*347*0*C\r\n");
  notifier.click();
  EXPECT_EQ(browser.opened.size(), 1u);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowNews, TrayMenuListsTheNewestTopicsAboveItsOwnItems) {
  std::string body;
  // Twelve topics are two more than the menu lists, and the "& co" in each title tests how an
  // ampersand is shown.
  for (int topic = 1; topic <= 12; ++topic)
    body += "12*" + std::to_string(topic) + "*0*T" + std::to_string(topic) + " & co\r\n";
  Poll(body);
  // The signal is emitted by hand because it is what fills the menu; no popup has to open.
  emit ui->trayMenu->aboutToShow();
  emit ui->trayMenu->aboutToShow();  // shown again: the list is made anew
  // Taken after the second signal, since the rebuilt menu may hold different actions from before.
  const QList<QAction*> actions = ui->trayMenu->actions();
  // Ten topics, a separator and the menu's own three entries make 14; a list that was added to and
  // not replaced would be longer.
  ASSERT_EQ(actions.size(), 10 + 1 + 3);
  // A single & in a menu text marks a shortcut letter, so it is doubled to appear as itself. The
  // newest topic, T12, comes first and T3 is the tenth.
  EXPECT_EQ(actions[0]->text(), Utf8("T12 && co (= ТЕМА =)"));
  EXPECT_EQ(actions[9]->text(), Utf8("T3 && co (= ТЕМА =)"));
  EXPECT_TRUE(actions[10]->isSeparator());
  EXPECT_EQ(actions[11]->text(), Utf8("Восстановить"));
  EXPECT_EQ(actions[13]->text(), Utf8("Выход из программы"));
  // Index 1 is the second newest topic, T11, which is why the address has t=11.
  actions[1]->trigger();
  EXPECT_EQ(browser.opened,
            std::vector<std::string>{
                "http://forum.test/forums/index.php?act=ST&f=12&t=11&view=getlastpost"});
}

// The first of five failures opens the box and the other four just update its text, so messages
// has one entry while liveText counts 4 repeats.
TEST_F(MainWindowNews, OneErrorBoxDuringAnOutageCountsTheRepeats) {
  for (int poll = 0; poll < 5; ++poll) {
    http.answers.push_back({"", "503 Service Unavailable"});
    window->onTick();
    http.Complete();
    ProcessEvents();
  }
  EXPECT_EQ(errors.messages, std::vector<std::string>{"503 Service Unavailable"});
  EXPECT_TRUE(errors.liveOpen);
  EXPECT_EQ(errors.liveText.rfind("503 Service Unavailable\n", 0), 0u);
  EXPECT_NE(errors.liveText.find(Cp1251("Повторилось ещё 4 раза")), std::string::npos)
      << errors.liveText;
  // Plays the user closing the box; the next failure has no open box to update and must open
  // another.
  errors.CloseLive();
  http.answers.push_back({"", "Timed out"});
  window->onTick();
  http.Complete();
  ProcessEvents();
  EXPECT_EQ(errors.messages.size(), 2u) << "a new box once the user closed the first";
}

// The count belongs to the outage and not to the box: a successful poll resets it even while the
// box stays open, and closing the box does not.
TEST_F(MainWindowNews, TheOutageBoxTellsTheLatestFailureCountedSinceTheLastSuccess) {
  const auto fail = [this](const char* message) {
    http.answers.push_back({"", message});
    window->onTick();
    http.Complete();
    ProcessEvents();
  };
  fail("503 Service Unavailable");
  fail("Timed out");
  // Two failures make one repeat, under the text of the later one. The fake clock stands still, so
  // the time stays at 10:20:30.
  EXPECT_EQ(errors.liveText,
            "Timed out\n" + Cp1251("Повторилось ещё 1 раз, последний раз в 10:20:30"));
  // A success leaves the box on screen but ends the outage, so the next failure is shown without a
  // repeat line.
  Poll("");
  fail("Connection refused");
  EXPECT_EQ(errors.liveText, "Connection refused") << "the success ended that outage";
  fail("Connection refused");
  EXPECT_EQ(errors.liveText,
            "Connection refused\n" + Cp1251("Повторилось ещё 1 раз, последний раз в 10:20:30"));
  EXPECT_EQ(errors.messages.size(), 1u) << "all in the one open box";
  errors.CloseLive();
  // The third failure since the success, after two refused connections, so the new box starts at 2
  // repeats although it has just been opened.
  fail("Timed out");
  EXPECT_EQ(errors.messages, (std::vector<std::string>{"503 Service Unavailable", "Timed out"}));
  EXPECT_EQ(errors.liveText,
            "Timed out\n" + Cp1251("Повторилось ещё 2 раза, последний раз в 10:20:30"))
      << "the reopened box counts the whole outage";
}

}  // namespace
}  // namespace fw::test
