#include "listas_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPixmap>
#include <QTableView>
#include <filesystem>

#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "helpers/ZEL_FIC.h"
#include "lists/VentanasListas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Identificadores.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"
#include "validation/clsGestorValidar036.h"

namespace lst_test {

using plat::ColRef;
using plat::Collection;
using plat::Variant;
using plat::forms::Form;
using plat::forms::FormKind;
using plat::forms::FormSpec;

namespace {

bool EsResumen(const std::string& n) { return n == ids::kResumen; }

// A name other than "SOCIO" yields a participant entity, so callers must pass one of the two part
// names, spelt exactly.
std::unique_ptr<clsParteAnexo> EntidadDe(const std::string& objeto) {
  if (objeto == "SOCIO") return std::make_unique<clsSocio>();
  return std::make_unique<clsParticipe>();
}

}  // namespace

// The name alone decides the kind of window: the summary's name makes an MDI child, another name a
// dialog that can be shown modally.
PantallaPrueba::PantallaPrueba(const std::string& p_strNombre)
    : Form(FormSpec{p_strNombre, EsResumen(p_strNombre) ? FormKind::MDIChild : FormKind::Dialog, p_strNombre, 4000,
                    2000}) {
  exposeProperty(
      "strIdioma", [this] { return Variant(strIdioma); }, [this](const Variant& v) { strIdioma = plat::CStr(v); });
  exposeProperty(
      "Datos", [this] { return Variant(Datos); }, [this](const Variant& v) { Datos = v.as<Collection>(); });
  // Three answers are possible: the saved collection, a null collection when booGrabadosNada is
  // set, or an empty Variant when nothing was saved and the flag is off.
  exposeProperty(
      "DatosGrabados",
      [this] { return DatosGrabados || booGrabadosNada ? Variant(DatosGrabados) : Variant(); }, nullptr);
  if (EsResumen(p_strNombre)) exposeProperty(kBarraMenuPropia, [] { return Variant(true); }, nullptr);
}

// The boxes are copied at load, so one shown later does not get mixed in. A box without a title
// and with the text "Hola" is kept as "|Hola".
void PantallaPrueba::loadEvent() {
  if (!EsResumen(name())) return;
  for (const auto& b : plat::boxRecorder().boxes()) cajasAlCargar.push_back(b.title.value_or("") + "|" + b.text);
}

// The screen's name picks the object, and its absence from Datos makes the save a new record. A
// failed save leaves DatosGrabados as it was, yet the screen still unloads, so the opener tells
// success from failure by that property.
void PantallaPrueba::Aceptar(const Valores& p_Valores) {
  const std::string objeto = name() == "F_DECLARANTE" ? "DECLARANTE" : name() == "F_SOCIO" ? "SOCIO" : "PARTICIPE";
  const bool alta = !Datos->Exists(objeto);
  bool grabado = false;
  if (objeto == "DECLARANTE") {
    clsDeclarante cls;
    ColRef d = alta ? Collection::create() : Datos->ItemAs<Collection>("DECLARANTE");
    if (alta) cls.booNUEVO(d);
    for (const auto& [p, v] : p_Valores) goGestorObjetos->AsignarValor("DECLARANTE", p, Variant(v), d);
    ColRef c = Collection::create();
    c->Add(Variant(d), std::string("DECLARANTE"));
    grabado = cls.booMEM_BAS(c, alta, alta, strIdioma);
    if (grabado) DatosGrabados = c;
  } else {
    auto cls = EntidadDe(objeto);
    ColRef r = alta ? Collection::create() : Datos->ItemAs<Collection>(objeto);
    if (alta) cls->booNUEVO(r);
    // The NIF is read before the new values go in, because they may replace it. For an existing
    // record the save receives this earlier NIF, so a record loaded with NIF "A" and changed to
    // "B" is saved with "A" as its former key; a new record passes null.
    const std::string cargado = plat::CStr(r->Item("NIF"));
    for (const auto& [p, v] : p_Valores) goGestorObjetos->AsignarValor(objeto, p, Variant(v), r);
    ColRef c = Collection::create();
    c->Add(Variant(r), objeto);
    // A part is saved together with its declaration and declarant, so Datos must hold both; the
    // declarant branch above needs neither.
    c->Add(Datos->Item("DECLARACION"), std::string("DECLARACION"));
    c->Add(Datos->Item("DECLARANTE"), std::string("DECLARANTE"));
    grabado = cls->booMEM_BAS(c, alta, alta, strIdioma, alta ? nullptr : &cargado);
    if (grabado) DatosGrabados = c;
  }
  unload();
}

void Listas::Registrar() {
  RegistrarListas();
  // Each factory captures its own copy of the name pointer, so one class serves four form names
  // and every instance learns which screen it plays.
  for (const char* n : {"F_DECLARANTE", "F_SOCIO", "F_PARTICIPE", ids::kResumen})
    plat::registerClass(n, [n] { return Form::make<PantallaPrueba>(n); });
}

void Listas::Parte(const char* p_strObjeto, const DatosDeclaracion& p_Declaracion, const std::string& p_strNif,
                   const std::string& p_strNombre) {
  auto cls = EntidadDe(p_strObjeto);
  ColRef r = Collection::create();
  EXPECT_TRUE(cls->booNUEVO(r));
  Asignar(r, p_strObjeto, "NIF", p_strNif);
  Asignar(r, p_strObjeto, "NOM", p_strNombre);
  ColRef c = Collection::create();
  c->Add(Variant(r), std::string(p_strObjeto));
  c->Add(p_Declaracion->Item("DECLARACION"), std::string("DECLARACION"));
  c->Add(p_Declaracion->Item("DECLARANTE"), std::string("DECLARANTE"));
  EXPECT_TRUE(cls->booMEM_BAS(c, true, true, "C")) << (Cajas().empty() ? "" : Cajas().front());
}

std::vector<std::shared_ptr<Form>> Listas::Abiertas(const std::string& p_strNombre) {
  std::vector<std::shared_ptr<Form>> v;
  // Names are compared in upper case on both sides, so the case of the requested name does not
  // matter.
  for (const auto& f : plat::forms::Forms())
    if (plat::UCase(f->name()) == plat::UCase(p_strNombre)) v.push_back(f);
  return v;
}

// Gives null when no such form is loaded, and the first in the order of Forms() when there are
// several.
std::shared_ptr<Form> Listas::Abierta(const std::string& p_strNombre) {
  auto v = Abiertas(p_strNombre);
  return v.empty() ? nullptr : v.front();
}

std::vector<std::string> Listas::Hijas() {
  std::vector<std::string> v;
  for (const auto& f : plat::forms::Forms())
    if (f->isMDIChild()) v.push_back(f->name());
  return v;
}

namespace {

// Relies on the main window being the first loaded form. The cast is unchecked, so it must be open
// before a list is asked of it.
Mdi& Principal() { return static_cast<Mdi&>(*plat::forms::Forms().front()); }

}  // namespace

// An empty NIF leaves the new declarant as booNUEVO made it. The result is looked up among the
// loaded forms, so it is null if the list did not open.
std::shared_ptr<Form> Listas::AbrirDeclarantes(const std::string& p_strNif) {
  ColRef d = Collection::create();
  clsDeclarante().booNUEVO(d);
  if (!p_strNif.empty()) Asignar(d, "DECLARANTE", "NIF", p_strNif);
  Principal().ListaDeclarantes(d);
  return Abierta(ids::kListaDeclarantes);
}

std::shared_ptr<Form> Listas::AbrirDeclaraciones(const ValoresObjeto& p_Declarante, const std::string& p_strNombre) {
  ColRef c = Collection::create();
  clsDeclaracion().booNUEVA(c);
  // booNUEVA places the header inside c under "DECLARACION"; the main window gets that inner
  // collection, with the declarant as a separate argument.
  ColRef cabecera = c->ItemAs<Collection>("DECLARACION");
  if (!p_strNombre.empty()) Asignar(cabecera, "DECLARACION", "NOMBRE_DECLARACION", p_strNombre);
  Principal().ListaDeclaraciones(p_Declarante, cabecera);
  return Abierta(ids::kListaDeclaraciones);
}

// Data, language and caption are all set before Show, so the list finds them in place when it
// appears.
std::shared_ptr<Form> Listas::AbrirAnexo(const char* p_strFormulario, const DatosDeclaracion& p_Declaracion,
                                         const std::string& p_strIdioma) {
  plat::ObjectRef lista = plat::CreateObject(p_strFormulario);
  // Nothing is assigned back to the form afterwards, so the items added here reach it only because
  // the property hands out the form's own collection.
  ColRef datos = plat::CallByName(lista, "Datos").as<Collection>();
  datos->Add(p_Declaracion->Item("DECLARANTE"), std::string("DECLARANTE"));
  datos->Add(p_Declaracion->Item("DECLARACION"), std::string("DECLARACION"));
  const std::string objeto = std::string(p_strFormulario) == "F_SOCIOS_LISTA" ? "SOCIO" : "PARTICIPE";
  ColRef registro = Collection::create();
  goGestorObjetos->booCrearObjeto(objeto, registro);
  datos->Add(Variant(registro), objeto);
  std::vector<Variant> idioma{Variant(p_strIdioma)};
  plat::CallByName(lista, "strIdioma", plat::CallType::Let, idioma);
  // The caption joins the two names: declarant "ANA" and declaration "UNO" give "ANA - UNO".
  std::vector<Variant> cabecera{Variant(Valor(p_Declaracion->ItemAs<Collection>("DECLARANTE"), "NOM") + " - " +
                                        Valor(p_Declaracion->ItemAs<Collection>("DECLARACION"), "NOMBRE_DECLARACION"))};
  plat::CallByName(lista, "strTitCabecera", plat::CallType::Let, cabecera);
  plat::CallByName(lista, "Show");
  return std::dynamic_pointer_cast<Form>(lista);
}

void Listas::Pulsar(const std::shared_ptr<Form>& p_Form, std::int32_t p_intBoton) {
  QWidget* b = p_Form->control("cmd", p_intBoton)->widget();
  QTest::mouseClick(b, Qt::LeftButton);
}

namespace {

QTableView* Tabla(const std::shared_ptr<Form>& f, const std::string& grid) {
  return f->controlAs<plat::forms::FlexGrid>(grid)->tableView();
}

// Grid row n (the header is row 0) is the table's row n - 1.
QPoint Centro(QTableView* t, std::int32_t fila) {
  return t->visualRect(t->model()->index(fila - 1, 1)).center();
}

}  // namespace

void Listas::Seleccionar(const std::shared_ptr<Form>& p_Form, const std::string& p_strGrid, std::int32_t p_lngFila) {
  QTableView* t = Tabla(p_Form, p_strGrid);
  // Centro works in viewport coordinates, which fall outside the visible area for a row that is
  // scrolled away, so the row is brought into view before the click.
  t->scrollTo(t->model()->index(p_lngFila - 1, 1));
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, Centro(t, p_lngFila));
}

void Listas::DobleClic(const std::shared_ptr<Form>& p_Form, const std::string& p_strGrid, std::int32_t p_lngFila) {
  QTableView* t = Tabla(p_Form, p_strGrid);
  t->scrollTo(t->model()->index(p_lngFila - 1, 1));
  QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, Centro(t, p_lngFila));
}

std::vector<std::string> Listas::Lineas(const std::shared_ptr<Form>& p_Form, const std::string& p_strGrid) {
  auto g = p_Form->controlAs<plat::forms::FlexGrid>(p_strGrid);
  std::vector<std::string> v;
  // Starting at fixedRows leaves the headings out, and a grid with no data rows gives an empty
  // vector. Empty cells keep their place: "A", "" and "B" become "A||B".
  for (std::int32_t r = g->fixedRows(); r < g->rows(); ++r) {
    std::string l;
    for (std::int32_t c = 0; c < g->cols(); ++c) l += (c ? "|" : "") + g->textMatrix(r, c);
    v.push_back(l);
  }
  return v;
}

std::int32_t Listas::FilaSeleccionada(const std::shared_ptr<Form>& p_Form, const std::string& p_strGrid) {
  return p_Form->controlAs<plat::forms::FlexGrid>(p_strGrid)->rowSel();
}

bool Listas::Habilitado(const std::shared_ptr<Form>& p_Form, std::int32_t p_intBoton) {
  return p_Form->control("cmd", p_intBoton)->enabled();
}

// Characters go one at a time, in order, so the widget reacts to each as it would to typing; an
// empty text sends nothing.
void Listas::Escribir(QWidget* p_Widget, const std::string& p_strTexto) {
  for (QChar ch : plat::toQ(p_strTexto)) {
    if (ch.unicode() < 128) {
      QTest::keyClicks(p_Widget, QString(ch));
      continue;
    }
    // Qt Test types only ASCII: a letter with no key of its own comes as text.
    QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(p_Widget, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(p_Widget, &soltada);
  }
}

void Listas::AlMostrar(std::function<void(PantallaPrueba&)> fn) {
  plat::forms::whenModalShown([fn](Form& f) { fn(dynamic_cast<PantallaPrueba&>(f)); });
}

void Listas::VaciarGanchos() {
  auto f = Form::make<PantallaPrueba>("F_VACIO");
  // This hook closes the throwaway screen; without it showModal would wait for an answer nobody
  // gives.
  AlMostrar([](PantallaPrueba& p) { p.Cancelar(); });
  f->showModal();
}

}  // namespace lst_test
