#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/grid_rules.h"

namespace fw {

// The connection dialog's grid: the four fixed rows ProxyServer, ProxyPort,
// ProxyUsername and ProxyPassword. Keys are neither edited nor current; the
// current cell is always a value. Esc puts back the value the cell had when
// it was entered. The password is drawn masked.
class ProxyGrid : public GridRules {
 public:
  static constexpr std::array<const char*, 4> kKeys = {"ProxyServer", "ProxyPort", "ProxyUsername",
                                                       "ProxyPassword"};

  ProxyGrid();

  int RowCount() const override { return static_cast<int>(kKeys.size()); }
  std::string CellText(int row, int col) const override;
  std::string DisplayText(int row, int col) const override;
  bool IsSecret(int row, int col) const override;
  bool IsSelectable(int col) const override { return col == 1; }

  void MoveTo(int row, int col) override;
  void Type(const std::string& editorText) override;
  bool Escape() override;

  // By key name, letter case aside; the empty text for a key without a row.
  std::string Value(std::string_view key) const;
  // Replaces the value of the key's row (an open editor shows it afresh); a
  // key without a row is ignored, the four rows being fixed.
  void SetValue(std::string_view key, const std::string& value);

 private:
  std::array<std::string, 4> values_;
};

}  // namespace fw
