/*
 * Gives each test its own installed program and starts the application on it. SetUp copies the
 * program folder, swaps in a substitute print module, points TMPDIR at a private folder and runs
 * Main; TearDown closes the windows, frees the global objects and restores the environment. Tests
 * then build a declaration, partly as database rows and partly in memory, and hand it to the
 * generator with a runner that answers the windows by itself. The program folder, TMPDIR and the
 * printer list are shared by the whole process, so these steps must stay paired.
 */
#include "impresion_fixture.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "helpers/ZEL_FIC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "print/F_IMPRESORA.h"
#include "print/Impresion.h"
#include "records/procesador.h"
#include "shell/F_MOSTRAR.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace imp_test {

void EjecutorPrueba::Mostrar(plat::forms::Form& p_Formulario) {
  if (auto* d = dynamic_cast<F_IMPRESORA*>(&p_Formulario)) {
    ++dialogos;
    d->load();
    // Comes after load, which fills the boxes with the defaults and remembered options; done
    // earlier, the test's texts would be overwritten.
    if (rellenar) rellenar(*d);
    if (cancelar) {
      d->Presentador().Cancelar();
    } else {
      d->Presentador().Aceptar();
    }
    // Aceptar leaves the dialog loaded when a check rejects the data. Nobody is there to correct
    // it, so it is closed and the request sees it as not accepted.
    if (d->loaded()) d->unload();
    return;
  }
  // The content is copied now because the request deletes the file once the viewer returns. The
  // marker tells a missing file from an empty one.
  if (auto* v = dynamic_cast<F_MOSTRAR*>(&p_Formulario)) visor.push_back(plat::fs::readFile(v->strFichero).value_or("<ninguno>"));
}

void Impresion::SetUp() {
  plat::testing::Test::SetUp();
  RegistrarControlesEntrada();
  RegistrarVecinosProvisionales();
  RegistrarEntidades();
  RegistrarImpresion();
  programa = dir.file("programa con blancos");
  std::filesystem::copy(ORVANE_TEST_PROGRAM_DIR, plat::fs::native(programa), std::filesystem::copy_options::recursive);
  zivedi = programa + "/ZIVEDI";
  // The copied folder already holds a quelvar, so the copy has to be allowed to overwrite it.
  std::filesystem::copy_file(ORVANE_SUSTITUTO_QUELVAR, plat::fs::native(zivedi + "/quelvar"),
                             std::filesystem::copy_options::overwrite_existing);
  plat::fs::setProgramFolder(programa);
  temporal = dir.file("temporal con blancos");
  std::filesystem::create_directory(plat::fs::native(temporal));
  // The value is copied at once, since a later setenv may invalidate the pointer. The flag
  // separates a variable that was unset from one that was empty.
  if (const char* t = std::getenv("TMPDIR")) {
    habiaTmpdir_ = true;
    tmpdirAnterior_ = t;
  }
  ::setenv("TMPDIR", plat::toUtf8(temporal).c_str(), 1);
  // On failure the first recorded box is printed, as it usually tells why the start stopped.
  ASSERT_EQ(Main("orvane", {}), 0) << (boxes().boxes().empty() ? "" : boxes().boxes().front().text);
  plat::pageRecorder().setPrinters({"Oficina", "Sala"}, "Oficina");
  // Drops the boxes of the start, so that a test counts only its own.
  boxes().clear();
}

void Impresion::TearDown() {
  for (auto& f : plat::forms::Forms()) f->unload();
  // Objects marked with deleteLater go only when their event is delivered. This is done before the
  // global objects they might still use are released.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  LiberarObjetosGlobales();
  RegistrarVecinosProvisionales();
  if (habiaTmpdir_) {
    ::setenv("TMPDIR", tmpdirAnterior_.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  plat::pageRecorder().setPrinters({}, "");
  plat::testing::Test::TearDown();
}

std::string Impresion::Bde() const { return strComponerRuta(programa, "Orvane_BDE.MDB"); }

void Impresion::Sql(const std::string& p_strSQL) const {
  auto db = plat::db::Database::open(Bde(), false, false);
  // SQLite keeps this setting per connection, and each call opens a new one.
  db->execute("PRAGMA foreign_keys = ON");
  db->execute(p_strSQL);
}

// Each box becomes title, bar, text; one without a title starts with the bar.
std::vector<std::string> Impresion::Cajas() {
  std::vector<std::string> v;
  for (const auto& b : boxes().boxes()) v.push_back(b.title.value_or("") + "|" + b.text);
  return v;
}

// Makes an SQL text literal by doubling inner quotes: O'Hara becomes 'O''Hara'.
static std::string literal(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

// The rows go in from person to declarant to declaration, because foreign keys are enforced. OR
// IGNORE on the first two lets several declarations share one declarant.
DatosDeclaracion Impresion::Declaracion(const std::string& p_strNif, const std::string& p_strNombre) {
  Sql("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, MUNICIPIO, PROVINCIA, COD_POSTAL) VALUES (" +
      literal(p_strNif) + ", 'GARCIA LOPEZ, ANA', 'CL', 'MAYOR', 'ARREKA', 'ARREKA', '01001')");
  Sql("INSERT OR IGNORE INTO DECLARANTES (NIF) VALUES (" + literal(p_strNif) + ")");
  Sql("INSERT INTO DECLARACIONES (NIF_DEC, NOMBRE_DEC) VALUES (" + literal(p_strNif) + ", " + literal(p_strNombre) +
      ")");
  DatosDeclaracion datos = plat::Collection::create();
  clsDeclaracion().booNUEVA(datos);
  ValoresObjeto declarante = plat::Collection::create();
  // Reads the declarant back from the database, so its rows must exist by now.
  EXPECT_TRUE(clsDeclarante().booBAS_MEM(declarante, p_strNif));
  datos->Add(plat::Variant(declarante), std::string("DECLARANTE"));
  Asignar(datos, "DECLARACION", "NOMBRE_DECLARACION", p_strNombre);
  return datos;
}

// A failed assertion here ends only this helper; the calling test goes on, marked as failed.
void Impresion::Asignar(const DatosDeclaracion& p_Datos, const char* p_strObjeto, const char* p_strPropiedad,
                        const std::string& p_strValor) {
  ASSERT_TRUE(goGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, plat::Variant(p_strValor),
                                            p_Datos->Item(p_strObjeto).as<plat::Collection>()));
}

std::string Impresion::RegistroError(const std::string& p_strCodigo, const std::string& p_strTipo) const {
  clsProcesadorFicheros p;
  EXPECT_TRUE(p.booFormatos_Cargar(zivedi + "/_PRN/F_LOG.TXT"));
  plat::ColRef v = plat::Collection::create();
  // The values follow the order of the record's fields: the code is fifth and the type seventh,
  // with blanks between the fields.
  for (const std::string& s : {std::string("1"), std::string(" "), std::string("D1"), std::string(" "), p_strCodigo,
                               std::string(" "), p_strTipo, std::string(" "), std::string("Texto")})
    v->Add(plat::Variant(s));
  return p.strCOL_FTO("ERROR", v);
}

// Looks at one level only, and in no guaranteed order.
std::vector<std::string> Impresion::Entradas(const std::string& p_strCarpeta) {
  std::vector<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(plat::fs::native(p_strCarpeta)))
    v.push_back(plat::fromUtf8(e.path().filename().string()));
  return v;
}

}  // namespace imp_test
