/*
 * Drives the forum list dialog with simulated keys and clicks, then compares the session's list in
 * memory with what the grid shows. Load writes a file, reads it into the session and rebuilds the
 * grid; from there keys go to the cell editor, and accepted typing reaches the list at each
 * keystroke. The file changes only on a save. Most expectations therefore depend on which cell is
 * current and on whether its text is still selected.
 */
#include "watch/ui/forums_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "qt_support/error_box.h"
#include "qt_support/value_list_grid.h"
#include "tests/support/cp1251.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/session_stub.h"
#include "tests/support/system_facts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typing.h"

namespace fw {
namespace {

using test::Cp1251;

using Recorder = test::RecordingReporter;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class ForumsDialogTest : public testing::Test {
 protected:
  // Shown before anything is loaded, so each Load replaces the rows of an open dialog.
  ForumsDialogTest() { dialog_.show(); }

  // The main window's first activation: load, then show the new list.
  void Load(const std::string& utf8File) {
    test::WriteBytes(path_, Cp1251(utf8File));
    stub_.session.Forums().LoadFromFile(path_);
    dialog_.reloadGrid();
  }
  // Asked for at each use rather than kept, so that no test goes on typing into the editor of a
  // cell already left.
  QLineEdit* Editor() const { return dialog_.grid()->Editor(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Editor(), key, modifiers);
  }
  // Typed at the end of the cell's text.
  void Append(const QString& text) {
    Key(Qt::Key_End);
    test::TypeText(Editor(), text);
  }
  // Typed over the cell's text, which entering the cell selects.
  void Overwrite(const QString& text) { test::TypeText(Editor(), text); }
  void Click(int row, int col) {
    // visualRect gives viewport coordinates, which is why the click is sent to the viewport and
    // not to the grid itself.
    const QRect cell = dialog_.grid()->visualRect(dialog_.grid()->model()->index(row, col));
    QTest::mouseClick(dialog_.grid()->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QString Cell(int row, int col) const {
    return dialog_.grid()->model()->index(row, col).data().toString();
  }
  int Rows() const { return dialog_.grid()->model()->rowCount(); }
  // The column is x and the row is y, the reverse of Cell(row, col): QPoint(1, 0) is the name cell
  // of the first row.
  QPoint Current() const {
    const QModelIndex current = dialog_.grid()->currentIndex();
    return {current.column(), current.row()};
  }
  // A copy, so a result taken before a key press does not follow later edits.
  Lines List() const { return stub_.session.Forums().Strings(); }
  // Errors reach the box after the action that raised them has ended.
  std::vector<std::string> Reported() {
    QCoreApplication::processEvents();
    return errors_.messages;
  }

  // Declaration order matters here: the path and the session need the folder, and the dialog,
  // built last from the session and the recorder, is destroyed before them.
  test::TempDir dir_;
  const std::string path_ = dir_.File("Forums.txt");
  test::SessionStub stub_{dir_.Path() + "/"};
  Recorder errors_;
  ForumsDialog dialog_{stub_.session, errors_};
};

TEST_F(ForumsDialogTest, IsLaidOutAsDesigned) {
  EXPECT_EQ(dialog_.windowTitle(), U("Список форумов"));
  EXPECT_EQ(dialog_.font().family(), "MS Sans Serif");
  EXPECT_EQ(dialog_.font().pointSize(), 8);
  EXPECT_EQ(dialog_.grid()->model()->headerData(0, Qt::Horizontal), U("ID форума"));
  EXPECT_EQ(dialog_.grid()->model()->headerData(1, Qt::Horizontal), U("Название форума"));
  EXPECT_EQ(dialog_.grid()->columnWidth(0), 85);
  EXPECT_TRUE(dialog_.grid()->showGrid());
  EXPECT_FALSE(dialog_.grid()->horizontalHeader()->sectionsMovable());
  EXPECT_EQ(dialog_.grid()->dragDropMode(), QAbstractItemView::NoDragDrop);
  EXPECT_EQ(dialog_.saveStrip()->height(), 41);
  EXPECT_EQ(dialog_.saveButton()->text(), U("Сохранить"));
  // The button is 25 high at 8 from the top, which leaves another 8 below it in the strip of 41.
  EXPECT_EQ(dialog_.saveButton()->geometry(), QRect(352, 8, 161, 25));
}

TEST_F(ForumsDialogTest, ShowsEachLineAsIdAndNameWithTheEditorOnTheCurrentCell) {
  Load("12=Общие вопросы\r\n34=Сети=и=протоколы\r\n\r\nпросто заметка\r\n=Без номера\r\n");
  // Only the first "=" divides a line, so later ones stay in the name. A line without "=" is all
  // name with an empty id, and an empty line still gets a row.
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"12", "Общие вопросы"}, {"34", "Сети=и=протоколы"}, {"", ""},
      {"", "просто заметка"},  {"", "Без номера"},
  };
  // A fatal check, because the loop below reads five rows by index.
  ASSERT_EQ(Rows(), 5);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(Cell(row, 0), U(rows[row].first)) << row;
    EXPECT_EQ(Cell(row, 1), U(rows[row].second)) << row;
  }
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Current(), QPoint(0, 0));
  EXPECT_EQ(Editor()->text(), "12");
  // Entering a cell selects its whole text; Overwrite relies on this to replace it.
  EXPECT_EQ(Editor()->selectedText(), "12");
}

TEST_F(ForumsDialogTest, EveryKeystrokeRewritesTheLineAtOnce) {
  Load("12=Общие вопросы\r\n");
  // End drops the selection, so the digits are added to "12" instead of replacing it.
  Key(Qt::Key_End);
  const std::vector<std::string> afterEachKey = {"123=", "1234="};
  for (std::size_t i = 0; i < afterEachKey.size(); ++i) {
    QTest::keyClick(Editor(), "34"[i]);
    EXPECT_EQ(List(), Lines{afterEachKey[i] + Cp1251("Общие вопросы")});
  }
  Key(Qt::Key_Backspace);
  // Backspace has turned "1234" into "123". Lookup by id has to follow each edit, so the id that
  // was loaded is no longer found.
  EXPECT_TRUE(stub_.session.Forums().FindRow("123"));
  EXPECT_FALSE(stub_.session.Forums().FindRow("12"));

  Key(Qt::Key_Right);  // from the end of the id into the name
  EXPECT_EQ(Current(), QPoint(1, 0));
  Overwrite(U("Новости"));
  EXPECT_EQ(List(), Lines{"123=" + Cp1251("Новости")});
  EXPECT_EQ(stub_.session.Forums().Values("123"), Cp1251("Новости"));
  Append(U(" 中€"));  // outside the code page, and the euro sign within it
  EXPECT_EQ(List(), Lines{"123=" + Cp1251("Новости ?€")});
}

TEST_F(ForumsDialogTest, TypingIntoALineWithoutEqualsSignGivesItOne) {
  Load("просто заметка\r\n");
  // The whole line is shown as the name, so the id typed before it has to bring the "=" that keeps
  // the two apart.
  Overwrite("7");
  EXPECT_EQ(List(), Lines{"7=" + Cp1251("просто заметка")});
}

TEST_F(ForumsDialogTest, EmptyListShowsOneBlankRowThatBecomesALineWhenTyped) {
  Load("");
  EXPECT_EQ(Rows(), 1);
  // The blank row exists in the grid alone; the list stays without lines until something is typed.
  EXPECT_EQ(List(), Lines{});
  Key(Qt::Key_Right);
  Overwrite("x");
  EXPECT_EQ(List(), Lines{"=x"});
  // The "x" went into the name, and FindRow looks at ids.
  EXPECT_FALSE(stub_.session.Forums().FindRow("x"));
}

TEST_F(ForumsDialogTest, AnIdAnotherRowHasIsRefusedAndReportedWhenTheCellIsLeft) {
  const char* kDuplicate12 = "A key with the name of \"12\" already exists";
  struct Case {
    const char* file;
    const char* typed;     // over the id of the second row
    const char* kept;      // the second row's line afterwards
    const char* reported;  // the message on leaving the cell, if any
  };
  const Case cases[] = {
      {"12=a\r\n34=b\r\n", "12", "1=b", kDuplicate12},
      {"ab=a\r\n34=b\r\n", "AB", "A=b", "A key with the name of \"AB\" already exists"},
      {"ёж=a\r\n34=b\r\n", "ЁЖ", "Ё=b", "A key with the name of \"ЁЖ\" already exists"},
      // The line's id is the text before its first "=": "12=" would be "12" again.
      {"12=a\r\n34=b\r\n", "12=", "1=b", kDuplicate12},
      {"12=a\r\n34=b\r\n", "5=", "5=b", "The forum id \"5=\" cannot contain \"=\""},
      {"12=a\r\n34=b\r\n", "123", "123=b", nullptr},  // refused at "12", then unique
      {"=a\r\n34=b\r\n", "", "=b", nullptr},          // the empty id may repeat
  };
  // The line keeps the last id that was accepted, while the editor keeps what was typed. Typing
  // "12" over "34" first gives "1=b"; the next key would repeat the first row's id, so the line
  // stays "1=b". A further "3" makes the editor's text "123", which is unique and goes in as
  // "123=b". Ids are compared without regard to case, Cyrillic letters included.
  for (const Case& c : cases) {
    // Each case has its own recorder, session and dialog, so neither messages nor rows carry over
    // from the case before.
    Recorder errors;
    test::SessionStub stub(dir_.Path() + "/");
    ForumsDialog dialog(stub.session, errors);
    test::WriteBytes(path_, Cp1251(c.file));
    stub.session.Forums().LoadFromFile(path_);
    dialog.reloadGrid();
    dialog.show();
    QTest::keyClick(dialog.grid()->Editor(), Qt::Key_Down);
    // Typing an empty text would press no key at all, so the selected id is removed with Backspace
    // instead.
    if (*c.typed) {
      test::TypeText(dialog.grid()->Editor(), U(c.typed));
    } else {
      QTest::keyClick(dialog.grid()->Editor(), Qt::Key_Backspace);
    }
    EXPECT_EQ(stub.session.Forums().Strings()[1], Cp1251(c.kept)) << c.typed;
    QCoreApplication::processEvents();
    // A refused id stays silent while its cell is being edited, since the next key may make it
    // unique. The message is due only once Up leaves the cell.
    EXPECT_TRUE(errors.messages.empty()) << c.typed;

    QTest::keyClick(dialog.grid()->Editor(), Qt::Key_Up);
    QCoreApplication::processEvents();
    const auto expected =
        c.reported ? std::vector<std::string>{Cp1251(c.reported)} : std::vector<std::string>{};
    EXPECT_EQ(errors.messages, expected) << c.typed;
    // After leaving, the cell shows the id the line kept, not the refused text: "1" for "1=b".
    EXPECT_EQ(dialog.grid()->model()->index(1, 0).data().toString(), U(c.kept).section('=', 0, 0))
        << c.typed;
  }
}

TEST_F(ForumsDialogTest, InsertAddsABlankRowAboveOnlyUnderANonEmptyId) {
  Load("12=a\r\n=b\r\n");
  // Starts from the name column to show that the inserted row becomes current in the same column.
  Key(Qt::Key_Right);
  Key(Qt::Key_Insert);
  EXPECT_EQ(List(), (Lines{"=", "12=a", "=b"}));
  EXPECT_EQ(Current(), QPoint(1, 0));
  EXPECT_EQ(Cell(1, 0), "12");

  Key(Qt::Key_Insert);  // the new row's id is empty
  EXPECT_EQ(List(), (Lines{"=", "12=a", "=b"}));
  // Once the blank row is gone, "12=a" moves from row 1 to row 0 and is current there. It
  // therefore takes a second Down to reach "=b" at row 1.
  Key(Qt::Key_Down);  // leaves the blank row, which goes
  Key(Qt::Key_Down);
  EXPECT_EQ(List(), (Lines{"12=a", "=b"}));
  EXPECT_EQ(Current(), QPoint(1, 1));
  Key(Qt::Key_Insert);  // "=b" has the empty id
  EXPECT_EQ(List(), (Lines{"12=a", "=b"}));
}

TEST_F(ForumsDialogTest, DownOnTheLastRowAppendsABlankRowOnlyUnderANonEmptyId) {
  Load("12=a\r\n");
  Key(Qt::Key_Down);
  EXPECT_EQ(List(), (Lines{"12=a", "="}));
  EXPECT_EQ(Current(), QPoint(0, 1));
  // The appended row has no id yet, so Down neither adds another nor leaves this one, and the
  // blank row survives.
  Key(Qt::Key_Down);
  EXPECT_EQ(List(), (Lines{"12=a", "="}));
  EXPECT_EQ(Current(), QPoint(0, 1));

  // With an id typed, even without a name, the row counts as filled and Down may append again.
  Overwrite("5");
  Key(Qt::Key_Down);
  EXPECT_EQ(List(), (Lines{"12=a", "5=", "="}));

  Load("");
  // The blank row of an empty list has an empty id as well, so neither key turns it into a line.
  Key(Qt::Key_Down);
  Key(Qt::Key_Insert);
  EXPECT_EQ(List(), Lines{});
  EXPECT_EQ(Rows(), 1);
}

TEST_F(ForumsDialogTest, CtrlDeleteDeletesTheCurrentRowAtOnce) {
  Load("12=a\r\n34=b\r\n56=c\r\n");
  Key(Qt::Key_Down);
  // The row below moves up into the freed place, so the current cell stays at row 1 and now holds
  // "56".
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(List(), (Lines{"12=a", "56=c"}));
  EXPECT_EQ(Current(), QPoint(0, 1));
  EXPECT_EQ(Editor()->text(), "56");
  // This deletes "56", the last row, so the current cell has to move up to "12" for the next key
  // to delete that.
  Key(Qt::Key_Delete, Qt::ControlModifier);
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(List(), Lines{});
  EXPECT_EQ(Rows(), 1);
  Key(Qt::Key_Delete, Qt::ControlModifier);  // the blank row of an empty list
  EXPECT_EQ(List(), Lines{});
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(dialog_.isVisible());
}

TEST_F(ForumsDialogTest, EscUndoesTheTypingSinceTheCellWasEntered) {
  Load("12=Общие\r\nпросто заметка\r\n");
  Key(Qt::Key_Right);
  Overwrite(U("Другое"));
  Append("!");
  ASSERT_EQ(List()[0], Cp1251("12=Другое!"));
  // One Esc takes back both the overwriting and the appended "!", as the undo reaches to the entry
  // into the cell and not to the last key.
  Key(Qt::Key_Escape);
  EXPECT_EQ(List()[0], Cp1251("12=Общие"));
  EXPECT_EQ(Editor()->text(), U("Общие"));
  Key(Qt::Key_Escape);  // nothing to undo; the row is not empty
  EXPECT_EQ(List().size(), 2u);

  Key(Qt::Key_Down);
  Key(Qt::Key_Left);
  Overwrite("9");
  ASSERT_EQ(List()[1], "9=" + Cp1251("просто заметка"));
  Key(Qt::Key_Escape);  // the line comes back as it was
  // The "=" that typing an id had added goes too, because the whole line is restored and not just
  // the cell.
  EXPECT_EQ(List()[1], Cp1251("просто заметка"));
  EXPECT_TRUE(dialog_.isVisible());
}

TEST_F(ForumsDialogTest, EscWithNothingToUndoDeletesAnEmptyRow) {
  Load("12=a\r\n");
  Key(Qt::Key_Insert);
  Overwrite("7");
  // The first Esc only undoes the "7" and leaves a blank row; the second finds nothing to undo and
  // deletes it. "12=a" is then at row 0 again and current.
  Key(Qt::Key_Escape);
  EXPECT_EQ(List(), (Lines{"=", "12=a"}));
  Key(Qt::Key_Escape);
  EXPECT_EQ(List(), Lines{"12=a"});
  EXPECT_EQ(Current(), QPoint(0, 0));

  Load("");
  Overwrite("7");
  Key(Qt::Key_Escape);  // the blank row of an empty list again
  // Undoing here must take the line away altogether; a leftover "=" would make the list no longer
  // empty.
  EXPECT_EQ(List(), Lines{});
  Key(Qt::Key_Escape);
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(dialog_.isVisible());
}

TEST_F(ForumsDialogTest, LeavingARowWithEmptyIdAndNameDeletesIt) {
  Load("12=a\r\n\r\n34=b\r\n56=c\r\n");
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);  // leaves the empty line of the file
  EXPECT_EQ(List(), (Lines{"12=a", "34=b", "56=c"}));
  // "34=b" was at row 2 when Down reached it, and the removal of the row above makes it row 1.
  EXPECT_EQ(Current(), QPoint(0, 1));

  Key(Qt::Key_Insert);
  Key(Qt::Key_Right);  // the same row: it stays
  EXPECT_EQ(List(), (Lines{"12=a", "=", "34=b", "56=c"}));
  // Row 3 is "56=c" at the moment of the click. The blank row 1 is removed as it is left, so the
  // clicked row ends up current at index 2.
  Click(3, 0);  // by the mouse, to a row below it
  EXPECT_EQ(List(), (Lines{"12=a", "34=b", "56=c"}));
  EXPECT_EQ(Current(), QPoint(0, 2));
  EXPECT_EQ(Editor()->text(), "56");
}

TEST_F(ForumsDialogTest, SaveWritesTheListAndLeavesTheDialogOpen) {
  // The file mixes "\n", "\r\n" and a lone "\r", and its last line has no end. Each is read as a
  // line end, and the save writes "\r\n" after every line, the last one included.
  Load("12=Общие вопросы\n34=Сети=и=протоколы\r\n\rпросто заметка\r\n=Без номера");
  Key(Qt::Key_Insert);  // a blank row still current is saved as "="
  QTest::mouseClick(dialog_.saveButton(), Qt::LeftButton);
  EXPECT_EQ(test::ReadBytes(path_),
            Cp1251("=\r\n12=Общие вопросы\r\n34=Сети=и=протоколы\r\n\r\nпросто заметка\r\n"
                   "=Без номера\r\n"));
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(Reported(), std::vector<std::string>{});

  // The blank row shown for an empty list is not a line, so the saved file has no bytes; the
  // inserted row above was a line and was saved.
  Load("");
  dialog_.save();
  EXPECT_EQ(test::ReadBytes(path_), "");
}

TEST_F(ForumsDialogTest, FailedSaveIsReportedAndLeavesTheFile) {
  FW_SKIP_ON_WINDOWS("file-size limits");
  Load("12=a\r\n");
  // Put straight into the list, because a load would stop at the second of these equal ids. Each
  // line takes 15 characters and a line end of 2, so the save needs 17000 bytes, far over the
  // limit of 4096.
  stub_.session.Forums().Strings() = Lines(1000, "1234567890=name");
  dialog_.reloadGrid();

  {
    // Held in a block of its own so that the limit is lifted before the results are examined.
    const test::FileSizeLimit limit(4096);
    dialog_.saveButton()->click();
  }

  EXPECT_EQ(Reported(), std::vector<std::string>{"Cannot create file " + path_});
  // The old contents have to survive a write that broke off part way.
  EXPECT_EQ(test::ReadBytes(path_), "12=a\r\n");
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(List().size(), 1000u);
}

TEST_F(ForumsDialogTest, ClosingNeitherSavesNorReloadsAndReopeningShowsTheListInMemory) {
  Load("12=a\r\n");
  // End drops the selection, so Overwrite adds "3" after "12" here instead of replacing it.
  Key(Qt::Key_End);
  Overwrite("3");
  dialog_.close();
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(test::ReadBytes(path_), "12=a\r\n");
  EXPECT_TRUE(stub_.session.Forums().FindRow("123"));  // a poll sees it

  dialog_.show();
  EXPECT_EQ(Cell(0, 0), "123");
  EXPECT_EQ(Editor()->text(), "123");
  Key(Qt::Key_Escape);  // reopening enters the cell afresh
  EXPECT_EQ(List(), Lines{"123=a"});
}

TEST_F(ForumsDialogTest, OpeningShowsWhatALoadStoppedPartWayKept) {
  Load("12=a\r\n34=b\r\n56=c\r\n");
  // Leaves row 2 current before closing; the shorter list shown later has no such row, so the
  // position must go back to the first cell.
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  dialog_.close();
  test::WriteBytes(path_, Cp1251("5=Первый\r\n5=Второй\r\n7=Третий\r\n"));
  // The second line repeats the id "5", so the load throws there. The first line is already in the
  // list and stays, and "7" is never reached.
  EXPECT_ANY_THROW(stub_.session.Forums().LoadFromFile(path_));  // no reloadGrid after it

  dialog_.show();
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 1), U("Первый"));
  EXPECT_EQ(Current(), QPoint(0, 0));
  EXPECT_EQ(Editor()->text(), "5");
}

}  // namespace
}  // namespace fw
