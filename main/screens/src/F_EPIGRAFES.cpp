/*
 * Shows a list of sections and a list of activity headings with a free description, and serves as
 * the view that its presenter drives. Control events go to the presenter, which answers through
 * the small methods below, addressing controls by name and index. The order of life matters: the
 * constructor wires properties and events, loadEvent adds the paste filter before Cargar runs, and
 * closing goes through Descargar. The presenter belongs to the form and keeps a reference to it,
 * so the handlers can hold it as a plain pointer.
 */
#include <QApplication>
#include <QLineEdit>

#include "forms/controls.h"
#include "forms/forms.h"
#include "forms/pictures.h"
#include "pantallas/FormularioPantalla.h"
#include "pantallas/PantallasSecciones2.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "shell/VarGlobal.h"

using plat::Variant;
using plat::forms::Event;

namespace {

constexpr std::int32_t kAzulOscuro = 0x800000, kBlanco = 0xFFFFFF, kAmarilloClaro = 0xC0FFFF;

plat::forms::Properties Fuente(const char* p_strNombre, double p_dblTamano, bool p_booNegrita) {
  return {{"FontName", Variant(std::string(p_strNombre))},
          {"FontSize", Variant(p_dblTamano)},
          {"FontBold", Variant(p_booNegrita)}};
}

// Takes the properties by value, so a shared set such as sans stays unchanged when one control
// needs extras.
plat::forms::Properties Con(plat::forms::Properties p, std::initializer_list<std::pair<std::string, Variant>> mas) {
  for (const auto& m : mas) p.push_back(m);
  return p;
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_EPIGRAFES";
  s.width = 10410;
  s.height = 6360;
  s.startUpPosition = 1;
  // Without a control box the window has no close button of its own in the title bar.
  s.properties = {
      {"BorderStyle", std::int16_t{1}}, {"ControlBox", false}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  const char* f = "fra";
  const auto sans = Fuente("MS Sans Serif", 8.25, false);
  const auto negrita = Fuente("MS Sans Serif", 8.25, true);
  // Both lists use a fixed-pitch font, so columns padded with spaces can line up under the
  // headings; a proportional font would break that.
  const auto fija = Fuente("Courier New", 8.25, false);
  const auto cabecera = Con(negrita, {{"BackColor", Variant(kAmarilloClaro)}});
  c.push_back(Control("Frame", "fra", 0, 60, 0, 10290, 6300));
  // Index -1 marks a control that stands alone, such as this image or the lists, and is looked up
  // by name without an index.
  c.push_back(Control("Image", "imgEscudo", -1, 120, 180, 315, 315, "", f, 0, {{"Stretch", Variant(true)}}));
  c.push_back(Control("Label", "lblTitulo", 0, 480, 180, 9690, 315, "Actividades_", f, 0,
                      Con(Fuente("MS Sans Serif", 12, true),
                          {{"BackColor", Variant(kAzulOscuro)}, {"ForeColor", Variant(kBlanco)}})));
  c.push_back(Control("Label", "lblDat", 0, 120, 600, 10050, 255, "Secciones_", f, 0, cabecera));
  c.push_back(Control("ListBox", "lstSecciones", -1, 120, 870, 10050, 900, "", f, 0, fija));
  c.push_back(Control("Label", "lblDat", 1, 120, 1860, 10050, 255, "Epigrafes_", f, 0, cabecera));
  c.push_back(Control("Label", "lblCabecera", 0, 165, 2130, 795, 255, "Epígrafe_", f, 0, negrita));
  c.push_back(Control("Label", "lblCabecera", 1, 960, 2130, 3000, 255, "Descripción_", f, 0, negrita));
  c.push_back(Control("Label", "lblCabecera", 2, 8040, 2130, 1200, 255, "E.M.    R.S. ", f, 0, negrita));
  c.push_back(Control("ListBox", "lstEpigrafes", -1, 120, 2400, 10050, 2220, "", f, 0, fija));
  c.push_back(Control("Label", "lblDat", 2, 120, 4680, 4800, 255, "E.M.: Estimación Objetiva Módulos_", f, 0, sans));
  c.push_back(Control("Label", "lblDat", 3, 5040, 4680, 4800, 255, "R.S.: Régimen Simplificado_", f, 0, sans));
  c.push_back(Control("Label", "lbl", 1, 120, 4995, 6600, 435,
                      "Si su actividad no está en la lista, seleccione OTRAS ACTIVIDADES y rellene aquí la descripción:_",
                      f, 0, Con(sans, {{"WordWrap", Variant(true)}})));
  // The length limit comes from the presenter's constant, so the box and the presenter cannot
  // drift apart.
  c.push_back(Control("TextBox", "txt", 0, 6840, 5040, 3330, 285, "", f, 0,
                      Con(sans, {{"MaxLength", Variant(std::int32_t{PresentadorEpigrafes::kLongitudDescripcion})},
                                 {"BorderStyle", Variant(std::int16_t{0})}})));
  c.push_back(Control("Label", "lbl", 0, 120, 5565, 5700, 255,
                      "¿Ejerce la actividad en el territorio histórico de Arreka?_", f, 0, sans));
  c.push_back(Control("chkSiNo", "ctlSino", 0, 5880, 5520, 1260, 315, "", f, 0));
  c.push_back(Control("CommandButton", "cmd", 0, 7440, 5790, 1275, 405, "&Aceptar_", f, 0, sans));
  c.push_back(Control("CommandButton", "cmd", 1, 8880, 5790, 1275, 405, "&Cancelar_", f, 0, sans));
  return s;
}

}  // namespace

// The base form is built first, so the controls exist when the presenter receives the form.
F_EPIGRAFES::F_EPIGRAFES() : Form(Diseno()), presentador_(std::make_unique<PresentadorEpigrafes>(*this)) {
  PresentadorEpigrafes* p = presentador_.get();
  exposeProperty(
      "strIdioma", [p] { return Variant(p->strIdioma); }, [p](const Variant& v) { p->strIdioma = plat::CStr(v); });
  exposeProperty("Datos", [p] { return Variant(p->Datos); }, nullptr);
  // When nothing has been saved the result is an empty Variant, not one that wraps a null object,
  // so callers can test for emptiness.
  exposeProperty("DatosGrabados", [p] { return p->DatosGrabados ? Variant(p->DatosGrabados) : Variant(); }, nullptr);
  exposeProperty("booAceptar", [p] { return Variant(p->booAceptar); }, nullptr);
  on("lstSecciones", Event::Click, [p](std::int32_t) { p->ClickSeccion(); });
  on("lstEpigrafes", Event::Click, [p](std::int32_t) { p->ClickEpigrafe(); });
  on("lstEpigrafes", Event::DblClick, [this, p](std::int32_t) {
    // Accepting may unload the form and drop its last outside reference while this handler is
    // still running. The local shared pointer keeps the form, and the presenter it owns, alive
    // until the call returns. It requires the form to be held by a shared_ptr.
    auto yo = shared_from_this();
    p->ClickBoton(0);
  });
  on("cmd", Event::Click, [this, p](std::int32_t i) {
    auto yo = shared_from_this();
    p->ClickBoton(i);
  });
  on("txt", Event::GotFocus, [p](std::int32_t) { p->FocoDescripcion(true); });
  on("txt", Event::LostFocus, [p](std::int32_t) { p->FocoDescripcion(false); });
  // The key code is passed by reference, so the presenter can change it before it takes effect.
  onKey("txt", [p](std::int32_t, std::int16_t& k) { p->TeclaDescripcion(k); });
}

// If the form goes away while the wait cursor is on, it must be taken off here, since the override
// belongs to the whole application.
F_EPIGRAFES::~F_EPIGRAFES() { Reloj(false); }

void F_EPIGRAFES::loadEvent() {
  plat::silently([&] { control("imgEscudo")->let("Picture", Variant(plat::forms::picturePath("escudo.png"))); });
  if (QLineEdit* e = controlAs<plat::forms::TextBox>("txt", 0)->lineEdit()) {
    // Typed keys are filtered as they come; a paste or a drop only here.
    QObject::connect(e, &QLineEdit::textEdited, e, [this, e](const QString& texto) {
      const std::string filtrado = presentador_->DescripcionEditada(plat::fromQ(texto));
      // Text is put back only when the filter changed it, because setText moves the caret to the
      // end and would disturb edits in the middle.
      if (plat::toQ(filtrado) != texto) e->setText(plat::toQ(filtrado));
    });
  }
  presentador_->Cargar();
}

void F_EPIGRAFES::Rotular(const std::string& p_strIdioma) {
  goGestorPantallas->Definiciones()->ItemAs<clsDefinicionPantalla>("F_EPIGRAFES")->booInicializarPantalla(
      *this, p_strIdioma, false);
}

void F_EPIGRAFES::Vaciar(const std::string& p_strLista) { controlAs<plat::forms::ListBox>(p_strLista)->clear(); }

void F_EPIGRAFES::Anadir(const std::string& p_strLista, const std::string& p_strLinea) {
  controlAs<plat::forms::ListBox>(p_strLista)->addItem(p_strLinea, -1);
}

std::int32_t F_EPIGRAFES::Lineas(const std::string& p_strLista) const {
  return controlAs<plat::forms::ListBox>(p_strLista)->listCount();
}

std::int32_t F_EPIGRAFES::Seleccion(const std::string& p_strLista) const {
  return controlAs<plat::forms::ListBox>(p_strLista)->listIndex();
}

void F_EPIGRAFES::Seleccionar(const std::string& p_strLista, std::int32_t p_intLinea) {
  controlAs<plat::forms::ListBox>(p_strLista)->setListIndex(p_intLinea);
}

std::string F_EPIGRAFES::Texto(const std::string& p_strControl, std::int32_t p_intIndice) const {
  auto c = control(p_strControl, p_intIndice);
  // Labels keep their text in Caption and other controls in Text. The setter below writes Text in
  // every case, so it is meant for boxes, not labels.
  return plat::CStr(c->get(plat::forms::TypeName(c) == "Label" ? "Caption" : "Text"));
}

void F_EPIGRAFES::Texto(const std::string& p_strControl, std::int32_t p_intIndice, const std::string& p_strValor) {
  control(p_strControl, p_intIndice)->let("Text", Variant(p_strValor));
}

bool F_EPIGRAFES::Visible(const std::string& p_strControl, std::int32_t p_intIndice) const {
  return plat::CBool(control(p_strControl, p_intIndice)->get("Visible"));
}

void F_EPIGRAFES::Visible(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booVisible) {
  control(p_strControl, p_intIndice)->let("Visible", Variant(p_booVisible));
}

void F_EPIGRAFES::Habilitar(const std::string& p_strControl, std::int32_t p_intIndice, bool p_booEnabled) {
  control(p_strControl, p_intIndice)->let("Enabled", Variant(p_booEnabled));
}

void F_EPIGRAFES::Enfocar(const std::string& p_strControl, std::int32_t p_intIndice) {
  std::vector<Variant> a;
  control(p_strControl, p_intIndice)->invoke("SetFocus", a);
}

void F_EPIGRAFES::IdiomaSiNo(std::int32_t p_intIndice, const std::string& p_strIdioma) {
  control("ctlSino", p_intIndice)->let("strIdioma", Variant(p_strIdioma));
}

// On focus the whole description is selected so that typing replaces it; on leaving, the selection
// is cleared. The caller chooses the colours for both states.
void F_EPIGRAFES::Resaltar(bool p_booFoco, std::int32_t p_lngFondo, std::int32_t p_lngTexto) {
  auto c = controlAs<plat::forms::TextBox>("txt", 0);
  if (QLineEdit* e = c->lineEdit()) {
    if (p_booFoco) e->selectAll();
    else e->setSelection(0, 0);
  }
  c->let("BackColor", Variant(p_lngFondo));
  c->let("ForeColor", Variant(p_lngTexto));
}

void F_EPIGRAFES::Reloj(bool p_booEspera) {
  // Qt stacks override cursors, so pushes and pops must balance. Two calls with true push one
  // cursor, and a single call with false then restores the old one; a further false does nothing.
  if (p_booEspera == reloj_) return;
  reloj_ = p_booEspera;
  if (p_booEspera) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void F_EPIGRAFES::Descargar() { unload(); }
