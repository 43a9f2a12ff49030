// The list grid over a table view of its own model. The texts live here,
// rows by columns, fixed ones included; the view shows the non-fixed cells,
// the fixed rows as its horizontal header and the fixed columns as its
// vertical header, and asks for a cell only when it paints it, so a line
// from a source is made when first shown or read.
#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <charconv>
#include <functional>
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

std::string joined(const std::vector<std::string>& parts, size_t from, size_t to, const char* joint) {
  std::string s;
  for (size_t i = from; i < to; ++i) s += (i > from ? joint : "") + parts[i];
  return s;
}

// One row: its texts, or while they are still to be made the source and
// the source's number of the line.
struct TextLine {
  std::vector<std::string> cells;
  std::shared_ptr<GridLines> source;
  std::int32_t index = 0;
};

// The texts of the grid and its column looks; the one place that turns a
// source's line into texts.
struct Cells {
  std::vector<TextLine> lines;
  std::vector<double> widths;
  std::vector<std::int16_t> aligns;
  std::int32_t fixedRows = 1, fixedCols = 1;
  // Grows with every change of the lines, so a line made while a box of its
  // source was open is not written over a line that took its place.
  std::uint64_t changes = 0;
  std::vector<std::string> spare;

  std::int32_t rows() const { return static_cast<std::int32_t>(lines.size()); }
  std::int32_t cols() const { return static_cast<std::int32_t>(widths.size()); }

  std::vector<std::string>& texts(std::int32_t r) {
    TextLine& l = lines[static_cast<size_t>(r)];
    if (l.source) {
      auto source = std::move(l.source);
      const std::uint64_t before = changes;
      std::string made;
      plat::silently([&] { made = source->line(l.index); });
      if (changes != before) {
        // The grid changed meanwhile (a box of the source let events run):
        // what was made belongs to a line no longer there.
        if (r < rows()) return texts(r);
        spare.assign(static_cast<size_t>(cols()), std::string());
        return spare;
      }
      l.cells = splitTabs(made);
    }
    l.cells.resize(static_cast<size_t>(cols()));
    return l.cells;
  }
  std::string& cell(std::int32_t r, std::int32_t c) { return texts(r)[static_cast<size_t>(c)]; }
  void changed() { ++changes; }
};

// What the view shows of the cells: the non-fixed ones as items, the fixed
// rows and columns as headers.
class CellModel : public QAbstractTableModel {
 public:
  explicit CellModel(Cells& cells, QObject* parent) : QAbstractTableModel(parent), c_(cells) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : c_.rows() - c_.fixedRows;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : c_.cols() - c_.fixedCols;
  }
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

  QVariant data(const QModelIndex& at, int role) const override {
    if (!at.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)) return {};
    const std::int32_t c = at.column() + c_.fixedCols;
    const std::string& text = c_.cell(at.row() + c_.fixedRows, c);
    if (role == Qt::DisplayRole) return toQ(text);
    return static_cast<int>(qtAlignment(c_.aligns[static_cast<size_t>(c)], text));
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal) {
      if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
      if (role != Qt::DisplayRole) return {};
      const auto c = static_cast<size_t>(section + c_.fixedCols);
      std::vector<std::string> parts;
      for (std::int32_t r = 0; r < c_.fixedRows; ++r) parts.push_back(c_.texts(r)[c]);
      return toQ(joined(parts, 0, parts.size(), "\n"));
    }
    if (role != Qt::DisplayRole || c_.fixedCols == 0) return {};
    const auto& line = c_.texts(section + c_.fixedRows);
    return toQ(joined(line, 0, static_cast<size_t>(c_.fixedCols), " "));
  }

  // The changes as the view needs to hear of them.
  void reset(const std::function<void()>& change) {
    beginResetModel();
    change();
    c_.changed();
    endResetModel();
  }
  void insert(std::int32_t first, std::int32_t count, const std::function<void()>& change) {
    beginInsertRows({}, first, first + count - 1);
    change();
    c_.changed();
    endInsertRows();
  }
  void remove(std::int32_t row, const std::function<void()>& change) {
    beginRemoveRows({}, row, row);
    change();
    c_.changed();
    endRemoveRows();
  }
  void cellChanged(std::int32_t r, std::int32_t c) {
    if (r < c_.fixedRows) {
      if (c >= c_.fixedCols) emit headerDataChanged(Qt::Horizontal, c - c_.fixedCols, c - c_.fixedCols);
    } else if (c < c_.fixedCols) {
      emit headerDataChanged(Qt::Vertical, r - c_.fixedRows, r - c_.fixedRows);
    } else {
      const QModelIndex at = index(r - c_.fixedRows, c - c_.fixedCols);
      emit dataChanged(at, at);
    }
  }
  void columnChanged(std::int32_t c) {
    if (c < c_.fixedCols || rowCount() == 0) return;
    emit dataChanged(index(0, c - c_.fixedCols), index(rowCount() - 1, c - c_.fixedCols));
  }

 private:
  Cells& c_;
};

// The user chooses whole rows, as in a list box: Home and End go to the
// first and last row. The current cell stays in the first shown column,
// where what is typed is looked for. A list loaded before its window shows
// opens with its selected row in the middle, wherever that row is.
class RowTable : public QTableView {
 public:
  using QTableView::QTableView;

 protected:
  void showEvent(QShowEvent* e) override {
    QTableView::showEvent(e);
    if (currentIndex().isValid()) scrollTo(currentIndex(), PositionAtCenter);
  }
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    if (action != MoveHome && action != MoveEnd) return QTableView::moveCursor(action, modifiers);
    const QModelIndex to = QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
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
  QTableView* table = nullptr;
  Cells cells;
  CellModel* model = nullptr;
  std::int32_t row = 1, col = 1, rowSel = 1, colSel = 1;
  bool syncing = false;  // the program is moving Qt's current cell

  std::int32_t rows() const { return cells.rows(); }
  std::int32_t cols() const { return cells.cols(); }
  std::int32_t fixedRows() const { return cells.fixedRows; }
  std::int32_t fixedCols() const { return cells.fixedCols; }

  void checkRow(std::int32_t r) const {
    if (r < 0 || r >= rows()) raise(err::kInvalidRowValue, "Valor de fila no válido");
  }
  void checkCol(std::int32_t c) const {
    if (c < 0 || c >= cols()) raise(err::kInvalidColValue, "Valor de columna no válido");
  }

  void showWidths() {
    double fixedWidth = 0;
    for (std::int32_t c = 0; c < cols(); ++c) {
      double w = cells.widths[static_cast<size_t>(c)];
      if (c < fixedCols()) {
        fixedWidth += w;
        continue;
      }
      table->setColumnHidden(c - fixedCols(), w == 0);
      if (w > 0) table->horizontalHeader()->resizeSection(c - fixedCols(), pixelsFromTwips(w));
    }
    table->verticalHeader()->setVisible(fixedCols() > 0);
    if (fixedCols() > 0) table->verticalHeader()->setFixedWidth(pixelsFromTwips(fixedWidth));
  }

  // Everything again: after a change of shape or order.
  void showAll(const std::function<void()>& change) {
    model->reset(change);
    table->horizontalHeader()->setVisible(fixedRows() > 0);
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() + 4);
    showWidths();
    showSelection();
  }

  void showSelection() {
    auto* sm = table->selectionModel();
    syncing = true;
    std::int32_t r0 = std::max(std::min(row, rowSel), fixedRows()), r1 = std::max(row, rowSel);
    std::int32_t c0 = std::max(std::min(col, colSel), fixedCols()), c1 = std::max(col, colSel);
    if (row >= fixedRows()) {
      // Qt's current cell carries the arrow keys; a hidden column cannot hold it.
      std::int32_t qc = -1;
      for (std::int32_t c = 0; c < model->columnCount() && qc < 0; ++c)
        if (!table->isColumnHidden(c)) qc = c;
      if (qc >= 0) sm->setCurrentIndex(model->index(row - fixedRows(), qc), QItemSelectionModel::NoUpdate);
    }
    if (r0 <= r1 && c0 <= c1 && r1 >= fixedRows() && c1 >= fixedCols())
      sm->select(QItemSelection(model->index(r0 - fixedRows(), c0 - fixedCols()),
                                model->index(r1 - fixedRows(), c1 - fixedCols())),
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
  d_->cells.lines.assign(2, TextLine{std::vector<std::string>(2), nullptr, 0});
  d_->cells.widths.assign(2, kDefaultColWidth);
  d_->cells.aligns.assign(2, kGridAlignGeneral);
  d_->model = new CellModel(d_->cells, t);
  t->setModel(d_->model);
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
  d_->showAll([] {});
  QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, t, [this](const QModelIndex& now) {
    if (!d_->syncing && now.isValid()) d_->selectWholeRow(now.row() + d_->fixedRows());
  });
  QObject::connect(t, &QTableView::pressed, t, [this](const QModelIndex& at) {
    if (at.isValid()) d_->selectWholeRow(at.row() + d_->fixedRows());
  });
  QObject::connect(t, &QTableView::clicked, t, [this] { raiseEvent(Event::Click); });
  QObject::connect(t, &QTableView::doubleClicked, t, [this] { raiseEvent(Event::DblClick); });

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

QTableView* FlexGrid::tableView() const { return d_->table; }
std::int32_t FlexGrid::rows() const { return d_->rows(); }
std::int32_t FlexGrid::cols() const { return d_->cols(); }
std::int32_t FlexGrid::fixedRows() const { return d_->fixedRows(); }
std::int32_t FlexGrid::fixedCols() const { return d_->fixedCols(); }
std::int32_t FlexGrid::row() const { return d_->row; }
std::int32_t FlexGrid::col() const { return d_->col; }
std::int32_t FlexGrid::rowSel() const { return d_->rowSel; }
std::int32_t FlexGrid::colSel() const { return d_->colSel; }
bool FlexGrid::wordWrap() const { return d_->table->wordWrap(); }

void FlexGrid::setRows(std::int32_t n) {
  if (n < d_->fixedRows() + 1) raise(err::kInvalidPropertyValue);
  d_->showAll([&] {
    d_->cells.lines.resize(static_cast<size_t>(n),
                           TextLine{std::vector<std::string>(static_cast<size_t>(d_->cols())), nullptr, 0});
    d_->clampCurrent();
  });
}

void FlexGrid::setCols(std::int32_t n) {
  if (n < d_->fixedCols() + 1) raise(err::kInvalidPropertyValue);
  d_->showAll([&] {
    // A line still to be made takes the columns when it is made.
    for (auto& line : d_->cells.lines)
      if (!line.source) line.cells.resize(static_cast<size_t>(n));
    d_->cells.widths.resize(static_cast<size_t>(n), kDefaultColWidth);
    d_->cells.aligns.resize(static_cast<size_t>(n), kGridAlignGeneral);
    d_->clampCurrent();
  });
}

void FlexGrid::setFixedRows(std::int32_t n) {
  if (n < 0 || n >= d_->rows()) raise(err::kInvalidPropertyValue);
  d_->showAll([&] {
    d_->cells.fixedRows = n;
    if (d_->row < n) d_->row = d_->rowSel = n;
  });
}

void FlexGrid::setFixedCols(std::int32_t n) {
  if (n < 0 || n >= d_->cols()) raise(err::kInvalidPropertyValue);
  d_->showAll([&] {
    d_->cells.fixedCols = n;
    if (d_->col < n) d_->col = d_->colSel = n;
  });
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
  return d_->cells.cell(r, c);
}

void FlexGrid::setTextMatrix(std::int32_t r, std::int32_t c, const std::string& s) {
  d_->checkRow(r);
  d_->checkCol(c);
  d_->cells.cell(r, c) = s;
  d_->model->cellChanged(r, c);
}

double FlexGrid::colWidth(std::int32_t c) const {
  d_->checkCol(c);
  return d_->cells.widths[static_cast<size_t>(c)];
}

void FlexGrid::setColWidth(std::int32_t c, double twips) {
  d_->checkCol(c);
  if (twips < 0) raise(err::kInvalidPropertyValue);
  d_->cells.widths[static_cast<size_t>(c)] = twips;
  d_->showWidths();
}

std::int16_t FlexGrid::colAlignment(std::int32_t c) const {
  d_->checkCol(c);
  return d_->cells.aligns[static_cast<size_t>(c)];
}

void FlexGrid::setColAlignment(std::int32_t c, std::int16_t code) {
  d_->checkCol(c);
  if (code < 0 || code > kGridAlignGeneral) raise(err::kInvalidPropertyValue);
  d_->cells.aligns[static_cast<size_t>(c)] = code;
  d_->model->columnChanged(c);
}

void FlexGrid::setWordWrap(bool on) { d_->table->setWordWrap(on); }

void FlexGrid::addItem(const std::string& line, std::int32_t index) {
  std::int32_t at = index < 0 ? d_->rows() : index;
  if (at < d_->fixedRows() || at > d_->rows()) raise(err::kInvalidRowValue, "Valor de fila no válido");
  auto texts = splitTabs(line);
  texts.resize(static_cast<size_t>(d_->cols()));
  d_->model->insert(at - d_->fixedRows(), 1, [&] {
    d_->cells.lines.insert(d_->cells.lines.begin() + at, TextLine{std::move(texts), nullptr, 0});
  });
  d_->showSelection();
}

void FlexGrid::addLines(std::shared_ptr<GridLines> lines, std::int32_t index) {
  std::int32_t at = index < 0 ? d_->rows() : index;
  if (at < d_->fixedRows() || at > d_->rows()) raise(err::kInvalidRowValue, "Valor de fila no válido");
  const std::int32_t n = lines ? lines->count() : 0;
  if (n <= 0) return;
  d_->model->insert(at - d_->fixedRows(), n, [&] {
    std::vector<TextLine> added(static_cast<size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
      added[static_cast<size_t>(i)].source = lines;
      added[static_cast<size_t>(i)].index = i;
    }
    d_->cells.lines.insert(d_->cells.lines.begin() + at, std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
  });
  d_->showSelection();
}

void FlexGrid::removeItem(std::int32_t index) {
  if (index < d_->fixedRows() || index >= d_->rows()) raise(err::kInvalidRowValue, "Valor de fila no válido");
  if (d_->rows() - d_->fixedRows() == 1)
    raise(err::kCannotRemoveLastRow, "No se puede quitar la última fila no fija");
  d_->model->remove(index - d_->fixedRows(), [&] { d_->cells.lines.erase(d_->cells.lines.begin() + index); });
  d_->clampCurrent();
  d_->showSelection();
}

void FlexGrid::sort(std::int16_t how) {
  if (how == 0) return;
  if (how != kGridSortGenericAscending) raise(err::kInvalidPropertyValue);
  const std::int32_t c = d_->col;
  for (std::int32_t r = d_->fixedRows(); r < d_->rows(); ++r) d_->cells.texts(r);
  d_->showAll([&] {
    auto k = static_cast<size_t>(c);
    std::stable_sort(d_->cells.lines.begin() + d_->fixedRows(), d_->cells.lines.end(),
                     [k](const TextLine& a, const TextLine& b) { return gridCompare(a.cells[k], b.cells[k]) < 0; });
  });
}

void FlexGrid::refresh() { d_->table->viewport()->update(); }

double FlexGrid::textWidth(const std::string& s) const {
  return twipsFromPixels(QFontMetrics(d_->table->font()).horizontalAdvance(toQ(s)));
}

}  // namespace plat::forms
