// The print data file of small declarations: its records in file order, each
// one a record of the installed formats, and the writing of the lines.
#include <sys/stat.h>

#include "impresion_fixture.h"
#include "platform/files.h"
#include "platform/text.h"
#include "print/clsGeneradorImpresion.h"
#include "records/procesador.h"

namespace imp_test {
namespace {

class Registros : public Impresion {
 protected:
  // The record types in order; every line checked against F_ENT.TXT.
  std::vector<std::string> Tipos(const plat::ColRef& registros) {
    clsProcesadorFicheros p;
    EXPECT_TRUE(p.booFormatos_Cargar(zivedi + "/_PRN/F_ENT.TXT"));
    std::vector<std::string> tipos;
    // Collections count from 1, so the last record is at Count().
    for (long i = 1; i <= registros->Count(); ++i) {
      const std::string r = plat::CStr(registros->Item(i));
      plat::ColRef errores = plat::Collection::create();
      EXPECT_TRUE(p.booFTO_Validar(r, errores)) << r;
      // P00 records are told apart by five characters and the others by three: "R19ABC" gives
      // "R19".
      const std::string tipo = plat::Left(r, 3) == "P00" ? plat::Left(r, 5) : plat::Left(r, 3);
      // A run of equal P types is listed once, while the other types are listed for every record.
      // Two R12 records in a row therefore stay two, which the partners' test relies on.
      if (tipos.empty() || tipos.back() != tipo || tipo[0] != 'P') tipos.push_back(tipo);
    }
    return tipos;
  }
};

TEST_F(Registros, UnaPersonaFisicaSinMasDaLosRegistrosFijos) {
  auto datos = Declaracion("12345678Z", "D1");
  plat::ColRef registros = plat::Collection::create();
  ASSERT_TRUE(clsGeneradorImpresion().booCargarRegistros(registros, datos)) << Cajas().front();
  auto tipos = Tipos(registros);
  // Guards the begin() + 6 below, which would run past the end of a shorter list.
  ASSERT_GE(tipos.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(tipos.begin(), tipos.begin() + 6),
            (std::vector<std::string>{"R01", "R04", "R05", "R06", "R07", "R10"}));
  for (std::size_t i = 6; i < tipos.size(); ++i) EXPECT_TRUE(tipos[i] == "R18" || tipos[i][0] == 'P') << tipos[i];
  EXPECT_TRUE(Cajas().empty());
}

TEST_F(Registros, SociosCuentaYObservacionesEnSuSitioConUnaComillaEnElNombre) {
  auto datos = Declaracion("12345678Z", "LA D'ANA");
  Asignar(datos, "DECLARACION", "CODENT", "12");
  Asignar(datos, "DECLARACION", "OBSERVACIONES", "ABC\r\nDEF");
  for (const char* nif : {"11111111H", "22222222J"}) {
    // Each partner needs a row in PERSONAS as well as one in SOCIOS; with the second alone the
    // whole load fails. The doubled quote is SQL's way of writing the single one in LA D'ANA.
    Sql(std::string("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('") + nif + "', 'SOCIO')");
    Sql(std::string("INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC, CUOTA_PAR) VALUES ('") + nif +
        "', '12345678Z', 'LA D''ANA', 50)");
  }
  Sql("INSERT INTO AE_FUERA_QRN (EPIGRAFE, DEC_NIF, DEC_NOMBRE, AE_PRO) VALUES ('165600', '12345678Z', 'LA D''ANA', 'ARREKA')");
  plat::ColRef registros = plat::Collection::create();
  ASSERT_TRUE(clsGeneradorImpresion().booCargarRegistros(registros, datos)) << Cajas().front();
  auto tipos = Tipos(registros);
  ASSERT_GE(tipos.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(tipos.begin(), tipos.begin() + 10),
            (std::vector<std::string>{"R01", "R03", "R04", "R05", "R06", "R07", "R10", "R12", "R12", "R14"}));
  std::vector<std::string> obs;
  for (long i = 1; i <= registros->Count(); ++i) {
    const std::string r = plat::CStr(registros->Item(i));
    if (plat::Left(r, 3) == "R19") obs.push_back(r);
  }
  // The observations are split at CR LF, one R19 record for each line: "ABC\r\nDEF" gives two.
  EXPECT_EQ(obs, (std::vector<std::string>{"R19ABC", "R19DEF"}));
  // The name comes back with a single quote, so any doubling done for the queries must not reach
  // the declaration's data.
  EXPECT_EQ(plat::CStr(datos->Item("DECLARACION").as<plat::Collection>()->Item("REF_DECL")), "LA D'ANA");
}

TEST_F(Registros, UnSocioQueNoCargaHaceFallarTodo) {
  auto datos = Declaracion("12345678Z", "D1");
  Sql("INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('11111111H', '12345678Z', 'D1')");
  plat::ColRef registros = plat::Collection::create();
  // The partner has no PERSONAS row here. The load must return false as a whole, not leave that
  // partner out and print the rest.
  EXPECT_FALSE(clsGeneradorImpresion().booCargarRegistros(registros, datos));
}

TEST_F(Registros, SinNombreNoSeConsultaNada) {
  auto datos = Declaracion("12345678Z", "D1");
  // Without its name the declaration's rows cannot be picked out, so the call has to fail with one
  // box and leave the list of keys empty.
  datos->Item("DECLARACION").as<plat::Collection>()->Remove("NOMBRE_DECLARACION");
  plat::ColRef claves = plat::Collection::create();
  EXPECT_FALSE(clsGeneradorImpresion().booBAS_COL(claves, datos, "S"));
  EXPECT_EQ(claves->Count(), 0);
  ASSERT_EQ(Cajas().size(), 1u);
  EXPECT_EQ(Cajas()[0].rfind("Recuperar Colección Datos|", 0), 0u);
}

TEST_F(Registros, ElFicheroSeSustituyeConSusLineasYSoloParaElDueno) {
  const std::string f = dir.write("datos.txt", "viejo");
  // The old file is read-only, so an ordinary user could not write into it in place; it has to be
  // replaced, and its mode must not survive.
  ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
  plat::ColRef registros = plat::Collection::create();
  for (const char* r : {"R01X", "R19", "R19ABC"}) registros->Add(plat::Variant(std::string(r)));
  ASSERT_TRUE(clsGeneradorImpresion().booCrearFichero(f, registros));
  // Every record ends in CR LF, the last one too, and an R19 without text still takes a line.
  EXPECT_EQ(plat::fs::readFile(f), "R01X\r\nR19\r\nR19ABC\r\n");
  // Writing the file empties the collection, so a caller cannot use the records afterwards.
  EXPECT_EQ(registros->Count(), 0);
  struct stat st{};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  // The mask drops the file type bits, leaving the permissions: read and write for the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace imp_test
