/*
 * Runs the main window: its menus, language, version panel, and the opening of the declarant and
 * declaration lists. It also holds the rules that enable or disable boxes on the declaration
 * screens, from relation tables or from the activity code. Screens reach these methods by name
 * through expose, while menu clicks come through the handlers set in the constructor. Both rule
 * methods sort box names into two collections and pass them to HabilitarControl, which touches
 * only those belonging to the given form. Values are written into the DECLARACION collection along
 * the way, so applying the rules changes data as well as controls.
 */
#include "shell/Mdi.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <map>
#include <vector>

#include "forms/forms.h"
#include "forms/pictures.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/qt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "shell/Identificadores.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "validation/clsGestorValidar036.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Event;
using plat::forms::Form;
using plat::forms::FormKind;
using plat::forms::FormSpec;

namespace {

// An empty padre makes a top-level menu. Submenus name their parent and its index, and the parent
// appears earlier in the design list.
ControlSpec Menu(const char* nombre, std::int32_t indice, const char* titulo, const char* padre = "",
                 std::int32_t indicePadre = -1) {
  ControlSpec c{"Menu", nombre, indice, 0, 0, 0, 0, titulo};
  c.container = padre;
  c.containerIndex = indicePadre;
  return c;
}

// The MnuDec indexes are what the click handler tests: 1 opens, 3 exits and 2 is the separator.
// Castellano starts ticked, and Idioma keeps one of the two language items ticked from then on.
FormSpec Diseno() {
  ControlSpec cas = Menu("mnuIdCas", 0, "Castellano_", "mnuIdioma", 0);
  cas.properties = {{"Checked", Variant(true)}};
  ControlSpec eus = Menu("mnuIdEus", 0, "Euskera_", "mnuIdioma", 0);
  eus.properties = {{"Checked", Variant(false)}};
  return FormSpec{"Mdi", FormKind::MDIForm, "Harreldun - Modelo 037", 12000, 8000, 0, 0, 0, false, {},
                  {Menu("MnuDeclarante", 0, "Declarante_"),
                   Menu("MnuDec", 1, "&Abrir_", "MnuDeclarante", 0),
                   Menu("MnuDec", 2, "-", "MnuDeclarante", 0),
                   Menu("MnuDec", 3, "&Salir_", "MnuDeclarante", 0),
                   Menu("mnuUtil", 0, "Utilidades_"),
                   Menu("mnuIdioma", 0, "Idioma_", "mnuUtil", 0),
                   cas,
                   eus,
                   Menu("mnuHacerCopia", 0, "Hacer copia de seguridad_", "mnuUtil", 0),
                   Menu("mnuRecuperarCopia", 0, "Recuperar copia de seguridad_", "mnuUtil", 0),
                   Menu("mnuAyuda", 0, "Ayuda_"),
                   Menu("mnuAyInd", 0, "Indice_", "mnuAyuda", 0),
                   Menu("mnuAyCons", 0, "Atención a consultas_", "mnuAyuda", 0)}};
}

ColRef Objeto(const ColRef& p_Datos, const char* nombre) { return p_Datos->ItemAs<Collection>(nombre); }

// First related name of a box in a relation table.
std::string PrimerRelacionado(const char* tabla, const std::string& casilla) {
  auto t = goGestorValidar->colTablas()->ItemAs<Collection>(tabla);
  return t->ItemAs<Collection>(casilla)->Item(1).str();
}

std::vector<Variant> Args(std::initializer_list<Variant> a) { return a; }

ColRef Coleccion(const Variant& v) { return v.as<Collection>(); }

std::string TextoVersion(const std::string& p_strIdioma) {
  return std::string(p_strIdioma == "E" ? "Bertsioa " : "Versión ") + std::to_string(ORVANE_VERSION_MAJOR) + "." +
         std::to_string(ORVANE_VERSION_MINOR);
}
Form& Formulario(const Variant& v) { return *v.as<Form>(); }

}  // namespace

Mdi::Mdi() : Form(Diseno()) {
  exposeProperty(
      "strIdioma", [this] { return Variant(m_strIdioma); },
      [this](const Variant& v) { strIdioma(plat::CStr(v)); });
  // Arguments arrive by position in the order of the C++ method, and at() throws if the caller
  // passes too few. These methods have no result, so an empty Variant is returned.
  expose("ListaDeclarantes", [this](std::vector<Variant>& a) {
    ListaDeclarantes(Coleccion(a.at(0)));
    return Variant();
  });
  expose("ListaDeclaraciones", [this](std::vector<Variant>& a) {
    ListaDeclaraciones(Coleccion(a.at(0)), Coleccion(a.at(1)));
    return Variant();
  });
  expose("HabilitarSegunTabla", [this](std::vector<Variant>& a) {
    HabilitarSegunTabla(Formulario(a.at(0)), Coleccion(a.at(1)));
    return Variant();
  });
  expose("HabilitarControl", [this](std::vector<Variant>& a) {
    HabilitarControl(Coleccion(a.at(0)), plat::CBool(a.at(1)), Formulario(a.at(2)), Coleccion(a.at(3)));
    return Variant();
  });
  expose("CargarNumerosPartida", [this](std::vector<Variant>& a) {
    CargarNumerosPartida(Formulario(a.at(0)));
    return Variant();
  });
  expose("HabilitarSegunEpigrafe", [this](std::vector<Variant>& a) {
    HabilitarSegunEpigrafe(Formulario(a.at(0)), Coleccion(a.at(1)));
    return Variant();
  });

  on("MnuDec", Event::Click, [this](std::int32_t i) {
    plat::silently([&] {
      if (i == 1) {
        // Refreshes Enabled before testing it, so the decision rests on the windows open now and a
        // second main screen is not opened beside the first.
        ActualizarMenus();
        if (!plat::CBool(control("MnuDec", 1)->get("Enabled"))) return;
        ColRef declarante = Collection::create();
        // The new collection is handed to the declarant object first and then to the list. If that
        // call fails, the silent block ends and no list opens.
        plat::CreateObjectAs<InterfazDeclarante>(ids::kDeclarante)->booNUEVO(declarante);
        ListaDeclarantes(declarante);
      } else if (i == 3) {
        unload();
      }
    });
  });
  on("mnuIdCas", Event::Click, [this](std::int32_t) { Idioma(false); });
  on("mnuIdEus", Event::Click, [this](std::int32_t) { Idioma(true); });
  on("mnuHacerCopia", Event::Click, [this](std::int32_t) { CopiaSeguridad(false); });
  on("mnuRecuperarCopia", Event::Click, [this](std::int32_t) { CopiaSeguridad(true); });
  on("mnuAyInd", Event::Click, [this](std::int32_t) { AyudaIndice(); });
  on("mnuAyCons", Event::Click, [this](std::int32_t) { AtencionConsultas(); });
}

// Reduces any input to two values: " e " becomes "E", and everything else, including empty text,
// becomes "C". The message boxes follow the same language.
void Mdi::strIdioma(const std::string& p_strIdioma) {
  m_strIdioma = plat::UCase(plat::Trim(p_strIdioma)) == "E" ? "E" : "C";
  plat::setBoxLanguage(m_strIdioma);
}

// Used at load time and again after each language change, so the captions come from the definition
// stored under "MDI" both times.
void Mdi::Rotular(const std::string& p_strIdioma) {
  goGestorPantallas->Definiciones()->ItemAs<clsDefinicionPantalla>("MDI")->booInicializarPantalla(*this, p_strIdioma,
                                                                                                 false);
}

void Mdi::loadEvent() {
  plat::Trap t("MDI:Load");
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
  t.step([&] { window()->setWindowState(Qt::WindowMaximized); });
  t.step([&] { Rotular(m_strIdioma); });
  t.step([&] {
    auto* principal = qobject_cast<QMainWindow*>(window());
    auto* panel = new QLabel(plat::toQ(TextoVersion(m_strIdioma)));
    // Idioma finds the panel by this object name to rewrite the version text, so both places must
    // use the same one.
    panel->setObjectName("stbMDI(1)");
    principal->statusBar()->setObjectName("stbMDI");
    principal->statusBar()->addWidget(panel, 1);
  });
  // The menus are refreshed when another child window becomes active and just before the declarant
  // menu opens. The main window is the context of both connections, so Qt drops them when it is
  // destroyed; the loaded() test covers a form that is unloading but still alive.
  t.step([&] {
    auto* principal = qobject_cast<QMainWindow*>(window());
    auto* area = qobject_cast<QMdiArea*>(principal->centralWidget());
    // The window may outlive the form by a moment while it goes.
    std::weak_ptr<Form> yo = weak_from_this();
    auto actualizar = [yo] {
      if (auto f = yo.lock(); f && f->loaded()) static_cast<Mdi*>(f.get())->ActualizarMenus();
    };
    QObject::connect(area, &QMdiArea::subWindowActivated, principal, [actualizar](QMdiSubWindow*) { actualizar(); });
    if (auto* menu = controlAs<plat::forms::Menu>("MnuDeclarante", 0)->submenu())
      QObject::connect(menu, &QMenu::aboutToShow, principal, actualizar);
  });
}

void Mdi::unloadEvent(std::int16_t&) {
  plat::silently([] { LiberarObjetosGlobales(); });
}

void Mdi::Idioma(bool p_booEuskera) {
  plat::silently([&] {
    // The ticks are set before the early return, so choosing the language already in use still
    // leaves its item ticked.
    control("mnuIdCas", 0)->let("Checked", Variant(!p_booEuskera));
    control("mnuIdEus", 0)->let("Checked", Variant(p_booEuskera));
    const std::string nuevo = p_booEuskera ? "E" : "C";
    if (m_strIdioma == nuevo) return;
    m_strIdioma = nuevo;
    // Every box of the run speaks the language chosen here.
    plat::setBoxLanguage(m_strIdioma);
    Rotular(m_strIdioma);
    if (auto* panel = window()->findChild<QLabel*>("stbMDI(1)")) panel->setText(plat::toQ(TextoVersion(m_strIdioma)));
  });
}

// Works out two things from the open child forms: whether the active one brings its own menu bar,
// in which case the main bar is hidden, and whether a main screen is open, in which case the open
// command is disabled. With no child active, the main bar is shown.
void Mdi::ActualizarMenus() {
  plat::silently([&] {
    auto* principal = qobject_cast<QMainWindow*>(window());
    if (!principal) return;
    auto* area = qobject_cast<QMdiArea*>(principal->centralWidget());
    bool propia = false;
    bool principalAbierta = false;
    QMdiSubWindow* activa = area ? area->activeSubWindow() : nullptr;
    for (const auto& f : plat::forms::Forms()) {
      if (!f->isMDIChild()) continue;
      const std::string n = plat::UCase(f->name());
      if (n == ids::kListaDeclarantes || n == ids::kListaDeclaraciones || n == ids::kResumen) principalAbierta = true;
      // canGet comes before get because not every child form has this property; those without it
      // leave the main bar visible.
      if (activa && f->window() == activa->widget() && f->canGet(kBarraMenuPropia))
        propia = plat::CBool(f->get(kBarraMenuPropia));
    }
    principal->menuBar()->setVisible(!propia);
    control("MnuDec", 1)->let("Enabled", Variant(!principalAbierta));
  });
}

// The list is created and driven by name. Its data and language are set before Show, so they are
// there when the window appears. The menus are refreshed outside the trap, so they match the open
// windows even if the list failed to open.
void Mdi::ListaDeclarantes(const ColRef& p_Declarante) {
  plat::trapped("Lista declarantes", [&] {
    plat::ObjectRef lista = plat::CreateObject(ids::kListaDeclarantes);
    plat::CallByName(lista, "Datos").as<Collection>()->Add(Variant(p_Declarante), std::string("DECLARANTE"));
    auto idioma = Args({Variant(m_strIdioma)});
    plat::CallByName(lista, "strIdioma", plat::CallType::Let, idioma);
    plat::CallByName(lista, "Show");
  });
  ActualizarMenus();
}

// Follows the same order as ListaDeclarantes, but passes two collections, stored under the keys
// DECLARANTE and DECLARACION.
void Mdi::ListaDeclaraciones(const ColRef& p_Declarante, const ColRef& p_Cabecera) {
  plat::trapped("Lista Declaraciones", [&] {
    plat::ObjectRef lista = plat::CreateObject(ids::kListaDeclaraciones);
    auto datos = plat::CallByName(lista, "Datos").as<Collection>();
    datos->Add(Variant(p_Declarante), std::string("DECLARANTE"));
    datos->Add(Variant(p_Cabecera), std::string("DECLARACION"));
    auto idioma = Args({Variant(m_strIdioma)});
    plat::CallByName(lista, "strIdioma", plat::CallType::Let, idioma);
    plat::CallByName(lista, "Show");
  });
  ActualizarMenus();
}

void Mdi::CargarNumerosPartida(Form& p_Form) {
  std::vector<plat::forms::ControlRef> etiquetas;
  // A form without this control array has nothing to number, so the method ends here. Below, each
  // label has its own trap and one bad Tag does not stop the others.
  if (!plat::trapped("Cargar números partida", [&] { etiquetas = p_Form.array("lblPartida"); })) return;
  for (const auto& e : etiquetas)
    plat::trapped("Cargar números partida", [&] {
      const std::string tag = plat::UCase(plat::Trim(plat::CStr(e->get("Tag"))));
      if (tag.empty()) return;
      std::int32_t n = goGestorObjetos->lngPartida("DECLARACION", tag);
      // Numbers above 9000 are shown shifted: 9801 appears as 3, while 9000 itself stays as it is.
      if (n > 9000) n -= 9798;
      e->let("Caption", Variant(std::to_string(n)));
    });
}

// Looks up the screen that holds the box and asks the validator whether that screen has to be
// filled in. The answer is true for a box on any other screen, and also when the lookup fails,
// since the starting value is kept.
bool Mdi::booFormularioHabilitado(const std::string& p_strCasilla, const ColRef& p_Datos) {
  bool habilitado = true;
  plat::trapped("Formulario habilitado", [&] {
    const std::string pantalla = plat::UCase(PrimerRelacionado("KTP_036", p_strCasilla));
    if (pantalla == "F_IRPF") habilitado = goGestorValidar->booRellenarIRPF(p_Datos);
    else if (pantalla == "F_IVA1" || pantalla == "F_IVA2") habilitado = goGestorValidar->booRellenarIVA(p_Datos);
    else if (pantalla == "F_SOC") habilitado = goGestorValidar->booRellenarSociedades(p_Datos);
    else if (pantalla == "F_OTR_IMP") habilitado = goGestorValidar->booRellenarOtrosImpuestos(p_Datos);
  });
  return habilitado;
}

// Starts with every box of RELACION in habilitar. For each box answered yes, the incompatible ones
// move to deshabilitar and get "N", and the obligatory ones get "S". Only boxes whose screen has
// to be filled in are affected. The controls are changed at the end, once all the relations have
// been read.
void Mdi::HabilitarSegunTabla(Form& p_Form, const ColRef& p_Datos) {
  plat::trapped("Habilitar según tabla", [&] {
    ColRef deshabilitar = Collection::create(), habilitar = Collection::create(), obligatorias = Collection::create();
    ColRef declaracion = Objeto(p_Datos, "DECLARACION");
    auto kti = goGestorValidar->colTablas()->ItemAs<Collection>("KTI_036");
    auto kto = goGestorValidar->colTablas()->ItemAs<Collection>("KTO_036");
    auto relacion = kti->ItemAs<Collection>("RELACION");
    for (long i = 1; i <= relacion->Count(); ++i) {
      const std::string n = relacion->Item(i).str();
      // The name is also the key, which is what lets Exists and Remove find a box later on.
      habilitar->Add(Variant(n), n);
    }
    bool avisado = false;
    for (long i = 1; i <= relacion->Count(); ++i) {
      const std::string n = relacion->Item(i).str();
      // The test receives the same collection that this loop writes to, so the order of RELACION
      // counts: a box set to "N" by an earlier one is judged with that value when its turn comes.
      if (!goGestorValidar->booCasillaAfirmativa(n, declaracion)) continue;
      auto incompatibles = kti->ItemAs<Collection>(n);
      ColRef obligadas;
      if (kto->Exists(n)) {
        obligadas = kto->ItemAs<Collection>(n);
      } else if (!avisado) {
        // A name the obligations table lacks is told once and makes nothing obligatory.
        avisado = true;
        plat::MsgBox(plat::errorDescription(plat::err::kInvalidCall) + ": '" + n + "'", plat::style::kInformation,
                     std::string("Habilitar según tabla"));
      }
      for (long j = 1; j <= incompatibles->Count(); ++j) {
        const std::string r = incompatibles->Item(j).str();
        const bool aplica = booFormularioHabilitado(r, p_Datos);
        if (aplica && habilitar->Exists(r)) habilitar->Remove(r);
        // Two boxes can rule out the same third one; the Exists test makes the value be written
        // and the name added once, where a repeated key would clash.
        if (aplica && !deshabilitar->Exists(r)) {
          goGestorObjetos->AsignarValor("DECLARACION", r, Variant(std::string("N")), declaracion);
          deshabilitar->Add(Variant(r), r);
        }
        if (!obligadas) continue;
        for (long k = 1; k <= obligadas->Count(); ++k) {
          const std::string o = obligadas->Item(k).str();
          // obligatorias serves as a memory of the boxes already set to "S"; it is not passed on
          // to the controls.
          if (booFormularioHabilitado(o, p_Datos) && !obligatorias->Exists(o)) {
            obligatorias->Add(Variant(o), o);
            goGestorObjetos->AsignarValor("DECLARACION", o, Variant(std::string("S")), declaracion);
          }
        }
      }
    }
    // No box is in both lists, because entering deshabilitar goes with leaving habilitar. Each
    // call empties the list it receives.
    HabilitarControl(deshabilitar, false, p_Form, declaracion);
    HabilitarControl(habilitar, true, p_Form, declaracion);
  });
}

// Consumes p_Col, so the caller's collection is empty afterwards. Boxes of other screens are
// dropped without effect, which lets callers pass full lists whatever form is open.
void Mdi::HabilitarControl(const ColRef& p_Col, bool p_booEnabled, Form& p_Form, const ColRef& p_DatosDec) {
  while (p_Col->Count() > 0) {
    std::string casilla;
    plat::silently([&] {
      casilla = p_Col->Item(1).str();
    });
    // Removed before it is processed, so a box that fails below does not come round again.
    p_Col->Remove(1);
    plat::trapped("Habilitar", [&] {
      const std::string pantalla = PrimerRelacionado("KTP_036", casilla);
      const std::string nombre = plat::CStr(p_Form.get("strNombre"));
      if (plat::UCase(pantalla) != plat::UCase(nombre)) return;
      plat::ObjectRef control;
      auto interfaz = goGestorPantallas->Interfaces()->ItemAs<clsInterfazPantalla>(nombre);
      if (!interfaz->booObtenerControl(p_Form, "DECLARACION", casilla, control)) return;
      auto valor = Args({Variant(p_booEnabled)});
      plat::CallByName(control, "Enabled", plat::CallType::Let, valor);
      // Disabling also answers the box with "N", but enabling leaves its value alone. A box whose
      // control was not found returned earlier, so its value is not touched here.
      if (!p_booEnabled) goGestorObjetos->AsignarValor("DECLARACION", casilla, Variant(std::string("N")), p_DatosDec);
    });
  }
}

void Mdi::AnadirCampoHabilitar(const std::string& p_strCasilla, bool p_booHabilitar, const ColRef& p_Habilitar,
                               const ColRef& p_Deshabilitar) {
  plat::trapped("Añadir campo habilitar",
                [&] { (p_booHabilitar ? p_Habilitar : p_Deshabilitar)->Add(Variant(p_strCasilla)); });
}

// Decides every box in kCasillas: all start unmarked, the activity code and the tax regime mark
// some, and the marked ones are enabled while the rest are disabled. A box must be in kCasillas to
// have any effect, since the lists are built from it.
void Mdi::HabilitarSegunEpigrafe(Form& p_Form, const ColRef& p_Datos) {
  plat::trapped("HabilitarSegunEpigrafe", [&] {
    static const char* const kCasillas[] = {"IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_RAV_GEN", "IVA_RAV_ESP", "IVA_MR_27_A",
                                            "IVA_MR_27_C",  "IVA_REQ",      "IVA_AGP",     "IVA_RS",      "OI_ALCBD",
                                            "OI_IC",        "OI_OTRO",      "OI_PRIM_SEG"};
    std::map<std::string, bool> marca;
    for (const char* c : kCasillas) marca[c] = false;
    ColRef declaracion = Objeto(p_Datos, "DECLARACION");
    // The model keeps the code as text; a number is read as its whole value.
    std::int32_t epi = 0;
    // If the code is missing or cannot be read, epi stays 0, and "0" matches no row below.
    plat::silently([&] {
      const Variant v = declaracion->Item("EPI_COD");
      epi = v.type() == plat::VarType::String ? plat::CLng(Variant(plat::Val(plat::Trim(v.str())))) : plat::CLng(v);
    });
    // Going through a number drops spaces and leading zeros, so the text " 0112" is compared as
    // "112".
    const std::string codigo = std::to_string(epi);
    struct Fila {
      size_t prefijo;
      std::vector<const char*> valores, casillas;
    };
    // Three groups by prefix length, tried one after another, and each can mark the boxes of one
    // row. Code 16211 fails on "162", matches "1621" and marks IVA_MR_27_A and IVA_MR_27_C; code
    // 16126 matches nothing until the last group, where it marks OI_ALCBD, OI_IC and OI_OTRO.
    static const std::vector<std::vector<Fila>> pruebas = {
        {{3, {"112", "113", "115"}, {"OI_OTRO"}}},
        {{4, {"1621", "1622", "1623"}, {"IVA_MR_27_A", "IVA_MR_27_C"}},
         {4, {"1656"}, {"IVA_RMBG_OPC", "IVA_RMBG_REN"}},
         {4, {"1755"}, {"IVA_RAV_GEN", "IVA_RAV_ESP"}},
         {4, {"1424", "1425", "1426"}, {"OI_ALCBD"}},
         {4, {"1427"}, {"OI_IC"}},
         {4, {"1645", "1647", "1661", "1662"}, {"OI_ALCBD", "OI_IC"}},
         {4, {"1429", "1646", "1655"}, {"OI_OTRO"}},
         {4, {"1821", "1822"}, {"OI_PRIM_SEG"}}},
        {{5, {"16155", "16156", "16591"}, {"IVA_RMBG_OPC", "IVA_RMBG_REN"}},
         {5, {"16121", "16126"}, {"OI_ALCBD", "OI_IC", "OI_OTRO"}},
         {5, {"16127"}, {"OI_ALCBD"}},
         {5, {"16165"}, {"OI_OTRO"}}}};
    for (const auto& prueba : pruebas) {
      bool hallada = false;
      for (const Fila& f : prueba) {
        // A code shorter than the prefix is taken whole, so it simply does not match the longer
        // values.
        const std::string prefijo = codigo.substr(0, f.prefijo);
        for (const char* v : f.valores)
          if (prefijo == v) hallada = true;
        if (!hallada) continue;
        for (const char* c : f.casillas) marca[c] = true;
        // The first matching row ends its group, so row order would matter if a value were listed
        // twice.
        break;
      }
    }
    bool sim = false, agr = false, mod = false, com = false, exen = false;
    // booDefinirTipo has to run first because it fills the flags used inside. The regime boxes
    // also need the declarant to pass one of the three type tests; otherwise they stay unmarked.
    // mod and exen are filled too but decide nothing here.
    if (goGestorValidar->booDefinirTipo(declaracion, sim, agr, mod, com, exen) &&
        (goGestorValidar->booDeclaranteComBienes(p_Datos) || goGestorValidar->booDeclarantePF(p_Datos) ||
         goGestorValidar->booDeclaranteSocCivil(p_Datos))) {
      if (com) marca["IVA_REQ"] = true;
      if (agr) marca["IVA_AGP"] = true;
      if (sim) marca["IVA_RS"] = true;
    }
    ColRef habilitar = Collection::create(), deshabilitar = Collection::create();
    // Each box goes to exactly one list, so the order of the two calls below does not affect the
    // result.
    for (const char* c : kCasillas) AnadirCampoHabilitar(c, marca[c], habilitar, deshabilitar);
    HabilitarControl(habilitar, true, p_Form, declaracion);
    HabilitarControl(deshabilitar, false, p_Form, declaracion);
    // HabilitarControl writes "N" just for boxes on the form it was given. These three are cleared
    // here whichever form is open, so an unmarked regime does not keep an old "S" in the data.
    for (const char* c : {"IVA_REQ", "IVA_AGP", "IVA_RS"})
      if (!marca[c]) goGestorObjetos->AsignarValor("DECLARACION", c, Variant(std::string("N")), declaracion);
  });
}
