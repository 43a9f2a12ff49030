// The protocol every party and annex screen keeps, one table over the six:
// a new and a stored record, the checks of a field left, the pick lists,
// accept refused and accepted, a duplicate, cancel and the close box, Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "pantallas_fixture.h"
#include "platform/text.h"

namespace pan_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

// One screen's row in the table: what to type, which boxes play which part, and how to find the
// record afterwards. The tests hold no form names of their own for these, so a new screen is
// covered by adding a row.
struct Ficha {
  const char* formulario;
  const char* objeto;
  const char* clave;       // the record's key property
  const char* valorClave;  // the key the rows type
  // Indexes into the "txt" array. cajaClave is -1 when the key is not a NIF; the key is then typed
  // in box 0, which CajaClave() returns.
  std::int32_t cajaClave, siglas, provincia, obligatorio;
  const char* faltaObligatorio;  // the refusal's text for that box left blank
  bool enterComoTab;
  // A query that must give one row holding valorClave after a save, and none when nothing was
  // saved.
  const char* filas;       // the stored keys
  const char* duplicado;   // the entity's message for a record stored twice; null: none
  // Types a valid record.
  std::function<void(FormularioPantalla&)> rellenar;
  // The record as stored, through its entity.
  std::function<ColRef(const ColRef& datos)> cargar;
};

// Fills the boxes that the person screens share. The focus ends on box 3 so that the name box has
// been left, and its check run, before the caller goes on.
void Persona(FormularioPantalla& f) {
  Pantallas::Escribir(f, 0, "87654321X");
  Pantallas::Escribir(f, 1, "RUIZ MARTA");
  Pantallas::Enfocar(f, "txt", 3);
}

// The order matters: kPartes picks rows out of this table by position.
const Ficha kFichas[] = {
    {"F_DECLARANTE", "DECLARANTE", "NIF", "87654321X", 0, 2, 9, 1, "Falta un dato obligatorio:\nApellidos y nombre",
     true, "SELECT NIF FROM DECLARANTES WHERE NIF = '87654321X'", "Ya existe un declarante con ese NIF.",
     [](FormularioPantalla& f) {
       Persona(f);
       Pantallas::Escribir(f, 3, "MAYOR");
       Pantallas::Escribir(f, 9, "MADRID");
       Pantallas::Escribir(f, 10, "MADRID");
       Pantallas::Escribir(f, 11, "28001");
       Pantallas::Enfocar(f, "txt", 12);
       // Set through the control's Text member instead of typed, as this is not one of the "txt"
       // boxes.
       f.control("ctlSiNo", 0)->let("Text", Variant("S"));
     },
     [](const ColRef&) {
       // The context is ignored because this screen is opened without any: the declarant is found
       // by its NIF alone.
       ColRef d = Collection::create();
       EXPECT_TRUE(clsDeclarante().booBAS_MEM(d, "87654321X"));
       return d;
     }},
    {"F_REPRESENTANTE", "REPRESENTANTE", "NIF", "87654321X", 0, 2, 9, 1,
     "Falta un dato obligatorio:\nApellidos y nombre", true, "SELECT NIF FROM REPRESENTANTES", nullptr, Persona,
     [](const ColRef& datos) {
       ColRef r = Collection::create();
       ColRef d = datos->ItemAs<Collection>("DECLARANTE");
       // No NIF is passed: the representative is found through its declarant, which has at most
       // one.
       EXPECT_TRUE(clsRepresentante().booBAS_MEM(r, d));
       return r;
     }},
    {"F_SOCIO", "SOCIO", "NIF", "87654321X", 0, 2, 9, 1, "Falta un dato obligatorio:\nApellidos y nombre", true,
     "SELECT NIF FROM SOCIOS", "Ese socio ya figura en la declaración.", Persona,
     [](const ColRef& datos) {
       ColRef r = Collection::create();
       ColRef dec = datos->ItemAs<Collection>("DECLARACION"), d = datos->ItemAs<Collection>("DECLARANTE");
       // Annex records are found by declaration, declarant and key together.
       EXPECT_TRUE(clsSocio().booBAS_MEM(r, dec, d, "87654321X"));
       return r;
     }},
    {"F_PARTICIPE", "PARTICIPE", "NIF", "87654321X", 0, 2, 9, 1, "Falta un dato obligatorio:\nApellidos y nombre",
     true, "SELECT NIF FROM PARTICIPES", "Ese partícipe ya figura en la declaración.",
     [](FormularioPantalla& f) {
       Persona(f);
       f.control("ctlSino", 0)->let("Text", Variant("S"));
     },
     [](const ColRef& datos) {
       ColRef r = Collection::create();
       ColRef dec = datos->ItemAs<Collection>("DECLARACION"), d = datos->ItemAs<Collection>("DECLARANTE");
       EXPECT_TRUE(clsParticipe().booBAS_MEM(r, dec, d, "87654321X"));
       return r;
     }},
    {"F_ACT_ECON", "ACTIVIDAD", "AE_EPI", "186110", -1, 3, 10, 10, "Falta un dato obligatorio:\nProvincia", false,
     "SELECT EPIGRAFE FROM AE_FUERA_QRN", "Esa actividad ya figura en la declaración.",
     [](FormularioPantalla& f) {
       Pantallas::Escribir(f, 0, "186110");
       // Box 10 is both the province and the required box on this screen, so a record without it
       // would be refused.
       Pantallas::Escribir(f, 10, "MADRID");
       Pantallas::Enfocar(f, "txt", 11);
     },
     [](const ColRef& datos) {
       ColRef r = Collection::create();
       ColRef dec = datos->ItemAs<Collection>("DECLARACION"), d = datos->ItemAs<Collection>("DECLARANTE");
       EXPECT_TRUE(clsActividadFuera().booBAS_MEM(r, dec, d, "186110"));
       return r;
     }},
    {"F_ATR_REN", "ENTIDAD", "ENT_NIF", "87654321X", 0, 3, 10, 1, "Falta un dato obligatorio:\nNombre o razón social",
     false, "SELECT ENT_NIF FROM ENT_REG_AT_REN", "Esa entidad ya figura en la declaración.",
     [](FormularioPantalla& f) {
       Persona(f);
       Pantallas::Escribir(f, 10, "MADRID");
       Pantallas::Enfocar(f, "txt", 11);
     },
     [](const ColRef& datos) {
       ColRef r = Collection::create();
       ColRef dec = datos->ItemAs<Collection>("DECLARACION"), d = datos->ItemAs<Collection>("DECLARANTE");
       EXPECT_TRUE(clsEntidad().booBAS_MEM(r, dec, d, "87654321X"));
       return r;
     }},
};

// Runs each test once per table row. SetUp stores what the screen's caller would already have,
// contexto holds those objects, and Abrir hands them to a new screen. For F_SOCIO, for instance,
// that is a stored declarant and a stored declaration named "ALTA".
class Protocolo : public Pantallas, public ::testing::WithParamInterface<Ficha> {
 protected:
  void SetUp() override {
    Pantallas::SetUp();
    // A fatal failure in the base SetUp returns from that method only, so without this check the
    // lines below would use a program that did not start.
    if (HasFatalFailure()) return;
    const std::string form = GetParam().formulario;
    // A declarant depends on no other record, so its context stays empty.
    if (form == "F_DECLARANTE") return;
    auto valores = DeclaranteValido("B95000006");
    declarante = GrabarDeclarante(valores);
    contexto->Add(Variant(declarante), std::string("DECLARANTE"));
    if (form == "F_REPRESENTANTE") {
      // The representative screen expects its object even when there is none yet, so an empty one
      // is passed.
      contexto->Add(Variant(Nuevo("REPRESENTANTE")), std::string("REPRESENTANTE"));
    } else {
      ColRef declaracion = GrabarDeclaracion(declarante, "ALTA");
      contexto->Add(declaracion->Item("DECLARACION"), std::string("DECLARACION"));
    }
    // Boxes raised while storing the context would otherwise be counted by the tests.
    boxes().clear();
  }
  const Ficha& F() const { return GetParam(); }
  // A screen with the caller's objects, and the stored record when given.
  std::shared_ptr<FormularioPantalla> Abrir(const ColRef& registro = nullptr) {
    auto f = Crear(F().formulario);
    auto datos = f->get("Datos").as<Collection>();
    for (const auto& e : *contexto) {
      // The given record takes the place of the context's object under the same key. This happens
      // for F_REPRESENTANTE, where the empty representative must give way to the stored one.
      if (registro && e.key && plat::equalsNoCase(*e.key, F().objeto)) continue;
      datos->Add(e.item, e.key);
    }
    if (registro) datos->Add(Variant(registro), std::string(F().objeto));
    return f;
  }
  // A record stored through the screen itself.
  ColRef Guardado() {
    auto f = Abrir();
    Mostrar(*f, [&] {
      F().rellenar(*f);
      Pulsar(*f, "cmd", 0);
    });
    // The streamed operand is evaluated only when the check fails, so front() is not called on an
    // empty list. The same holds for the other checks of this form.
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
    EXPECT_TRUE(f->get("DatosGrabados").isObject());
    boxes().clear();
    // Returns the record as read from the database, not the screen's copy, so a test opens it as a
    // later session would.
    return F().cargar(contexto);
  }
  std::int32_t CajaClave() const { return F().cajaClave < 0 ? 0 : F().cajaClave; }
  ColRef declarante;
  ColRef contexto = Collection::create();
};

TEST_P(Protocolo, NewRecordSavedAndReadBack) {
  auto f = Abrir();
  Mostrar(*f, [&] {
    EXPECT_TRUE(Habilitado(*f, "txt", CajaClave()));
    EXPECT_TRUE(f->presentador().booAlta);
    F().rellenar(*f);
    Pulsar(*f, "cmd", 0);
    // Accepting a valid record closes the screen. The presenter is still read below, since f keeps
    // the screen object alive after its window has gone.
    EXPECT_FALSE(f->loaded());
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  // Fatal, because the next line reads through this pointer.
  ASSERT_TRUE(f->presentador().DatosGrabados);
  EXPECT_EQ(Valor(Objeto(f->presentador().DatosGrabados, F().objeto), F().clave), F().valorClave);
  EXPECT_EQ(Filas(F().filas), std::vector<std::string>{F().valorClave});
  ColRef leido = F().cargar(contexto);
  EXPECT_EQ(Valor(leido, F().clave), F().valorClave);
}

TEST_P(Protocolo, StoredRecordOpensWithItsValuesAndSavesOverItself) {
  ColRef guardado = Guardado();
  auto f = Abrir(guardado);
  Mostrar(*f, [&] {
    EXPECT_EQ(Texto(*f, "txt", CajaClave()), F().valorClave);
    EXPECT_FALSE(f->presentador().booAlta);
    // A changed value gives the accept something to write. The single row found afterwards shows
    // that the record was updated and not added again.
    Escribir(*f, F().provincia, "SORIA");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas(F().filas), std::vector<std::string>{F().valorClave});
}

// A field left is held to its rule and emptied, without a message, when it
// breaks it; a province is the list's, spelt as the screen's language does.
TEST_P(Protocolo, FieldsLeftAreCheckedSilently) {
  struct Caso {
    const char* nombre;
    std::int32_t caja;
    const char* tecleado;
    const char* queda;
  };
  // Several cases share a box, which works because Escribir empties it before typing. An empty
  // last value means the entry broke its rule and was cleared.
  std::vector<Caso> casos = {{"street type of the list", F().siglas, "CL", "CL"},
                             {"street type not in the list", F().siglas, "QQ", ""},
                             {"province in the screen's language", F().provincia, "MADRID", "MADRID"},
                             {"province in the other language, its own spelling", F().provincia, "BIZKAIA", "VIZCAYA"},
                             {"province without its accent", F().provincia, "caceres", "CÁCERES"},
                             {"province in the other language", F().provincia, "MADRIL", "MADRID"},
                             {"no province", F().provincia, "MADRIZ", ""}};
  // The key box is held to a different rule on each kind of screen, so its cases depend on the
  // row.
  if (F().cajaClave >= 0) {
    // The control letter follows from the number modulo 23. 1234567 leaves 19, which is L, and the
    // leading zero added to reach nine characters does not change it.
    casos.push_back({"NIF of eight characters", 0, "1234567L", "01234567L"});
    // 12345678 leaves 14, which is Z, so the letter A is refused and the box emptied.
    casos.push_back({"NIF with a wrong letter", 0, "12345678A", ""});
  } else {
    casos.push_back({"heading not in the table", 0, "999999", ""});
  }
  auto f = Abrir();
  Mostrar(*f, [&] {
    for (const auto& c : casos) {
      SCOPED_TRACE(c.nombre);
      Escribir(*f, c.caja, c.tecleado);
      // The check runs when the focus leaves the box. Box 5 is the usual destination; a case on
      // box 5 itself would need another, as focusing it again moves nothing.
      Enfocar(*f, "txt", c.caja == 5 ? 4 : 5);
      EXPECT_EQ(Texto(*f, "txt", c.caja), c.queda);
    }
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_P(Protocolo, StreetTypeListChosenOrCancelled) {
  auto f = Abrir();
  Mostrar(*f, [&] {
    Escribir(*f, F().siglas, "CL");
    // Armed before the button is pressed, because Pulsar does not return while the list is open.
    // Button 1 cancels the list and button 0 accepts it.
    Modal([](plat::forms::Form& l) { Clic(l, "cmd", 1); });
    Pulsar(*f, "cmdL", 0);
    EXPECT_EQ(Texto(*f, "txt", F().siglas), "CL");
    Modal([](plat::forms::Form& l) { Clic(l, "cmd", 0); });
    Pulsar(*f, "cmdL", 0);
    // Accepting without choosing a row takes AL and not the CL that was typed, which shows that
    // the value came from the list.
    EXPECT_EQ(Texto(*f, "txt", F().siglas), "AL");
    EXPECT_EQ(Foco(*f), "txt(" + std::to_string(F().siglas) + ")");
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_P(Protocolo, AcceptRefusedByValidationFocusesItsFieldAndWritesNothing) {
  auto f = Abrir();
  Mostrar(*f, [&] {
    F().rellenar(*f);
    // One required box is blanked in an otherwise valid record, so the refusal can only be about
    // that box.
    Escribir(*f, F().obligatorio, "");
    // The focus is moved elsewhere first, so finding it back on the required box shows that the
    // refusal put it there.
    Enfocar(*f, "txt", 5);
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
    EXPECT_EQ(Foco(*f), "txt(" + std::to_string(F().obligatorio) + ")");
  });
  ASSERT_EQ(Cajas().size(), 1u) << Cajas()[1];
  // rfind with position 0 is a prefix test. Each box is given as title, bar and text, so
  // F_ACT_ECON must start with "Harreldun|Falta un dato obligatorio:" and then "Provincia" on the
  // next line.
  EXPECT_EQ(Cajas()[0].rfind(std::string("Harreldun|") + F().faltaObligatorio, 0), 0u) << Cajas()[0];
  EXPECT_TRUE(Filas(F().filas).empty());
  EXPECT_FALSE(f->presentador().DatosGrabados);
}

TEST_P(Protocolo, RecordStoredTwiceGetsItsMessage) {
  if (!F().duplicado) GTEST_SKIP() << "a new representative replaces the stored one";
  // Stores the first record through the screen and clears the boxes, so those counted below come
  // from the second attempt.
  Guardado();
  auto f = Abrir();
  Mostrar(*f, [&] {
    F().rellenar(*f);
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
  });
  // The message alone, no database box with the statement.
  ASSERT_EQ(Cajas().size(), 1u) << Cajas().front();
  EXPECT_EQ(Cajas().back().rfind(std::string("Harreldun|") + F().duplicado, 0), 0u) << Cajas().back();
  // Still one row: the refused attempt neither added to the stored record nor removed it.
  EXPECT_EQ(Filas(F().filas), std::vector<std::string>{F().valorClave});
  EXPECT_FALSE(f->presentador().DatosGrabados);
}

TEST_P(Protocolo, CancelAndCloseBoxSaveNothing) {
  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "cancel");
    auto f = Abrir();
    Mostrar(*f, [&] {
      F().rellenar(*f);
      // The screen is closed inside the steps, so Mostrar finds it unloaded and does not close it
      // again.
      if (cierre) f->window()->close();
      else Pulsar(*f, "cmd", 1);
      EXPECT_FALSE(f->loaded());
    });
    EXPECT_FALSE(f->presentador().DatosGrabados);
  }
  // Checked once after both passes, as a row written by either would show here.
  EXPECT_TRUE(Filas(F().filas).empty());
}

// Only the screens that preview keys move on with Enter.
TEST_P(Protocolo, EnterActsAsTabWherePreviewed) {
  auto f = Abrir();
  Mostrar(*f, [&] {
    const std::int32_t i = F().siglas;
    Escribir(*f, i, "CL");
    Intro(*f);
    // The two sides must agree. On F_SOCIO Enter acts as Tab, so the focus has left txt(2) and
    // both are false; on F_ACT_ECON it stays on txt(3) and both are true.
    EXPECT_EQ(Foco(*f) == "txt(" + std::to_string(i) + ")", !F().enterComoTab) << Foco(*f);
    EXPECT_EQ(Texto(*f, "txt", i), "CL");
  });
}

// A stored annex party's person is looked up only when its NIF changed.
class Partes : public Protocolo {};

TEST_P(Partes, StoredPartyLooksUpOnlyAChangedNif) {
  ColRef guardado = Guardado();
  // Put straight into the table, so this name can reach the screen only through a lookup by NIF.
  Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'PERSONA GUARDADA')");
  auto f = Abrir(guardado);
  Mostrar(*f, [&] {
    Escribir(*f, 1, "RUIZ MARTA EDITADO");
    // Entering and leaving the NIF box without typing must not fetch the person again, or the
    // edited name would be lost.
    Enfocar(*f, "txt", 0);
    Enfocar(*f, "txt", 5);
    EXPECT_EQ(Texto(*f, "txt", 1), "RUIZ MARTA EDITADO");
    Escribir(*f, 0, "11111111H");
    Enfocar(*f, "txt", 5);
    EXPECT_EQ(Texto(*f, "txt", 1), "PERSONA GUARDADA");
    // Changing the NIF does not turn the stored record into a new one.
    EXPECT_FALSE(f->presentador().booAlta);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// The annex screens of a person: partner, participant, entity.
const Ficha kPartes[] = {kFichas[2], kFichas[3], kFichas[5]};
INSTANTIATE_TEST_SUITE_P(Pantallas, Partes, ::testing::ValuesIn(kPartes),
                         [](const ::testing::TestParamInfo<Ficha>& i) { return std::string(i.param.formulario); });

// The form name becomes the test's suffix, as in
// Pantallas/Protocolo.NewRecordSavedAndReadBack/F_SOCIO. Names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pantallas, Protocolo, ::testing::ValuesIn(kFichas),
                         [](const ::testing::TestParamInfo<Ficha>& i) { return std::string(i.param.formulario); });

}  // namespace
}  // namespace pan_test
