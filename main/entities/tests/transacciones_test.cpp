// Saves and deletes of the parties and the declaration, refused at each of
// their statements in turn: nothing of the operation stays.
#include <gtest/gtest.h>

#include <functional>

#include "database/clsInterfazAlmacDAO36.h"
#include "entidades_fixture.h"
#include "entities/Entidades.h"
#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "forms/form.h"
#include "objects/clsgestorObjetos.h"
#include "platform/database.h"
#include "shell/B_Degub.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"

namespace ent_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

const char* const kTablas[] = {"PERSONAS", "DECLARANTES", "REPRESENTANTES", "DECLARACIONES", "DATOS_DEC",
                               "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM", "SOCIOS"};

class Transacciones : public Entidades {
 protected:
  void SetUp() override {
    Entidades::SetUp();
    // An ASSERT that fails inside the base SetUp returns from that function only, so without this
    // check the inserts would run on a half-made fixture.
    if (HasFatalFailure()) return;
    // The order matters: Declarante() loads this declarant from the database, the declaration D1
    // is saved for it, and DatosSocio() then loads D1 to save the partner. The rows also give the
    // updates and deletes of the cases something to act on.
    Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'DECL')");
    Sql("INSERT INTO DECLARANTES (NIF, REP_LEGAL) VALUES ('12345678Z', 'N')");
    ColRef datos = Collection::create();
    clsDeclaracion().booNUEVA(datos);
    datos->Add(Variant(Declarante()), std::string("DECLARANTE"));
    Asignar(datos->ItemAs<Collection>("DECLARACION"), "DECLARACION", "NOMBRE_DECLARACION", "D1");
    ASSERT_TRUE(clsDeclaracion().booMEM_BAS(datos, true, "C"));
    ColRef s = Socio("22222222J", "ROSA");
    ColRef ds = DatosSocio(s);
    ASSERT_TRUE(clsSocio().booMEM_BAS(ds, true, true, "C"));
    ColRef r = Collection::create();
    clsRepresentante().booNUEVO(r);
    Asignar(r, "REPRESENTANTE", "NIF", "44444444A");
    ColRef dr = Collection::create();
    dr->Add(Variant(r), std::string("REPRESENTANTE"));
    dr->Add(Variant(Declarante()), std::string("DECLARANTE"));
    ASSERT_TRUE(clsRepresentante().booMEM_BAS(dr, true, true, "C"));
    boxes().clear();
  }
  // Loads afresh on each call, so an operation starts from what is stored and not from objects an
  // earlier round has altered. The check is an EXPECT because ASSERT needs a function that returns
  // void.
  static ColRef Declarante() {
    ColRef d = Collection::create();
    EXPECT_TRUE(clsDeclarante().booBAS_MEM(d, "12345678Z"));
    return d;
  }
  static ColRef Declaracion() {
    ColRef datos = Collection::create();
    ColRef dec = Declarante();
    EXPECT_TRUE(clsDeclaracion().booBAS_MEM(datos, dec, "D1"));
    return datos;
  }
  static ColRef Socio(const char* nif, const char* nombre) {
    ColRef s = Collection::create();
    clsSocio().booNUEVO(s);
    Asignar(s, "SOCIO", "NIF", nif);
    Asignar(s, "SOCIO", "NOM", nombre);
    return s;
  }
  // Puts the partner beside the declaration and declarant it belongs to, under the three keys that
  // the partner's save is given. D1 must already be stored.
  static ColRef DatosSocio(const ColRef& s) {
    ColRef d = Declaracion();
    ColRef c = Collection::create();
    c->Add(Variant(s), std::string("SOCIO"));
    c->Add(d->Item("DECLARACION"), std::string("DECLARACION"));
    c->Add(d->Item("DECLARANTE"), std::string("DECLARANTE"));
    return c;
  }
  // Gives one string per row, headed by its table, such as "SOCIOS|" and the row's text. Sorting
  // by the first two columns keeps the comparison of two readings from hanging on the order of
  // storage.
  std::vector<std::string> Todo() {
    std::vector<std::string> v;
    for (const char* t : kTablas)
      for (const auto& f : Filas(std::string("SELECT * FROM ") + t + " ORDER BY 1, 2")) v.push_back(t + ("|" + f));
    return v;
  }
};

// Each statement listed gets its own round, 20 over the eight cases. A refusal of the first shows
// that the failure is reported; a refusal of a later one shows that the statements already done
// are undone too.
TEST_F(Transacciones, ARefusedStatementAnywhereLeavesNothing) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> sentencias;  // {operation, table}, in their order
    std::function<bool()> operacion;
  } casos[] = {
      {"new partner",
       {{"INSERT", "PERSONAS"}, {"INSERT", "SOCIOS"}},
       [] {
         ColRef c = DatosSocio(Socio("33333333P", "LUIS"));
         return clsSocio().booMEM_BAS(c, true, true, "C");
       }},
      {"partner updated",
       {{"UPDATE", "PERSONAS"}, {"UPDATE", "SOCIOS"}},
       [] {
         // This NIF is the partner saved in SetUp, so the save has stored rows to update and only
         // the name differs.
         ColRef c = DatosSocio(Socio("22222222J", "ROSA MARI"));
         return clsSocio().booMEM_BAS(c, false, false, "C");
       }},
      {"partner moved to another NIF",
       {{"INSERT", "PERSONAS"}, {"INSERT", "SOCIOS"}, {"DELETE", "SOCIOS"}},
       [] {
         ColRef c = DatosSocio(Socio("33333333P", "LUIS"));
         // The NIF the partner was stored under, while the object already carries the new one. The
         // save needs both: it inserts under 33333333P and deletes the row of 22222222J. It is a
         // named local because its address is passed.
         const std::string cargado = "22222222J";
         return clsSocio().booMEM_BAS(c, false, true, "C", &cargado);
       }},
      {"partner deleted",
       {{"DELETE", "PERSONAS"}, {"DELETE", "SOCIOS"}},
       [] {
         ColRef d = Declaracion();
         ColRef s = Collection::create();
         ColRef dcl = d->ItemAs<Collection>("DECLARACION"), dec = d->ItemAs<Collection>("DECLARANTE");
         clsSocio c;
         return c.booBAS_MEM(s, dcl, dec, "22222222J") && c.booELIMINAR(s, dcl, dec, "C");
       }},
      {"representative replaced",
       {{"UPDATE", "DECLARANTES"}, {"INSERT", "PERSONAS"}, {"UPDATE", "REPRESENTANTES"}},
       [] {
         ColRef dec = Declarante();
         ColRef r = Collection::create();
         clsRepresentante().booNUEVO(r);
         Asignar(r, "REPRESENTANTE", "NIF", "55555555K");
         ColRef c = Collection::create();
         c->Add(Variant(r), std::string("REPRESENTANTE"));
         c->Add(Variant(dec), std::string("DECLARANTE"));
         return clsRepresentante().booMEM_BAS(c, true, true, "C");
       }},
      {"representative deleted",
       {{"DELETE", "PERSONAS"}, {"DELETE", "REPRESENTANTES"}, {"UPDATE", "DECLARANTES"}},
       [] {
         ColRef dec = Declarante();
         ColRef r = Collection::create();
         clsRepresentante c;
         // A failed load answers true so that EXPECT_FALSE(ok) fails. Answering false would let it
         // pass for the refusal under test.
         if (!c.booBAS_MEM(r, dec)) return true;
         // This changes the object in memory only; the stored row is the business of the UPDATE on
         // DECLARANTES listed for this case.
         Asignar(dec, "DECLARANTE", "REP_LEGAL", "N");
         return c.booELIMINAR(r, dec, "C");
       }},
      {"declaration deleted",
       {{"DELETE", "DECLARACIONES"}, {"DELETE", "DATOS_DEC_BIS"}},
       [] {
         ColRef d = Declaracion();
         return clsDeclaracion().booELIMINAR(d, "C");
       }},
      {"declarant deleted",
       {{"DELETE", "PERSONAS"}, {"DELETE", "DECLARANTES"}, {"DELETE", "SOCIOS"}},
       [] {
         ColRef d = Declarante();
         return clsDeclarante().booELIMINAR(d, "C");
       }},
  };
  // One reading serves all the rounds, since each must end in the state it began with. A round
  // that leaves something behind therefore makes the later ones fail as well.
  const auto antes = Todo();
  for (const Caso& c : casos) {
    for (const auto& [op, tabla] : c.sentencias) {
      SCOPED_TRACE(std::string(c.nombre) + ": " + op + " " + tabla);
      // RAISE(ABORT) undoes the refused statement alone and leaves the transaction open with its
      // earlier changes, so the rollback has to come from the code under test. SQLite triggers
      // fire per row: an UPDATE or DELETE that matches no row would not be refused.
      Sql(std::string("CREATE TRIGGER FALLA BEFORE ") + op + " ON " + tabla +
          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
      boxes().clear();
      const bool ok = c.operacion();
      // Dropped before the checks, as an ASSERT may leave the test here, and the next round
      // creates a trigger of the same name.
      Sql("DROP TRIGGER FALLA");
      EXPECT_FALSE(ok);
      EXPECT_EQ(Todo(), antes);
      // The refused statement's box, the only one.
      const auto cajas = Cajas();
      // An ASSERT, because the next line reads cajas[0]. There, rfind from position 0 equals 0
      // only when the text begins with the title and its separator; what follows is free.
      ASSERT_EQ(cajas.size(), 1u);
      EXPECT_EQ(cajas[0].rfind("Error de grabación en Base de Datos |", 0), 0u) << cajas[0];
      EXPECT_EQ(goInterfazEscritura->intNivelTransaccion(), 0);
    }
  }
}

// A failure raised between two statements: the transaction is rolled back
// before the failure goes on to the member's trap.
TEST_F(Transacciones, AFailureRaisedHalfWayLeavesNothingOpen) {
  ColRef d = Collection::create();
  clsDeclarante().booNUEVO(d);
  Asignar(d, "DECLARANTE", "NIF", "99999999R");
  ColRef datos = Collection::create();
  datos->Add(Variant(d), std::string("DECLARANTE"));
  std::vector<ent::Sentencia> s = {ent::Una("DEC_DATOS_PERSONA", ent::Tipo::Insert, false),
                                   ent::Una("DEC_DATOS_DECLARANTE", ent::Tipo::Insert, true)};
  ColRef lista = Collection::create();
  ASSERT_TRUE(ent::booGenerar(s, datos, lista));
  // The callback lets index 0 through and raises at index 1. The execution holds a pointer to s,
  // which must outlive it.
  ent::Ejecucion e{&s, datos, "C", [](std::size_t i) {
                     if (i == 1) plat::raise(plat::err::kInvalidCall);
                     return true;
                   }};
  // The same error code must reach the caller, so the rollback may neither swallow nor replace it.
  EXPECT_EQ(plat::testing::errorOf([&] { ent::booEjecutar(e); }), plat::err::kInvalidCall);
  EXPECT_EQ(goInterfazEscritura->intNivelTransaccion(), 0);
  EXPECT_EQ(Filas("SELECT NIF FROM PERSONAS WHERE NIF = '99999999R'"), std::vector<std::string>{});
  // The next save takes the lock as usual.
  ColRef c = Contenedor("DECLARANTE", d);
  EXPECT_TRUE(clsDeclarante().booMEM_BAS(c, true, true, "C"));
}

// A container without the objects a member needs: the member's own box.
TEST_F(Transacciones, TrappedErrorsShowTheMembersTitle) {
  // Each member receives an empty collection, and the title of the box tells whose trap caught the
  // error.
  struct Caso {
    const char* titulo;
    std::function<bool(ColRef&)> miembro;
  } casos[] = {
      {"(Declarante) MEM->BAS", [](ColRef& c) { return clsDeclarante().booMEM_BAS(c, true, true, "C"); }},
      {"(Declarante) VALIDAR",
       [](ColRef& c) {
         std::string p;
         return clsDeclarante().booValidar(c, p, "C", false);
       }},
      {"(Declaración) VALIDAR",
       [](ColRef& c) {
         std::string p;
         return clsDeclaracion().booValidar(c, p, "C", "F_CAUSA", "");
       }},
      {"(Representante) MEM->BAS", [](ColRef& c) { return clsRepresentante().booMEM_BAS(c, true, true, "C"); }},
      {"(Representante) VALIDAR",
       [](ColRef& c) {
         std::string p;
         return clsRepresentante().booValidar(c, p, "C");
       }},
      {"(Socio) MEM->BAS", [](ColRef& c) { return clsSocio().booMEM_BAS(c, true, true, "C"); }},
      {"(Partícipe) VALIDAR",
       [](ColRef& c) {
         std::string p;
         return clsParticipe().booValidar(c, p, "C");
       }},
      {"(Entidad) MEM->BAS", [](ColRef& c) { return clsEntidad().booMEM_BAS(c, true, true, "C"); }},
      {"(Actividad) MEM->BAS", [](ColRef& c) { return clsActividadFuera().booMEM_BAS(c, true, "C"); }},
      {"(Actividad) VALIDAR",
       [](ColRef& c) {
         std::string p;
         return clsActividadFuera().booValidar(c, p, "C");
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    boxes().clear();
    ColRef vacio = Collection::create();
    EXPECT_FALSE(c.miembro(vacio));
    // An ASSERT, because last() needs a box to return. Only the last one is compared, so a member
    // may show others before it.
    ASSERT_GE(boxes().count(), 1u);
    EXPECT_EQ(boxes().last().title, c.titulo);
    EXPECT_EQ(goInterfazEscritura->intNivelTransaccion(), 0);
  }
}

// With the debug trace on, the statements wait for its window, which is shown
// before the transaction takes the lock.
TEST_F(Transacciones, TheDebugWindowIsShownBeforeTheLock) {
  SetDebug(true);
  std::vector<std::string> vistos;
  plat::forms::whenModalShown([&](plat::forms::Form& f) {
    // A second connection to the same file sees the lock as another user would. BEGIN IMMEDIATE
    // asks for the write lock at once, whereas a plain BEGIN would succeed even with the lock
    // taken.
    auto otra = plat::db::Database::open(Bde(), false, false);
    std::string estado = "libre";
    try {
      otra->execute("BEGIN IMMEDIATE");
      // Gives the lock back, or the save waiting behind the window could not take it.
      otra->execute("ROLLBACK");
    } catch (...) {
      estado = "bloqueada";
    }
    vistos.push_back(estado + "|" + std::to_string(Filas("SELECT NIF FROM SOCIOS WHERE NIF = '33333333P'").size()));
    // Closes the modal window so that the save can go on.
    f.unload();
  });
  ColRef c = DatosSocio(Socio("33333333P", "LUIS"));
  const bool ok = clsSocio().booMEM_BAS(c, true, true, "C");
  // Switched off before the checks, so the queries below run without the trace.
  SetDebug(false);
  EXPECT_TRUE(ok);
  // A single entry means one window in all, loads included: "libre" for the lock, 0 for the
  // partner's rows at that moment. A window shown after the lock was taken would give "bloqueada".
  EXPECT_EQ(vistos, std::vector<std::string>{"libre|0"});
  EXPECT_EQ(Filas("SELECT NIF FROM SOCIOS WHERE NIF = '33333333P'"), std::vector<std::string>{"33333333P"});
}

}  // namespace
}  // namespace ent_test
