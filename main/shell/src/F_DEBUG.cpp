/*
 * Shows the entries of Valores in a modest viewer window, as rows of a three-column grid or as one
 * block of text. The caller sets the title, message, entries and m_booModoGrid before the form
 * loads, because loadEvent reads them once and then picks the loader. Both loaders consume the
 * collection: it is emptied while the window fills, so the entries cannot be shown twice. Ticking
 * the check box turns the debug messages off when the window unloads.
 */
#include "shell/F_DEBUG.h"

#include "forms/controls.h"
#include "forms/grid.h"
#include "forms/pictures.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/B_Degub.h"

using plat::forms::ControlSpec;

namespace {

// Where the text box or the grid goes, in twips.
constexpr double kIzquierda = 90, kArriba = 510, kAncho = 10548, kAlto = 6255;

// The text box and the grid share one place and both start hidden; the loader that runs reveals
// its own.
plat::forms::FormSpec diseno() {
  plat::forms::FormSpec s;
  s.name = "F_DEBUG";
  s.caption = "Visor de valores de un objeto";
  s.width = 10815;
  s.height = 7140;
  s.startUpPosition = 1;
  s.controls = {
      {"Label", "lblMensaje", -1, 90, 180, 10605, 195},
      {"Line", "Line1", -1, 0, 390, 10815, 0},
      {"TextBox", "txtDebug", -1, kIzquierda, kArriba, kAncho, kAlto, "",
       {{"MultiLine", true}, {"ScrollBars", std::int16_t{3}}, {"FontName", "Courier New"},
        {"FontSize", 8.25}, {"Visible", false}}},
      // No fixed row: with no entries the window shows the header row alone.
      {"MSFlexGrid", "grdDebug", -1, kIzquierda, kArriba, kAncho, kAlto, "",
       {{"FixedCols", std::int32_t{0}}, {"FixedRows", std::int32_t{0}}, {"Rows", std::int32_t{1}},
        {"Cols", std::int32_t{3}}, {"Visible", false}}},
      {"CheckBox", "chkDebug", -1, 30, 6870, 9315, 255,
       "No volver a mostrar mensajes de depuración en esta ejecución"},
  };
  return s;
}

}  // namespace

F_DEBUG::F_DEBUG() : Form(diseno()) {}

void F_DEBUG::loadEvent() {
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
  plat::silently([&] {
    std::string titulo = "Ventana de depuración";
    if (!plat::Trim(strTitulo).empty()) titulo += " [" + strTitulo + "]";
    setCaption(titulo);
  });
  plat::silently([&] { controlAs<plat::forms::Label>("lblMensaje")->setCaption(strMensaje); });
  if (m_booModoGrid)
    CargarGrid();
  else
    CargarTexto();
}

// Each insertion pushes the blank designed row down. With two entries the header takes row 0, the
// entries rows 1 and 2, and the blank row ends at 3, where the last step removes it.
void F_DEBUG::CargarGrid() {
  auto g = controlAs<plat::forms::FlexGrid>("grdDebug");
  plat::silently([&] { g->setVisible(true); });
  const double anchos[] = {1000, 4500, 4500};
  for (std::int32_t c = 0; c < 3; ++c) plat::silently([&] { g->setColWidth(c, anchos[c]); });
  plat::silently([&] { g->addItem("Código\tDescripción\tValor", 0); });
  std::int32_t fila = 1;
  while (Valores->Count() > 0) {
    // fila advances after a successful insertion, so an entry that cannot be read leaves no gap.
    // The removal is a separate step, so that such an entry is still dropped.
    plat::silently([&] {
      const auto e = plat::asCollection(Valores->Item(1));
      g->addItem(plat::CStr(e->Item(1)) + "\t" + plat::CStr(e->Item(2)) + "\t" + plat::CStr(e->Item(3)), fila);
      ++fila;
    });
    plat::silently([&] { Valores->Remove(1); });
  }
  // The designed blank row, now the last.
  plat::silently([&] { g->removeItem(g->rows() - 1); });
}

void F_DEBUG::CargarTexto() {
  auto t = controlAs<plat::forms::TextBox>("txtDebug");
  plat::silently([&] { t->setVisible(true); });
  const std::string separador = "\r\n" + std::string(99, '-') + "\r\n";
  std::string texto;
  while (Valores->Count() > 0) {
    // Count still includes the current entry here, so the last one gets no separator: three
    // entries give two dashed lines.
    plat::silently([&] { texto += plat::CStr(Valores->Item(1)) + (Valores->Count() > 1 ? separador : ""); });
    plat::silently([&] { Valores->Remove(1); });
  }
  plat::silently([&] { t->setText(texto); });
}

void F_DEBUG::unloadEvent(std::int16_t& /*cancel*/) {
  plat::silently([&] {
    if (controlAs<plat::forms::CheckBox>("chkDebug")->value() == 1) SetDebug(false);
  });
}
