/*
 * Runs the declarant class against database files and checks its answer, the rows left in the
 * tables and the message boxes shown. A declarant is stored as a PERSONAS row and a DECLARANTES
 * row under one NIF, so many tests ask whether a save or delete changed both or neither. Data goes
 * through Nuevo and Asignar into a Collection, Grabar wraps that in a container and saves it, and
 * Filas reads the stored rows back with SQL. The fixture starts afresh for each test, but rows and
 * boxes pile up within one, so loops that reuse them clear them first.
 */
#include <gtest/gtest.h>

#include "database/clsInterfazAlmacDAO36.h"
#include "entidades_fixture.h"
#include "entities/Entidades.h"
#include "entities/clsDeclarante.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Identificadores.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace ent_test {
namespace {

using plat::ColRef;
using plat::Collection;

// The trailing space belongs to the title: the checks below join it directly to "|" and compare
// from the first character.
constexpr const char* kTitulo = "Error de grabación en Base de Datos ";
// Ends in a blank line because the statement that found no row follows it in the box text.
constexpr const char* kNoEncontrado =
    "No se ha encontrado el registro en la base de datos; puede que otro puesto lo haya borrado.\r\n\r\n";

class Declarante : public Entidades {
 protected:
  // A new declarant with a name and address, under NIF.
  ColRef Nuevo(const std::string& nif, const std::string& nombre = "ANA") {
    ColRef d = Collection::create();
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
    // function that returns a ColRef.
    EXPECT_TRUE(cls.booNUEVO(d));
    Asignar(d, "DECLARANTE", "NIF", nif);
    Asignar(d, "DECLARANTE", "NOM", nombre);
    Asignar(d, "DECLARANTE", "MUN", "BILBAO");
    Asignar(d, "DECLARANTE", "REP_LEGAL", "N");
    return d;
  }
  // The two flags are independent: alta chooses INSERT or UPDATE for the declarant row,
  // altaPersona does so for the person row. A new declarant whose person is already stored is
  // therefore (true, false).
  bool Grabar(const ColRef& d, bool alta, bool altaPersona) {
    ColRef c = Contenedor("DECLARANTE", d);
    return cls.booMEM_BAS(c, alta, altaPersona, "C");
  }
  clsDeclarante cls;
};

TEST_F(Declarante, RegisteredInTheStandInsPlace) {
  auto o = plat::CreateObjectAs<clsDeclarante>(ids::kDeclarante);
  ASSERT_TRUE(o);
  // No collection exists yet, so booNUEVO has to create it through the reference; Nuevo covers the
  // case where one is passed in.
  ColRef d;
  EXPECT_TRUE(o->booNUEVO(d));
  EXPECT_EQ(Valor(d, "NIF"), "");
  EXPECT_TRUE(d->Exists("TIPO_ENTIDAD"));
}

TEST_F(Declarante, SavesLoadsAndUpdatesBothRows) {
  ColRef d = Nuevo("12345678Z");
  ASSERT_TRUE(Grabar(d, true, true));
  EXPECT_EQ(Filas("SELECT NIF, NOMBRE, MUNICIPIO FROM PERSONAS"), std::vector<std::string>{"12345678Z|ANA|BILBAO"});
  EXPECT_EQ(Filas("SELECT NIF, REP_LEGAL FROM DECLARANTES"), std::vector<std::string>{"12345678Z|N"});

  ColRef leido = Collection::create();
  // The key is trimmed and put in capitals before the search, so "  12345678z " finds the row
  // 12345678Z and the instance gets the clean form.
  ASSERT_TRUE(cls.booBAS_MEM(leido, "  12345678z "));
  EXPECT_EQ(Valor(leido, "NIF"), "12345678Z");
  EXPECT_EQ(Valor(leido, "NOM"), "ANA");
  EXPECT_EQ(Valor(leido, "REP_LEGAL"), "N");

  // Changes the instance that was loaded, not a new one, so this also shows that what booBAS_MEM
  // fills can go straight back into booMEM_BAS.
  Asignar(leido, "DECLARANTE", "NOM", "ANA MARI");
  Asignar(leido, "DECLARANTE", "REP_LEGAL", "S");
  ASSERT_TRUE(Grabar(leido, false, false));
  EXPECT_EQ(Filas("SELECT NOMBRE FROM PERSONAS"), std::vector<std::string>{"ANA MARI"});
  EXPECT_EQ(Filas("SELECT REP_LEGAL FROM DECLARANTES"), std::vector<std::string>{"S"});
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(Declarante, LoadStopsAtTheFirstMissingRow) {
  ColRef d = Collection::create();
  // A key of blanks is no error: the load answers true with an empty NIF, unlike a key that is
  // given but not found.
  EXPECT_TRUE(cls.booBAS_MEM(d, "   "));
  EXPECT_EQ(Valor(d, "NIF"), "");

  // No person row: the declarant row is not read.
  Sql("INSERT INTO DECLARANTES (NIF, REP_LEGAL) VALUES ('11111111H', 'S')");
  EXPECT_FALSE(cls.booBAS_MEM(d, "11111111h"));
  // The NIF comes from the normalised key, not from a row, so it is set even though the load
  // failed.
  EXPECT_EQ(Valor(d, "NIF"), "11111111H");
  EXPECT_NE(Valor(d, "REP_LEGAL"), "S");

  // A person row but no declarant row: the person's data only.
  Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'EVA')");
  // False does not mean that d is untouched: the person was read before the declarant row was
  // missed, so NOM already holds EVA.
  EXPECT_FALSE(cls.booBAS_MEM(d, "22222222J"));
  EXPECT_EQ(Valor(d, "NOM"), "EVA");
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(Declarante, ImportReadsOnAfterAMissingRow) {
  // The previous edition's database: a declarant row without its person row.
  Sql("INSERT INTO DECLARANTES (NIF, REP_LEGAL, RES_ESP) VALUES ('11111111H', 'S', 'S')");
  clsInterfazAlmacDAO36 anterior;
  // The test's own data file plays the previous edition, so the import reads the row inserted
  // above.
  ASSERT_TRUE(anterior.booConectar(Bde(), false, true));
  ColRef conexiones = Collection::create();
  conexiones->Add(plat::Variant(std::string("IMPORTAR_PERSONAS_2002")));
  conexiones->Add(plat::Variant(std::string("IMPORTAR_DECLARANTES_2002")));

  ColRef datos = Collection::create();
  // False reports the missing person, yet RES_ESP and REP_LEGAL arrive from the declarant row.
  // booBAS_MEM would have stopped before reading it. The import also adds the instance to datos
  // itself, under "DECLARANTE".
  EXPECT_FALSE(cls.booIMPORTACION_BAS_MEM(datos, " 11111111h", conexiones, &anterior, "C"));
  ColRef d = datos->ItemAs<Collection>("DECLARANTE");
  EXPECT_EQ(Valor(d, "NIF"), "11111111H");
  EXPECT_EQ(Valor(d, "RES_ESP"), "S");
  EXPECT_EQ(Valor(d, "REP_LEGAL"), "S");

  ColRef vacio = Collection::create();
  EXPECT_TRUE(cls.booIMPORTACION_BAS_MEM(vacio, "", conexiones, &anterior, "C"));
  EXPECT_EQ(Valor(vacio->ItemAs<Collection>("DECLARANTE"), "NIF"), "");
  // Nothing in the previous edition: "N", no representative.
  ColRef nadie = Collection::create();
  EXPECT_FALSE(cls.booIMPORTACION_BAS_MEM(nadie, "99999999R", conexiones, &anterior, "C"));
  EXPECT_EQ(Valor(nadie->ItemAs<Collection>("DECLARANTE"), "REP_LEGAL"), "N");
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(Declarante, DuplicateDeclarantRowShowsOnlyItsMessageAndLeavesNothing) {
  ColRef d = Nuevo("12345678Z");
  ASSERT_TRUE(Grabar(d, true, true));
  ColRef otro = Nuevo("12345678Z", "OTRA");
  // The person's UPDATE to OTRA succeeds first; then the declarant INSERT meets the row already
  // stored under 12345678Z. Both must be undone together, or the stored name would change in a
  // save that was refused.
  EXPECT_FALSE(Grabar(otro, true, false));
  // Comparing the whole list proves that the general database error box does not appear as well.
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|Ya existe un declarante con ese NIF."});
  // The person UPDATE that ran first went back with the rest.
  EXPECT_EQ(Filas("SELECT NOMBRE FROM PERSONAS"), std::vector<std::string>{"ANA"});
}

TEST_F(Declarante, KnownPersonInsertBecomesItsUpdate) {
  Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'VIEJO')");
  ColRef d = Nuevo("12345678Z", "NUEVO");
  // altaPersona asks for an INSERT, but a person may already be stored through another role. The
  // save then updates that row, VIEJO to NUEVO, without a box; only a repeated declarant row is
  // refused.
  EXPECT_TRUE(Grabar(d, true, true));
  EXPECT_EQ(Filas("SELECT NOMBRE FROM PERSONAS"), std::vector<std::string>{"NUEVO"});
  EXPECT_EQ(Filas("SELECT NIF FROM DECLARANTES"), std::vector<std::string>{"12345678Z"});
  EXPECT_TRUE(Cajas().empty());
}

// A trigger refuses a marked value: each statement position in turn fails,
// and nothing of the save stays.
TEST_F(Declarante, AFailureAtAnyStatementLeavesNothing) {
  // Two marks drive the four triggers: FALLA in the name stops the person statement, X in RES_ESP
  // the declarant one. Each case carries one mark, so exactly one statement of its save fails.
  Sql("CREATE TRIGGER NO_PERSONA BEFORE INSERT ON PERSONAS WHEN NEW.NOMBRE = 'FALLA' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Sql("CREATE TRIGGER NO_PERSONA_U BEFORE UPDATE ON PERSONAS WHEN NEW.NOMBRE = 'FALLA' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Sql("CREATE TRIGGER NO_DECLARANTE BEFORE INSERT ON DECLARANTES WHEN NEW.RES_ESP = 'X' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Sql("CREATE TRIGGER NO_DECLARANTE_U BEFORE UPDATE ON DECLARANTES WHEN NEW.RES_ESP = 'X' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  struct Caso {
    const char* nombre;
    bool alta;
    const char* nom;
    const char* res;
  } casos[] = {{"person INSERT", true, "FALLA", "S"},
               {"declarant INSERT", true, "ANA", "X"},
               {"person UPDATE", false, "FALLA", "S"},
               {"declarant UPDATE", false, "ANA", "X"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM PERSONAS");
    Sql("DELETE FROM DECLARANTES");
    if (!c.alta) {
      // An update needs both rows in place, with values that set off no trigger; otherwise it
      // would fail for a missing row instead of the refusal under test.
      Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'PREVIO')");
      Sql("INSERT INTO DECLARANTES (NIF, RES_ESP) VALUES ('12345678Z', 'N')");
    }
    const auto antes = Filas("SELECT P.NOMBRE, D.RES_ESP FROM PERSONAS P, DECLARANTES D");
    ColRef d = Nuevo("12345678Z", c.nom);
    Asignar(d, "DECLARANTE", "RES_ESP", c.res);
    // The box comes after the rollback: no lock is held while it waits.
    auto sonda = std::make_shared<Sonda>(Bde());
    // The test keeps its own shared pointer, so the recorded boxes can still be read once the
    // probe has been replaced.
    plat::setBoxProvider(sonda);
    const bool ok = Grabar(d, c.alta, c.alta);
    // Restored before the checks, because a failing ASSERT leaves the test at once and would leave
    // the probe installed.
    plat::useBoxRecorder();
    EXPECT_FALSE(ok);
    EXPECT_EQ(Filas("SELECT P.NOMBRE, D.RES_ESP FROM PERSONAS P, DECLARANTES D"), antes);
    ASSERT_EQ(sonda->cajas.size(), 1u);
    // rfind with start 0 can match only at the beginning, so this tests a prefix and leaves the
    // database's own wording open.
    EXPECT_EQ(sonda->cajas[0].rfind(std::string(kTitulo) + "|", 0), 0u) << sonda->cajas[0];
    EXPECT_EQ(sonda->cajas[0].find("[bloqueada]"), std::string::npos);
  }
}

TEST_F(Declarante, DeleteKeepsAPersonUsedInAnotherRole) {
  struct Caso {
    const char* nombre;
    // SQL statements parted by ";", run after the declarant is saved; empty for none.
    const char* preparar;
    // The NIFs that must remain in PERSONAS after the delete.
    std::vector<std::string> personas;
  } casos[] = {
      {"alone", "", {}},
      {"also a partner",
       "INSERT INTO DECLARANTES (NIF) VALUES ('B95000001');"
       "INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC) VALUES ('B95000001', 'D1');"
       "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('12345678Z', 'B95000001', 'D1')",
       {"12345678Z"}},
      {"with its representative, who goes with it",
       "INSERT INTO REPRESENTANTES (NIF, NIF_DEC) VALUES ('22222222J', '12345678Z')", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Lets the cases store rows whose related rows are absent, such as the declarant B95000001
    // without a person. In SQLite this setting belongs to a connection, not to the file, so other
    // connections keep their own.
    Sql("PRAGMA foreign_keys = OFF");
    // Tables that refer to others come first, so the order also suits a connection that enforces
    // foreign keys.
    for (const char* t : {"REPRESENTANTES", "SOCIOS", "DECLARACIONES", "DECLARANTES", "PERSONAS"})
      Sql(std::string("DELETE FROM ") + t);
    ColRef d = Nuevo("12345678Z");
    ASSERT_TRUE(Grabar(d, true, true));
    std::string resto = c.preparar;
    // Takes one statement per turn. From "A;B", the first turn runs "A" and leaves "B"; the second
    // finds no ";", so p is npos, substr takes the whole rest and resto becomes empty. An empty
    // preparar skips the loop, so p is never read unset.
    for (size_t p; !resto.empty(); resto = p == std::string::npos ? "" : resto.substr(p + 1)) {
      p = resto.find(';');
      Sql(resto.substr(0, p));
    }
    // Takes the instance itself, not a container as booMEM_BAS does.
    EXPECT_TRUE(cls.booELIMINAR(d, "C"));
    EXPECT_EQ(Filas("SELECT NIF FROM PERSONAS"), c.personas);
    // Filtered by NIF because the partner case has a second declarant, B95000001, which this
    // delete does not concern.
    EXPECT_EQ(Filas("SELECT NIF FROM DECLARANTES WHERE NIF = '12345678Z'"), std::vector<std::string>{});
    EXPECT_EQ(Filas("SELECT NIF FROM REPRESENTANTES"), std::vector<std::string>{});
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

TEST_F(Declarante, ARowNotFoundFailsTheSaveOrDelete) {
  // The person is stored, the declarant row is not (another workstation deleted it).
  Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'PREVIO')");
  ColRef d = Nuevo("12345678Z", "CAMBIADO");
  // The person's UPDATE finds its row, the declarant's changes none. SQL counts zero rows as
  // success, but the save treats it as a failure and takes the name back to PREVIO.
  EXPECT_FALSE(Grabar(d, false, false));
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind(std::string(kTitulo) + "|" + kNoEncontrado + "UPDATE [DECLARANTES]", 0), 0u)
      << Cajas()[0];
  EXPECT_EQ(boxes().last().icon, plat::BoxIcon::Information);
  EXPECT_EQ(Filas("SELECT NOMBRE FROM PERSONAS"), std::vector<std::string>{"PREVIO"});

  // Without this the box of the failed save would still be counted below.
  boxes().clear();
  ColRef nadie = Nuevo("99999999R");
  EXPECT_FALSE(cls.booELIMINAR(nadie, "C"));
  ASSERT_EQ(Cajas().size(), 1u);
  // Nothing is stored under 99999999R, and the statement the box names is the person's DELETE.
  EXPECT_EQ(Cajas()[0].rfind(std::string(kTitulo) + "|" + kNoEncontrado + "DELETE FROM [PERSONAS]", 0), 0u)
      << Cajas()[0];
}

TEST_F(Declarante, FirstErrorComposition) {
  struct Caso {
    const char* cmp1;
    const char* cmp2;
    const char* idioma;
    std::string texto;
  } casos[] = {
      {"NIF", "NOM", "E", "Nahitaezko datu bat falta da:\nIFZ,Abizenak eta izena edo izen soziala"},
      {"NIF", "", "e", "Falta un dato obligatorio:\nNIF"},
      {"", "NOM", "C", "Falta un dato obligatorio,Apellidos y nombre o razón social"},
      {"", "", "E", "Nahitaezko datu bat falta da"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.cmp1) + "/" + c.cmp2 + "/" + c.idioma);
    ColRef error = Collection::create();
    error->Add(plat::Variant(std::string("1")), std::string("COD"));
    error->Add(plat::Variant(std::string("DECLARANTE")), std::string("OBJ"));
    error->Add(plat::Variant(std::string(c.cmp1)), std::string("CMP1"));
    error->Add(plat::Variant(std::string(c.cmp2)), std::string("CMP2"));
    ColRef errores = Collection::create();
    errores->Add(plat::Variant(error));
    errores->Add(plat::Variant(error));  // only the first is shown
    std::string prop = "previa";
    boxes().clear();
    EXPECT_FALSE(ent::booMostrarPrimerError(errores, "DECLARANTE", c.idioma, prop));
    EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|" + c.texto});
    // prop takes CMP1 even when it is empty, so in the last two cases "previa" must give way to
    // "".
    EXPECT_EQ(prop, c.cmp1);
  }
}

TEST_F(Declarante, CheckShowsTheFirstErrorAndNamesItsProperty) {
  ColRef malo = Collection::create();
  cls.booNUEVO(malo);
  // The letter is wrong: 12345678 divided by 23 leaves 14, which calls for Z. The name is not
  // filled in either, so more than one error is possible.
  Asignar(malo, "DECLARANTE", "NIF", "12345678A");
  ColRef cm = Contenedor("DECLARANTE", malo);
  std::string prop = "previa";
  EXPECT_FALSE(cls.booValidar(cm, prop, "C", false));
  ColRef errores = Collection::create();
  // Validates the same instance directly and composes the expected text from the result, so the
  // test does not depend on which error comes first. The last argument must match the one given to
  // booValidar above, or the two lists could differ.
  goGestorValidar->booValidarDeclarante(malo, errores, false);
  ASSERT_GT(errores->Count(), 0);
  std::string esperada;
  const std::string texto = ent::strPrimerError(errores, "DECLARANTE", "C", esperada);
  EXPECT_EQ(Cajas(), std::vector<std::string>{"Harreldun|" + texto});
  EXPECT_EQ(prop, esperada);
}

TEST_F(Declarante, RecordR05) {
  struct Caso {
    const char* nif;
    const char* tipo;
    const char* subtipo;
    const char* entidad;
    // With a SOL_NIF_TIPO set, the NIF is only a key such as SOLIC0001 and must not reach the
    // record. The entity type follows from type and subtype: E gives C, G with C gives S, G with U
    // or O gives O.
    bool nifEnRegistro;
  } casos[] = {
      {"12345678Z", "", "", "", true},   {"SOLIC0001", "E", "", "C", false}, {"SOLIC0002", "G", "C", "S", false},
      {"SOLIC0003", "G", "U", "O", false}, {"SOLIC0004", "G", "O", "O", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nif);
    ColRef d = Nuevo(c.nif);
    Asignar(d, "DECLARANTE", "SOL_NIF_TIPO", c.tipo);
    Asignar(d, "DECLARANTE", "SOL_NIF_SUBTIPO", c.subtipo);
    ColRef datos = Contenedor("DECLARANTE", d);
    ColRef registros = Collection::create();
    ASSERT_TRUE(cls.booMEM_IMP(datos, registros));
    ASSERT_EQ(registros->Count(), 1);
    // Collections count from 1, so this is the first record.
    const std::string r = plat::CStr(registros->Item(1));
    EXPECT_EQ(r.find(c.nif) != std::string::npos, c.nifEnRegistro) << r;
    EXPECT_NE(r.find("ANA"), std::string::npos);
    EXPECT_EQ(Valor(d, "TIPO_ENTIDAD"), c.entidad);
    // The NIF is left out of the record only; the caller's instance must keep it, since it is the
    // key of its rows.
    EXPECT_EQ(Valor(d, "NIF"), c.nif);
  }
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_F(Declarante, ARecordWithARefusedValueIsNotAppended) {
  ColRef d = Nuevo("12345678Z");
  // Three digits for a field of two.
  ASSERT_TRUE(goGestorObjetos->AsignarValor("DECLARANTE", "COD_PRO", plat::Variant(std::int32_t{123}), d));
  ColRef datos = Contenedor("DECLARANTE", d);
  ColRef registros = Collection::create();
  EXPECT_FALSE(cls.booMEM_IMP(datos, registros));
  // After a false answer the list is as it was, so a caller never finds a half-built record in it.
  EXPECT_EQ(registros->Count(), 0);
}

// A connection that gives no statement (its mapping rows gone) or two (it
// reaches two tables): nothing of the save or the delete runs.
class DeclaranteConexion : public Declarante, public ::testing::WithParamInterface<int> {
 protected:
  // Runs before start-up, so the managers load the altered mapping. The local connection closes on
  // return, before the program opens the file.
  void PrepararReferencia(const std::string& bdl) override {
    auto db = plat::db::Database::open(bdl, false, false);
    if (GetParam() == 0)
      db->execute("DELETE FROM INTERFACES_BAS WHERE CONEXION = 'DEC_DATOS_DECLARANTE'");
    else
      db->execute(
          "INSERT INTO INTERFACES_BAS (CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS) "
          "VALUES ('DEC_DATOS_DECLARANTE', 'SOCIOS', 'NIF', 'S', 'DECLARANTE', 'NIF', 'TXT')");
  }
};

TEST_P(DeclaranteConexion, NothingRuns) {
  ColRef d = Nuevo("12345678Z");
  EXPECT_FALSE(Grabar(d, true, true));
  // The person's connection is intact, so its INSERT could have run alone; the table must still be
  // empty.
  EXPECT_EQ(Filas("SELECT NIF FROM PERSONAS"), std::vector<std::string>{});
  // Gives the delete a row it could wrongly remove, so the last check has something to prove.
  Sql("INSERT INTO PERSONAS (NIF) VALUES ('12345678Z')");
  EXPECT_FALSE(cls.booELIMINAR(d, "C"));
  EXPECT_EQ(Filas("SELECT NIF FROM PERSONAS"), std::vector<std::string>{"12345678Z"});
}

// The values stand for the number of statements the connection gives. PrepararReferencia tests
// only for 0, so another value would act like 2. The generator supplies test name suffixes, which
// may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Sentencias, DeclaranteConexion, ::testing::Values(0, 2),
                         [](const auto& i) { return i.param == 0 ? std::string("None") : std::string("Two"); });
}  // namespace
}  // namespace ent_test
