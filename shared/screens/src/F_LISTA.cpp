#include "F_LISTA.h"

#include <QApplication>
#include <QStyle>
#include <algorithm>

#include "forms/grid.h"
#include "platform/error.h"
#include "platform/text.h"

namespace {

using plat::Variant;
using namespace plat::forms;

constexpr double kAnchoCodigo = 1000;        // twips
constexpr double kAnchoDescripcionMinimo = 3500;

FormSpec diseno() {
  const Properties letraPequena{{"FontName", "Small Fonts"}, {"FontSize", 6.75}};
  Properties opcionCodigo = letraPequena;
  opcionCodigo.emplace_back("Value", true);
  return FormSpec{"F_LISTA", FormKind::Dialog, "", 5460, 3540, 0, 0, 2, false, {},
                  {{"MSFlexGrid", "grdLista", -1, 105, 90, 5265, 2805, "",
                    {{"FixedRows", std::int32_t{0}}, {"FixedCols", std::int32_t{0}}, {"Rows", std::int32_t{1}},
                     {"Cols", std::int32_t{2}}}},
                   {"OptionButton", "opt", 0, 120, 2910, 2490, 300, "Ordenar por código", opcionCodigo},
                   {"OptionButton", "opt", 1, 105, 3180, 2490, 300, "Ordenar por descripción", letraPequena},
                   {"CommandButton", "cmd", 0, 2970, 3000, 1155, 435, "&Aceptar", {{"Default", true}}},
                   {"CommandButton", "cmd", 1, 4185, 3000, 1155, 435, "&Cancelar", {{"Cancel", true}}},
                   // Only measures texts, in the grid's font.
                   {"PictureBox", "picMedida", -1, 1320, 3735, 825, 285, "", {{"Visible", false}}}}};
}

void poner(const ControlRef& c, const char* miembro, const Variant& v) { c->let(miembro, v); }

}  // namespace

F_LISTA::F_LISTA() : Form(diseno()) {
  on("opt", Event::Click, [this](std::int32_t i) { Ordenar(i); });
  on("cmd", Event::Click, [this](std::int32_t i) { i == 0 ? Aceptar() : Cancelar(); });
  on("grdLista", Event::DblClick, [this](std::int32_t) { Aceptar(); });
}

std::shared_ptr<FlexGrid> F_LISTA::grid() const { return controlAs<FlexGrid>("grdLista"); }

void F_LISTA::loadEvent() {
  plat::Trap t("Load");
  t.step([&] {
    // Placeholder until the screens' own icon comes with their data.
    window()->setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogListView));
  });
  t.step([&] {
    auto g = grid();
    poner(control("picMedida"), "FontName", g->get("FontName"));
    poner(control("picMedida"), "FontSize", g->get("FontSize"));
  });
  t.step([&] { setCaption(" " + strTitulo); });
  t.step([&] { PonerTextos(); });
  t.step([&] { LlenarRejilla(); });
  t.step([&] {
    for (std::int32_t i : {0, 1}) poner(control("opt", i), "Visible", booOrdenable);
    // The code order even when the options are hidden; the option is already
    // chosen, so its Click does not come again.
    poner(control("opt", 0), "Value", true);
    Ordenar(0);
  });
  t.step([&] { RegistrarAdaptables(); });
  t.step([&] {
    if (lngAncho != 0) resize(lngAncho, height());
    if (lngAlto != 0) resize(width(), lngAlto);
    if (lngAncho != 0 || lngAlto != 0) m_Manejador.Resize(*this);
  });
}

void F_LISTA::PonerTextos() {
  const bool euskera = strIdioma == "E";
  poner(control("cmd", 0), "Caption", euskera ? "&Onartu" : "&Aceptar");
  poner(control("cmd", 1), "Caption", euskera ? "&Utzi" : "&Cancelar");
  poner(control("opt", 0), "Caption", euskera ? "Ordenatu kodearen arabera" : "Ordenar por código");
  poner(control("opt", 1), "Caption", euskera ? "Ordenatu deskripzioaren arabera" : "Ordenar por descripción");
  m_strCampoDescripcion = euskera ? "DES_EUS" : "DES_CAS";
}

std::vector<std::pair<std::string, std::string>> F_LISTA::FilasValidas() const {
  std::vector<std::pair<std::string, std::string>> filas;
  // A row without its code or description is left out, the others stay, and
  // one box tells of it however many there are.
  plat::Trap saltadas({}, true);
  const long n = Lista ? Lista->Count() : 0;
  for (long i = 1; i <= n; ++i)
    saltadas.step([&] {
      auto fila = plat::asCollection(Lista->Item(i));
      std::string codigo = plat::CStr(fila->Item("CODIGO"));
      filas.emplace_back(std::move(codigo), plat::CStr(fila->Item(m_strCampoDescripcion)));
    });
  if (const plat::Error* e = saltadas.lastError()) plat::showError("Load", *e);
  return filas;
}

void F_LISTA::LlenarRejilla() {
  auto g = grid();
  const auto filas = FilasValidas();
  double ancho = kAnchoDescripcionMinimo;
  for (const auto& [codigo, descripcion] : filas)
    ancho = std::max(ancho, g->textWidth(plat::UCase(plat::Trim(descripcion))));
  g->setColWidth(0, kAnchoCodigo);
  g->setColAlignment(0, 3);  // centre, top
  g->setColWidth(1, ancho);
  g->setColAlignment(1, 0);  // left, top
  g->setWordWrap(true);
  std::int32_t en = 0;
  for (const auto& [codigo, descripcion] : filas) {
    g->addItem(codigo + "\t" + descripcion, en++);
    if (double w = g->textWidth(descripcion); w > g->colWidth(1)) g->setColWidth(1, w);
  }
  if (!filas.empty()) {
    g->removeItem(g->rows() - 1);  // the designed empty row, pushed to the end
  } else {
    poner(control("cmd", 0), "Enabled", false);
    g->setEnabled(false);
  }
  g->refresh();
}

void F_LISTA::RegistrarAdaptables() {
  m_Manejador.InicializarFormularioNormal(*this);
  m_Manejador.AsignarControlAdaptable(*grid(), true, true, false, false, 1, 1);
  for (std::int32_t i : {0, 1}) m_Manejador.AsignarControlAdaptable(*control("opt", i), false, false, false, true, 1, 1);
  for (std::int32_t i : {0, 1}) m_Manejador.AsignarControlAdaptable(*control("cmd", i), false, false, true, true, 1, 1);
}

void F_LISTA::Ordenar(std::int32_t p_intIndice) {
  auto g = grid();
  g->setCol(p_intIndice);
  g->sort(kGridSortGenericAscending);
  g->setRow(0);
  g->setCol(0);
  g->setColSel(g->cols() - 1);
  g->setRowSel(0);
  g->refresh();
}

void F_LISTA::Aceptar() {
  booAceptar = false;
  strCodigo.clear();
  strDescripcion.clear();
  auto g = grid();
  if (g->rowSel() >= 0) {
    strCodigo = g->textMatrix(g->rowSel(), 0);
    strDescripcion = g->textMatrix(g->rowSel(), 1);
  }
  // No code is no choice: the caller would take it for one.
  if (plat::Trim(strCodigo).empty()) {
    strCodigo.clear();
    strDescripcion.clear();
    return;
  }
  booAceptar = true;
  unload();
}

void F_LISTA::Cancelar() {
  booAceptar = false;
  strCodigo.clear();
  strDescripcion.clear();
  unload();
}

void F_LISTA::resizeEvent() { m_Manejador.Resize(*this); }

void F_LISTA::unloadEvent(std::int16_t&) { m_Manejador.GuardarControlesConMemoria(*this); }
