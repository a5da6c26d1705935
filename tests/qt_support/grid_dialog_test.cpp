/*
 * Checks the layout, the keyboard handling and the save button of GridDialog through a minimal
 * subclass whose save only counts its calls. The fixture shows a fresh dialog for each test, and
 * key presses go to the grid's editor, the button or the dialog itself, as they would from a user.
 */
#include "qt_support/grid_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "qt_support/value_list_grid.h"
#include "settings/proxy_grid.h"
#include "tests/support/recording_reporter.h"

namespace fw {
namespace {

// The smallest grid dialog: four fixed rows, a save that is counted.
class CountingDialog : public GridDialog {
 public:
  explicit CountingDialog(ErrorReporter& errors)
      : GridDialog(std::make_unique<ProxyGrid>(),
                   {"Title",
                    {400, 200},
                    {10, 10},
                    {"Name", "Value"},
                    {100, 296},
                    0,
                    "Save",
                    {300, 8, 90, 25}},
                   errors, nullptr) {}
  void save() override { ++saves; }
  int saves = 0;
};

class GridDialogTest : public testing::Test {
 protected:
  // Shown at once, because Qt puts off layout and resize events for hidden widgets and the
  // geometry checks need them done.
  GridDialogTest() { dialog_.show(); }
  QLineEdit* Editor() const { return dialog_.grid()->Editor(); }

  // Declared before the dialog, which is handed a reference to it, so it is built first and
  // destroyed last.
  test::RecordingReporter errors_;
  CountingDialog dialog_{errors_};
};

TEST_F(GridDialogTest, GridAboveAStripWithTheSaveButton) {
  EXPECT_EQ(dialog_.windowTitle(), "Title");
  // Equal to the button's top of 8, its height of 25 and another 8 below it.
  EXPECT_EQ(dialog_.saveStrip()->height(), 41);
  EXPECT_EQ(dialog_.saveButton()->geometry(), QRect(300, 8, 90, 25));
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: the two touch without a
  // gap.
  EXPECT_EQ(dialog_.grid()->geometry().bottom() + 1, dialog_.saveStrip()->geometry().top());
  EXPECT_EQ(dialog_.grid()->columnWidth(0), 100);

  // The name column keeps its width; the value column follows the dialog's.
  const int valueWidth = dialog_.grid()->columnWidth(1);
  dialog_.resize(dialog_.width() + 50, dialog_.height());
  // Delivers any layout work still queued after the resize before the widths are read.
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog_.grid()->columnWidth(0), 100);
  EXPECT_EQ(dialog_.grid()->columnWidth(1), valueWidth + 50);
}

TEST_F(GridDialogTest, ReturnNeverSavesAndTheButtonDoes) {
  // In a QDialog, an auto-default button is pressed by Return from another widget, so both
  // properties must be off.
  EXPECT_FALSE(dialog_.saveButton()->isDefault());
  EXPECT_FALSE(dialog_.saveButton()->autoDefault());
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(dialog_.saves, 0);
  dialog_.saveButton()->click();
  EXPECT_EQ(dialog_.saves, 1);
}

TEST_F(GridDialogTest, TabGoesFromTheGridToTheButtonAndEscClosesNothing) {
  dialog_.activateWindow();
  // focusWidget() is null while the application has no active window, so the test can't go on
  // without this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  dialog_.grid()->setFocus();
  EXPECT_EQ(QApplication::focusWidget(), Editor());
  QTest::keyClick(Editor(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog_.saveButton());
  // Sent to the button and then to the dialog itself, since a plain QDialog closes on Esc
  // whichever of them gets it.
  QTest::keyClick(dialog_.saveButton(), Qt::Key_Escape);
  EXPECT_TRUE(dialog_.isVisible());
  QTest::keyClick(&dialog_, Qt::Key_Escape);
  EXPECT_TRUE(dialog_.isVisible());
}

}  // namespace
}  // namespace fw
