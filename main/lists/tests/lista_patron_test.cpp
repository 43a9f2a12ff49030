// The list pattern over the grids of the declarant, declaration, partner and
// participant lists: the empty state, the delete question in both languages
// and its two answers, the reselection after a saved or cancelled edit, and
// the annex lists' fixed conditions.
#include <gtest/gtest.h>

#include <algorithm>

#include "listas_fixture.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Identificadores.h"

namespace lst_test {
namespace {

using plat::ColRef;

enum class Tipo { Declarantes, Declaraciones, Socios, Participes };

struct Caso {
  const char* nombre;
  Tipo tipo;
  const char* formulario;
  const char* grid;
  std::vector<std::int32_t> dependientes;
  std::vector<std::int32_t> siempre;  // buttons enabled with or without rows
  const char* pantalla;               // the party screen; nullptr: none
  const char* mensaje[2];             // the delete question, "C" and "E"
  const char* titulo[2];
  const char* tituloBotones;          // the buttons' failure box
};

const Caso kCasos[] = {
    {"Declarantes", Tipo::Declarantes, "F_DECLARANTE_LISTA", "grdDeclarantes", {1, 2, 3}, {0, 4}, "F_DECLARANTE",
     {"¿Desea borrar el declarante seleccionado? Se borrarán también todas sus declaraciones.",
      "Hautatutako aitortzailea ezabatu nahi duzu? Haren aitorpen guztiak ere ezabatuko dira."},
     {"Borrar declarante", "Aitortzaile ezabatu"}, "cmd_Click"},
    {"Declaraciones", Tipo::Declaraciones, "F_DECLARACION_LISTA", "grdDeclaraciones", {1, 2}, {0, 4}, nullptr,
     {"¿Desea borrar la declaración seleccionada?", "Hautatutako aitorpena ezabatu nahi duzu?"},
     {"Borrar declaración", "Aitorpena ezabatu"}, "NuevaDeclaracion"},
    {"Socios", Tipo::Socios, "F_SOCIOS_LISTA", "grdSocios", {1, 2}, {0, 4}, "F_SOCIO",
     {"¿Desea borrar el socio seleccionado?", "Hautatutako bazkidea ezabatu nahi duzu?"},
     {"Borrar socio", "Bazkide ezabatu"}, "Lista de socios"},
    {"Participes", Tipo::Participes, "F_PARTICIPES_LISTA", "grdParticipes", {1, 2}, {0, 4}, "F_PARTICIPE",
     {"¿Desea borrar el partícipe seleccionado?", "Hautatutako partaidea ezabatu nahi duzu?"},
     {"Borrar partícipe", "Partaidea ezabatu"}, "Lista de partícipes"},
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class Patron : public Listas, public ::testing::WithParamInterface<Caso> {
 protected:
  const Caso& C() const { return GetParam(); }
  const char* Objeto() const { return C().tipo == Tipo::Socios ? "SOCIO" : "PARTICIPE"; }

  void SetUp() override {
    Listas::SetUp();
    if (HasFatalFailure()) return;
    if (C().tipo == Tipo::Declarantes) return;
    declarante = Declarante("12345678Z", "ANA");
    if (C().tipo != Tipo::Declaraciones) declaracion = Declaracion(declarante, "PRINCIPAL");
  }

  // Three records; their keys as the list's key property holds them.
  std::vector<std::string> Poblar() {
    std::vector<std::string> claves;
    switch (C().tipo) {
      case Tipo::Declarantes:
        claves = {"11111111H", "22222222J", "33333333P"};
        for (const auto& k : claves) Declarante(k, "NOMBRE " + k);
        break;
      case Tipo::Declaraciones:
        claves = {"UNO", "DOS", "TRES"};
        for (const auto& k : claves) Declaracion(declarante, k);
        Declaracion(Declarante("87654321X", "BEA"), "AJENA");
        break;
      default: {
        claves = {"44444444A", "55555555K", "66666666Q"};
        for (const auto& k : claves) Parte(Objeto(), declaracion, k, "NOMBRE " + k);
        // Never listed here: another declaration's and another declarant's.
        auto otra = Declaracion(declarante, "OTRA");
        Parte(Objeto(), otra, "77777777B", "AJENO");
        auto ajena = Declaracion(Declarante("87654321X", "BEA"), "PRINCIPAL");
        Parte(Objeto(), ajena, "88888888Y", "AJENO");
      }
    }
    return claves;
  }

  std::shared_ptr<plat::forms::Form> Abrir() { return AbrirEn("C"); }

  std::shared_ptr<plat::forms::Form> AbrirEn(const std::string& idioma) {
    if (C().tipo == Tipo::Socios || C().tipo == Tipo::Participes) return AbrirAnexo(C().formulario, declaracion, idioma);
    IdiomaPrincipal(idioma);
    return C().tipo == Tipo::Declarantes ? AbrirDeclarantes() : AbrirDeclaraciones(declarante);
  }

  void IdiomaPrincipal(const std::string& idioma);

  // The records stored, by key.
  std::vector<std::string> Guardados() {
    switch (C().tipo) {
      case Tipo::Declarantes: return Filas("SELECT NIF FROM DECLARANTES ORDER BY 1");
      case Tipo::Declaraciones:
        return Filas("SELECT NOMBRE_DEC FROM DECLARACIONES WHERE NIF_DEC = '12345678Z' ORDER BY 1");
      case Tipo::Socios:
        return Filas("SELECT NIF FROM SOCIOS WHERE NIF_DEC = '12345678Z' AND NOMBRE_DEC = 'PRINCIPAL' ORDER BY 1");
      default:
        return Filas("SELECT NIF FROM PARTICIPES WHERE NIF_DEC = '12345678Z' AND NOMBRE_DEC = 'PRINCIPAL' ORDER BY 1");
    }
  }

  // The key of a grid line: the declarant's and the parties' NIF is the
  // first column, the declaration's name the second.
  std::string Clave(const std::string& linea) const {
    auto campos = plat::Split(linea, "|");
    return C().tipo == Tipo::Declaraciones ? campos.at(1) : campos.at(0);
  }

  ColRef declarante;
  ColRef declaracion;
};

void Patron::IdiomaPrincipal(const std::string& idioma) {
  auto mdi = plat::forms::Forms().front();
  mdi->controlAs<plat::forms::Menu>(idioma == "E" ? "mnuIdEus" : "mnuIdCas", 0)->choose();
}

TEST_P(Patron, EmptyListShowsOneBlankRowAndNeedsARowForItsButtons) {
  auto f = Abrir();
  ASSERT_TRUE(f);
  ASSERT_EQ(Cajas(), std::vector<std::string>{});
  const auto lineas = Lineas(f, C().grid);
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(plat::Replace(lineas[0], "|", ""), "");
  for (auto i : C().dependientes) EXPECT_FALSE(Habilitado(f, i)) << i;
  for (auto i : C().siempre) EXPECT_TRUE(Habilitado(f, i)) << i;
  bool abierta = false;
  AlMostrar([&](PantallaPrueba& p) {
    abierta = true;
    p.Cancelar();
  });
  DobleClic(f, C().grid, 1);
  EXPECT_FALSE(abierta);
  EXPECT_FALSE(Abierta(ids::kResumen));
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
  VaciarGanchos();
}

TEST_P(Patron, DeleteAsksInTheListsLanguageAndOnlyYesDeletes) {
  const auto claves = Poblar();
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    boxes().clear();
    auto f = AbrirEn(idioma);
    ASSERT_TRUE(f);
    const auto antes = Guardados();
    ASSERT_EQ(antes.size(), 3u);
    for (auto i : C().dependientes) EXPECT_TRUE(Habilitado(f, i)) << i;
    Seleccionar(f, C().grid, 2);
    ASSERT_EQ(FilaSeleccionada(f, C().grid), 2);
    const std::string elegida = Clave(Lineas(f, C().grid).at(1));
    boxes().answer(plat::BoxAnswer::No);
    Pulsar(f, 2);
    const int e = std::string(idioma) == "E";
    ASSERT_EQ(boxes().boxes().size(), 1u);
    EXPECT_EQ(boxes().boxes()[0].title.value_or(""), C().titulo[e]);
    EXPECT_EQ(boxes().boxes()[0].text, C().mensaje[e]);
    EXPECT_EQ(boxes().boxes()[0].icon, plat::BoxIcon::Question);
    EXPECT_EQ(boxes().boxes()[0].buttons, plat::BoxButtons::YesNo);
    EXPECT_EQ(Guardados(), antes);
    EXPECT_EQ(FilaSeleccionada(f, C().grid), 2);
    f->unload();
  }
  // Yes: the selected record goes and the first row is selected.
  boxes().clear();
  auto f = AbrirEn("C");
  Seleccionar(f, C().grid, 2);
  const std::string elegida = Clave(Lineas(f, C().grid).at(1));
  boxes().answer(plat::BoxAnswer::Yes);
  Pulsar(f, 2);
  EXPECT_EQ(Cajas().size(), 1u);
  auto despues = Guardados();
  EXPECT_EQ(despues.size(), 2u);
  EXPECT_EQ(std::count(despues.begin(), despues.end(), elegida), 0);
  const auto lineas = Lineas(f, C().grid);
  ASSERT_EQ(lineas.size(), 2u);
  for (const auto& l : lineas) EXPECT_NE(Clave(l), elegida);
  EXPECT_EQ(FilaSeleccionada(f, C().grid), 1);
}

TEST_P(Patron, ListsOnlyItsOwnRecords) {
  const auto claves = Poblar();
  auto f = Abrir();
  std::vector<std::string> listadas;
  for (const auto& l : Lineas(f, C().grid)) listadas.push_back(Clave(l));
  std::sort(listadas.begin(), listadas.end());
  EXPECT_EQ(listadas, Guardados());
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

// A screen no module has registered yet fails inside the command, under its
// title; the list stays, reloaded.
TEST_P(Patron, AScreenNotYetThereFailsUnderTheCommandsTitle) {
  Poblar();
  plat::registerClass(C().pantalla ? C().pantalla : "F_NEW_DEC",
                      []() -> plat::ObjectRef { plat::raise(plat::err::kCannotCreateObject); });
  auto f = Abrir();
  Seleccionar(f, C().grid, 2);
  Pulsar(f, 0);
  EXPECT_EQ(Cajas(), std::vector<std::string>{std::string(C().tituloBotones) +
                                              "|El componente ActiveX no puede crear el objeto"});
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(Lineas(f, C().grid).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Listas, Patron, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nombre); });

// The lists whose Nuevo and Modificar go through a party screen.
class Edicion : public Patron {
 protected:
  // A record as its screen saves it: a new one, or a new name.
  Valores Nuevo() const {
    if (C().tipo == Tipo::Declarantes) return {{"NIF", "44444444A"}, {"NOM", "NUEVO"}};
    return {{"NIF", "99999999R"}, {"NOM", "NUEVO"}};
  }
  const char* Propio() const { return C().tipo == Tipo::Declarantes ? "DECLARANTE" : Objeto(); }
  // What the screen was given: the number of objects and its record's key.
  struct Recibido {
    long objetos = -1;
    std::string clave;
    std::string idioma;
  };
  void Responder(Recibido& r, const Valores* valores) {
    AlMostrar([this, &r, valores](PantallaPrueba& p) {
      EXPECT_EQ(p.name(), C().pantalla);
      r.objetos = p.Datos->Count();
      r.idioma = p.strIdioma;
      if (p.Datos->Exists(Propio())) r.clave = Valor(p.Datos->ItemAs<plat::Collection>(Propio()), "NIF");
      if (valores) p.Aceptar(*valores);
      else p.Cancelar();
    });
  }
  std::string Seleccionada(const std::shared_ptr<plat::forms::Form>& f) {
    return Clave(Lineas(f, C().grid).at(static_cast<size_t>(FilaSeleccionada(f, C().grid) - 1)));
  }
};

TEST_P(Edicion, TheSavedRecordIsSelectedAndACancelKeepsTheFirstOrTheSameRow) {
  const auto claves = Poblar();
  auto f = Abrir();
  // Datos: nothing for a new declarant, the two declaration objects for an
  // annex record; the record itself only to modify it.
  const long base = C().tipo == Tipo::Declarantes ? 0 : 2;
  Recibido r;
  Seleccionar(f, C().grid, 2);
  Responder(r, nullptr);
  Pulsar(f, 0);
  EXPECT_EQ(r.objetos, base);
  EXPECT_EQ(r.idioma, "C");
  EXPECT_EQ(FilaSeleccionada(f, C().grid), 1);
  EXPECT_EQ(Guardados().size(), 3u);
  // A screen may answer an unsaved DatosGrabados as Nothing.
  AlMostrar([](PantallaPrueba& p) {
    p.booGrabadosNada = true;
    p.Cancelar();
  });
  Pulsar(f, 0);
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
  EXPECT_EQ(FilaSeleccionada(f, C().grid), 1);

  const auto nuevo = Nuevo();
  Responder(r, &nuevo);
  Pulsar(f, 0);
  EXPECT_EQ(Guardados().size(), 4u);
  EXPECT_EQ(Seleccionada(f), nuevo[0].second);
  EXPECT_EQ(Lineas(f, C().grid).size(), 4u);

  Seleccionar(f, C().grid, 2);
  const std::string segunda = Seleccionada(f);
  Responder(r, nullptr);
  Pulsar(f, 1);
  EXPECT_EQ(r.objetos, base + 1);
  EXPECT_EQ(r.clave, segunda);
  EXPECT_EQ(Seleccionada(f), segunda);

  // A double-click acts as Modificar; the renamed record stays selected.
  Seleccionar(f, C().grid, 3);
  const std::string tercera = Seleccionada(f);
  const Valores renombrado{{"NOM", "RENOMBRADO"}};
  Responder(r, &renombrado);
  DobleClic(f, C().grid, 3);
  EXPECT_EQ(r.clave, tercera);
  EXPECT_EQ(Seleccionada(f), tercera);
  const auto linea = Lineas(f, C().grid).at(static_cast<size_t>(FilaSeleccionada(f, C().grid) - 1));
  EXPECT_NE(linea.find("RENOMBRADO"), std::string::npos) << linea;
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

const Caso kEdiciones[] = {kCasos[0], kCasos[2], kCasos[3]};

INSTANTIATE_TEST_SUITE_P(Listas, Edicion, ::testing::ValuesIn(kEdiciones),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace lst_test
