#pragma once

#include <optional>
#include <string>
#include <utility>

namespace fw {

// What a two-column name/value grid does apart from drawing: which cell is
// current, what its editor holds, and what typing and the grid's keys do to
// the model behind it. Texts are the model's 8-bit texts. The widget reports
// each user action here and then shows the state left behind.
class GridRules {
 public:
  virtual ~GridRules() = default;

  // Rows shown, at least one; column 0 holds the names, column 1 the values.
  virtual int RowCount() const = 0;
  // The cell's text as its editor edits it.
  virtual std::string CellText(int row, int col) const = 0;
  // The cell's text as drawn when it is not being edited.
  virtual std::string DisplayText(int row, int col) const { return CellText(row, col); }
  // Drawn and edited masked.
  virtual bool IsSecret(int /*row*/, int /*col*/) const { return false; }
  // Whether the current cell may stand in this column.
  virtual bool IsSelectable(int /*col*/) const { return true; }

  int Row() const { return row_; }
  int Col() const { return col_; }
  // What the current cell's editor holds; the model may have refused it.
  const std::string& EditorText() const { return editorText_; }
  // Changes whenever rows were added or deleted.
  unsigned Revision() const { return revision_; }
  // An error for the error box, handed out once.
  std::optional<std::string> TakeError() { return std::exchange(error_, std::nullopt); }

  // The user's actions. The key actions return true when the key was used
  // and must go no further.
  virtual void MoveTo(int row, int col) = 0;
  virtual void Type(const std::string& editorText) = 0;
  virtual bool Escape() = 0;
  virtual bool Insert() { return false; }
  virtual bool DeleteRow() { return false; }  // Ctrl+Delete
  virtual bool Down() {
    MoveTo(row_ + 1, col_);
    return true;
  }

 protected:
  // Makes (row, col) the current cell, its editor holding the cell's text.
  void Enter(int row, int col) {
    row_ = row;
    col_ = col;
    entryText_ = editorText_ = CellText(row, col);
  }
  void RowsChanged() { ++revision_; }
  void Fail(std::string message) { error_ = std::move(message); }

  int row_ = 0;
  int col_ = 0;
  std::string editorText_;
  std::string entryText_;  // the editor's text when the cell was entered

 private:
  unsigned revision_ = 0;
  std::optional<std::string> error_;
};

}  // namespace fw
