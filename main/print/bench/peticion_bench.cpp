// The print of a full declaration up to the print module's start: the annex
// marks, the final check, and the data and parameters files written (the
// options dialog answered, nothing started). A joint ownership starting its
// activity outside the territory, with a representative, four participants,
// 20 partners, 5 activities outside the territory, the 14 member-state rows,
// a change of fiscal domicile and several observation lines, stored on a
// copy of the generated user database; the set-up stops the program unless
// the declaration passes the final check and its records build. The check is
// paired with every value of the declaration read once, the files with their
// bytes written again.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <memory>
#include <string>

#include "database/clsInterfazAlmacDAO36.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "mapping/clsGestorConexSQL.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadorResumen.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/system.h"
#include "print/Impresion.h"
#include "print/clsGeneradorImpresion.h"
#include "records/procesador.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"
#include "paired.h"

using plat::Variant;

namespace {

// The summary's presenter needs no window for its marks.
class SinVentana : public VistaResumen {
 public:
  // Display calls are dropped and queries get fixed answers, so the time measured is the
  // presenter's own work and not that of widgets.
  void Rotular(const std::string&) override {}
  void MostrarValores(const DatosDeclaracion&, const std::string&) override {}
  std::string strTitulo() const override { return "Resumen"; }
  std::string strNombres() const override { return ""; }
  void Nombres(const std::string&) override {}
  void Habilitar(const std::string&, std::int32_t, bool) override {}
  // Stays true whatever Habilitar was told: the view keeps no state between calls.
  bool booHabilitado(const std::string&, std::int32_t) const override { return true; }
  plat::ObjectRef CrearPantalla(const std::string&) override { return nullptr; }
  void MostrarModal(const plat::ObjectRef&) override {}
  void MostrarAlLado(const plat::ObjectRef&) override {}
  plat::ObjectRef VentanaPrincipal() override { return nullptr; }
  void Ceder() override {}
  void Descargar() override {}
  void EnviarTab(std::int16_t&) override {}
  // The five outputs are left untouched, so a caller keeps whatever it had put in them.
  void Medidas(double&, double&, double&, double&, double&) const override {}
  void MoverMarco(double, double) override {}
};

// Appends the check letter found at the number's remainder by 23: for i = 2, 10000002 leaves 16,
// which picks "Q". The set-up uses 2 for the representative, 10 to 29 for partners and 40 to 43
// for participants, so no two people share a NIF.
std::string Nif(int i) {
  const std::string s = std::to_string(10000000 + i);
  return s + "TRWAGMYFPDXBNJZSQVHLCKE"[(10000000 + i) % 23];
}

// Owns the temporary program folder, the global managers and the stored declaration for as long as
// the benchmarks run. The process id in the folder name keeps simultaneous runs apart.
struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "peticion_bench_" + std::to_string(::getpid());
  DatosDeclaracion datos;
  Escenario() {
    // Boxes are recorded instead of waiting for a click, which lets Comprobar detect one that
    // appeared during the set-up.
    plat::useBoxRecorder();
    // Leftovers under the same name go first, because a recursive copy without an overwrite option
    // fails on files that already exist.
    std::filesystem::remove_all(plat::fs::native(carpeta));
    std::filesystem::copy(ORVANE_BENCH_PROGRAM_DIR, plat::fs::native(carpeta), std::filesystem::copy_options::recursive);
    plat::fs::setProgramFolder(carpeta);
    const std::string bdl = plat::fs::join(carpeta, "Orvane_BDL.MDB"), bde = plat::fs::join(carpeta, "Orvane_BDE.MDB");
    // The reading interface comes first because the object manager and the SQL connections load
    // from it; the validator in turn needs the object manager.
    goInterfazLectura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazLectura->booConectar(bdl, false, true);
    goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazEscritura->booConectar(bde, false, false);
    goGestorMensajes = std::make_shared<clsGestorMensajes>();
    goGestorMensajes->booInicializar(bdl, "CON", "CON");
    goGestorObjetos = std::make_shared<clsgestorObjetos>();
    goGestorObjetos->booCargarGestorObjetos(goInterfazLectura);
    goProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
    goProcesadorFicheros->booFormatos_Cargar(plat::fs::join(carpeta, "ZIVEDI/_PRN/F_ENT.TXT"));
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
    goGestorValidar->colTablas(plat::Collection::create());
    goGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    goGestorConexSQL->booCargarConexiones(goInterfazLectura);
    RegistrarImpresion();

    // A second connection to the same user database, for rows inserted directly as SQL while the
    // managers use goInterfazEscritura.
    auto db = plat::db::Database::open(bde, false, false);
    // SQLite applies this setting per connection. People are inserted before the rows that carry
    // their NIF, the order a foreign key between them needs.
    db->execute("PRAGMA foreign_keys = ON");
    // A joint ownership: its participants are checked, its partners only listed.
    const std::string nif = "E95000006";
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE, PROVINCIA, MUNICIPIO) VALUES ('" + nif +
                "', 'COMUNIDAD DE BIENES', 'ARREKA', 'BILBAO')");
    db->execute("INSERT INTO DECLARANTES (NIF, RES_ESP) VALUES ('" + nif + "', 'S')");
    db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + Nif(2) + "', 'REPRESENTANTE')");
    db->execute("INSERT INTO REPRESENTANTES (NIF, NIF_DEC) VALUES ('" + Nif(2) + "', '" + nif + "')");
    datos = plat::Collection::create();
    clsDeclaracion().booNUEVA(datos);
    ValoresObjeto declarante = plat::Collection::create();
    // Reads the declarant back from the database by NIF, so its rows must already be stored.
    clsDeclarante().booBAS_MEM(declarante, nif);
    datos->Add(Variant(declarante), std::string("DECLARANTE"));
    // The values below are assigned through d but saved through datos, so both must refer to the
    // same header collection.
    ValoresObjeto d = datos->Item("DECLARACION").as<plat::Collection>();
    auto asignar = [&](const char* p, const std::string& v) { goGestorObjetos->AsignarValor("DECLARACION", p, Variant(v), d); };
    asignar("NOMBRE_DECLARACION", "COMPLETA");
    // The causes: a start of activity, some of it outside the territory,
    // with intra-community operations and a new fiscal domicile.
    asignar("INI_DEC", "S");
    asignar("MARCA_QRN", "N");
    asignar("MOD_DET_OPER_INTRA", "S");
    asignar("MOD_DOM_FISCAL", "S");
    std::string observaciones;
    for (int i = 0; i < 12; ++i) observaciones += "Linea de observaciones numero " + std::to_string(i) + " con texto\r\n";
    asignar("OBSERVACIONES", observaciones);
    // The number is padded to two digits: 9 gives G_PAIS_09 and 10 gives G_PAIS_10.
    for (int n = 1; n <= 14; ++n) asignar(("G_PAIS_" + std::string(n < 10 ? "0" : "") + std::to_string(n)).c_str(), "S");
    // Saved before the participants, partners and activities go in, since their rows refer to the
    // declaration by the declarant's NIF and the name COMPLETA.
    if (!clsDeclaracion().booMEM_BAS(datos, true, "C")) Abandonar("the declaration was not saved");
    // Four shares of 25 add up to 100, and just the first participant has EJER_EFEC set to "S".
    for (int i = 0; i < 4; ++i) {
      db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + Nif(40 + i) + "', 'PARTICIPE')");
      db->execute("INSERT INTO PARTICIPES (NIF, NIF_DEC, NOMBRE_DEC, CUOTA_PAR, EJER_EFEC) VALUES ('" + Nif(40 + i) +
                  "', '" + nif + "', 'COMPLETA', 25, '" + (i == 0 ? "S" : "N") + "')");
    }
    // Twenty shares of 5 also add up to 100. The count must match the one Comprobar expects.
    for (int i = 0; i < 20; ++i) {
      db->execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + Nif(10 + i) + "', 'SOCIO')");
      db->execute("INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC, CUOTA_PAR) VALUES ('" + Nif(10 + i) + "', '" + nif +
                  "', 'COMPLETA', 5)");
    }
    // The loop digit ends the code, giving 165600 to 165604, so the five activities differ.
    for (int i = 0; i < 5; ++i)
      db->execute("INSERT INTO AE_FUERA_QRN (EPIGRAFE, DEC_NIF, DEC_NOMBRE, AE_PRO) VALUES ('16560" + std::to_string(i) +
                  "', '" + nif + "', 'COMPLETA', 'ARREKA')");
    Comprobar();
  }
  // What is measured must be the path of a declaration that prints.
  void Comprobar() {
    SinVentana ventana;
    PresentadorResumen resumen(ventana);
    resumen.Datos = datos;
    plat::ColRef socios = plat::Collection::create(), participes = plat::Collection::create();
    // Fills both collections, which the final check then takes as input, so it has to run first.
    resumen.MarcarAnexos(socios, participes);
    std::int16_t codigo = 0;
    bool lista = false;
    // On refusal, lista tells whether codigo is reported as an error or as a VAL message.
    if (!goGestorValidar->booValidarDeclaracionDefinitiva(datos, codigo, socios, participes, lista))
      Abandonar(std::string("the final check refused the declaration: ") + (lista ? "error " : "message VAL ") +
                std::to_string(codigo));
    // The totals repeat those of the insert loops; a change there must be made here too, or the
    // set-up stops.
    if (socios->Count() != 20 || participes->Count() != 4) Abandonar("the partners or participants did not load");
    clsGeneradorImpresion generador;
    plat::ColRef registros = plat::Collection::create();
    if (!generador.booCargarRegistros(registros, datos)) Abandonar("the records did not build");
    // Catches a step that returned success but still showed a box; the first box's text becomes
    // the reason.
    if (plat::boxRecorder().count() != 0) Abandonar("a box while setting up: " + plat::boxRecorder().boxes()[0].text);
  }
  [[noreturn]] void Abandonar(const std::string& p_strMotivo) {
    std::fprintf(stderr, "peticion_bench: %s\n", p_strMotivo.c_str());
    // abort runs no destructors, so the folder has to be removed here.
    std::filesystem::remove_all(plat::fs::native(carpeta));
    std::abort();
  }
  // Releases the managers in the reverse order of their creation, so each goes before those it was
  // loaded from, and deletes the folder once the database interfaces have been released.
  ~Escenario() {
    goGestorConexSQL.reset();
    goGestorValidar.reset();
    goProcesadorFicheros.reset();
    goGestorObjetos.reset();
    goGestorMensajes.reset();
    goInterfazEscritura.reset();
    goInterfazLectura.reset();
    std::filesystem::remove_all(plat::fs::native(carpeta));
  }
};

// Built on the first call and shared by both benchmarks, so the costly set-up runs once and stays
// outside the timed work.
Escenario& Base() {
  static Escenario e;
  return e;
}

// The anchor of the check: every value of the same declaration read once by
// its key and compared with "S", the least a check that looks at each does.
long LeerValores(const plat::ColRef& c) {
  long marcas = 0;
  for (const auto& e : *c) {
    // An item without a key cannot be fetched by key, so it is passed over.
    if (!e.key) continue;
    const Variant v = c->Item(*e.key);
    // Nested collections are walked too, so the marks of the header and the declarant add to one
    // total.
    if (v.isObject()) marcas += LeerValores(plat::asCollection(v));
    else if (v.type() == plat::VarType::String && v.str() == "S") ++marcas;
  }
  return marcas;
}

void BM_MarcarAnexosYComprobar(benchmark::State& state) {
  auto& e = Base();
  SinVentana ventana;
  PresentadorResumen resumen(ventana);
  resumen.Datos = e.datos;
  bool aceptada = false;
  long socios = 0;
  bench::paired(
      state, "every value of the same declaration read once by key", 1,
      [&] {
        // Fresh collections in each run keep partners from piling up over the repetitions; the
        // presenter itself is reused.
        plat::ColRef s = plat::Collection::create(), participes = plat::Collection::create();
        resumen.MarcarAnexos(s, participes);
        std::int16_t codigo = 0;
        bool lista = false;
        aceptada = goGestorValidar->booValidarDeclaracionDefinitiva(e.datos, codigo, s, participes, lista);
        socios = s->Count();
      },
      [&] { benchmark::DoNotOptimize(LeerValores(e.datos)); });
  // The counters come from the last run and show that the intended path was timed: 20 partners and
  // 1 for accepted are expected.
  state.counters["socios"] = static_cast<double>(socios);
  state.counters["aceptada"] = aceptada ? 1 : 0;
}
BENCHMARK(BM_MarcarAnexosYComprobar)->Unit(benchmark::kMillisecond);

void BM_FicherosDePeticion(benchmark::State& state) {
  auto& e = Base();
  clsGeneradorImpresion generador;
  // File names are appended directly below, which relies on this folder name ending in a
  // separator.
  const std::string carpeta = plat::sys::tempFolderName(plat::fs::tempFolder(), "KRO");
  const std::string fdatos = carpeta + "KRODAT.TMP", fparametros = carpeta + "KROPAR.TMP";
  long lineas = 0;
  // One whole request: records built, data file written from them, then the parameters file, which
  // receives the data file's name.
  auto nuestro = [&] {
    plat::ColRef registros = plat::Collection::create();
    benchmark::DoNotOptimize(generador.booCargarRegistros(registros, e.datos));
    lineas = registros->Count();
    generador.booCrearFichero(fdatos, registros);
    generador.ActualizarFicheroParametros(fparametros, fdatos, carpeta + "KROERR.TMP", "1", "1", "PDF:/dev/null", "C");
  };
  // Runs once untimed so that both files exist and their bytes can be read for the anchor.
  nuestro();
  // The anchor writes the same bytes again, built by nothing.
  const std::string datos = plat::fs::readFile(fdatos).value_or(""), parametros = plat::fs::readFile(fparametros).value_or("");
  // The anchor writes under other names, leaving the request's own files alone.
  const std::string otros = carpeta + "OTRODAT.TMP", otrosParametros = carpeta + "OTROPAR.TMP";
  bool bien = true;
  bench::paired(state, "the same two files' bytes written with plat::fs::writeFile", 1, nuestro, [&] {
    // Having bien last means an earlier failure does not skip the writes, while the result stays
    // false once any write has failed.
    bien = plat::fs::writeFile(otros, datos) && plat::fs::writeFile(otrosParametros, parametros) && bien;
  });
  // A data file that could not be read comes back as empty text, so it is caught here together
  // with failed writes.
  if (!bien || datos.empty()) state.SkipWithError("the request files were not written");
  state.counters["registros"] = static_cast<double>(lineas);
  std::filesystem::remove_all(plat::fs::native(carpeta));
}
BENCHMARK(BM_FicherosDePeticion)->Unit(benchmark::kMillisecond);

}  // namespace
