// The representative screen over a stored declarant, as the declarant
// screen opens it.
#include <gtest/gtest.h>

#include "entities/clsRepresentante.h"
#include "objects/clsgestorObjetos.h"
#include "shell/VarGlobal.h"
#include "pantallas/PresentadorRepresentante.h"
#include "pantallas_fixture.h"
#include "platform/box.h"
#include "platform/text.h"

namespace pan_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

// Preparar stores the records and keeps them in the two members, and Abrir passes those same
// objects to the screen. A test can therefore look at declarante to see what the screen wrote in
// memory, and query the tables to see what it stored.
class Representante : public Pantallas {
 protected:
  // A stored declarant, with a stored representative when p_strNif is given.
  void Preparar(const std::string& p_strNif) {
    auto valores = DeclaranteValido("B95000006");
    ColRef rep;
    // With no NIF rep stays null, which makes GrabarDeclarante store the declarant alone.
    // REP_LEGAL and the representative are set together so that the two agree.
    if (!p_strNif.empty()) {
      valores.emplace_back("REP_LEGAL", "S");
      rep = Nuevo("REPRESENTANTE", {{"NIF", p_strNif}, {"NOM", "PEREZ JUAN"}, {"TIT_REP", "ADMINISTRADOR"}});
    }
    declarante = GrabarDeclarante(valores, rep);
    // Starts empty and is filled only when one was stored, so the screen gets an object in both
    // cases.
    representante = Nuevo("REPRESENTANTE");
    if (!p_strNif.empty()) { ASSERT_TRUE(clsRepresentante().booBAS_MEM(representante, declarante)); }
  }
  std::shared_ptr<FormularioPantalla> Abrir(const std::string& idioma = "C") {
    auto f = Crear("F_REPRESENTANTE");
    // Set before the screen is shown. "C" gives the Spanish texts and "E" the Basque ones.
    f->let("strIdioma", Variant(idioma));
    auto d = f->get("Datos").as<Collection>();
    d->Add(Variant(declarante), std::string("DECLARANTE"));
    d->Add(Variant(representante), std::string("REPRESENTANTE"));
    return f;
  }
  static PresentadorRepresentante& P(FormularioPantalla& f) {
    // The cast is unchecked and holds only for a screen made as F_REPRESENTANTE, which is what
    // Abrir makes.
    return static_cast<PresentadorRepresentante&>(f.presentador());
  }
  // Each row comes back as one string with its columns joined by bars, such as
  // "B95000006|11111111H|APODERADO".
  std::vector<std::string> Representantes() { return Filas("SELECT NIF_DEC, NIF, TIT_REP FROM REPRESENTANTES"); }
  ColRef declarante, representante;
};

TEST_F(Representante, LoadSetsTheDeclarantsFlagByTheNif) {
  struct Caso {
    const char* nombre;
    const char* nif;
    bool alta;
    const char* repLegal;
  } casos[] = {{"no representative", "", true, "N"}, {"a representative", "87654321X", false, "S"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each pass stores the same declarant again, so the rows of the previous one are removed
    // first.
    Sql("DELETE FROM DECLARANTES");
    Sql("DELETE FROM PERSONAS");
    Preparar(c.nif);
    // A value that is neither "S" nor "N", so whichever is found afterwards must have been written
    // by the load.
    goGestorObjetos->AsignarValor("DECLARANTE", "REP_LEGAL", Variant(std::string("_")), declarante);
    auto f = Abrir();
    Mostrar(*f, [&] {
      EXPECT_EQ(P(*f).booAlta, c.alta);
      EXPECT_EQ(Texto(*f, "txt", 0), c.nif);
    });
    // Cancelled: the flag stays as the load wrote it, in memory only.
    EXPECT_FALSE(P(*f).DatosGrabados);
    EXPECT_EQ(Valor(declarante, "REP_LEGAL"), c.repLegal);
  }
}

TEST_F(Representante, BlankedNifAsksToDelete) {
  struct Caso {
    const char* nombre;
    const char* idioma;
    plat::BoxAnswer respuesta;
    const char* titulo;
    bool borrado;
  } casos[] = {{"Spanish, No", "C", plat::BoxAnswer::No, "Borrar representante", false},
               {"Basque, Yes", "E", plat::BoxAnswer::Yes, "Ordezkari ezabatu", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM DECLARANTES");
    Sql("DELETE FROM PERSONAS");
    Preparar("87654321X");
    // The representative is a declarant too: its person row stays.
    GrabarDeclarante(DeclaranteValido("87654321X"));
    boxes().clear();
    // The answer is queued beforehand, because the question comes up in the middle of the accept
    // below and waits for it.
    boxes().answer(c.respuesta);
    auto f = Abrir(c.idioma);
    Mostrar(*f, [&] {
      Escribir(*f, 0, "");
      Pulsar(*f, "cmd", 0);
      // The screen closes with either answer; only what was stored and returned differs.
      EXPECT_FALSE(f->loaded());
    });
    ASSERT_EQ(boxes().count(), 1u);
    const plat::Box caja = boxes().last();
    EXPECT_EQ(caja.title.value_or(""), c.titulo);
    EXPECT_EQ(caja.icon, plat::BoxIcon::Question);
    EXPECT_EQ(caja.buttons, plat::BoxButtons::YesNo);
    EXPECT_EQ(caja.defaultButton, 1);
    EXPECT_NE(caja.text.find(c.idioma == std::string("E") ? "Ordezkariaren IFZ" : "Ha dejado en blanco"),
              std::string::npos);
    // With No the row stays, REP_LEGAL remains "S" and nothing is returned. With Yes the row goes,
    // the flag becomes "N" and the caller receives the emptied representative.
    EXPECT_EQ(Representantes().empty(), c.borrado);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '87654321X'"), std::vector<std::string>{"1"});
    EXPECT_EQ(Filas("SELECT REP_LEGAL FROM DECLARANTES WHERE NIF = 'B95000006'"),
              std::vector<std::string>{c.borrado ? "N" : "S"});
    EXPECT_EQ(static_cast<bool>(P(*f).DatosGrabados), c.borrado);
    if (c.borrado) {
      EXPECT_EQ(Valor(Objeto(P(*f).DatosGrabados, "REPRESENTANTE"), "NIF"), "");
      EXPECT_EQ(Valor(Objeto(P(*f).DatosGrabados, "DECLARANTE"), "REP_LEGAL"), "N");
    }
  }
}

// A deletion whose representative row has gone leaves the screen open, the
// declarant's flag as it was and nothing returned.
TEST_F(Representante, FailedDeletionKeepsTheScreenOpen) {
  Preparar("87654321X");
  // Removed after Preparar has read it, so the screen still opens with the representative in
  // memory and the deletion finds no row.
  Sql("DELETE FROM REPRESENTANTES");
  boxes().answer(plat::BoxAnswer::Yes);
  auto f = Abrir();
  Mostrar(*f, [&] {
    Escribir(*f, 0, "");
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
    // Read while the screen is still open, so it shows the state right after the failure and not
    // after closing.
    EXPECT_EQ(Valor(declarante, "REP_LEGAL"), "S");
  });
  EXPECT_FALSE(P(*f).DatosGrabados);
  EXPECT_EQ(Filas("SELECT REP_LEGAL FROM DECLARANTES"), std::vector<std::string>{"S"});
}

// A new NIF on a stored representative replaces it; leaving the NIF box
// unchanged keeps what was typed in the other boxes.
TEST_F(Representante, NewNifReplacesTheOneRepresentative) {
  Preparar("87654321X");
  auto f = Abrir();
  Mostrar(*f, [&] {
    Escribir(*f, 13, "APODERADO");
    // The NIF box is entered and left unchanged, which must not reload the person over the title
    // just typed.
    Enfocar(*f, "txt", 0);
    Enfocar(*f, "txt", 1);
    EXPECT_EQ(Texto(*f, "txt", 13), "APODERADO");
    Escribir(*f, 0, "11111111H");
    Enfocar(*f, "txt", 1);
    // No person is stored with this NIF, so accepting has to create one.
    EXPECT_TRUE(P(*f).booAltaPersona);
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Representantes(), std::vector<std::string>{"B95000006|11111111H|APODERADO"});
  ASSERT_TRUE(P(*f).DatosGrabados);
  ColRef leido = Nuevo("REPRESENTANTE");
  // Read through the declarant without naming a NIF, so what comes back is the one representative
  // left.
  ASSERT_TRUE(clsRepresentante().booBAS_MEM(leido, declarante));
  // The name was not retyped and there was no person to look up, so the previous one's name stayed
  // in its box and was saved with the new NIF.
  EXPECT_EQ(Valor(leido, "NOM"), "PEREZ JUAN");
  EXPECT_EQ(Valor(leido, "TIT_REP"), "APODERADO");
}

TEST_F(Representante, RefusedByValidationFocusesTheField) {
  Preparar("");
  auto f = Abrir();
  Mostrar(*f, [&] {
    // A valid NIF with no stored person leaves the name box blank, and that is what the accept
    // refuses: the focus goes from box 3 to box 1.
    Escribir(*f, 0, "11111111H");
    Enfocar(*f, "txt", 3);
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
    EXPECT_EQ(Foco(*f), "txt(1)");
  });
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind("Harreldun|Falta un dato obligatorio", 0), 0u) << Cajas()[0];
  EXPECT_TRUE(Representantes().empty());
}

}  // namespace
}  // namespace pan_test
