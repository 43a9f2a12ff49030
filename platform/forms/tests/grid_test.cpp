// The list grid: rows and cells by program, the header, the user's row
// selection, widths, alignments and the generic sort.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <algorithm>
#include <QLineEdit>
#include <QTableView>

#include "forms_fixture.h"
#include "platform/qt.h"

namespace {

using forms_test::FormsTest;
using plat::Variant;
using plat::testing::errorOf;
using namespace plat::forms;
using Texts = std::vector<std::string>;

// A list screen's grid: a header row, three columns, two rows as designed.
FormSpec listForm() {
  return FormSpec{"F_REJILLA", FormKind::Dialog, "Rejilla", 6000, 4000, 0, 0, 0, false, {},
                  {{"MSFlexGrid", "grd", -1, 120, 120, 5700, 2800, "",
                    {{"Cols", std::int32_t{3}}, {"FixedCols", std::int32_t{0}}}},
                   {"CommandButton", "cmd", 0, 120, 3200, 1200, 375, "&Aceptar", {{"Default", true}}},
                   {"CommandButton", "cmd", 1, 1440, 3200, 1200, 375, "&Cancelar", {{"Cancel", true}}}}};
}

class Grid : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    form = forms_test::makeForm(listForm());
    form->load();
    grid = form->controlAs<FlexGrid>("grd");
  }
  // The texts of every row of one column, fixed row included.
  Texts column(std::int32_t c) const {
    Texts out;
    for (std::int32_t r = 0; r < grid->rows(); ++r) out.push_back(grid->textMatrix(r, c));
    return out;
  }
  void add(const std::string& line, std::int32_t at) {
    std::vector<Variant> a{Variant(line), Variant(at)};
    grid->invoke("AddItem", a);
  }
  QTableView* table() const { return grid->tableView(); }
  // What the view shows in a cell of its own (the header is no row of it).
  std::string shown(int tableRow, int tableCol) const {
    return plat::fromQ(table()->model()->index(tableRow, tableCol).data().toString());
  }
  Qt::Alignment shownAlignment(int tableRow, int tableCol) const {
    return Qt::Alignment(table()->model()->index(tableRow, tableCol).data(Qt::TextAlignmentRole).toInt());
  }
  QRect cellRect(int tableRow) const { return table()->visualRect(table()->model()->index(tableRow, 1)); }
  std::shared_ptr<Form> form;
  std::shared_ptr<FlexGrid> grid;
};

TEST_F(Grid, IsAKindByNameWithTheToolkitsDefaults) {
  EXPECT_EQ(TypeName(grid), "MSFlexGrid");
  auto bare = forms_test::makeForm(FormSpec{"F_BARE", FormKind::Dialog, "", 3000, 3000, 0, 0, 0, false, {},
                                            {{"msflexgrid", "g", -1, 0, 0, 2000, 2000}}});
  bare->load();
  auto g = bare->control("G");
  EXPECT_EQ(g->get("Rows").lng(), 2);
  EXPECT_EQ(g->get("Cols").lng(), 2);
  EXPECT_EQ(g->get("FixedRows").lng(), 1);
  EXPECT_EQ(g->get("FixedCols").lng(), 1);
  EXPECT_EQ(g->get("Row").lng(), 1);
  EXPECT_EQ(g->get("Col").lng(), 1);
}

TEST_F(Grid, AddItemSplitsAtTabsAndPushesLaterRowsDown) {
  grid->setTextMatrix(1, 0, "diseño");
  add("A\tAlfa\tuno", 1);
  add("B\tBeta", 2);
  add("C\tGamma\tres\tsobra", 1);
  EXPECT_EQ(grid->rows(), 5);
  EXPECT_EQ(column(0), (Texts{"", "C", "A", "B", "diseño"}));
  EXPECT_EQ(column(1), (Texts{"", "Gamma", "Alfa", "Beta", ""}));
  EXPECT_EQ(column(2), (Texts{"", "res", "uno", "", ""}));
  EXPECT_EQ(table()->model()->rowCount(), 4);
  EXPECT_EQ(shown(0, 1), "Gamma");
  std::vector<Variant> noIndex{Variant("D\tDelta")};
  grid->invoke("AddItem", noIndex);
  EXPECT_EQ(grid->textMatrix(5, 1), "Delta");
}

TEST_F(Grid, RemoveItemRefusesTheLastNonFixedRow) {
  add("A\tAlfa", 1);
  std::vector<Variant> one{Variant(std::int32_t{1})};
  grid->invoke("RemoveItem", one);
  EXPECT_EQ(column(0), (Texts{"", ""}));
  EXPECT_EQ(errorOf([&] { grid->invoke("RemoveItem", one); }), err::kCannotRemoveLastRow);
  EXPECT_EQ(grid->rows(), 2);
  std::vector<Variant> header{Variant(std::int32_t{0})};
  EXPECT_EQ(errorOf([&] { grid->invoke("RemoveItem", header); }), err::kInvalidRowValue);
}

TEST_F(Grid, HeaderCellsAreWrittenThroughRowZero) {
  grid->let("Row", std::int32_t{0});
  for (std::int32_t c = 0; c < 3; ++c) {
    grid->let("Col", c);
    grid->let("Text", Texts{"Nif", "Razón social", "Nombre"}[static_cast<size_t>(c)]);
  }
  EXPECT_EQ(column(0).front(), "Nif");
  EXPECT_EQ(plat::fromQ(table()->model()->headerData(1, Qt::Horizontal).toString()), "Razón social");
  EXPECT_FALSE(table()->horizontalHeader()->isHidden());
  EXPECT_EQ(table()->model()->rowCount(), 1);  // the header is no row of the table
  EXPECT_TRUE(table()->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(Grid, OutOfRangeRowsAndColumnsAreRefused) {
  struct Case {
    const char* name;
    std::function<void()> act;
    long error;
  };
  std::vector<Case> cases{
      {"Row past the end", [&] { grid->let("Row", std::int32_t{2}); }, err::kInvalidRowValue},
      {"Row negative", [&] { grid->let("Row", std::int32_t{-1}); }, err::kInvalidRowValue},
      {"RowSel past the end", [&] { grid->let("RowSel", std::int32_t{2}); }, err::kInvalidRowValue},
      {"Col past the end", [&] { grid->let("Col", std::int32_t{3}); }, err::kInvalidColValue},
      {"ColSel past the end", [&] { grid->let("ColSel", std::int32_t{3}); }, err::kInvalidColValue},
      {"TextMatrix row", [&] {
         std::vector<Variant> a{Variant(std::int32_t{2}), Variant(std::int32_t{0})};
         grid->get("TextMatrix", a);
       }, err::kInvalidRowValue},
      {"TextMatrix column", [&] {
         std::vector<Variant> a{Variant(std::int32_t{1}), Variant(std::int32_t{3})};
         grid->let("TextMatrix", a, Variant("x"));
       }, err::kInvalidColValue},
      {"ColWidth column", [&] {
         std::vector<Variant> a{Variant(std::int32_t{3})};
         grid->let("ColWidth", a, Variant(std::int32_t{100}));
       }, err::kInvalidColValue},
      {"AddItem past the end", [&] { add("x", 3); }, err::kInvalidRowValue},
      {"AddItem into the header", [&] { add("x", 0); }, err::kInvalidRowValue},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf(c.act), c.error);
  }
  EXPECT_EQ(grid->row(), 1);
  EXPECT_EQ(grid->rows(), 2);
}

TEST_F(Grid, RowAndColCollapseTheSelectionTheSelCornersWidenIt) {
  add("A\tAlfa\t1", 1);
  add("B\tBeta\t2", 2);
  grid->let("Col", std::int32_t{0});
  grid->let("Row", std::int32_t{2});
  EXPECT_EQ(grid->get("RowSel").lng(), 2);
  EXPECT_EQ(grid->get("ColSel").lng(), 0);
  grid->let("ColSel", std::int32_t{2});
  EXPECT_EQ(table()->selectionModel()->selectedIndexes().size(), 3);
  EXPECT_TRUE(table()->selectionModel()->isRowSelected(1, {}));
  EXPECT_EQ(grid->get("Text").str(), "B");
}

TEST_F(Grid, AClickSelectsTheWholeRowAndRaisesClick) {
  std::vector<std::string> log;
  form->on("grd", Event::Click, [&](std::int32_t) { log.push_back("Click " + std::to_string(grid->rowSel())); });
  form->on("grd", Event::DblClick, [&](std::int32_t) { log.push_back("DblClick"); });
  add("A\tAlfa\t1", 1);
  add("B\tBeta\t2", 2);
  grid->setCol(2);
  showActive(*form);
  QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellRect(1).center());
  EXPECT_EQ(grid->row(), 2);
  EXPECT_EQ(grid->rowSel(), 2);
  EXPECT_EQ(grid->col(), 0);
  EXPECT_EQ(grid->colSel(), 2);
  EXPECT_EQ(table()->selectionModel()->selectedIndexes().size(), 3);
  // A double click: the first press and release, then the double-click event.
  QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellRect(0).center());
  QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cellRect(0).center());
  EXPECT_EQ(grid->rowSel(), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Click 2", "Click 1", "DblClick"}));
}

TEST_F(Grid, ArrowKeysSelectWholeRowsAndNeverEdit) {
  add("A\tAlfa\t1", 1);
  add("B\tBeta\t2", 2);
  grid->setColWidth(0, 0);  // the identifying column of a list, hidden
  showActive(*form);
  grid->setRow(1);
  table()->setFocus();
  QTest::keyClick(table(), Qt::Key_Down);
  EXPECT_EQ(grid->row(), 2);
  EXPECT_EQ(grid->colSel(), 2);
  QTest::keyClick(table(), Qt::Key_Up);
  EXPECT_EQ(grid->rowSel(), 1);
  QTest::keyClick(table(), Qt::Key_X);
  QTest::keyClick(table(), Qt::Key_F2);
  EXPECT_EQ(table()->findChild<QLineEdit*>(), nullptr);  // no cell editor opened
  EXPECT_EQ(grid->textMatrix(1, 1), "Alfa");
}

TEST_F(Grid, EnterAndEscapeReachTheDefaultAndCancelButtons) {
  std::vector<std::int32_t> pressed;
  form->on("cmd", Event::Click, [&](std::int32_t i) { pressed.push_back(i); });
  showActive(*form);
  table()->setFocus();
  QTest::keyClick(table(), Qt::Key_Return);
  QTest::keyClick(table(), Qt::Key_Escape);
  EXPECT_EQ(pressed, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(Grid, WidthsAreTwipsAndZeroHidesAColumnThatKeepsItsTexts) {
  add("12345678Z\tEtxeberria\tAne", 1);
  std::vector<Variant> c0{Variant(std::int32_t{0})}, c1{Variant(std::int32_t{1})};
  grid->let("ColWidth", c0, Variant(std::int32_t{0}));
  grid->let("ColWidth", c1, Variant(std::int32_t{1400}));
  EXPECT_EQ(grid->get("ColWidth", c0).lng(), 0);
  EXPECT_EQ(grid->get("ColWidth", c1).lng(), 1400);
  EXPECT_TRUE(table()->isColumnHidden(0));
  EXPECT_EQ(table()->columnWidth(1), 1400 / kTwipsPerPixel);
  EXPECT_EQ(grid->textMatrix(1, 0), "12345678Z");
  grid->let("ColWidth", c0, Variant(std::int32_t{900}));
  EXPECT_FALSE(table()->isColumnHidden(0));
  EXPECT_EQ(shown(0, 0), "12345678Z");
}

TEST_F(Grid, AlignmentCodesPlaceTheTexts) {
  struct Case {
    std::int16_t code;
    const char* text;
    Qt::Alignment expected;
  };
  std::vector<Case> cases{
      {0, "x", Qt::AlignLeft | Qt::AlignTop},         {1, "x", Qt::AlignLeft | Qt::AlignVCenter},
      {2, "x", Qt::AlignLeft | Qt::AlignBottom},      {3, "x", Qt::AlignHCenter | Qt::AlignTop},
      {4, "x", Qt::AlignHCenter | Qt::AlignVCenter},  {5, "x", Qt::AlignHCenter | Qt::AlignBottom},
      {6, "x", Qt::AlignRight | Qt::AlignTop},        {7, "x", Qt::AlignRight | Qt::AlignVCenter},
      {8, "x", Qt::AlignRight | Qt::AlignBottom},     {9, "texto", Qt::AlignLeft | Qt::AlignVCenter},
      {9, "-12,5", Qt::AlignRight | Qt::AlignVCenter},
  };
  std::vector<Variant> c1{Variant(std::int32_t{1})};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.text);
    grid->setTextMatrix(1, 1, c.text);
    grid->let("ColAlignment", c1, Variant(c.code));
    EXPECT_EQ(grid->get("ColAlignment", c1).integer(), c.code);
    EXPECT_EQ(shownAlignment(0, 1), c.expected);
  }
  EXPECT_EQ(errorOf([&] { grid->let("ColAlignment", c1, Variant(std::int16_t{10})); }), err::kInvalidPropertyValue);
}

TEST(GridCompare, NumbersFirstInNumberOrderThenTextsInTheDatabaseOrder) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  std::vector<Case> cases{
      {"2", "10", -1},       {"-3", "2", -1},     {"+4", "4", 0},        {"1,5", "1.25", 1},
      {"01", "1", 0},        {"99", "A", -1},     {"B", "10", 1},        {"Ángel", "Beatriz", -1},
      {"ángel", "Ángel", 0}, {"Ñu", "Nz", 1},     {"1,2,3", "1,3", 1},   {"1 ", "2", 1},
      {"-", "0", 1},         {"", "0", 1},        {"abc", "ABD", -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    int r = gridCompare(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
  }
}

TEST_F(Grid, SortOrdersEveryNonFixedRowByTheCurrentColumnKeepingEqualKeysInOrder) {
  grid->setTextMatrix(0, 0, "Código");
  grid->setTextMatrix(1, 0, "10");
  grid->setTextMatrix(1, 1, "diez");
  add("Zeta\tz", 2);
  add("2\tdos", 3);
  add("Ábaco\tprimero", 4);
  add("02\tdos bis", 5);
  add("ábaco\tsegundo", 6);
  grid->let("Col", std::int32_t{0});
  grid->let("Sort", std::int16_t{1});
  EXPECT_EQ(column(0), (Texts{"Código", "2", "02", "10", "Ábaco", "ábaco", "Zeta"}));
  EXPECT_EQ(column(1)[2], "dos bis");
  EXPECT_EQ(shown(3, 0), "Ábaco");
  EXPECT_EQ(errorOf([&] { grid->let("Sort", std::int16_t{2}); }), err::kInvalidPropertyValue);
}

// Lines of a source, noting each line the grid asks for.
class CountedLines : public GridLines {
 public:
  explicit CountedLines(std::int32_t n) : n_(n) {}
  std::int32_t count() const override { return n_; }
  std::string line(std::int32_t i) override {
    asked.push_back(i);
    return "K" + std::to_string(i) + "\tLínea " + std::to_string(i) + "\t" + std::to_string(n_ - i);
  }
  std::vector<std::int32_t> asked;

 private:
  std::int32_t n_;
};

TEST_F(Grid, ALongSourceIsAskedOnlyForTheLinesShownOrReadAndEachOnce) {
  auto lines = std::make_shared<CountedLines>(50000);
  grid->setTextMatrix(1, 0, "diseño");
  grid->addLines(lines, 1);
  EXPECT_EQ(grid->rows(), 50002);
  EXPECT_EQ(table()->model()->rowCount(), 50001);
  EXPECT_TRUE(lines->asked.empty());

  showActive(*form);
  (void)form->window()->grab();
  EXPECT_FALSE(lines->asked.empty());
  EXPECT_LT(lines->asked.size(), 100u);  // the lines in view
  EXPECT_EQ(shown(0, 1), "Línea 0");

  EXPECT_EQ(grid->textMatrix(40001, 1), "Línea 40000");
  EXPECT_EQ(grid->textMatrix(40001, 2), "10000");
  table()->scrollTo(table()->model()->index(40000, 1));
  (void)form->window()->grab();
  EXPECT_EQ(shown(40000, 0), "K40000");
  EXPECT_EQ(std::count(lines->asked.begin(), lines->asked.end(), 40000), 1);
  // The designed row stays below them, as AddItem leaves it.
  EXPECT_EQ(grid->textMatrix(50001, 0), "diseño");

  // A sort reads every line once, then orders them like AddItem's.
  grid->setCol(2);
  grid->sort(kGridSortGenericAscending);
  EXPECT_EQ(lines->asked.size(), 50000u);
  EXPECT_EQ(grid->textMatrix(1, 0), "K49999");
  EXPECT_EQ(grid->textMatrix(50000, 0), "K0");
  EXPECT_EQ(grid->textMatrix(50001, 0), "diseño");  // a blank key is a text, after the numbers
  grid->removeItem(1);
  EXPECT_EQ(grid->textMatrix(1, 0), "K49998");
  EXPECT_EQ(shown(0, 0), "K49998");
}

}  // namespace
