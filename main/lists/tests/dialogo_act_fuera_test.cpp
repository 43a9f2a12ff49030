// The outside activities and entities list on its real window, over a
// declaration stored through the entity classes, with stand-ins for the two
// party screens that save through the real entity classes or cancel.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <optional>

#include "dialogos_fixture.h"
#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "forms/controls.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "forms/grid.h"
#include "lists/F_ACT_FUERA_LISTA.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

namespace dlg_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;
using plat::forms::Form;
using Valores = std::vector<std::pair<const char*, std::string>>;

// F_ACT_ECON and F_ATR_REN as the screen protocol has them: the record it
// was given is edited, none makes a new one; Aceptar saves through the
// entity class and fills DatosGrabados only when that worked.
class PantallaAnexo : public Form {
 public:
  // The properties are exposed by name, which is how a screen made through the registry can be
  // used without its type. DatosGrabados reads as an empty Variant until a save has worked.
  explicit PantallaAnexo(const char* p_strNombre)
      : Form(plat::forms::FormSpec{p_strNombre, plat::forms::FormKind::Dialog, p_strNombre, 3000, 1500}) {
    exposeProperty(
        "strIdioma", [this] { return Variant(strIdioma); }, [this](const Variant& v) { strIdioma = plat::CStr(v); });
    exposeProperty("Datos", [this] { return Variant(Datos); }, nullptr);
    exposeProperty("DatosGrabados", [this] { return DatosGrabados ? Variant(DatosGrabados) : Variant(); }, nullptr);
    exposeProperty("booPrimera", nullptr, [this](const Variant& v) { booPrimera = plat::CBool(v); });
  }
  std::string strIdioma = "C";
  ColRef Datos = Collection::create();
  ColRef DatosGrabados;
  // Three states: empty means nobody set it, which a plain bool could not tell from false.
  std::optional<bool> booPrimera;

  // The form name picks the record type; any name other than F_ACT_ECON counts as an entity.
  const char* Objeto() const { return name() == "F_ACT_ECON" ? "ACTIVIDAD" : "ENTIDAD"; }
  void Aceptar(const Valores& p_Valores) {
    const std::string objeto = Objeto();
    // No record in Datos means a new one; otherwise the given instance itself is edited.
    const bool alta = !Datos->Exists(objeto);
    ColRef r = alta ? Collection::create() : Datos->ItemAs<Collection>(objeto);
    const std::string clave = objeto == "ACTIVIDAD" ? "AE_EPI" : "ENT_NIF";
    if (alta) objeto == "ACTIVIDAD" ? clsActividadFuera().booNUEVO(r) : clsEntidad().booNUEVO(r);
    // The key is read before the new values go in, since they may replace it. An edit hands this
    // old key to the save; a new record passes null.
    const std::string cargada = plat::CStr(r->Item(clave));
    for (const auto& [p, v] : p_Valores) goGestorObjetos->AsignarValor(objeto, p, Variant(v), r);
    ColRef c = Collection::create();
    c->Add(Variant(r), objeto);
    // The save needs the record's declaration and declarant beside it, so both go from Datos into
    // the new container.
    c->Add(Datos->Item("DECLARACION"), std::string("DECLARACION"));
    c->Add(Datos->Item("DECLARANTE"), std::string("DECLARANTE"));
    const bool ok = objeto == "ACTIVIDAD"
                        ? clsActividadFuera().booMEM_BAS(c, alta, strIdioma, alta ? nullptr : &cargada)
                        : clsEntidad().booMEM_BAS(c, alta, alta, strIdioma, alta ? nullptr : &cargada);
    // The screen closes either way; after a refused save DatosGrabados stays empty, just as after
    // Cancelar.
    if (ok) DatosGrabados = c;
    unload();
  }
  void Cancelar() { unload(); }
};

// What the list gave the last party screen it opened.
struct Apertura {
  std::string pantalla;
  std::optional<bool> primera;
  std::vector<std::string> objetos;  // the keys of its Datos
  std::string clave;                 // the record's key, when it got one
};

// Opens the real list with a stored declarant and replaces the two party screens. A test stores a
// declaration and its records, calls Abrir, and then arms AlMostrar before each click that opens a
// screen: the screen is modal, so the hook must already be waiting when the click is sent. Results
// are then read from the grids, from the shared declaration in memory, or from the tables.
class ActFuera : public Dialogos {
 protected:
  void SetUp() override {
    Dialogos::SetUp();
    // A fatal failure in the base SetUp returns only from there; without this check the code below
    // would use a program that did not start.
    if (HasFatalFailure()) return;
    for (const char* n : {"F_ACT_ECON", "F_ATR_REN"})
      plat::registerClass(n, [n] { return Form::make<PantallaAnexo>(n); });
    declarante = Declarante("12345678Z", "ETXEBERRIA");
    boxes().clear();
  }
  void TearDown() override {
    // A screen the list never opened leaves its hook: a screen of its own
    // takes it, so that none is left for a later test.
    if (pendiente) {
      // The test's action is dropped so that it does not run on the spare screen. The hook then
      // just records and unloads it, which lets showModal return.
      accion = nullptr;
      auto vacia = Form::make<PantallaAnexo>("F_VACIO");
      vacia->showModal();
    }
    Dialogos::TearDown();
  }

  // The list as the summary screen opens it: the declaration's own instances
  // and new activity and entity objects.
  std::shared_ptr<F_ACT_FUERA_LISTA> Abrir(const DatosDeclaracion& d, const char* idioma = "C") {
    auto f = std::dynamic_pointer_cast<F_ACT_FUERA_LISTA>(plat::CreateObject("F_ACT_FUERA_LISTA"));
    EXPECT_TRUE(f);
    ColRef actividad = Collection::create(), entidad = Collection::create();
    clsActividadFuera().booNUEVO(actividad);
    clsEntidad().booNUEVO(entidad);
    // The list shares these two instances with the test, so what it changes in memory can be read
    // back through d.
    f->Datos()->Add(d->Item("DECLARANTE"), std::string("DECLARANTE"));
    f->Datos()->Add(d->Item("DECLARACION"), std::string("DECLARACION"));
    f->Datos()->Add(Variant(actividad), std::string("ACTIVIDAD"));
    f->Datos()->Add(Variant(entidad), std::string("ENTIDAD"));
    f->strIdioma() = idioma;
    f->strTitCabecera() = "ETXEBERRIA - " + Valor(d->ItemAs<Collection>("DECLARACION"), "NOMBRE_DECLARACION");
    // Shown last, once data, language and heading are in place for the load.
    f->show();
    return f;
  }
  // Records stored through the entity classes.
  void Actividad(const DatosDeclaracion& d, const std::string& epi, const std::string& des) {
    ColRef a = Collection::create();
    clsActividadFuera().booNUEVO(a);
    Asignar(a, "ACTIVIDAD", "AE_EPI", epi);
    Asignar(a, "ACTIVIDAD", "AE_DES", des);
    Asignar(a, "ACTIVIDAD", "AE_PRO", "BURGOS");
    ColRef c = Contenedor("ACTIVIDAD", a, d);
    // The true marks a new record, as alta does in PantallaAnexo::Aceptar.
    ASSERT_TRUE(clsActividadFuera().booMEM_BAS(c, true, "C")) << (Cajas().empty() ? "" : Cajas().front());
  }
  void Entidad(const DatosDeclaracion& d, const std::string& nif, const std::string& nombre) {
    ColRef e = Collection::create();
    clsEntidad().booNUEVO(e);
    Asignar(e, "ENTIDAD", "ENT_NIF", nif);
    Asignar(e, "ENTIDAD", "ENT_NOM", nombre);
    Asignar(e, "ENTIDAD", "ENT_PRO", "BURGOS");
    ColRef c = Contenedor("ENTIDAD", e, d);
    ASSERT_TRUE(clsEntidad().booMEM_BAS(c, true, true, "C")) << (Cajas().empty() ? "" : Cajas().front());
  }
  // Puts a record under its object name, with the declaration and declarant it belongs to: the
  // same three keys that Aceptar builds.
  static ColRef Contenedor(const char* objeto, const ColRef& r, const DatosDeclaracion& d) {
    ColRef c = Collection::create();
    c->Add(Variant(r), std::string(objeto));
    c->Add(d->Item("DECLARACION"), std::string("DECLARACION"));
    c->Add(d->Item("DECLARANTE"), std::string("DECLARANTE"));
    return c;
  }

  // The next party screen records what it got, then does what the test says.
  Apertura& AlMostrar(std::function<void(PantallaAnexo&)> p_Accion) {
    // The caller gets a reference to the member, so a second call resets what an earlier reference
    // shows.
    apertura = Apertura{};
    accion = std::move(p_Accion);
    pendiente = true;
    // Runs inside the click that opens the screen; by the time Pulsar returns, the screen has
    // closed and apertura is filled.
    plat::forms::whenModalShown([this](Form& f) {
      pendiente = false;
      // A modal form of another type makes this cast throw.
      auto& p = dynamic_cast<PantallaAnexo&>(f);
      apertura.pantalla = p.name();
      // Recorded before the action runs, because the action may edit the record or unload the
      // screen.
      apertura.primera = p.booPrimera;
      // Items are read by position, from 1, and each is matched by identity against the known
      // keys. The names therefore come out in the order they were added, and an item under another
      // key is left out.
      for (long i = 1; i <= p.Datos->Count(); ++i) {
        ColRef o = p.Datos->ItemAs<Collection>(i);
        for (const char* k : {"DECLARANTE", "DECLARACION", "ACTIVIDAD", "ENTIDAD"})
          if (p.Datos->Exists(k) && p.Datos->ItemAs<Collection>(k) == o) apertura.objetos.push_back(k);
      }
      if (p.Datos->Exists(p.Objeto()))
        apertura.clave = Valor(p.Datos->ItemAs<Collection>(p.Objeto()), p.Objeto() == std::string("ACTIVIDAD")
                                                                              ? "AE_EPI"
                                                                              : "ENT_NIF");
      if (accion) accion(p);
      // An action that leaves the screen open, such as an empty one, would keep the modal call
      // from returning.
      if (p.loaded()) p.unload();
    });
    return apertura;
  }

  // A real mouse click on the widget, so a disabled button ignores it and its command does not
  // run.
  static void Pulsar(Form& f, std::int32_t i) { QTest::mouseClick(f.control("cmd", i)->widget(), Qt::LeftButton); }
  static QTableView* Tabla(Form& f, const char* grid) {
    return f.controlAs<plat::forms::FlexGrid>(grid)->tableView();
  }
  // fila counts as the grid does, with the heading as row 0; the table's model starts at the first
  // record. Row 2 is therefore model row 1.
  static void Seleccionar(Form& f, const char* grid, int fila) {
    QTableView* t = Tabla(f, grid);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(fila - 1, 1)).center());
  }
  // The first press and release, then the double-click event.
  static void DobleClic(Form& f, const char* grid, int fila) {
    QTableView* t = Tabla(f, grid);
    const QPoint p = t->visualRect(t->model()->index(fila - 1, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
  }
  // One text per row below the heading, with all the columns joined by "|". An empty grid still
  // has one blank row: five empty columns give "||||" and four give "|||".
  static std::vector<std::string> Lineas(Form& f, const char* grid) {
    auto g = f.controlAs<plat::forms::FlexGrid>(grid);
    std::vector<std::string> v;
    for (std::int32_t r = g->fixedRows(); r < g->rows(); ++r) {
      std::string l;
      for (std::int32_t c = 0; c < g->cols(); ++c) l += (c ? "|" : "") + g->textMatrix(r, c);
      v.push_back(l);
    }
    return v;
  }
  // Counts like the fila of Seleccionar: the first record is row 1.
  static std::int32_t Fila(Form& f, const char* grid) { return f.controlAs<plat::forms::FlexGrid>(grid)->rowSel(); }
  static bool Habilitado(Form& f, std::int32_t i) { return f.control("cmd", i)->enabled(); }
  static std::vector<std::string> Casillas(Form& f) {
    std::vector<std::string> v;
    for (int i = 0; i < 3; ++i) v.push_back(plat::CStr(f.control("ctlSino", i)->get("Text")));
    return v;
  }
  // Reads the instance in memory, not the table. The third value is stored as IRPF_RN_EOBJ but
  // copied to RN_EOSIM, so the two names differ.
  std::vector<std::string> Rn(const DatosDeclaracion& d) {
    ColRef decl = d->ItemAs<Collection>("DECLARACION");
    return {Valor(decl, "RN_EDN"), Valor(decl, "RN_EDS"), Valor(decl, "RN_EOSIM")};
  }
  // Finds the row by declaration name alone, so it suits tests with a single D1.
  std::vector<std::string> ObservacionesGuardadas() {
    return Filas("SELECT OBSERVACIONES FROM DECLARACIONES WHERE NOMBRE_DEC = 'D1'");
  }

  ValoresObjeto declarante;
  Apertura apertura;
  std::function<void(PantallaAnexo&)> accion;
  // True from AlMostrar until a screen is shown. It tells a test that no screen opened, and tells
  // TearDown that the hook is still waiting.
  bool pendiente = false;
};

// An empty tick shows "_" on the control, while the declaration in memory holds an empty text.
const std::vector<std::string> kSinMarcar = {"_", "_", "_"};
const Valores kEntidadNueva = {{"ENT_NIF", "22222222J"}, {"ENT_NOM", "BIENES"}, {"ENT_PRO", "SORIA"}};

TEST_F(ActFuera, EmptyListsAndTheirButtons) {
  // Stored with a tick set, so that the emptying checked below has something to remove.
  auto d = Declaracion(declarante, "D1", {{"IRPF_RN_EDN", "S"}});
  auto f = Abrir(d);
  EXPECT_EQ(Lineas(*f, "grdActividades"), std::vector<std::string>{"||||"});
  EXPECT_EQ(Lineas(*f, "grdEntidades"), std::vector<std::string>{"|||"});
  // Only 1, 2, 4 and 5 are disabled: with blank grids there is no record for them to act on.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Habilitado(*f, i), i != 1 && i != 2 && i != 4 && i != 5) << i;
  // Without entities the ticks are emptied, in memory too.
  EXPECT_EQ(Casillas(*f), kSinMarcar);
  EXPECT_EQ(Rn(d), (std::vector<std::string>{"", "", ""}));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f->control("ctlSino", i)->enabled()) << i;
  EXPECT_EQ(plat::CStr(f->control("lblDat", 0)->get("Caption")), "ETXEBERRIA - D1");
  EXPECT_EQ(plat::CStr(f->control("lblPartida", 0)->get("Caption")), "20");
  EXPECT_EQ(plat::CStr(f->control("lblPartida", 2)->get("Caption")), "22");
  AlMostrar([](PantallaAnexo&) {});
  DobleClic(*f, "grdActividades", 1);
  DobleClic(*f, "grdEntidades", 1);
  // The hook is still waiting, so neither double-click on a blank row opened a screen.
  EXPECT_TRUE(pendiente) << apertura.pantalla;
  EXPECT_TRUE(boxes().boxes().empty()) << Cajas().front();
  // Left through its buttons only: no close box, no system menu.
  auto* sub = qobject_cast<QMdiSubWindow*>(f->window()->parentWidget());
  ASSERT_TRUE(sub);
  EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(sub->systemMenu());
  f->unload();
}

// The summary that opens it is maximised; the list stands beside it at its
// design size.
TEST_F(ActFuera, OpensAtItsDesignSizeBesideAMaximisedSummary) {
  auto resumen = Form::make<Form>(
      plat::forms::FormSpec{"F_RES_036", plat::forms::FormKind::MDIChild, "Resumen", 9000, 6000});
  resumen->show();
  auto* sub = qobject_cast<QMdiSubWindow*>(resumen->window()->parentWidget());
  ASSERT_TRUE(sub);
  sub->showMaximized();
  ASSERT_TRUE(sub->isMaximized());
  auto f = Abrir(Declaracion(declarante, "D1"));
  auto* lista = qobject_cast<QMdiSubWindow*>(f->window()->parentWidget());
  ASSERT_TRUE(lista);
  // By default Qt maximises a child activated while a maximised one is active; the list must not
  // follow that.
  EXPECT_FALSE(lista->isMaximized());
  EXPECT_EQ(f->width(), 9195);
  EXPECT_EQ(f->height(), 6945);
  f->unload();
  resumen->unload();
}

// The frame centred across and one button height above the middle of the
// window with its frame (the list windows' rule), in twips; a window smaller
// than the frame puts it at negative places.
TEST_F(ActFuera, ResizePlacesTheFrame) {
  auto f = Abrir(Declaracion(declarante, "D1"));
  // The window's own area, never above or left of its edge.
  const struct {
    double ancho, alto, left, top;
  } casos[] = {{12000, 9000, 1462.5, 652.5}, {9195, 6945, 60, 0}, {6000, 3990, 0, 0}};
  // The first left is (12000 - 9075) / 2 = 1462.5, and 9195 gives 60 in the same way. The height
  // drops by 2055 between the first two cases, which would move the top from 652.5 to -375, so it
  // is held at 0. At width 6000 the left would be -1537.5 and is held at 0 too.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ancho);
    f->resize(c.ancho, c.alto);
    EXPECT_EQ(f->control("Fra", 0)->left(), c.left);
    EXPECT_EQ(f->control("Fra", 0)->top(), c.top);
  }
  f->unload();
}

// A new activity while none is listed lets the screen prefill the first;
// with one listed it does not. The saved record is listed and selected.
TEST_F(ActFuera, FirstActivityOnlyWhileNoneIsListed) {
  auto d = Declaracion(declarante, "D1");
  auto f = Abrir(d);
  auto& a = AlMostrar([](PantallaAnexo& p) {
    p.Aceptar({{"AE_EPI", "A1"}, {"AE_DES", "PRIMERA"}, {"AE_PRO", "SORIA"}});
  });
  Pulsar(*f, 0);
  EXPECT_EQ(a.pantalla, "F_ACT_ECON");
  EXPECT_EQ(a.primera, std::optional<bool>(true));
  // No "ACTIVIDAD" among the keys: the empty one Abrir put in the list's data is not passed on,
  // and so the screen makes a new record.
  EXPECT_EQ(a.objetos, (std::vector<std::string>{"DECLARANTE", "DECLARACION"}));
  EXPECT_EQ(Lineas(*f, "grdActividades"), std::vector<std::string>{"A1|PRIMERA|12345678Z|A1|D1"});
  EXPECT_TRUE(Habilitado(*f, 1));
  EXPECT_TRUE(Habilitado(*f, 2));

  AlMostrar([](PantallaAnexo& p) { p.Aceptar({{"AE_EPI", "0B2"}, {"AE_DES", "SEGUNDA"}, {"AE_PRO", "SORIA"}}); });
  Pulsar(*f, 0);
  // The flag was not set at all, rather than set to false.
  EXPECT_EQ(apertura.primera, std::nullopt);
  auto lineas = Lineas(*f, "grdActividades");
  ASSERT_EQ(lineas.size(), 2u);
  // The test does not fix how "0B2" and "A1" are sorted; it looks for the row that starts with the
  // new key and expects the selection there.
  const int segunda = lineas[0].rfind("0B2|", 0) == 0 ? 1 : 2;
  EXPECT_EQ(Fila(*f, "grdActividades"), segunda);

  // Modify, then cancel: the same record stays selected; a cancelled new
  // record selects the first row.
  const int otra = 3 - segunda;
  Seleccionar(*f, "grdActividades", otra);
  AlMostrar([](PantallaAnexo& p) { p.Cancelar(); });
  Pulsar(*f, 1);
  EXPECT_EQ(apertura.objetos, (std::vector<std::string>{"DECLARANTE", "DECLARACION", "ACTIVIDAD"}));
  EXPECT_EQ(apertura.clave, "A1");
  EXPECT_EQ(Fila(*f, "grdActividades"), otra);
  AlMostrar([](PantallaAnexo& p) { p.Cancelar(); });
  // Row 1 is expected whichever record was selected before the cancelled one.
  Pulsar(*f, 0);
  EXPECT_EQ(Fila(*f, "grdActividades"), 1);
  EXPECT_TRUE(boxes().boxes().empty()) << ::testing::PrintToString(Cajas());
  f->unload();
}

TEST_F(ActFuera, TicksFollowTheListedEntities) {
  // Three different fields with S, N, S, so that a tick read from the wrong field is likely to
  // show.
  auto d = Declaracion(declarante, "D1", {{"IRPF_RN_EDN", "S"}, {"IRPF_RN_EDS", "N"}, {"IRPF_RN_EOBJ", "S"}});
  auto f = Abrir(d);
  EXPECT_EQ(Casillas(*f), kSinMarcar);
  auto& a = AlMostrar([](PantallaAnexo& p) { p.Aceptar(kEntidadNueva); });
  Pulsar(*f, 3);
  EXPECT_EQ(a.pantalla, "F_ATR_REN");
  // Empty even though no entity is listed yet: the first-record flag belongs to activities.
  EXPECT_EQ(a.primera, std::nullopt);
  EXPECT_EQ(Lineas(*f, "grdEntidades"), std::vector<std::string>{"12345678Z|22222222J BIENES|D1|22222222J"});
  // Loading without entities emptied only the RN_ values; the first entity brings the ticks back
  // from the IRPF_RN_ ones.
  EXPECT_EQ(Casillas(*f), (std::vector<std::string>{"S", "N", "S"}));
  EXPECT_EQ(Rn(d), (std::vector<std::string>{"S", "N", "S"}));

  // A double-click on the row modifies that entity; the ticks stay.
  AlMostrar([](PantallaAnexo& p) { p.Aceptar({{"ENT_NOM", "BIENES DOS"}}); });
  DobleClic(*f, "grdEntidades", 1);
  EXPECT_EQ(apertura.pantalla, "F_ATR_REN");
  EXPECT_EQ(apertura.clave, "22222222J");
  EXPECT_EQ(Lineas(*f, "grdEntidades"), std::vector<std::string>{"12345678Z|22222222J BIENES DOS|D1|22222222J"});
  EXPECT_EQ(Casillas(*f), (std::vector<std::string>{"S", "N", "S"}));

  // The answer is set before the click, since the question is asked while the click is being
  // handled.
  boxes().answer(plat::BoxAnswer::Yes);
  Pulsar(*f, 5);
  EXPECT_EQ(Lineas(*f, "grdEntidades"), std::vector<std::string>{"|||"});
  EXPECT_EQ(Casillas(*f), kSinMarcar);
  EXPECT_EQ(Rn(d), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Filas("SELECT ENT_NIF FROM ENT_REG_AT_REN"), std::vector<std::string>{});
  f->unload();
}

struct Borrado {
  const char* nombre;
  const char* grid;
  std::int32_t boton;
  const char* idioma;
  std::int32_t mensaje;
  const char* titulo;
  // A whole SELECT, not a table name; its rows show whether the record is still stored.
  const char* tabla;
};

// Each record type is tried in both languages: the message number stays the same and the title
// changes.
const Borrado kBorrados[] = {
    {"activity_Spanish", "grdActividades", 2, "C", 15, "Borrar actividad", "SELECT EPIGRAFE FROM AE_FUERA_QRN"},
    {"activity_Basque", "grdActividades", 2, "E", 15, "Jarduera ezabatu", "SELECT EPIGRAFE FROM AE_FUERA_QRN"},
    {"entity_Spanish", "grdEntidades", 5, "C", 16, "Borrar entidad", "SELECT ENT_NIF FROM ENT_REG_AT_REN"},
    {"entity_Basque", "grdEntidades", 5, "E", 16, "Erakundea ezabatu", "SELECT ENT_NIF FROM ENT_REG_AT_REN"},
};

class ActFueraBorrado : public ActFuera, public ::testing::WithParamInterface<Borrado> {};

// The question in the list's language; No changes nothing, Yes deletes the
// selected record and selects the first row.
TEST_P(ActFueraBorrado, QuestionThenDelete) {
  const Borrado& b = GetParam();
  auto d = Declaracion(declarante, "D1");
  Actividad(d, "A1", "UNA");
  Actividad(d, "B2", "OTRA");
  Entidad(d, "22222222J", "BIENES");
  Entidad(d, "33333333P", "OTROS");
  auto f = Abrir(d, b.idioma);
  // Drops any box from the setup, so the counts below start at zero.
  boxes().clear();
  // Row 2 rather than 1, so that the jump to the first row after the delete can be told from a
  // selection that never moved.
  Seleccionar(*f, b.grid, 2);
  const auto antes = Filas(b.tabla);
  // The vector starts at 0, so index 1 is the selected grid row 2.
  const std::string borrada = Lineas(*f, b.grid)[1];
  boxes().answer(plat::BoxAnswer::No);
  Pulsar(*f, b.boton);
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, b.titulo);
  EXPECT_EQ(boxes().last().text, ObtenerMensaje("PAN", b.mensaje, b.idioma));
  // Without this, a message missing on both sides would compare equal and pass.
  EXPECT_FALSE(boxes().last().text.empty());
  EXPECT_EQ(boxes().last().style, plat::style::kQuestion | plat::style::kYesNo);
  EXPECT_EQ(Filas(b.tabla), antes);
  EXPECT_EQ(Fila(*f, b.grid), 2);

  boxes().answer(plat::BoxAnswer::Yes);
  Pulsar(*f, b.boton);
  // The count covers both clicks: one question for No and one for Yes.
  EXPECT_EQ(boxes().count(), 2u);
  EXPECT_EQ(Filas(b.tabla).size(), 1u);
  auto lineas = Lineas(*f, b.grid);
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_NE(lineas[0], borrada);
  EXPECT_EQ(Fila(*f, b.grid), 1);
  f->unload();
}

// Test names accept only letters, digits and underscores, and must be unique; the nombre texts of
// the cases keep to that.
INSTANTIATE_TEST_SUITE_P(Listas, ActFueraBorrado, ::testing::ValuesIn(kBorrados),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(ActFuera, OnlyThisDeclarationsRecords) {
  auto d = Declaracion(declarante, "D1");
  // One declaration shares the declarant and the other shares the name D1, so the list passes only
  // if it filters by both.
  auto d2 = Declaracion(declarante, "D2");
  auto otro = Declaracion(Declarante("11111111H", "OTRO"), "D1");
  Actividad(d, "A1", "PROPIA");
  Actividad(d2, "B2", "DE D2");
  Actividad(otro, "C3", "DE OTRO");
  Entidad(d2, "22222222J", "DE D2");
  Entidad(otro, "33333333P", "DE OTRO");
  auto f = Abrir(d);
  EXPECT_EQ(Lineas(*f, "grdActividades"), std::vector<std::string>{"A1|PROPIA|12345678Z|A1|D1"});
  EXPECT_EQ(Lineas(*f, "grdEntidades"), std::vector<std::string>{"|||"});
  f->unload();
}

struct Creacion {
  const char* nombre;
  const char* nif;
  const char* miembro;  // PF_MIEMBRO
  bool nuevaActividad;
  bool nuevaEntidad;
};

// Being a member of an entity rules out new activities; the B and SOLIC identifiers rule out new
// entities.
const Creacion kCreaciones[] = {
    {"natural_person", "12345678Z", "N", true, true},
    {"member_of_an_entity", "12345678Z", "S", false, true},
    {"company", "B95000001", "N", true, false},
    {"requested_NIF", "SOLIC0001", "N", true, false},
};

class ActFueraCreacion : public ActFuera, public ::testing::WithParamInterface<Creacion> {};

// What the load rules out stays so while the list is open, reloads and
// listed records notwithstanding; listed records can still be changed.
TEST_P(ActFueraCreacion, CreationButtonsForTheListsLifetime) {
  const Creacion& c = GetParam();
  // The fixture has already stored this NIF, so its declarant is reused instead of stored as new a
  // second time. The std::string makes the comparison one of text and not of pointers.
  auto dec = std::string(c.nif) == "12345678Z" ? declarante : Declarante(c.nif, "EMPRESA");
  auto d = Declaracion(dec, "D1", {{"PF_MIEMBRO", c.miembro}});
  // Stored directly through the entity classes, so that records exist even of the kind whose
  // creation button is disabled.
  Actividad(d, "A1", "UNA");
  Entidad(d, "22222222J", "BIENES");
  auto f = Abrir(d);
  boxes().clear();
  EXPECT_EQ(Habilitado(*f, 0), c.nuevaActividad);
  EXPECT_EQ(Habilitado(*f, 3), c.nuevaEntidad);
  AlMostrar([](PantallaAnexo& p) { p.Cancelar(); });
  // Modifying must work also in the case where new activities are ruled out.
  Pulsar(*f, 1);
  EXPECT_EQ(apertura.clave, "A1");
  boxes().answer(plat::BoxAnswer::Yes);
  Pulsar(*f, 5);
  EXPECT_EQ(Lineas(*f, "grdEntidades"), std::vector<std::string>{"|||"});
  boxes().answer(plat::BoxAnswer::Yes);
  Pulsar(*f, 2);
  EXPECT_EQ(Lineas(*f, "grdActividades"), std::vector<std::string>{"||||"});
  // Checked again after two deletes have reloaded and emptied the lists: a reload must not enable
  // what the load ruled out.
  EXPECT_EQ(Habilitado(*f, 0), c.nuevaActividad);
  EXPECT_EQ(Habilitado(*f, 3), c.nuevaEntidad);
  // One question for each delete and nothing else; the cancelled edit shows no box.
  EXPECT_EQ(boxes().count(), 2u) << ::testing::PrintToString(Cajas());
  f->unload();
}

INSTANTIATE_TEST_SUITE_P(Declaraciones, ActFueraCreacion, ::testing::ValuesIn(kCreaciones),
                         [](const auto& i) { return std::string(i.param.nombre); });

// One way of pressing Aceptar and its outcome. The list closes in the cases where neither fallo
// nor val10 is set.
struct Aceptacion {
  const char* nombre;
  Valores declaracion;
  bool conActividad;
  bool fallo;      // the database refuses the update
  bool val10;      // the annex is due and empty
  bool cierra;
};

// With INI_DEC or MOD_DATOS at S and MARCA_QRN at N the annex is due, and one stored activity is
// enough to satisfy it. MARCA_QRN at S lifts the demand.
const Aceptacion kAceptaciones[] = {
    {"annex_due_and_empty", {{"INI_DEC", "S"}, {"MARCA_QRN", "N"}}, false, false, true, false},
    {"due_by_a_change_of_data", {{"MOD_DATOS", "S"}, {"MARCA_QRN", "N"}}, false, false, true, false},
    {"annex_due_and_filled", {{"INI_DEC", "S"}, {"MARCA_QRN", "N"}}, true, false, false, true},
    {"activity_in_the_territory", {{"INI_DEC", "S"}, {"MARCA_QRN", "S"}}, false, false, false, true},
    {"annex_not_due", {}, false, false, false, true},
    {"save_refused", {}, false, true, false, false},
};

class ActFueraAceptar : public ActFuera, public ::testing::WithParamInterface<Aceptacion> {};

TEST_P(ActFueraAceptar, SavesOrSaysWhy) {
  const Aceptacion& c = GetParam();
  auto d = Declaracion(declarante, "D1", c.declaracion);
  if (c.conActividad) Actividad(d, "A1", "UNA");
  // Set only in memory, after the declaration was stored: finding it in the table proves that the
  // button saved.
  Asignar(d->ItemAs<Collection>("DECLARACION"), "DECLARACION", "OBSERVACIONES", "EN MEMORIA");
  auto f = Abrir(d);
  // Created after the setup has stored its data, so the refused update can only be the list's own.
  if (c.fallo) Sql("CREATE TRIGGER FALLA BEFORE UPDATE ON DECLARACIONES BEGIN SELECT RAISE(ABORT, 'refused'); END");
  boxes().clear();
  // Read before the click, which may unload the list.
  const std::string titulo = f->caption();
  Pulsar(*f, 6);
  EXPECT_EQ(f->loaded(), !c.cierra);
  EXPECT_EQ(ObservacionesGuardadas(), std::vector<std::string>{c.cierra ? "EN MEMORIA" : ""});
  if (c.val10) {
    ASSERT_EQ(boxes().count(), 1u);
    EXPECT_EQ(boxes().last().title, titulo);
    EXPECT_EQ(boxes().last().text, goGestorMensajes->strMensaje("VAL", 10, "C"));
    EXPECT_FALSE(boxes().last().text.empty());
  } else if (c.fallo) {
    // Only that the user is told something; the wording is not fixed here.
    EXPECT_FALSE(boxes().boxes().empty());
  } else {
    EXPECT_TRUE(boxes().boxes().empty()) << Cajas().front();
  }
  if (f->loaded()) f->unload();
}

INSTANTIATE_TEST_SUITE_P(Casos, ActFueraAceptar, ::testing::ValuesIn(kAceptaciones),
                         [](const auto& i) { return std::string(i.param.nombre); });

// Cancelar saves no declaration; records saved by their screens stay.
TEST_F(ActFuera, CancelWritesNothing) {
  auto d = Declaracion(declarante, "D1", {{"IRPF_RN_EDN", "S"}});
  Asignar(d->ItemAs<Collection>("DECLARACION"), "DECLARACION", "OBSERVACIONES", "EN MEMORIA");
  auto f = Abrir(d);
  AlMostrar([](PantallaAnexo& p) { p.Aceptar(kEntidadNueva); });
  // This screen saves its entity at once, before the list itself is cancelled.
  Pulsar(*f, 3);
  Pulsar(*f, 7);
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(ObservacionesGuardadas(), std::vector<std::string>{""});
  // The table keeps its blank tick "_", although the copy in memory is now "S".
  EXPECT_EQ(Filas("SELECT RN_EDN FROM DATOS_DEC"), std::vector<std::string>{"_"});
  EXPECT_EQ(Filas("SELECT ENT_NIF FROM ENT_REG_AT_REN"), std::vector<std::string>{"22222222J"});
  // What the list copied stays in the shared instance.
  EXPECT_EQ(Valor(d->ItemAs<Collection>("DECLARACION"), "RN_EDN"), "S");
}

class ActFueraFoto : public ActFuera, public ::testing::WithParamInterface<const char*> {};

TEST_P(ActFueraFoto, BothLanguages) {
  auto d = Declaracion(declarante, "D1", {{"IRPF_RN_EDN", "S"}, {"IRPF_RN_EDS", "N"}});
  Actividad(d, "A1", "COMERCIO AL POR MENOR");
  Entidad(d, "22222222J", "COMUNIDAD DE BIENES");
  auto f = Abrir(d, GetParam());
  EXPECT_TRUE(boxes().boxes().empty()) << Cajas().front();
  // At its design size, once made larger and back, the frame with its title
  // and header shows whole.
  const double ancho = f->width(), alto = f->height();
  // A round trip through a larger size: the frame is placed anew on each resize and must end up
  // fully visible again.
  f->resize(ancho + 1500, alto + 1500);
  f->resize(ancho, alto);
  for (const char* n : {"Fra", "lblDat"}) {
    QWidget* w = f->control(n, 0)->widget();
    // The label sits inside the frame, so its corner is converted to the client area's coordinates
    // before the two rectangles are compared.
    const QRect en(w->mapTo(f->client(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(f->client()->rect().contains(en)) << n << " at " << en.x() << "," << en.y();
  }
  EXPECT_EQ(plat::CStr(f->control("imgEscudo")->get("Picture")),
            plat::fs::join(plat::fs::programFolder(), "_img/escudo.png"));
  // The parent is the MDI subwindow, so the picture includes its title bar. The language ends the
  // file name, as in dialogo_act_fuera_E.png, which keeps the two pictures apart.
  Foto(f->window()->parentWidget(), std::string("dialogo_act_fuera_") + GetParam());
  f->unload();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, ActFueraFoto, ::testing::Values("C", "E"),
                         [](const auto& i) { return std::string(i.param[0] == 'E' ? "Euskera" : "Castellano"); });

}  // namespace
}  // namespace dlg_test
