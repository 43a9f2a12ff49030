#include "resumen_fixture.h"

#include <QApplication>
#include <filesystem>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "forms/forms.h"
#include "helpers/ZEL_FIC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db_testing.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "print/Impresion.h"
#include "print/clsGeneradorImpresion.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace res_test {

using plat::Variant;

Sustituta::Sustituta(const std::string& p_strNombre)
    : Form(plat::forms::FormSpec{p_strNombre, plat::forms::FormKind::Dialog, p_strNombre, 3000, 2000}) {
  exposeProperty("strIdioma", [this] { return Variant(strIdioma); }, [this](const Variant& v) { strIdioma = plat::CStr(v); });
  exposeProperty("strTitCabecera", [this] { return Variant(strTitCabecera); },
                 [this](const Variant& v) { strTitCabecera = plat::CStr(v); });
  // No setter is given for these two: code that works by name receives the collection and fills it
  // in place, while a test's step assigns DatosGrabados directly.
  exposeProperty("Datos", [this] { return Variant(Datos); }, nullptr);
  exposeProperty("DatosGrabados", [this] { return DatosGrabados; }, nullptr);
}

void Ejecutor::Mostrar(plat::forms::Form& p_Formulario) {
  mostradas.push_back(p_Formulario.name());
  auto* s = dynamic_cast<Sustituta*>(&p_Formulario);
  if (!s) return;
  auto it = pasos.find(s->name());
  if (it != pasos.end()) it->second(*s);
}

void Resumen::SetUp() {
  plat::testing::Test::SetUp();
  RegistrarControlesEntrada();
  RegistrarVecinosProvisionales();
  RegistrarEntidades();
  RegistrarImpresion();
  // The print request shows its dialog through the test's runner.
  plat::registerClass("clsGeneradorImpresion", [this] { return std::make_shared<clsGeneradorImpresion>(nullptr, ejecutor); });
  programa = dir.file("programa");
  std::filesystem::copy(ORVANE_TEST_PROGRAM_DIR, plat::fs::native(programa), std::filesystem::copy_options::recursive);
  plat::fs::setProgramFolder(programa);
  // A failure here skips the test body, but TearDown still runs; the first box, if there is one,
  // explains why the start failed.
  ASSERT_EQ(Main("orvane", {}), 0) << (boxes().boxes().empty() ? "" : boxes().boxes().front().text);
  for (const char* nombre : {"F_CAUSA", "F_EPIGRAFES", "F_IRPF", "F_IVA1", "F_IVA2", "F_SOC", "F_RETEN", "F_OTR_IMP",
                             "F_EXPORT", "F_OP_INTR", "F_CAMBIO_DOM", "F_OTR_DAT_CEN", "F_OBS", "F_DECLARANTE",
                             "F_SOCIOS_LISTA", "F_PARTICIPES_LISTA", "F_ACT_FUERA_LISTA"}) {
    // Copied into a string that the factory captures by value, because the factory is called long
    // after this turn of the loop has ended.
    const std::string n = nombre;
    plat::registerClass(n, [this, n] {
      auto s = plat::forms::Form::make<Sustituta>(n);
      hechas[n] = s;
      return s;
    });
  }
  boxes().clear();
}

void Resumen::TearDown() {
  for (auto& f : plat::forms::Forms()) f->unload();
  hechas.clear();
  // Qt does not promise that processEvents carries out deferred deletions outside an event loop,
  // so they are sent explicitly before the global objects are released.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  LiberarObjetosGlobales();
  RegistrarVecinosProvisionales();
  plat::testing::Test::TearDown();
}

void Resumen::Sql(const std::string& p_strSQL) const {
  auto db = plat::db::Database::open(strComponerRuta(programa, "Orvane_BDE.MDB"), false, false);
  // SQLite keeps this setting per connection, and each call opens a new one.
  db->execute("PRAGMA foreign_keys = ON");
  db->execute(p_strSQL);
}

std::vector<std::string> Resumen::Filas(const std::string& p_strSQL) const {
  return plat::testing::rowsOf(strComponerRuta(programa, "Orvane_BDE.MDB"), p_strSQL);
}

std::string Resumen::Grabados() const {
  // Rows follow the saving order, not the index, and each ends in a space: "0|N 1|N 13|N 2|N ".
  std::string s;
  for (const auto& f : Filas("SELECT [INDEX], GRABADOS FROM DATOS_GRABADOS ORDER BY ORDEN")) s += f + " ";
  return s;
}

std::vector<std::string> Resumen::Cajas() {
  std::vector<std::string> v;
  for (const auto& b : boxes().boxes()) v.push_back(b.title.value_or("") + "|" + b.text);
  return v;
}

void Resumen::Asignar(const DatosDeclaracion& p_Datos, const char* p_strObjeto, const char* p_strPropiedad,
                      const std::string& p_strValor) {
  // Changes the object in memory only. A failed assertion leaves this helper, not the calling
  // test.
  ASSERT_TRUE(goGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, Variant(p_strValor),
                                            p_Datos->Item(p_strObjeto).as<plat::Collection>()));
}

std::string Resumen::Valor(const DatosDeclaracion& p_Datos, const char* p_strObjeto, const char* p_strPropiedad) {
  return plat::CStr(p_Datos->Item(p_strObjeto).as<plat::Collection>()->Item(p_strPropiedad));
}

DatosDeclaracion Resumen::Guardada(const std::vector<std::pair<std::string, std::string>>& p_Valores,
                                   const std::string& p_strNif) {
  Sql("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, MUNICIPIO, PROVINCIA, COD_POSTAL) VALUES ('" + p_strNif +
      "', 'GARCIA LOPEZ, ANA', 'CL', 'MAYOR', 'ARREKA', 'ARREKA', '01001')");
  Sql("INSERT INTO DECLARANTES (NIF) VALUES ('" + p_strNif + "')");
  DatosDeclaracion datos = plat::Collection::create();
  clsDeclaracion().booNUEVA(datos);
  ValoresObjeto declarante = plat::Collection::create();
  EXPECT_TRUE(clsDeclarante().booBAS_MEM(declarante, p_strNif));
  datos->Add(Variant(declarante), std::string("DECLARANTE"));
  Asignar(datos, "DECLARACION", "NOMBRE_DECLARACION", "D1");
  for (const auto& [p, v] : p_Valores) Asignar(datos, "DECLARACION", p.c_str(), v);
  // Values passed to Guardada reach both memory and database; anything assigned after this save is
  // in memory alone.
  EXPECT_TRUE(clsDeclaracion().booMEM_BAS(datos, true, "C"));
  return datos;
}

std::shared_ptr<F_RES_036> Resumen::Abrir(const DatosDeclaracion& p_Datos, const std::string& p_strIdioma) {
  auto f = plat::forms::Form::make<F_RES_036>(nullptr, ejecutor);
  // Data and language go in before show, since the summary works from them while loading. The
  // collection is shared with the test, not copied.
  f->Presentador().Datos = p_Datos;
  f->Presentador().strIdioma = p_strIdioma;
  f->show();
  return f;
}

}  // namespace res_test
