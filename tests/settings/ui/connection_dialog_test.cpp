/*
 * Works the proxy settings dialog with simulated keys and clicks, then checks the grid, the INI
 * file, the session's values and the reported errors. The fixture loads stored values through a
 * stub session, shows them and deletes the file, so a file found later comes from a save or from
 * the test itself. Typing changes the grid alone. A save normalises the port, writes the file and,
 * if that succeeds, hands the values to the session. Keys go to the grid's current editor, so a
 * row must be reached before anything is typed into it.
 */
#include "settings/ui/connection_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "qt_support/error_box.h"
#include "qt_support/value_list_grid.h"
#include "settings/ini_file.h"
#include "tests/support/cp1251.h"
#include "tests/support/fakes.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/session_stub.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typing.h"

namespace fw {
namespace {

using test::Cp1251;

using Recorder = test::RecordingReporter;

// The literals here are UTF-8, while the session and the file are compared as Windows-1251 bytes
// through Cp1251.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The values are the grid's row numbers, and GoTo uses them as the number of Down presses, so they
// must follow the order of the keys in the grid.
enum Row { kServer, kPort, kUser, kPassword };

class ConnectionDialogTest : public testing::Test {
 protected:
  // loaded_ repeats the file's values by hand, for the tests that check that the session was left
  // unchanged.
  ConnectionDialogTest() {
    // As at start-up: the stored values loaded, then shown in the grid.
    loaded_ = {"proxy.test", 3128, "user", "pass"};
    test::WriteBytes(dir_.File("Forums.txt"), "");
    test::WriteBytes(path_,
                     "[PROXY_CONNECT]\r\nProxyServer=proxy.test\r\nProxyPort=3128\r\n"
                     "ProxyUsername=user\r\nProxyPassword=pass\r\n");
    stub_.session.LoadAtStart();
    std::filesystem::remove(path_);
    dialog_.showProxy(stub_.session.Proxy(), stub_.session.PasswordUnreadable());
    dialog_.show();
  }

  QLineEdit* Editor() const { return dialog_.grid()->Editor(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Editor(), key, modifiers);
  }
  // Ctrl+Home gives a known start whichever row is current, and each Down then moves one row:
  // GoTo(kPassword) presses it three times.
  void GoTo(int row) {
    Key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < row; ++i) Key(Qt::Key_Down);
  }
  // Replaces the row's value by typing.
  void Type(int row, const QString& text) {
    GoTo(row);
    // The old text is selected and deleted first, so typing an empty text clears the cell.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Backspace);
    test::TypeText(Editor(), text);
  }
  // Column 1 holds the values and column 0 the key names. The display text is read, so the
  // password row gives its mask and not the password.
  QString Cell(int row, int col = 1) const {
    return dialog_.grid()->model()->index(row, col).data().toString();
  }
  // The column is x and the row is y, so QPoint(1, 2) is the value cell of the third row.
  QPoint Current() const {
    const QModelIndex current = dialog_.grid()->currentIndex();
    return {current.column(), current.row()};
  }
  // Reads the file through a fresh IniFile instead of asking the session. The default "<absent>"
  // tells a missing key from an empty one.
  std::string Stored(const char* key) const {
    return IniFile(path_).ReadString("PROXY_CONNECT", key, "<absent>");
  }
  // Pending events run first, so that a report made through the event loop is counted too.
  std::vector<std::string> Reported() {
    QCoreApplication::processEvents();
    return errors_.messages;
  }
  static void ExpectSame(const ProxySettings& actual, const ProxySettings& expected) {
    EXPECT_EQ(actual.ProxyServer, expected.ProxyServer);
    EXPECT_EQ(actual.ProxyPort, expected.ProxyPort);
    EXPECT_EQ(actual.ProxyUsername, expected.ProxyUsername);
    EXPECT_EQ(actual.ProxyPassword, expected.ProxyPassword);
  }

  // Members are built in this order: path_ and stub_ need dir_, and dialog_ needs the stub's
  // session and errors_.
  test::TempDir dir_;
  const std::string path_ = dir_.File("Property.ini");
  test::SessionStub stub_{dir_.Path() + "/"};
  Recorder errors_;
  ConnectionDialog dialog_{stub_.session, errors_};
  ProxySettings loaded_;
};

TEST_F(ConnectionDialogTest, IsLaidOutAsDesigned) {
  EXPECT_EQ(dialog_.windowTitle(), U("Настройки соединения"));
  EXPECT_EQ(dialog_.font().family(), "MS Sans Serif");
  EXPECT_EQ(dialog_.font().pointSize(), 8);
  QAbstractItemModel* model = dialog_.grid()->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal), U("Настройка"));
  EXPECT_EQ(model->headerData(1, Qt::Horizontal), U("Значение"));
  ASSERT_EQ(model->rowCount(), 4);
  const char* keys[] = {"ProxyServer", "ProxyPort", "ProxyUsername", "ProxyPassword"};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(Cell(row, 0), keys[row]);
    EXPECT_EQ(dialog_.grid()->rowHeight(row), 18);
    EXPECT_FALSE(model->flags(model->index(row, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(row, 0)) & Qt::ItemIsSelectable);
  }
  EXPECT_EQ(dialog_.saveStrip()->height(), 41);
  EXPECT_EQ(dialog_.saveButton()->text(), U("Сохранить настройки"));
  EXPECT_EQ(dialog_.saveButton()->geometry(), QRect(384, 8, 169, 25));
  EXPECT_EQ(dialog_.grid()->columnWidth(0), 211);
}

TEST_F(ConnectionDialogTest, ShowsTheClientsValuesWithTheCurrentCellAlwaysAValue) {
  EXPECT_EQ(Cell(kServer), "proxy.test");
  EXPECT_EQ(Cell(kPort), "3128");
  EXPECT_EQ(Cell(kUser), "user");
  EXPECT_EQ(Current(), QPoint(1, 0));
  EXPECT_EQ(Editor()->text(), "proxy.test");

  // The click lands on a key cell, and the current cell must become the value beside it, in column
  // 1.
  const QRect key = dialog_.grid()->visualRect(dialog_.grid()->model()->index(2, 0));
  QTest::mouseClick(dialog_.grid()->viewport(), Qt::LeftButton, {}, key.center());
  EXPECT_EQ(Current(), QPoint(1, 2));
  Key(Qt::Key_Left);  // all selected: would leave the cell, but not for a key
  Key(Qt::Key_Left);
  EXPECT_EQ(Current(), QPoint(1, 2));
  // The first Down goes from row 2 to row 3 and the second has nowhere to go. Insert and
  // Ctrl+Delete must not change the number of rows either.
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);  // no row is added
  Key(Qt::Key_Insert);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(dialog_.grid()->model()->rowCount(), 4);
  EXPECT_EQ(Current(), QPoint(1, 3));
}

TEST_F(ConnectionDialogTest, UnreadableStoredPasswordIsSaidUnderTheGridUntilSaved) {
  EXPECT_FALSE(dialog_.note()->isVisible()) << "a password that was read says nothing";
  // The mark makes this a protected password, and "damaged" cannot be unprotected, so the load
  // gives an empty password and sets the unreadable flag.
  test::WriteBytes(path_,
                   "[PROXY_CONNECT]\r\nProxyPassword=" + std::string(kSodiumMark) + "damaged\r\n");
  stub_.session.LoadAtStart();
  // The dialog still shows the values from the fixture, so it has to be given the newly loaded
  // ones.
  dialog_.showProxy(stub_.session.Proxy(), stub_.session.PasswordUnreadable());
  ASSERT_TRUE(dialog_.note()->isVisible());
  EXPECT_EQ(dialog_.note()->text(),
            U("Сохранённый пароль прокси не удалось прочитать: введите его заново."));
  EXPECT_EQ(Cell(kPassword), "");
  EXPECT_TRUE(Reported().empty()) << "no error box";
  Type(kPassword, "again");
  dialog_.save();
  EXPECT_FALSE(dialog_.note()->isVisible());
}

TEST_F(ConnectionDialogTest, PasswordIsMaskedWhenShownAndWhenEdited) {
  const QModelIndex cell = dialog_.grid()->model()->index(kPassword, 1);
  // The plain text must not come out through the editor's value, the tooltip or the accessible
  // text either. The shown text has 4 characters, one for each letter of "pass".
  for (int role : {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole, Qt::AccessibleTextRole}) {
    EXPECT_FALSE(cell.data(role).toString().contains("pass")) << role;
  }
  EXPECT_EQ(cell.data().toString().size(), 4);

  GoTo(kPassword);
  EXPECT_EQ(Editor()->echoMode(), QLineEdit::Password);
  // Nothing is cleared before typing. The session ends up with this word alone, so arriving in the
  // cell must have selected the old text.
  test::TypeText(Editor(), U("тайна"));
  EXPECT_EQ(Editor()->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(Editor()->displayText().contains(U("тайна")));
  GoTo(kServer);
  EXPECT_EQ(Editor()->echoMode(), QLineEdit::Normal);
  EXPECT_FALSE(Cell(kPassword).contains(U("тайна")));
  dialog_.save();
  EXPECT_EQ(stub_.session.Proxy().ProxyPassword, Cp1251("тайна"));
}

TEST_F(ConnectionDialogTest, EscPutsBackTheTextTheCellHadWhenEditingBegan) {
  Type(kUser, "someone");
  GoTo(kServer);
  // End drops the selection, so ":8" is added to the old text instead of replacing it.
  Key(Qt::Key_End);
  test::TypeText(Editor(), ":8");
  ASSERT_EQ(Cell(kServer), "proxy.test:8");
  // Esc undoes the current cell alone: the edit in the user row stays, and the dialog must not
  // close on this key.
  Key(Qt::Key_Escape);
  EXPECT_EQ(Cell(kServer), "proxy.test");
  EXPECT_EQ(Editor()->text(), "proxy.test");
  EXPECT_EQ(Cell(kUser), "someone");
  EXPECT_TRUE(dialog_.isVisible());
}

// Follows one typed text through a save to the grid, the file and the session. They can differ:
// "$1F90" stays in the grid but is stored as 8080, from 4096 + 15 * 256 + 9 * 16.
struct PortCase {
  const char* typed;
  const char* grid;  // after the save
  const char* stored;
  std::int32_t client;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ConnectionDialogPort : public ConnectionDialogTest,
                             public testing::WithParamInterface<PortCase> {};

TEST_P(ConnectionDialogPort, IsNormalisedInTheGridAndReadByTheIntegerRule) {
  const PortCase& c = GetParam();
  Type(kPort, c.typed);
  // Moves off the port row, so this save runs with another cell current. The second half saves
  // while the port's editor is open.
  GoTo(kServer);
  dialog_.saveButton()->click();
  EXPECT_EQ(Cell(kPort), c.grid);
  EXPECT_EQ(Stored("ProxyPort"), c.stored);
  EXPECT_EQ(stub_.session.Proxy().ProxyPort, c.client);
  EXPECT_EQ(Reported(), std::vector<std::string>{});

  // With the port cell current, its editor shows the new text too.
  Type(kPort, c.typed);
  dialog_.save();
  EXPECT_EQ(Editor()->text(), c.grid);
}

// A text that is no integer, does not fit 32 bits or gives -1 is saved as 0, while -5 and 70000
// pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, ConnectionDialogPort,
    testing::Values(PortCase{"", "0", "0", 0}, PortCase{" 8080", " 8080", "8080", 8080},
                    PortCase{"8080 ", "0", "0", 0}, PortCase{"$1F90", "$1F90", "8080", 8080},
                    PortCase{"0x1F90", "0x1F90", "8080", 8080}, PortCase{"-1", "0", "0", 0},
                    PortCase{"-5", "-5", "-5", -5}, PortCase{"99999999999", "0", "0", 0},
                    PortCase{"70000", "70000", "70000", 70000}));

TEST_F(ConnectionDialogTest, SaveWritesAllFourAndHandsThemToTheClient) {
  struct Case {
    const char* server;
    const char* user;
    const char* password;
  };
  const Case cases[] = {
      {"", "user", "pass"},                // no proxy, the rest kept anyway
      {"proxy.test", "", "pass"},          // no login
      {"прокси", "пользователь", "ключ"},  // typed Cyrillic is Windows-1251
  };
  // The dialog stays open between the cases, so each one types over all three texts of the one
  // before. The port is not touched and stays 3128.
  for (const Case& c : cases) {
    Type(kServer, U(c.server));
    Type(kUser, U(c.user));
    Type(kPassword, U(c.password));
    dialog_.saveButton()->click();
    const ProxySettings expected{Cp1251(c.server), 3128, Cp1251(c.user), Cp1251(c.password)};
    ExpectSame(stub_.session.Proxy(), expected);
    EXPECT_EQ(Stored("ProxyServer"), expected.ProxyServer);
    EXPECT_EQ(Stored("ProxyPort"), "3128");
    EXPECT_EQ(Stored("ProxyUsername"), expected.ProxyUsername);
    // This comparison needs a protector that gives the same text each time for the same password.
    EXPECT_EQ(Stored("ProxyPassword"), stub_.protector.Protect(expected.ProxyPassword));
    EXPECT_TRUE(dialog_.isVisible());
  }
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

// Closing neither saves nor resets. The port text "abc" is still there because normalising belongs
// to the save.
TEST_F(ConnectionDialogTest, UnsavedEditsSurviveClosingAndReopening) {
  Type(kServer, "other.test");
  Type(kPort, "abc");
  dialog_.close();
  dialog_.show();
  EXPECT_EQ(Cell(kServer), "other.test");
  EXPECT_EQ(Cell(kPort), "abc");
  ExpectSame(stub_.session.Proxy(), loaded_);
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(ConnectionDialogTest, FailedWriteIsReportedAndTheClientKeepsItsValues) {
  std::filesystem::create_directory(path_);  // cannot be written, even by root
  Type(kServer, "other.test");
  Type(kPort, "-1");
  dialog_.saveButton()->click();
  EXPECT_EQ(Reported(), std::vector<std::string>{"Unable to write to " + path_});
  // The session takes new values after the file is written, so a failed write leaves it with the
  // loaded ones.
  ExpectSame(stub_.session.Proxy(), loaded_);
  EXPECT_EQ(Cell(kServer), "other.test");
  EXPECT_EQ(Cell(kPort), "0");  // normalised before the write
  EXPECT_TRUE(dialog_.isVisible());
}

}  // namespace
}  // namespace fw
