#pragma once
// The list grid (type name "MSFlexGrid"): a table of texts with fixed header
// rows, a current cell and a selected range, read only for the user. Every
// member below is also reachable by name under the toolkit's property name:
// Rows, Cols, FixedRows, FixedCols, Row, Col, RowSel, ColSel, Text,
// TextMatrix(r, c), ColWidth(c), ColAlignment(c), WordWrap, AddItem line
// [, index], RemoveItem index, Sort, Refresh; events Click and DblClick.
//
// Rows and columns count from 0 and include the fixed ones, which come first
// and show as a header that neither scrolls nor can be selected by the user;
// the program may still make a fixed cell current to write it. A row, column
// or cell outside the grid raises 30009 (row) or 30010 (column).
//
// A user's click or arrow key selects a whole row: Row and RowSel that row,
// Col 0, ColSel the last column. The user never edits a cell; Enter and
// Escape reach the form's default and cancel buttons.
//
// Lines may also come from a GridLines source: the grid then holds only
// their places and asks for a line's texts the first time one of its cells
// is shown or read, so a list of any length is shown as fast as a short one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/controls.h"

class QTableView;

namespace plat::forms {

// Lines a grid shows without holding their texts until they are needed.
class GridLines {
 public:
  virtual ~GridLines() = default;
  virtual std::int32_t count() const = 0;
  // Line i (from 0) as AddItem takes it: its cells separated by tabs. Asked
  // for at most once per line the grid still holds; it reports its own
  // failures and answers what it could make.
  virtual std::string line(std::int32_t i) = 0;
};

namespace err {
constexpr long kInvalidRowValue = 30009;
constexpr long kInvalidColValue = 30010;
constexpr long kCannotRemoveLastRow = 30015;  // the last non-fixed row stays
}  // namespace err

// Column alignment codes: 0-2 left, 3-5 centre, 6-8 right, each top, middle,
// bottom; 9 general (numbers right, texts left, both middle).
constexpr std::int16_t kGridAlignGeneral = 9;
// Sort codes: 1 generic ascending on the current column.
constexpr std::int16_t kGridSortGenericAscending = 1;

class FlexGrid : public StyledControl {
 public:
  explicit FlexGrid(const Init& init);
  ~FlexGrid() override;
  std::string typeName() const override { return "MSFlexGrid"; }
  std::string defaultMember() const override { return "Text"; }

  // Sizes; new rows and columns are empty. Rows below FixedRows + 1 or
  // FixedRows at or above Rows raise 380 (and the same for columns).
  // As made: 2 rows, 2 columns, 1 fixed row, 1 fixed column.
  std::int32_t rows() const;
  void setRows(std::int32_t n);
  std::int32_t cols() const;
  void setCols(std::int32_t n);
  std::int32_t fixedRows() const;
  void setFixedRows(std::int32_t n);
  std::int32_t fixedCols() const;
  void setFixedCols(std::int32_t n);

  // The current cell; setting Row (Col) also collapses RowSel (ColSel) to it.
  std::int32_t row() const;
  void setRow(std::int32_t r);
  std::int32_t col() const;
  void setCol(std::int32_t c);
  // The other corner of the selected range.
  std::int32_t rowSel() const;
  void setRowSel(std::int32_t r);
  std::int32_t colSel() const;
  void setColSel(std::int32_t c);

  // The current cell's text.
  std::string text() const;
  void setText(const std::string& s);
  std::string textMatrix(std::int32_t r, std::int32_t c) const;
  void setTextMatrix(std::int32_t r, std::int32_t c, const std::string& s);

  // Twips, read back as set; 0 hides the column, which keeps its texts.
  double colWidth(std::int32_t c) const;
  void setColWidth(std::int32_t c, double twips);
  // The codes above (380 outside 0-9).
  std::int16_t colAlignment(std::int32_t c) const;
  void setColAlignment(std::int32_t c, std::int16_t code);
  bool wordWrap() const;
  void setWordWrap(bool on);

  // A line split at tabs into the cells of a new row at index (-1: after the
  // last row); later rows move down. Texts beyond the last column are dropped.
  void addItem(const std::string& line, std::int32_t index = -1);
  // As AddItem of every line of the source in turn from index (-1: after
  // the last row), without asking for any of them yet.
  void addLines(std::shared_ptr<GridLines> lines, std::int32_t index = -1);
  // Removing the last non-fixed row raises 30015.
  void removeItem(std::int32_t index);
  // Sort = 1: every non-fixed row by the current column in gridCompare order;
  // rows with equal keys keep their order. 0 does nothing; others raise 380.
  void sort(std::int16_t how);
  void refresh();

  // The width in twips that a text takes in the grid's font.
  double textWidth(const std::string& s) const;
  QTableView* tableView() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The generic sort order: texts that are numbers (optional sign, digits, at
// most one "," or ".") compare as numbers and come before the other texts,
// which compare in the database's text order (plat::db::compareText).
int gridCompare(std::string_view a, std::string_view b);

}  // namespace plat::forms
