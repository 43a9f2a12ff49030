#include "lists/VentanaLista.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/pictures.h"
#include "platform/variant.h"
#include "shell/Mdi.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::FormKind;
using plat::forms::FormSpec;

namespace listas {

namespace {

constexpr std::int32_t kAzulOscuro = 0x800000;
constexpr std::int32_t kBlanco = 0xFFFFFF;
constexpr std::int32_t kAmarilloClaro = 0xC0FFFF;

double TopBoton(std::int32_t i) {
  static const double tops[] = {1830, 2280, 2730, 3780, 4950};
  return tops[i];
}

plat::forms::Properties Fuente(double p_dblTamano, bool p_booNegrita) {
  return {{"FontName", Variant(std::string("MS Sans Serif"))},
          {"FontSize", Variant(p_dblTamano)},
          {"FontBold", Variant(p_booNegrita)}};
}

ControlSpec EnMarco(ControlSpec c) {
  c.container = "Fra";
  c.containerIndex = 0;
  return c;
}

}  // namespace

FormSpec FormularioLista(const DisenoLista& d) {
  std::vector<ControlSpec> c;
  c.push_back(ControlSpec{"Frame", "Fra", 0, d.marcoLeft, d.marcoTop, 9075, 5565, "", Fuente(8.25, true)});
  c.push_back(EnMarco({"Image", "imgEscudo", -1, 60, 180, 315, 315, "", {{"Stretch", Variant(true)}}}));
  auto titulo = Fuente(12, true);
  titulo.emplace_back("BackColor", Variant(kAzulOscuro));
  titulo.emplace_back("ForeColor", Variant(kBlanco));
  c.push_back(EnMarco({"Label", "lblTitulo", 0, 420, 180, 8580, 315, d.titulo, titulo}));
  auto cabecera = d.cabeceraCentrada ? Fuente(8.25, true) : Fuente(9.75, true);
  cabecera.emplace_back("BackColor", Variant(kAmarilloClaro));
  cabecera.emplace_back("Alignment", Variant(static_cast<std::int16_t>(d.cabeceraCentrada ? 2 : 0)));
  c.push_back(EnMarco({"Label", "lblDat", 0, 210, 630, 7245, 315, d.cabecera, cabecera}));
  auto grid = Fuente(8.25, true);
  grid.emplace_back("Cols", Variant(d.columnas));
  grid.emplace_back("FixedCols", Variant(std::int32_t{0}));
  grid.emplace_back("Rows", Variant(std::int32_t{2}));
  grid.emplace_back("FixedRows", Variant(std::int32_t{1}));
  c.push_back(EnMarco({"MSFlexGrid", d.grid, -1, 210, 960, 7245, 4395, "", grid}));
  for (const auto& [i, texto] : d.botones)
    c.push_back(EnMarco({"CommandButton", "cmd", i, 7560, TopBoton(i), 1275, 405, texto, Fuente(8.25, true)}));
  return FormSpec{d.formulario, FormKind::MDIChild, d.formulario, d.ancho, d.alto, d.left, d.top, 0, false, {}, c};
}

VentanaLista::VentanaLista(const DisenoLista& p_Diseno, bool p_booMaximizada)
    : Form(FormularioLista(p_Diseno)), grid_(p_Diseno.grid), maximizada_(p_booMaximizada) {}

plat::forms::FlexGrid& VentanaLista::Grid(const std::string& p_strNombre) {
  return *controlAs<plat::forms::FlexGrid>(p_strNombre);
}

void VentanaLista::Rotulo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strTexto) {
  controlAs<plat::forms::Label>(p_strControl, p_intIndice)->setCaption(p_strTexto);
}

void VentanaLista::ProcesarEventos() {
  if (QWidget* marco = control("Fra", 0)->widget()) marco->repaint();
  plat::forms::DoEvents();
}

// The rule reads the area the frame is placed in: measured on the outer
// size, with this toolkit's wider borders and title, the annex lists' frame
// ran past the right edge at their design size.
VistaLista::Medidas MedidasVentana(plat::forms::Form& p_Ventana) {
  auto marco = p_Ventana.control("Fra", 0);
  return VistaLista::Medidas{p_Ventana.width(), p_Ventana.height(), marco->width(), marco->height(),
                             p_Ventana.control("cmd", 0)->height()};
}

VistaLista::Medidas VentanaLista::Medir() { return MedidasVentana(*this); }

void VentanaLista::ColocarMarco(const Posicion& p_Posicion) {
  auto marco = control("Fra", 0);
  marco->move(p_Posicion.left, p_Posicion.top, marco->width(), marco->height());
}

void VentanaLista::Descargar() {
  unload();
  // The main window hears of the child going only once its frame is deleted,
  // after this handler: its menus come back now.
  if (auto principal = std::dynamic_pointer_cast<Mdi>(plat::forms::Forms().empty() ? nullptr
                                                                                     : plat::forms::Forms().front()))
    principal->ActualizarMenus();
}

void VentanaLista::Conectar(std::function<void(std::int32_t)> p_Comando, std::function<void()> p_DobleClic) {
  // The window may unload inside its own command: it stays until the handler ends.
  on("cmd", plat::forms::Event::Click, [this, p_Comando](std::int32_t i) {
    auto yo = shared_from_this();
    p_Comando(i);
  });
  on(grid_, plat::forms::Event::DblClick, [this, p_DobleClic](std::int32_t) {
    auto yo = shared_from_this();
    p_DobleClic();
  });
}

void VentanaLista::PrepararMarco() {
  control("imgEscudo")->let("Picture", Variant(plat::forms::picturePath("escudo.png")));
  control("lblDat", 0)->let("BorderStyle", plat::Variant(std::int16_t{1}));
  // No control box: the frame keeps only its title.
  setControlBox(false);
  auto* sub = qobject_cast<QMdiSubWindow*>(window() ? window()->parentWidget() : nullptr);
  if (!sub) return;
  // A child opened while a maximised one is active keeps its own state.
  if (QMdiArea* area = sub->mdiArea()) area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  if (maximizada_) sub->setWindowState(Qt::WindowMaximized);
}

}  // namespace listas
