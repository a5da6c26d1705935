/*
 * Keeps the connection values behind a two-column grid whose first column holds the fixed keys.
 * Typing goes straight into the stored values, so Value returns unsaved edits too, and Escape
 * works by typing the entry text back.
 */
#include "settings/proxy_grid.h"

#include <algorithm>

#include "common/line_list.h"

namespace fw {
namespace {

// Must match the position of ProxyPassword in kKeys, or the wrong row would be masked.
constexpr int kPasswordRow = 3;
constexpr char kMaskByte = '\x95';  // the bullet of Windows-1251

int RowOf(std::string_view key) {
  for (int row = 0; row < static_cast<int>(ProxyGrid::kKeys.size()); ++row) {
    if (SameIdIgnoringCase(ProxyGrid::kKeys[row], key)) return row;
  }
  return -1;
}

}  // namespace

ProxyGrid::ProxyGrid() { Enter(0, 1); }

std::string ProxyGrid::CellText(int row, int col) const {
  return col == 0 ? kKeys.at(row) : values_.at(row);
}

std::string ProxyGrid::DisplayText(int row, int col) const {
  if (!IsSecret(row, col)) return CellText(row, col);
  return std::string(values_.at(row).size(), kMaskByte);
}

bool ProxyGrid::IsSecret(int row, int col) const { return row == kPasswordRow && col == 1; }

void ProxyGrid::MoveTo(int row, int /*col*/) {
  row = std::clamp(row, 0, RowCount() - 1);
  // A move within the current row does not enter it again, so Esc keeps its older text.
  if (row != row_) Enter(row, 1);
}

void ProxyGrid::Type(const std::string& editorText) {
  editorText_ = editorText;
  values_.at(row_) = editorText;
}

bool ProxyGrid::Escape() {
  Type(entryText_);
  return true;
}

std::string ProxyGrid::Value(std::string_view key) const {
  const int row = RowOf(key);
  return row < 0 ? std::string() : values_[row];
}

void ProxyGrid::SetValue(std::string_view key, const std::string& value) {
  const int row = RowOf(key);
  if (row < 0) return;
  values_[row] = value;
  // Only the current row is entered again; changing another row leaves the editor alone.
  if (row == row_) Enter(row_, col_);
}

}  // namespace fw
