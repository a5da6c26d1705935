/*
 * Turns what the user does in the two-column grid into edits of the list's lines, made at once and
 * not on leaving the cell. EnterCell keeps a copy of the row's line, Type rewrites the line or
 * holds a refused id back in refusal_, Escape puts the copy back, and LeaveCell reports a pending
 * refusal. Where the number of rows changes, RowsChanged comes before EnterCell, so that the cell
 * is entered against the new count.
 */
#include "watch/forum_grid_rules.h"

#include <algorithm>
#include <cstddef>

#include "common/line_list.h"

namespace fw {
namespace {

std::size_t Index(int row) { return static_cast<std::size_t>(row); }

}  // namespace

// Why a typed id cannot be the row's: the id the line would really have (the
// text before its first "=") is another row's, or it holds an "=".
std::optional<std::string> ForumGridRules::IdRefusal(const std::string& typed) const {
  // Typing "12=a" gives the id "12": the duplicate message wins if another row has 12, otherwise
  // the "=" is refused.
  const std::string id = typed.substr(0, typed.find('='));
  if (list_.IsIdTakenByOtherRow(id, Index(row_)))
    return "A key with the name of \"" + id + "\" already exists";
  if (id != typed) return "The forum id \"" + typed + "\" cannot contain \"=\"";
  return std::nullopt;
}

ForumGridRules::ForumGridRules(ForumList& list) : list_(list) { EnterCell(0, 0); }

int ForumGridRules::RowCount() const { return std::max(1, static_cast<int>(list_.Count())); }

std::string ForumGridRules::CellText(int row, int col) const {
  const auto line = Line(row);
  if (!line) return {};
  return std::string(col == 0 ? IdOf(*line).value_or("") : ValueOfLine(*line));
}

void ForumGridRules::MoveTo(int row, int col) {
  row = std::clamp(row, 0, RowCount() - 1);
  col = std::clamp(col, 0, 1);
  if (row == row_ && col == col_) return;
  LeaveCell();
  if (row != row_ && IsBlank(row_)) {
    list_.DeleteLine(Index(row_));
    RowsChanged();
    // The deleted line moves later rows up by one: going from blank row 1 to row 3, the target is
    // now row 2.
    if (row > row_) --row;
  }
  EnterCell(row, col);
}

void ForumGridRules::Type(const std::string& editorText) {
  editorText_ = editorText;
  if (col_ == 0) {
    refusal_ = IdRefusal(editorText);
    // The line keeps its last accepted id; the next acceptable text clears refusal_ through the
    // assignment above.
    if (refusal_) return;
  }
  const auto line = Line(row_);
  // The blank row of an empty list becomes a line once something is typed.
  if (!line && editorText.empty()) return;
  const std::string id = col_ == 0 ? editorText : Id(row_);
  const std::string name = col_ == 1 ? editorText : CellText(row_, 1);
  if (line) {
    list_.SetLine(Index(row_), id, name);
  } else {
    // RowCount() gives 1 both before and after this, so RowsChanged is not needed.
    list_.InsertLine(0, id, name);
  }
}

bool ForumGridRules::Escape() {
  // Both tests are needed: a refused id changes the text but not the line, and a line "abc" whose
  // name is edited and then typed back has become "=abc" though the text matches again.
  if (editorText_ != entryText_ || Line(row_) != entryLine_) {
    if (entryLine_) {
      list_.Strings()[Index(row_)] = *entryLine_;
    } else if (Line(row_)) {
      list_.DeleteLine(Index(row_));  // the empty list's blank row again
    }
    editorText_ = entryText_;
    refusal_.reset();
  } else if (IsBlank(row_)) {
    DeleteCurrentRow();
  }
  return true;
}

bool ForumGridRules::Insert() {
  if (!Id(row_).empty()) InsertBlankLine(row_);
  return true;
}

bool ForumGridRules::Down() {
  if (row_ + 1 < RowCount()) {
    MoveTo(row_ + 1, col_);
  } else if (!Id(row_).empty()) {
    InsertBlankLine(row_ + 1);
  }
  return true;
}

bool ForumGridRules::DeleteRow() {
  if (Line(row_)) DeleteCurrentRow();
  return true;
}

void ForumGridRules::Reset() {
  refusal_.reset();
  RowsChanged();
  EnterCell(0, 0);
}

void ForumGridRules::Reenter() {
  refusal_.reset();
  RowsChanged();
  EnterCell(std::min(row_, RowCount() - 1), col_);
}

std::optional<std::string> ForumGridRules::Line(int row) const {
  if (row < 0 || Index(row) >= list_.Count()) return std::nullopt;
  return list_.Strings()[Index(row)];
}

std::string ForumGridRules::Id(int row) const { return CellText(row, 0); }

bool ForumGridRules::IsBlank(int row) const {
  return Line(row) && CellText(row, 0).empty() && CellText(row, 1).empty();
}

void ForumGridRules::EnterCell(int row, int col) {
  Enter(row, col);
  entryLine_ = Line(row);
}

void ForumGridRules::LeaveCell() {
  if (!refusal_) return;
  Fail(*refusal_);
  refusal_.reset();
}

void ForumGridRules::InsertBlankLine(int row) {
  LeaveCell();
  list_.InsertLine(Index(row), "", "");
  RowsChanged();
  EnterCell(row, col_);
}

void ForumGridRules::DeleteCurrentRow() {
  refusal_.reset();  // the row it was typed into is gone
  list_.DeleteLine(Index(row_));
  RowsChanged();
  // After the last of 5 rows (row 4) is deleted, row 3 is entered.
  EnterCell(std::min(row_, RowCount() - 1), col_);
}

}  // namespace fw
