// The list grid over QTableWidget. The texts live here, rows by columns,
// fixed ones included; the table shows the non-fixed cells, the fixed rows as
// its horizontal header and the fixed columns as its vertical header.
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <charconv>
#include <optional>

#include "forms/form.h"
#include "forms/grid.h"
#include "forms/looks.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/qt.h"

namespace plat::forms {
namespace {

constexpr double kDefaultColWidth = 960;  // twips

std::optional<double> asNumber(std::string_view s) {
  std::string digits;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') digits += '-';
    ++i;
  }
  bool any = false, separator = false;
  for (; i < s.size(); ++i) {
    char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      any = true;
      digits += ch;
    } else if ((ch == ',' || ch == '.') && !separator) {
      separator = true;
      digits += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  double v = 0;
  if (digits.front() == '.' || (digits.size() > 1 && digits[0] == '-' && digits[1] == '.'))
    digits.insert(digits.front() == '-' ? 1 : 0, "0");
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec != std::errc()) return std::nullopt;
  return v;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

Qt::Alignment qtAlignment(std::int16_t code, const std::string& text) {
  if (code == kGridAlignGeneral)
    return (asNumber(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  Qt::Alignment h = code < 3 ? Qt::AlignLeft : code < 6 ? Qt::AlignHCenter : Qt::AlignRight;
  Qt::Alignment v = code % 3 == 0 ? Qt::AlignTop : code % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
  return h | v;
}

// The user chooses whole rows, as in a list box: Home and End go to the
// first and last row. The current cell stays in the first shown column,
// where what is typed is looked for.
class RowTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    if (action != MoveHome && action != MoveEnd) return QTableWidget::moveCursor(action, modifiers);
    const QModelIndex to = QTableWidget::moveCursor(action, modifiers | Qt::ControlModifier);
    return to.isValid() && currentIndex().isValid() ? model()->index(to.row(), currentIndex().column()) : to;
  }
};

}  // namespace

int gridCompare(std::string_view a, std::string_view b) {
  auto na = asNumber(a), nb = asNumber(b);
  if (na && nb) return *na < *nb ? -1 : *na > *nb ? 1 : 0;
  if (na) return -1;
  if (nb) return 1;
  return plat::db::compareText(a, b);
}

struct FlexGrid::Impl {
  QTableWidget* table = nullptr;
  std::vector<std::vector<std::string>> cells;  // rows by columns
  std::vector<double> widths;
  std::vector<std::int16_t> aligns;
  std::int32_t fixedRows = 1, fixedCols = 1;
  std::int32_t row = 1, col = 1, rowSel = 1, colSel = 1;
  bool syncing = false;  // the program is moving Qt's current cell

  std::int32_t rows() const { return static_cast<std::int32_t>(cells.size()); }
  std::int32_t cols() const { return static_cast<std::int32_t>(widths.size()); }

  void checkRow(std::int32_t r) const {
    if (r < 0 || r >= rows()) raise(err::kInvalidRowValue, "Valor de fila no válido");
  }
  void checkCol(std::int32_t c) const {
    if (c < 0 || c >= cols()) raise(err::kInvalidColValue, "Valor de columna no válido");
  }

  QTableWidgetItem* makeItem(std::int32_t c, const std::string& text) const {
    auto* item = new QTableWidgetItem(toQ(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(qtAlignment(aligns[static_cast<size_t>(c)], text));
    return item;
  }

  std::string fixedText(const std::vector<std::string>& parts, const char* joint) const {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? joint : "") + parts[i];
    return s;
  }

  void showColumnHeader(std::int32_t c) {
    std::vector<std::string> parts;
    for (std::int32_t r = 0; r < fixedRows; ++r) parts.push_back(cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    auto* h = new QTableWidgetItem(toQ(fixedText(parts, "\n")));
    h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setHorizontalHeaderItem(c - fixedCols, h);
  }

  void showRowHeader(std::int32_t r) {
    if (fixedCols == 0) return;
    auto& line = cells[static_cast<size_t>(r)];
    std::vector<std::string> parts(line.begin(), line.begin() + fixedCols);
    table->setVerticalHeaderItem(r - fixedRows, new QTableWidgetItem(toQ(fixedText(parts, " "))));
  }

  void showRow(std::int32_t r) {
    for (std::int32_t c = fixedCols; c < cols(); ++c)
      table->setItem(r - fixedRows, c - fixedCols, makeItem(c, cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    showRowHeader(r);
  }

  void showCell(std::int32_t r, std::int32_t c) {
    if (r < fixedRows) {
      if (c >= fixedCols) showColumnHeader(c);
    } else if (c < fixedCols) {
      showRowHeader(r);
    } else {
      table->setItem(r - fixedRows, c - fixedCols, makeItem(c, cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    }
  }

  void showWidths() {
    double fixedWidth = 0;
    for (std::int32_t c = 0; c < cols(); ++c) {
      double w = widths[static_cast<size_t>(c)];
      if (c < fixedCols) {
        fixedWidth += w;
        continue;
      }
      table->setColumnHidden(c - fixedCols, w == 0);
      if (w > 0) table->horizontalHeader()->resizeSection(c - fixedCols, pixelsFromTwips(w));
    }
    table->verticalHeader()->setVisible(fixedCols > 0);
    if (fixedCols > 0) table->verticalHeader()->setFixedWidth(pixelsFromTwips(fixedWidth));
  }

  // Everything again: after a change of shape or order.
  void showAll() {
    table->clear();
    table->setRowCount(rows() - fixedRows);
    table->setColumnCount(cols() - fixedCols);
    table->horizontalHeader()->setVisible(fixedRows > 0);
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 4);
    for (std::int32_t c = fixedCols; c < cols(); ++c) showColumnHeader(c);
    for (std::int32_t r = fixedRows; r < rows(); ++r) showRow(r);
    showWidths();
    showSelection();
  }

  void showSelection() {
    auto* model = table->model();
    auto* sm = table->selectionModel();
    syncing = true;
    std::int32_t r0 = std::max(std::min(row, rowSel), fixedRows), r1 = std::max(row, rowSel);
    std::int32_t c0 = std::max(std::min(col, colSel), fixedCols), c1 = std::max(col, colSel);
    if (row >= fixedRows) {
      // Qt's current cell carries the arrow keys; a hidden column cannot hold it.
      std::int32_t qc = -1;
      for (std::int32_t c = 0; c < table->columnCount() && qc < 0; ++c)
        if (!table->isColumnHidden(c)) qc = c;
      if (qc >= 0) sm->setCurrentIndex(model->index(row - fixedRows, qc), QItemSelectionModel::NoUpdate);
    }
    if (r0 <= r1 && c0 <= c1 && r1 >= fixedRows && c1 >= fixedCols)
      sm->select(QItemSelection(model->index(r0 - fixedRows, c0 - fixedCols), model->index(r1 - fixedRows, c1 - fixedCols)),
                 QItemSelectionModel::ClearAndSelect);
    else
      sm->clearSelection();
    syncing = false;
  }

  void selectWholeRow(std::int32_t r) {
    row = rowSel = r;
    col = 0;
    colSel = cols() - 1;
    showSelection();
  }

  void clampCurrent() {
    row = std::min(row, rows() - 1);
    rowSel = std::min(rowSel, rows() - 1);
    col = std::min(col, cols() - 1);
    colSel = std::min(colSel, cols() - 1);
  }
};

FlexGrid::FlexGrid(const Init& init) : StyledControl(init), d_(std::make_unique<Impl>()) {
  auto* t = new RowTable(init.parent);
  d_->table = t;
  d_->cells.assign(2, std::vector<std::string>(2));
  d_->widths.assign(2, kDefaultColWidth);
  d_->aligns.assign(2, kGridAlignGeneral);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The user's choices go through the handlers below, which select whole rows.
  t->setSelectionMode(QAbstractItemView::NoSelection);
  t->setTabKeyNavigation(false);
  t->setWordWrap(false);
  t->horizontalHeader()->setSectionsClickable(false);
  t->horizontalHeader()->setHighlightSections(false);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setSectionsClickable(false);
  t->verticalHeader()->setHighlightSections(false);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setWidget(t);
  exposeStyled();
  d_->showAll();
  QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, t, [this](const QModelIndex& now) {
    if (!d_->syncing && now.isValid()) d_->selectWholeRow(now.row() + d_->fixedRows);
  });
  QObject::connect(t, &QTableWidget::pressed, t, [this](const QModelIndex& at) {
    if (at.isValid()) d_->selectWholeRow(at.row() + d_->fixedRows);
  });
  QObject::connect(t, &QTableWidget::clicked, t, [this] { raiseEvent(Event::Click); });
  QObject::connect(t, &QTableWidget::doubleClicked, t, [this] { raiseEvent(Event::DblClick); });

  auto longProperty = [this](const char* name, std::int32_t (FlexGrid::*get)() const,
                             void (FlexGrid::*set)(std::int32_t)) {
    exposeProperty(name, [this, get] { return Variant((this->*get)()); },
                   [this, set](const Variant& v) { (this->*set)(CLng(v)); });
  };
  longProperty("Rows", &FlexGrid::rows, &FlexGrid::setRows);
  longProperty("Cols", &FlexGrid::cols, &FlexGrid::setCols);
  longProperty("FixedRows", &FlexGrid::fixedRows, &FlexGrid::setFixedRows);
  longProperty("FixedCols", &FlexGrid::fixedCols, &FlexGrid::setFixedCols);
  longProperty("Row", &FlexGrid::row, &FlexGrid::setRow);
  longProperty("Col", &FlexGrid::col, &FlexGrid::setCol);
  longProperty("RowSel", &FlexGrid::rowSel, &FlexGrid::setRowSel);
  longProperty("ColSel", &FlexGrid::colSel, &FlexGrid::setColSel);
  exposeProperty("Text", [this] { return Variant(text()); }, [this](const Variant& v) { setText(CStr(v)); });
  exposeProperty("WordWrap", [this] { return Variant(wordWrap()); },
                 [this](const Variant& v) { setWordWrap(CBool(v)); });
  exposeProperty("Sort", nullptr, [this](const Variant& v) { sort(CInt(v)); });
  auto args = [](std::vector<Variant>& a, size_t n) {
    if (a.size() != n) raise(plat::err::kInvalidCall);
  };
  exposeIndexedProperty(
      "TextMatrix",
      [this, args](std::vector<Variant>& a) {
        args(a, 2);
        return Variant(textMatrix(CLng(a[0]), CLng(a[1])));
      },
      [this, args](std::vector<Variant>& a, const Variant& v) {
        args(a, 2);
        setTextMatrix(CLng(a[0]), CLng(a[1]), CStr(v));
      });
  exposeIndexedProperty(
      "ColWidth",
      [this, args](std::vector<Variant>& a) {
        args(a, 1);
        return Variant(CLng(Variant(colWidth(CLng(a[0])))));
      },
      [this, args](std::vector<Variant>& a, const Variant& v) {
        args(a, 1);
        setColWidth(CLng(a[0]), CDbl(v));
      });
  exposeIndexedProperty(
      "ColAlignment",
      [this, args](std::vector<Variant>& a) {
        args(a, 1);
        return Variant(colAlignment(CLng(a[0])));
      },
      [this, args](std::vector<Variant>& a, const Variant& v) {
        args(a, 1);
        setColAlignment(CLng(a[0]), CInt(v));
      });
  expose("AddItem", [this](std::vector<Variant>& a) {
    if (a.empty() || a.size() > 2) raise(plat::err::kInvalidCall);
    addItem(CStr(a[0]), a.size() > 1 ? CLng(a[1]) : -1);
    return Variant();
  });
  expose("RemoveItem", [this, args](std::vector<Variant>& a) {
    args(a, 1);
    removeItem(CLng(a[0]));
    return Variant();
  });
  expose("Refresh", [this](std::vector<Variant>&) {
    refresh();
    return Variant();
  });
}

FlexGrid::~FlexGrid() = default;

QTableWidget* FlexGrid::tableWidget() const { return d_->table; }
std::int32_t FlexGrid::rows() const { return d_->rows(); }
std::int32_t FlexGrid::cols() const { return d_->cols(); }
std::int32_t FlexGrid::fixedRows() const { return d_->fixedRows; }
std::int32_t FlexGrid::fixedCols() const { return d_->fixedCols; }
std::int32_t FlexGrid::row() const { return d_->row; }
std::int32_t FlexGrid::col() const { return d_->col; }
std::int32_t FlexGrid::rowSel() const { return d_->rowSel; }
std::int32_t FlexGrid::colSel() const { return d_->colSel; }
bool FlexGrid::wordWrap() const { return d_->table->wordWrap(); }

void FlexGrid::setRows(std::int32_t n) {
  if (n < d_->fixedRows + 1) raise(err::kInvalidPropertyValue);
  d_->cells.resize(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(d_->cols())));
  d_->clampCurrent();
  d_->showAll();
}

void FlexGrid::setCols(std::int32_t n) {
  if (n < d_->fixedCols + 1) raise(err::kInvalidPropertyValue);
  for (auto& line : d_->cells) line.resize(static_cast<size_t>(n));
  d_->widths.resize(static_cast<size_t>(n), kDefaultColWidth);
  d_->aligns.resize(static_cast<size_t>(n), kGridAlignGeneral);
  d_->clampCurrent();
  d_->showAll();
}

void FlexGrid::setFixedRows(std::int32_t n) {
  if (n < 0 || n >= d_->rows()) raise(err::kInvalidPropertyValue);
  d_->fixedRows = n;
  if (d_->row < n) d_->row = d_->rowSel = n;
  d_->showAll();
}

void FlexGrid::setFixedCols(std::int32_t n) {
  if (n < 0 || n >= d_->cols()) raise(err::kInvalidPropertyValue);
  d_->fixedCols = n;
  if (d_->col < n) d_->col = d_->colSel = n;
  d_->showAll();
}

void FlexGrid::setRow(std::int32_t r) {
  d_->checkRow(r);
  d_->row = d_->rowSel = r;
  d_->showSelection();
}

void FlexGrid::setCol(std::int32_t c) {
  d_->checkCol(c);
  d_->col = d_->colSel = c;
  d_->showSelection();
}

void FlexGrid::setRowSel(std::int32_t r) {
  d_->checkRow(r);
  d_->rowSel = r;
  d_->showSelection();
}

void FlexGrid::setColSel(std::int32_t c) {
  d_->checkCol(c);
  d_->colSel = c;
  d_->showSelection();
}

std::string FlexGrid::text() const { return textMatrix(d_->row, d_->col); }
void FlexGrid::setText(const std::string& s) { setTextMatrix(d_->row, d_->col, s); }

std::string FlexGrid::textMatrix(std::int32_t r, std::int32_t c) const {
  d_->checkRow(r);
  d_->checkCol(c);
  return d_->cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

void FlexGrid::setTextMatrix(std::int32_t r, std::int32_t c, const std::string& s) {
  d_->checkRow(r);
  d_->checkCol(c);
  d_->cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = s;
  d_->showCell(r, c);
}

double FlexGrid::colWidth(std::int32_t c) const {
  d_->checkCol(c);
  return d_->widths[static_cast<size_t>(c)];
}

void FlexGrid::setColWidth(std::int32_t c, double twips) {
  d_->checkCol(c);
  if (twips < 0) raise(err::kInvalidPropertyValue);
  d_->widths[static_cast<size_t>(c)] = twips;
  d_->showWidths();
}

std::int16_t FlexGrid::colAlignment(std::int32_t c) const {
  d_->checkCol(c);
  return d_->aligns[static_cast<size_t>(c)];
}

void FlexGrid::setColAlignment(std::int32_t c, std::int16_t code) {
  d_->checkCol(c);
  if (code < 0 || code > kGridAlignGeneral) raise(err::kInvalidPropertyValue);
  d_->aligns[static_cast<size_t>(c)] = code;
  for (std::int32_t r = d_->fixedRows; r < d_->rows(); ++r) d_->showCell(r, c);
}

void FlexGrid::setWordWrap(bool on) { d_->table->setWordWrap(on); }

void FlexGrid::addItem(const std::string& line, std::int32_t index) {
  std::int32_t at = index < 0 ? d_->rows() : index;
  if (at < d_->fixedRows || at > d_->rows()) raise(err::kInvalidRowValue, "Valor de fila no válido");
  auto texts = splitTabs(line);
  texts.resize(static_cast<size_t>(d_->cols()));
  d_->cells.insert(d_->cells.begin() + at, std::move(texts));
  d_->table->insertRow(at - d_->fixedRows);
  d_->showRow(at);
  d_->showSelection();
}

void FlexGrid::removeItem(std::int32_t index) {
  if (index < d_->fixedRows || index >= d_->rows()) raise(err::kInvalidRowValue, "Valor de fila no válido");
  if (d_->rows() - d_->fixedRows == 1)
    raise(err::kCannotRemoveLastRow, "No se puede quitar la última fila no fija");
  d_->cells.erase(d_->cells.begin() + index);
  d_->table->removeRow(index - d_->fixedRows);
  d_->clampCurrent();
  d_->showSelection();
}

void FlexGrid::sort(std::int16_t how) {
  if (how == 0) return;
  if (how != kGridSortGenericAscending) raise(err::kInvalidPropertyValue);
  auto c = static_cast<size_t>(d_->col);
  std::stable_sort(d_->cells.begin() + d_->fixedRows, d_->cells.end(),
                   [c](const auto& a, const auto& b) { return gridCompare(a[c], b[c]) < 0; });
  for (std::int32_t r = d_->fixedRows; r < d_->rows(); ++r) d_->showRow(r);
}

void FlexGrid::refresh() { d_->table->viewport()->update(); }

double FlexGrid::textWidth(const std::string& s) const {
  return twipsFromPixels(QFontMetrics(d_->table->font()).horizontalAdvance(toQ(s)));
}

}  // namespace plat::forms
