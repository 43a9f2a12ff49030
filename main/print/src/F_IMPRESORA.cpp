/*
 * Builds the print options window and connects it to its presenter, which makes the decisions.
 * Diseno lists the controls, the constructor routes clicks, keys and focus changes to the
 * presenter, and loadEvent has it fill the window. The remaining methods are the view the
 * presenter calls back: each reads or changes controls and decides nothing about the data. Boxes
 * are addressed by their index in the txt array, with -1 standing for the single txtFichero box.
 */
#include "print/F_IMPRESORA.h"

#include <QLineEdit>

#include "forms/controls.h"
#include "forms/pictures.h"
#include "platform/variant.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Event;

namespace {

// The last two arguments name the frame that holds the label and its index; an empty name with -1
// puts the label on the form itself.
ControlSpec Etiqueta(std::int32_t i, double x, double y, double w, const char* texto, const char* marco, int m) {
  return ControlSpec{"Label", "Lbl", i, x, y, w, 225, texto, {}, marco, m};
}

// These boxes go in frame 0, so x and y are measured inside that frame and the box shows or hides
// with it.
ControlSpec Caja(std::int32_t i, double x, double y, double w, bool centrada = false) {
  plat::forms::Properties p;
  if (centrada) p.emplace_back("Alignment", Variant(std::int16_t{2}));
  return ControlSpec{"TextBox", "txt", i, x, y, w, 315, "", p, "Fra", 0};
}

// Works on its own copy of the spec and adds to the properties already there, so it can wrap any
// control in the list.
ControlSpec Invisible(ControlSpec s) {
  s.properties.emplace_back("Visible", Variant(false));
  return s;
}

// The form starts 2955 high and frame 2 begins at exactly that height, so the deferral panel lies
// below the window until Paneles makes it taller.
plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_IMPRESORA";
  s.caption = "Opciones de Impresión";
  s.width = 4800;
  s.height = 2955;
  s.startUpPosition = 1;
  s.properties = {{"BorderStyle", Variant(std::int16_t{3})},
                  {"MinButton", Variant(false)},
                  {"MaxButton", Variant(false)},
                  {"ShowInTaskbar", Variant(false)}};
  // Frames 0 and 1 occupy the same rectangle, so only one of them may be visible at a time. Label
  // and box indexes are separate series: label 6 is the heading of box 4, for instance. An index
  // of -1 marks a control that is not part of an array.
  s.controls = {
      {"Frame", "Fra", 0, 120, 60, 4560, 2280},
      Etiqueta(3, 120, 240, 1215, "Fecha", "Fra", 0),
      Caja(3, 120, 480, 1215),
      Etiqueta(0, 1455, 240, 2985, "Localidad", "Fra", 0),
      Caja(0, 1455, 480, 2985),
      Etiqueta(6, 120, 885, 4320, "Firma en calidad de:", "Fra", 0),
      Caja(4, 120, 1125, 4320),
      Etiqueta(1, 120, 1560, 2520, "Copias Interesado", "Fra", 0),
      Caja(1, 2760, 1515, 495, true),
      Etiqueta(2, 120, 1920, 2520, "Copias Administración", "Fra", 0),
      Caja(2, 2760, 1875, 495, true),
      Invisible({"Frame", "Fra", 1, 120, 60, 4560, 2280}),
      Etiqueta(5, 120, 240, 4320, "Fichero Internet", "Fra", 1),
      // The internet file's name is chosen, never typed.
      {"TextBox", "txtFichero", -1, 120, 480, 4320, 315, "", {{"Locked", true}}, "Fra", 1},
      {"Label", "LblInternet", -1, 120, 960, 4320, 675, "", {{"WordWrap", Variant(true)}}, "Fra", 1},
      Invisible(Etiqueta(4, 120, 2220, 2520, "Impresora", "", -1)),
      {"ComboBox", "cboImpresoras", -1, 120, 2475, 2520, 315, "", {{"Style", Variant(std::int16_t{2})}}},
      Invisible({"Label", "LblSinImpresora", -1, 120, 2400, 2520, 465, "", {{"WordWrap", Variant(true)}}}),
      {"CommandButton", "Cmd", 0, 2760, 2445, 915, 375, "&Aceptar", {{"Default", Variant(true)}}},
      {"CommandButton", "Cmd", 1, 3765, 2445, 915, 375, "&Cancelar", {{"Cancel", Variant(true)}}},
      Invisible({"Frame", "Fra", 2, 120, 2955, 4560, 615}),
      {"CheckBox", "Chk", 0, 120, 240, 2160, 255, "", {}, "Fra", 2},
      {"CheckBox", "Chk", 1, 2340, 240, 2160, 255, "", {}, "Fra", 2},
      Invisible({"CommandButton", "cmdImagen", 0, 0, 0, 375, 375}),
      Invisible({"CommandButton", "cmdImagen", 1, 0, 0, 375, 375}),
  };
  return s;
}

}  // namespace

// The presenter gets this window as its view but only keeps the reference during construction; its
// calls to the view start with Cargar, when the window loads.
F_IMPRESORA::F_IMPRESORA() : Form(Diseno()), presentador_(std::make_unique<PresentadorImpresora>(static_cast<VistaImpresora&>(*this))) {
  exposeProperty(
      "strIdioma", [this] { return Variant(presentador_->strIdioma); },
      [this](const Variant& v) { presentador_->strIdioma = plat::CStr(v); });
  // Has no setter, so code that reaches the window by property name can read the outcome but not
  // change it.
  exposeProperty("booAceptarPulsado", [this] { return Variant(presentador_->booAceptarPulsado); }, nullptr);
  on("Cmd", Event::Click, [this](std::int32_t i) {
    if (i == 0) presentador_->Aceptar();
    if (i == 1) presentador_->Cancelar();
  });
  // The key code is passed by reference, so what the presenter writes into it replaces the key
  // typed.
  onKey("txt", [this](std::int32_t, std::int16_t& k) { presentador_->TeclaCaja(k); });
  on("txt", Event::GotFocus, [this](std::int32_t i) { presentador_->CajaEnfocada(i); });
  // txtFichero is outside the txt array, so it needs its own handler and passes -1, which caja
  // turns back into that box.
  on("txtFichero", Event::GotFocus, [this](std::int32_t) { presentador_->CajaEnfocada(-1); });
  on("txt", Event::LostFocus, [this](std::int32_t) { presentador_->CajaAbandonada(); });
  on("Chk", Event::Click, [this](std::int32_t i) { presentador_->CasillaPulsada(i); });
}

F_IMPRESORA::~F_IMPRESORA() = default;

void F_IMPRESORA::loadEvent() {
  setIcon(plat::forms::programIcon());
  presentador_->Cargar();
}

void F_IMPRESORA::Titulo(const std::string& p_strTexto) { setCaption(p_strTexto); }

// Sets the caption by property name, so one method serves labels, buttons and check boxes alike.
void F_IMPRESORA::Rotulo(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strTexto) {
  control(p_strControl, p_intIndice)->let("Caption", Variant(p_strTexto));
}

// Any negative index means txtFichero; the others must be one of the boxes Diseno creates, 0 to 4.
static plat::forms::TextBox& caja(const plat::forms::Form& f, std::int32_t i) {
  return i < 0 ? *f.controlAs<plat::forms::TextBox>("txtFichero") : *f.controlAs<plat::forms::TextBox>("txt", i);
}

std::string F_IMPRESORA::strTexto(std::int32_t p_intCaja) { return caja(*this, p_intCaja).text(); }

void F_IMPRESORA::Texto(std::int32_t p_intCaja, const std::string& p_strTexto) {
  caja(*this, p_intCaja).setText(p_strTexto);
}

void F_IMPRESORA::LongitudMaxima(std::int32_t p_intCaja, std::int32_t p_lngLongitud) {
  caja(*this, p_intCaja).setMaxLength(p_lngLongitud);
}

// Without an underlying line edit there is nothing to select and the call does nothing.
void F_IMPRESORA::SeleccionarTodo(std::int32_t p_intCaja) {
  if (auto* l = caja(*this, p_intCaja).lineEdit()) l->selectAll();
}

void F_IMPRESORA::Enfocar(std::int32_t p_intCaja) { caja(*this, p_intCaja).setFocus(); }

std::string F_IMPRESORA::strFichero() { return strTexto(-1); }

void F_IMPRESORA::Fichero(const std::string& p_strTexto) { Texto(-1, p_strTexto); }

// Only the value 1 counts as ticked.
bool F_IMPRESORA::booMarcada(std::int32_t p_intCasilla) {
  return controlAs<plat::forms::CheckBox>("Chk", p_intCasilla)->value() == 1;
}

void F_IMPRESORA::Marcar(std::int32_t p_intCasilla, bool p_booMarcada) {
  controlAs<plat::forms::CheckBox>("Chk", p_intCasilla)->setValue(p_booMarcada ? 1 : 0);
}

// The growth is added to the current height, so a second call with a positive value would enlarge
// the window again. With 665, the height goes from 2955 to 3620, enough to uncover the 615 of
// frame 2.
void F_IMPRESORA::Paneles(bool p_booImpresion, bool p_booInternet, bool p_booAplazamiento, double p_dblCrecer) {
  control("Fra", 0)->setVisible(p_booImpresion);
  control("Fra", 1)->setVisible(p_booInternet);
  control("Fra", 2)->setVisible(p_booAplazamiento);
  if (p_dblCrecer > 0) resize(width(), height() + p_dblCrecer);
}

// The rows keep the order of the names, because the presenter uses a row's position as the index
// into its own list of printers.
void F_IMPRESORA::Impresoras(const std::vector<std::string>& p_Nombres) {
  auto lista = controlAs<plat::forms::ComboBox>("cboImpresoras");
  lista->clear();
  for (const auto& n : p_Nombres) lista->addItem(n);
}

std::int32_t F_IMPRESORA::intImpresora() { return controlAs<plat::forms::ComboBox>("cboImpresoras")->listIndex(); }

void F_IMPRESORA::ElegirImpresora(std::int32_t p_intPosicion) {
  controlAs<plat::forms::ComboBox>("cboImpresoras")->setListIndex(p_intPosicion);
}

void F_IMPRESORA::HabilitarAceptar(bool p_booHabilitado) { control("Cmd", 0)->setEnabled(p_booHabilitado); }

// The notice and the printer list share the same spot, so showing one means hiding the other.
void F_IMPRESORA::AvisoSinImpresoras(const std::string& p_strTexto) {
  control("LblSinImpresora")->let("Caption", Variant(p_strTexto));
  control("LblSinImpresora")->setVisible(true);
  control("cboImpresoras")->setVisible(false);
}

void F_IMPRESORA::Cerrar() { unload(); }
