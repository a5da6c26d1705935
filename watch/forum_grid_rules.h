#pragma once

#include <optional>
#include <string>

#include "common/grid_rules.h"
#include "watch/forum_list.h"

namespace fw {

// The forums dialog's grid over the watched-forum list: one row per line (id
// before the first "=", name after it; a line without "=" shows its whole
// text as the name), one blank row when the list is empty.
// - Typing rewrites the row's line as id "=" name at once.
// - An id another row has (letter case aside) is refused: the line keeps its
//   previous id, and leaving the cell reports the duplicate. So is an id
//   holding "=", since the line's id would end before it.
// - Insert puts the line "=" above the current row, Down on the last row
//   appends it; both only while the current row's id is not empty.
// - Ctrl+Delete deletes the current row.
// - Esc undoes the typing since the cell was entered; with nothing to undo,
//   it deletes a row whose id and name are both empty.
// - Leaving a row whose id and name are both empty for another row deletes it.
class ForumGridRules : public GridRules {
 public:
  explicit ForumGridRules(ForumList& list);

  int RowCount() const override;
  std::string CellText(int row, int col) const override;

  void MoveTo(int row, int col) override;
  void Type(const std::string& editorText) override;
  bool Escape() override;
  bool Insert() override;
  bool DeleteRow() override;
  bool Down() override;

  // The list was replaced: back to the first row's id.
  void Reset();
  // The dialog is opened again: the same cell (within the list as it now
  // stands) entered afresh; a refused id typed before is dropped.
  void Reenter();

 private:
  std::optional<std::string> Line(int row) const;  // none for the blank row of an empty list
  std::optional<std::string> IdRefusal(const std::string& typed) const;
  std::string Id(int row) const;
  bool IsBlank(int row) const;
  void EnterCell(int row, int col);
  void LeaveCell();
  void InsertBlankLine(int row);
  void DeleteCurrentRow();

  ForumList& list_;
  std::optional<std::string> entryLine_;  // the line when the cell was entered
  std::optional<std::string> refusal_;    // reported when the cell is left
};

}  // namespace fw
