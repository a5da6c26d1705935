#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <memory>

#include "common/grid_rules.h"

class QLabel;
class QPushButton;

namespace fw {

class ErrorReporter;
class ValueListGrid;

// How a grid dialog looks; the texts are UTF-8.
struct GridDialogLook {
  const char* title;
  QSize clientSize;
  QPoint position;
  const char* columnTitles[2];
  int columnWidths[2];  // the name column keeps its width, the value column takes the rest
  int rowHeight;        // 0: the grid's own
  const char* saveCaption;
  QRect saveGeometry;
};

// A settings dialog: a name/value grid filling the window above a 41-pixel
// strip that holds the save button. The button is neither default nor
// auto-default, so Return never saves by accident; there is no cancel button
// and Esc belongs to the grid, so it never closes the dialog.
class GridDialog : public QDialog {
  Q_OBJECT
 public:
  ~GridDialog() override;

  ValueListGrid* grid() const { return grid_; }
  QWidget* saveStrip() const { return saveStrip_; }
  // A line under the grid, hidden while it has nothing to say.
  QLabel* note() const { return note_; }
  QPushButton* saveButton() const { return saveButton_; }

  // What the save button does.
  virtual void save() = 0;

 protected:
  GridDialog(std::unique_ptr<GridRules> rules, const GridDialogLook& look, ErrorReporter& errors,
             QWidget* parent);

  GridRules& rules() { return *rules_; }
  ErrorReporter& errors() { return errors_; }
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::unique_ptr<GridRules> rules_;
  ErrorReporter& errors_;
  ValueListGrid* grid_;
  QLabel* note_;
  QWidget* saveStrip_;
  QPushButton* saveButton_;
};

}  // namespace fw
