/*
 * Tests the checkable settings item that turns starting at sign-in on and off, against a fake that
 * stands in for the system. The fixture hands the fake to the window before Create(), and the
 * tests then drive the action or the menu and compare the check mark with the fake's state.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "tests/app/main_window_fixture.h"
#include "tests/support/fake_sign_in_start.h"

namespace fw::test {
namespace {

class SignInStartMenuTest : public MainWindowTest {
 protected:
  SignInStartMenuTest() { signInStart = &start; }
  // The user opens "Настройки", which shows what is in place at that moment.
  void OpenSettingsMenu() {
    // popup() returns at once, where exec() would block the test in the menu's own loop.
    ui->settingsMenu->popup(QPoint(0, 0));
    ProcessEvents();
    ui->settingsMenu->hide();
  }
  FakeSignInStart start;
};

TEST_F(SignInStartMenuTest, IsACheckableItemOfTheSettingsMenu) {
  Create();
  const QList<QAction*> items = ui->settingsMenu->actions();
  // Fatal on a mismatch, since items[3] below would be out of range in a shorter list.
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[3], ui->signInStartAction);
  EXPECT_EQ(ui->signInStartAction->text(), QString::fromUtf8("Запускать при входе в систему"));
  EXPECT_TRUE(ui->signInStartAction->isCheckable());
  EXPECT_TRUE(ui->signInStartAction->isVisible());
}

TEST_F(SignInStartMenuTest, TickingPutsTheStartInPlaceAndUntickingRemovesIt) {
  Create();
  EXPECT_FALSE(ui->signInStartAction->isChecked());
  ui->signInStartAction->trigger();
  EXPECT_TRUE(start.on);
  EXPECT_TRUE(ui->signInStartAction->isChecked());
  ui->signInStartAction->trigger();
  EXPECT_FALSE(start.on);
  EXPECT_FALSE(ui->signInStartAction->isChecked());
  EXPECT_EQ(start.sets, 2);
  EXPECT_TRUE(errors.messages.empty());
}

TEST_F(SignInStartMenuTest, ShowsWhatIsInPlaceAtStartAndWhenTheMenuOpens) {
  start.on = true;
  Create();
  EXPECT_TRUE(ui->signInStartAction->isChecked());
  start.on = false;  // removed outside the program
  OpenSettingsMenu();
  EXPECT_FALSE(ui->signInStartAction->isChecked());
  start.on = true;
  OpenSettingsMenu();
  EXPECT_TRUE(ui->signInStartAction->isChecked());
  // Neither Create() nor the two menu openings may write: changing the check mark to match must
  // not count as a set.
  EXPECT_EQ(start.sets, 0);
}

TEST_F(SignInStartMenuTest, ARefusalIsShownAndTheItemKeepsWhatIsInPlace) {
  Create();
  start.refusal = "Unable to write to /cfg/autostart/net.sledilka.ForumWatcher.desktop";
  // trigger() flips a checkable action before its handlers run, so the unchecked state expected
  // below means the mark was put back after the refusal.
  ui->signInStartAction->trigger();
  EXPECT_EQ(errors.messages,
            std::vector<std::string>{
                "Unable to write to /cfg/autostart/net.sledilka.ForumWatcher.desktop"});
  EXPECT_FALSE(ui->signInStartAction->isChecked());
}

// Uses the base fixture, so no fake is handed over before Create().
TEST_F(MainWindowTest, WithoutASignInStartTheItemIsNotOffered) {
  Create();
  EXPECT_FALSE(ui->signInStartAction->isVisible());
}

}  // namespace
}  // namespace fw::test
