/*
 * Builds the window that lists activities and entities in two grids, and adapts it to its
 * presenter. Diseno describes the controls as data, the constructor publishes the properties
 * callers reach by name and wires the clicks, and loadEvent settles the frame before the presenter
 * loads. From then on events go to the presenter, which comes back through the small view methods
 * to read or change controls. Loading reads strIdioma, Datos and strTitCabecera, so a caller must
 * set them before the form loads.
 */
#include "lists/F_ACT_FUERA_LISTA.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "forms/forms.h"
#include "forms/pictures.h"
#include "lists/VentanaLista.h"
#include "platform/variant.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Event;
using plat::forms::Properties;

namespace {

// Colours are in blue-green-red order: 0x800000 is half blue with no green or red, and 0xC0FFFF is
// full red and green with less blue, a light yellow.
constexpr std::int32_t kAzulOscuro = 0x800000;
constexpr std::int32_t kBlanco = 0xFFFFFF;
constexpr std::int32_t kAmarilloClaro = 0xC0FFFF;

// Takes the spec by value so that a braced literal can be wrapped in place. Every control but the
// frame itself passes through here and belongs to Fra(0), which is why ColocarMarco has to move
// only the frame.
ControlSpec EnMarco(ControlSpec c) {
  c.container = "Fra";
  c.containerIndex = 0;
  return c;
}

Properties Fuente(const char* p_strFuente, double p_dblTamano, bool p_booNegrita) {
  return {{"FontName", Variant(std::string(p_strFuente))},
          {"FontSize", Variant(p_dblTamano)},
          {"FontBold", Variant(p_booNegrita)}};
}

ControlSpec Titulo(std::int32_t i, double top, const char* texto) {
  Properties p = Fuente("MS Sans Serif", 12, true);
  p.emplace_back("BackColor", Variant(kAzulOscuro));
  p.emplace_back("ForeColor", Variant(kBlanco));
  return EnMarco({"Label", "lblTitulo", i, 240, top, 7140, 315, texto, p});
}

// Row 0 is the fixed heading and row 1 a blank data row, so an empty list still has a cell to
// read; the presenter recognises emptiness by it. Index -1 marks a control outside any array,
// looked up by name alone.
ControlSpec Grid(const char* nombre, double left, double top, std::int32_t columnas) {
  return EnMarco({"MSFlexGrid",
                  nombre,
                  -1,
                  left,
                  top,
                  7245,
                  1995,
                  "",
                  {{"Cols", Variant(columnas)},
                   {"FixedCols", Variant(std::int32_t{0})},
                   {"Rows", Variant(std::int32_t{2})},
                   {"FixedRows", Variant(std::int32_t{1})}}});
}

ControlSpec Boton(std::int32_t i, double left, double top, const char* texto) {
  return EnMarco({"CommandButton", "cmd", i, left, top, 1275, 405, texto});
}

plat::forms::FormSpec Diseno() {
  static const char* const kLineas[] = {"Método de estimación directa normal_",
                                        "Método de estimación directa simplificada_",
                                        "Método de estimación objetiva por signos, índices o módulos_"};
  // These tags go on the number labels in the order of kLineas. They are the field names of the
  // presenter's kCasillas table, so the two lists have to agree.
  static const char* const kTags[] = {"RN_EDN", "RN_EDS", "RN_EOSIM"};
  plat::forms::FormSpec s;
  s.name = "F_ACT_FUERA_LISTA";
  s.kind = plat::forms::FormKind::MDIChild;
  s.caption = "Actividades fuera del territorio_";
  s.width = 9195;
  s.height = 6945;
  Properties cabecera = Fuente("MS Sans Serif", 9.75, true);
  cabecera.emplace_back("BackColor", Variant(kAmarilloClaro));
  // The cmd indexes are what BotonPulsado receives: 0 to 2 stand beside the activities grid, 3 to
  // 5 beside the entities grid, 6 accepts and 7 cancels. The presenter's grid definitions name 1,
  // 2, 4 and 5 as dependent buttons, so renumbering here means changing them too.
  s.controls = {
      {"Frame", "Fra", 0, 0, 0, 9075, 6885},
      EnMarco({"Image", "imgEscudo", -1, 60, 180, 315, 315, "", {{"Stretch", Variant(true)}}}),
      EnMarco({"Label", "lblDat", 0, 450, 180, 7005, 315, "", cabecera}),
      Titulo(0, 660, "Lista de actividades ejercidas fuera del QRN_"),
      Grid("grdActividades", 210, 960, 5),
      Titulo(1, 3000, "Lista de Entidades en régimen de atribución de rentas_"),
      Grid("grdEntidades", 240, 3360, 4),
      Boton(0, 7560, 1110, "&Nueva_"),
      Boton(1, 7560, 1560, "&Modificar_"),
      Boton(2, 7560, 2010, "&Borrar_"),
      Boton(3, 7560, 3600, "&Nueva_"),
      Boton(4, 7560, 4050, "&Modificar_"),
      Boton(5, 7560, 4500, "&Borrar_"),
      EnMarco({"Label", "lbl", 0, 480, 5460, 7080, 255,
               "Determinación del rendimiento neto de la actividad por el siguiente método:_"}),
  };
  // Each pass adds one line: its text, its number label and its tick box. The text is lbl(i + 1)
  // because lbl(0) is the heading above. For i = 2 the top is 5880 + 600 = 6480 and the taller
  // tick box starts 60 higher, at 6420.
  for (std::int32_t i = 0; i < 3; ++i) {
    const double top = 5880 + 300.0 * i;
    s.controls.push_back(EnMarco({"Label", "lbl", i + 1, 480, top, 4815, 255, kLineas[i]}));
    Properties partida = Fuente("Small Fonts", 6.75, false);
    partida.emplace_back("BackColor", Variant(kAmarilloClaro));
    partida.emplace_back("Alignment", Variant(std::int16_t{2}));
    partida.emplace_back("Tag", Variant(std::string(kTags[i])));
    s.controls.push_back(EnMarco({"Label", "lblPartida", i, 5370, top, 285, 165, "#", partida}));
    s.controls.push_back(EnMarco({"chkSiNo", "ctlSino", i, 5700, top - 60, 1335, 315}));
  }
  s.controls.push_back(Boton(6, 7680, 5880, "&Aceptar_"));
  s.controls.push_back(Boton(7, 7680, 6360, "&Cancelar_"));
  return s;
}

}  // namespace

F_ACT_FUERA_LISTA::F_ACT_FUERA_LISTA() : F_ACT_FUERA_LISTA(ServiciosActFuera::Globales()) {}

// The presenter is given references to this view and to *pantalla_, so pantalla_ must be built
// first. C++ follows the declaration order in the class, not the order written here, so that order
// must not be changed.
F_ACT_FUERA_LISTA::F_ACT_FUERA_LISTA(ServiciosActFuera p_Servicios)
    : Form(Diseno()),
      pantalla_(PantallaGestorGlobal(*this, "F_ACT_FUERA_LISTA")),
      presentador_(std::make_unique<PresentadorActFuera>(static_cast<VistaActFuera&>(*this), *pantalla_,
                                                         std::move(p_Servicios))) {
  exposeProperty(
      "strIdioma", [this] { return Variant(strIdioma()); }, [this](const Variant& v) { strIdioma() = plat::CStr(v); });
  exposeProperty(
      "Datos", [this] { return Variant(Datos()); }, [this](const Variant& v) { Datos() = v.as<plat::Collection>(); });
  exposeProperty(
      "strTitCabecera", [this] { return Variant(strTitCabecera()); },
      [this](const Variant& v) { strTitCabecera() = plat::CStr(v); });
  // The window may unload inside its own command: it stays until the handler ends.
  on("cmd", Event::Click, [this](std::int32_t i) {
    // shared_from_this needs a form owned by a shared_ptr; one built on the stack would throw
    // bad_weak_ptr here.
    auto yo = shared_from_this();
    presentador_->BotonPulsado(i);
  });
  // The lambda copies the pointer, not the text. That holds because it points to a string literal,
  // which lives as long as the program.
  for (const char* grid : {"grdActividades", "grdEntidades"})
    on(grid, Event::DblClick, [this, grid](std::int32_t) {
      auto yo = shared_from_this();
      presentador_->DobleClic(grid);
    });
}

F_ACT_FUERA_LISTA::~F_ACT_FUERA_LISTA() = default;

void F_ACT_FUERA_LISTA::loadEvent() {
  // The shield is decoration, so a picture that cannot be loaded must not stop the rest of the
  // load.
  plat::silently([&] { control("imgEscudo")->let("Picture", Variant(plat::forms::picturePath("escudo.png"))); });
  control("lblDat", 0)->let("BorderStyle", Variant(std::int16_t{1}));
  // No control box: the child is left through its buttons alone.
  setControlBox(false);
  // The cast gives null when the form has no parent window or is not shown as an MDI child, and
  // the frame adjustments are then skipped.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window() ? window()->parentWidget() : nullptr)) {
    // Opened beside the maximised summary, it keeps its design size.
    if (QMdiArea* area = sub->mdiArea()) area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Clears a maximised state already taken on opening, while the option above keeps later
    // activations from passing it on. That option belongs to the whole MDI area, so it also
    // affects the other child windows.
    sub->setWindowState(Qt::WindowNoState);
  }
  presentador_->Cargar();
}

// The presenter comes back through Medir and ColocarMarco: the window measures and moves, and the
// shared rule works out the place.
void F_ACT_FUERA_LISTA::resizeEvent() { presentador_->Redimensionar(); }

plat::forms::FlexGrid& F_ACT_FUERA_LISTA::Grid(const std::string& p_strNombre) {
  return *controlAs<plat::forms::FlexGrid>(p_strNombre);
}

void F_ACT_FUERA_LISTA::Rotulo(const std::string& p_strControl, std::int32_t p_intIndice,
                               const std::string& p_strTexto) {
  controlAs<plat::forms::Label>(p_strControl, p_intIndice)->setCaption(p_strTexto);
}

void F_ACT_FUERA_LISTA::ProcesarEventos() { plat::forms::DoEvents(); }

listas::VistaLista::Medidas F_ACT_FUERA_LISTA::Medir() { return listas::MedidasVentana(*this); }

// The current width and height are handed back unchanged, so the frame changes place but not size.
void F_ACT_FUERA_LISTA::ColocarMarco(const listas::Posicion& p_Posicion) {
  auto marco = control("Fra", 0);
  marco->move(p_Posicion.left, p_Posicion.top, marco->width(), marco->height());
}

void F_ACT_FUERA_LISTA::Descargar() { unload(); }

// Reads the grid's current cell, wherever the cursor stands, not a fixed one. The presenter takes
// a blank result as an empty list.
std::string F_ACT_FUERA_LISTA::strCeldaActual(const std::string& p_strGrid) {
  return controlAs<plat::forms::FlexGrid>(p_strGrid)->text();
}

// The tick boxes keep a language of their own, so it has to be passed on to each. Walking the
// control array also covers a box added later.
void F_ACT_FUERA_LISTA::IdiomaCasillas(const std::string& p_strIdioma) {
  for (const auto& c : array("ctlSino")) c->let("strIdioma", Variant(p_strIdioma));
}

// Aceptar asks this of the two modify buttons, which depend on the grids, to judge whether either
// list offers a row.
bool F_ACT_FUERA_LISTA::booBotonHabilitado(std::int32_t p_intIndice) { return control("cmd", p_intIndice)->enabled(); }

void F_ACT_FUERA_LISTA::HabilitarBoton(std::int32_t p_intIndice, bool p_booHabilitar) {
  control("cmd", p_intIndice)->setEnabled(p_booHabilitar);
}

std::string F_ACT_FUERA_LISTA::strTitulo() { return caption(); }
