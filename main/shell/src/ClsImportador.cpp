#include "shell/ClsImportador.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "helpers/FuncionesBasicas.h"
#include "helpers/ZEL_FIC.h"
#include "mapping/clsGestorConexSQL.h"
#include "copia_jet.h"
#include "mdb/jet.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/F_BUSCAR_BD.h"
#include "shell/F_MOSTRAR.h"
#include "shell/Identificadores.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

using plat::Collection;
using plat::ColRef;
using plat::Variant;

namespace {

constexpr const char* kTituloRecuperar = "Recuperar Declarantes";
constexpr const char* kTituloCarga = "Carga de Tabla";
constexpr const char* kTituloResultado = "Harreldun";

// The reference database's mapping rows of the named connections only, so
// that a mapping manager loaded from it knows just those.
class AlmacenConexiones : public InterfazAlmacenamiento {
 public:
  AlmacenConexiones(InterfazAlmacenamiento& p_Origen, const ColRef& p_Nombres) : origen_(p_Origen) {
    for (long i = 1; i <= p_Nombres->Count(); ++i)
      nombres_.push_back(plat::UCase(plat::Trim(plat::CStr(p_Nombres->Item(i)))));
  }
  bool booRecuperarDatos(ColRef& p_Campos, ColRef& p_Tablas, ColRef& p_Opciones, ColRef& p_CamposOrdenacion,
                         ColRef& p_Datos) override {
    ColRef todas = Collection::create();
    const bool ok = origen_.booRecuperarDatos(p_Campos, p_Tablas, p_Opciones, p_CamposOrdenacion, todas);
    p_Datos = Collection::create();
    for (long i = 1; i <= todas->Count(); ++i) {
      ColRef fila = plat::asCollection(todas->Item(i));
      const std::string conexion = plat::UCase(plat::Trim(plat::CStr(fila->Item(1))));
      for (const auto& n : nombres_)
        if (n == conexion) {
          p_Datos->Add(Variant(fila));
          break;
        }
    }
    return ok;
  }

 private:
  InterfazAlmacenamiento& origen_;
  std::vector<std::string> nombres_;
};

// The tables and columns the import connections read, as the design check
// takes them.
ColRef DisenoImportacion(const ColRef& p_Conexiones) {
  AlmacenConexiones almacen(*goInterfazLectura, p_Conexiones);
  clsGestorConexSQL conexiones;
  ColRef diseno = Collection::create();
  if (!conexiones.booCargarConexiones(almacen)) return nullptr;
  conexiones.DisenoBaseDatos(diseno);
  return diseno;
}

// Deletes the Jet file's temporary copy when the import is done with it,
// whichever way it ends.
struct CopiaTemporal {
  std::string ruta;
  ~CopiaTemporal() {
    if (!ruta.empty()) plat::silently([&] { BorrarCopiaBaseJet(ruta); });
  }
};

// The splash's line while persons are read or saved: how many of how many,
// set no more often than a repaint needs, since each setting lets the
// window events run.
class Avance {
 public:
  Avance(const plat::ObjectRef& p_Inicio, const std::string& p_strIdioma, bool p_booGrabando, long p_lngTotal)
      : inicio_(p_Inicio), total_(p_lngTotal) {
    const bool euskera = plat::UCase(plat::Trim(p_strIdioma)) == "E";
    if (euskera) {
      antes_ = p_booGrabando ? "Aitortzaileak grabatzen: " : "Aitortzaileak berreskuratzen: ";
      entre_ = " / ";
    } else {
      antes_ = p_booGrabando ? "Grabando declarantes " : "Recuperando declarantes ";
      entre_ = " de ";
    }
    if (inicio_) Mostrar(0);
  }
  void operator()(long p_lngHechos) {
    if (!inicio_) return;
    if (p_lngHechos < total_ && std::chrono::steady_clock::now() - ultimo_ < kIntervalo) return;
    Mostrar(p_lngHechos);
  }

 private:
  static constexpr std::chrono::milliseconds kIntervalo{100};
  void Mostrar(long p_lngHechos) {
    std::vector<Variant> a{Variant(antes_ + std::to_string(p_lngHechos) + entre_ + std::to_string(total_))};
    plat::silently([&] { plat::CallByName(inicio_, "strMensaje", plat::CallType::Let, a); });
    ultimo_ = std::chrono::steady_clock::now();
  }
  plat::ObjectRef inicio_;
  long total_;
  std::string antes_, entre_;
  std::chrono::steady_clock::time_point ultimo_;
};

std::string SeisCifras(std::int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

}  // namespace

std::string ClsImportador::strRutaAplicacion() {
  std::string ruta;
  plat::trapped("Ruta Aplicacion", [&] {
    ruta = strExtraerRuta(FuncionesBasicas::INI_strLeerString("KRO.INI", "PROGRAMAS DE AYUDA", strCodigoPrograma, ""));
  });
  return ruta;
}

std::string ClsImportador::strFicheroMdbAnterior() {
  std::string ruta;
  plat::silently([&] { ruta = strComponerRuta(strRutaAplicacion(), strNombreBaseDatosAnterior); });
  return ruta;
}

std::string ClsImportador::strDescripcionError(const std::string& p_strClave) {
  std::string texto;
  plat::trapped("Obtener Descripcion del Error", [&] {
    // Read as every other text of the program reads it: "E" Basque, else Spanish.
    const char* campo = plat::UCase(plat::Trim(strIdioma)) == "E" ? "DES_EUS" : "DES_CAS";
    ColRef errores = plat::asCollection(gcolListas->Item("ERRORES"));
    texto = plat::CStr(plat::asCollection(errores->Item(p_strClave))->Item(campo));
  });
  return texto;
}

bool ClsImportador::booRecuperarDeclarantes(ColRef& p_Datos) {
  resultado_ = Resultado::SinFichero;
  noCargados_.clear();
  grabados_ = fallidos_ = 0;
  std::string ruta;
  plat::Trap t(kTituloRecuperar);
  t.step([&] {
    ruta = strFicheroMdbAnterior();
    if (booExisteFichero(ruta)) return;
    auto dialogo = plat::forms::Form::make<F_BUSCAR_BD>();
    dialogo->strAplicacion = "Vevozo RED";
    dialogo->strBDE = ruta;
    dialogo->showModal();
    ruta = dialogo->booAceptado() ? dialogo->strBDE : std::string();
  });
  if (!t.ok()) return false;
  if (ruta.empty()) return true;
  resultado_ = Resultado::Ilegible;
  // The previous edition's Jet (Access) database is read from an SQLite copy of its tables.
  CopiaTemporal copia;
  if (plat::jet::isJetFile(ruta) && !t.step([&] { copia.ruta = strCopiarBaseJet(ruta); })) return false;
  bool ok = false;
  t.step([&] { ok = booAbrirYLeer(copia.ruta.empty() ? ruta : copia.ruta, p_Datos); });
  return ok && t.ok();
}

bool ClsImportador::booAbrirYLeer(const std::string& p_strRuta, ColRef& p_Datos) {
  // Read-only: the old file is never written.
  auto anterior = std::make_unique<clsInterfazAlmacDAO36>();
  if (!anterior->booConectar(p_strRuta, false, true)) return false;
  // One check of the whole file before any person is read, not a box per person.
  ColRef diseno = DisenoImportacion(colConexionImportacion);
  if (!diseno || !plat::CBool(anterior->booValidarDisenoBaseDatos(diseno))) return false;
  ColRef filas = Collection::create();
  if (!anterior->booCargarColeccion(filas, strConsultaRecuperacion, 0)) return false;
  resultado_ = Resultado::Leido;
  auto declarante = std::dynamic_pointer_cast<InterfazDeclarante>(objDeclarante);
  if (!declarante) plat::raise(plat::err::kObjectNotSet);
  if (!p_Datos) p_Datos = Collection::create();
  // One read of the whole file: the engine takes its lock and checks its
  // design once, not at every statement of every person.
  const bool lectura = anterior->booEjecutarSQL("BEGIN", false, false);
  Avance avance(objInicio, strIdioma, false, filas->Count());
  for (long i = 1; i <= filas->Count(); ++i) {
    std::string nif;
    ColRef datos = Collection::create();
    bool cargado = false;
    plat::trapped(kTituloRecuperar, [&] {
      ColRef fila = plat::asCollection(filas->Item(i));
      if (fila->Count() > 0) nif = plat::CStr(fila->Item(1));
      cargado = declarante->booIMPORTACION_BAS_MEM(datos, nif, colConexionImportacion, anterior.get(), strIdioma);
    });
    if (cargado)
      p_Datos->Add(Variant(datos));
    else
      noCargados_.push_back(plat::UCase(plat::Trim(nif)));
    avance(i);
  }
  if (lectura) anterior->booEjecutarSQL("COMMIT", false, false);
  return true;
}

bool ClsImportador::booCargadeTablas(ColRef& p_Datos, ColRef& p_colError) {
  bool fallo = false;
  if (!p_colError) p_colError = Collection::create();
  // The mark in its five-character field and a blank, as the print module's error list has it.
  const std::string linea = "----------  GRV   " + strDescripcionError("K_90") + " ";
  auto anotar = [&](const std::string& p_strNif) {
    ++fallidos_;
    p_colError->Add(Variant(SeisCifras(fallidos_) + linea + p_strNif));
  };
  std::vector<Intento> intentos;
  bool confirmado = false;
  if (!plat::trapped(kTituloCarga, [&] { confirmado = booGrabarTodos(p_Datos, intentos); })) fallo = true;
  // Saved only once the whole import is: a failed end saved nobody.
  for (const Intento& i : intentos) {
    if (i.grabado && confirmado) {
      ++grabados_;
    } else {
      fallo = true;
      anotar(i.nif);
    }
  }
  // Those who could not be loaded come after the save failures, numbering on.
  for (const auto& nif : noCargados_) anotar(nif);
  noCargados_.clear();
  resultado_ = Resultado::Grabado;
  return !fallo;
}

bool ClsImportador::booGrabarTodos(const ColRef& p_Datos, std::vector<Intento>& p_Intentos) {
  auto declarante = std::dynamic_pointer_cast<InterfazDeclarante>(objDeclarante);
  if (!declarante || !goInterfazEscritura) plat::raise(plat::err::kObjectNotSet);
  clsInterfazAlmacDAO36& bde = *goInterfazEscritura;
  // One transaction for the whole import: a start killed half-way leaves
  // none of it behind, and the repeated first start imports everyone again.
  // A person is a savepoint of it, so a failed one goes alone.
  const int nivel = bde.intNivelTransaccion();
  bool abierta = bde.booIniciarTransaccion();
  const long n = p_Datos ? p_Datos->Count() : 0;
  Avance avance(objInicio, strIdioma, true, n);
  try {
    for (long i = 1; i <= n; ++i) {
      GrabarPersona(*declarante, p_Datos->Item(i), abierta, p_Intentos);
      avance(i);
    }
  } catch (...) {
    while (bde.intNivelTransaccion() > nivel) bde.booDeshacerTransaccion();
    throw;
  }
  if (abierta) return bde.booConfirmarTransaccion();
  if (bde.intNivelTransaccion() > nivel) bde.booDeshacerTransaccion();
  return false;
}

void ClsImportador::GrabarPersona(InterfazDeclarante& p_Declarante, const Variant& p_Datos, bool& p_booAbierta,
                                  std::vector<Intento>& p_Intentos) {
  clsInterfazAlmacDAO36& bde = *goInterfazEscritura;
  // Its box waits with the database's own until the transaction ends.
  auto retener = [&](const plat::Trap& t) {
    if (const plat::Error* e = t.lastError())
      bde.MostrarCaja(e->description(), plat::style::kInformation, kTituloCarga);
  };
  plat::Trap persona(kTituloCarga, true);
  ColRef datos;
  Variant nif{std::string()}, nom{std::string()};
  persona.step([&] {
    datos = plat::asCollection(p_Datos);
    ColRef instancia = datos->ItemAs<Collection>("DECLARANTE");
    goGestorObjetos->RecuperarValor("DECLARANTE", "NIF", nif, instancia);
    goGestorObjetos->RecuperarValor("DECLARANTE", "NOM", nom, instancia);
  });
  if (!persona.ok()) {
    retener(persona);
    p_Intentos.push_back({plat::Trim(plat::CStr(nif)), false});
    return;
  }
  if (plat::Trim(nif.str()).empty() || plat::Trim(nom.str()).empty()) return;
  Intento intento{plat::Trim(nif.str()), false};
  if (p_booAbierta && bde.booIniciarTransaccion()) {
    persona.step([&] { intento.grabado = p_Declarante.booMEM_BAS(datos, true, true, strIdioma); });
    retener(persona);
    if (intento.grabado)
      intento.grabado = bde.booConfirmarTransaccion();
    else if (!bde.booDeshacerTransaccion())
      // The engine ended the whole transaction itself (a full disk): those
      // saved before are gone too, and nobody after is tried.
      p_booAbierta = false;
  }
  p_Intentos.push_back(std::move(intento));
}

void ClsImportador::MostrarResultado(const ColRef& p_colError) {
  plat::trapped(kTituloResultado, [&] {
    switch (resultado_) {
      case Resultado::SinFichero:
        return;
      case Resultado::Ilegible:
      case Resultado::Leido:
        // Nothing was saved: the file could not be read, or the saving never ran.
        plat::MsgBox(ObtenerMensaje("PAN", 47, strIdioma), plat::style::kInformation, std::string(kTituloResultado));
        return;
      case Resultado::Grabado:
        break;
    }
    plat::MsgBox(ObtenerMensaje("PAN", 45, strIdioma) + std::to_string(grabados_) + "\r\n" +
                     ObtenerMensaje("PAN", 46, strIdioma) + std::to_string(fallidos_),
                 plat::style::kInformation, std::string(kTituloResultado));
    if (!p_colError || p_colError->Count() == 0) return;
    auto visor = plat::forms::Form::make<F_MOSTRAR>();
    visor->EstiloTexto();
    for (long i = 1; i <= p_colError->Count(); ++i) visor->AddMensaje(plat::CStr(p_colError->Item(i)));
    visor->showModal();
  });
}

void RegistrarImportador() {
  plat::registerClass(ids::kImportador, [] { return std::make_shared<ClsImportador>(); });
}

namespace {

constexpr const char* kLectorJet = "orvane-jet";
constexpr long kSegundosLectura = 60;

[[noreturn]] void Ilegible(const std::string& p_strJet, const std::string& p_strMotivo) {
  plat::raise(plat::jet::err::kUnreadable,
              "No se puede leer la base de datos Access/Jet '" + p_strJet + "': " + p_strMotivo + ".");
}

// The rows of every table of the copy, read back by this process.
std::int64_t FilasCopiadas(const std::string& p_strCopia) {
  auto db = plat::db::Database::open(p_strCopia, false, true);
  std::vector<std::string> tablas;
  for (auto r = db->query("SELECT name FROM sqlite_master WHERE type = 'table'"); !r.eof(); r.moveNext())
    tablas.push_back(r.text(0));
  std::int64_t n = 0;
  for (const auto& t : tablas) {
    auto r = db->query("SELECT COUNT(*) FROM [" + t + "]");
    if (!r.eof()) n += plat::CLng(r.value(0));
  }
  return n;
}

// What the reading program answered, once it ended by itself with 0.
std::optional<std::int64_t> FilasAnunciadas(const std::string& p_strSalida) {
  if (p_strSalida.rfind("OK ", 0) != 0 || p_strSalida.back() != '\n') return std::nullopt;
  std::int64_t n = 0;
  const char* fin = p_strSalida.data() + p_strSalida.size() - 1;
  auto r = std::from_chars(p_strSalida.data() + 3, fin, n);
  if (r.ec != std::errc() || r.ptr != fin) return std::nullopt;
  return n;
}

// Why the reading program's run is not a whole copy; empty when it is.
std::string MotivoLectura(const plat::sys::Outcome& p_Fin, const std::string& p_strCopia,
                          const std::string& p_strLector, std::string& p_strDescripcion) {
  using End = plat::sys::Outcome::End;
  switch (p_Fin.end) {
    case End::NotStarted:
      return "no se ha podido poner en marcha el programa que la lee, '" + p_strLector + "'";
    case End::Time:
      return "su lectura no ha terminado en " + std::to_string(kSegundosLectura) + " segundos";
    case End::Output:
      return "su lectura ha escrito más de lo admitido";
    case End::Signal:
      return "su lectura se ha interrumpido con la señal " + std::to_string(p_Fin.code);
    case End::Exited:
      break;
  }
  if (p_Fin.code == copia_jet::kIlegible && !p_Fin.out.empty()) {
    p_strDescripcion = plat::fromUtf8(p_Fin.out);
    return {};
  }
  if (p_Fin.code == copia_jet::kSinMemoria) return "su lectura necesita más memoria de la admitida";
  if (p_Fin.code != 0) return "su lectura ha terminado de forma anómala (código " + std::to_string(p_Fin.code) + ")";
  const auto anunciadas = FilasAnunciadas(p_Fin.out);
  std::int64_t copiadas = -1;
  plat::silently([&] { copiadas = FilasCopiadas(p_strCopia); });
  if (!anunciadas || copiadas != *anunciadas) return "su copia está incompleta";
  return {};
}

}  // namespace

std::string strCopiarBaseJet(const std::string& p_strJet) {
  const std::string lector = plat::fs::join(plat::fs::programFolder(), kLectorJet);
  const std::string copia = plat::sys::tempFileName(plat::fs::tempFolder(), "KRO");
  try {
    plat::sys::Limits limites;
    limites.seconds = kSegundosLectura;
    // The copy holds what the file holds, and some more for SQLite's pages.
    limites.fileBytes = std::max<std::uint64_t>(64u << 20, plat::fs::fileSize(p_strJet).value_or(0) * 8);
    // The windows (the splash among them) keep painting while it reads.
    const auto fin = plat::sys::runLimited(lector, {p_strJet, copia}, limites, [] {
      if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    std::string descripcion;
    const std::string motivo = MotivoLectura(fin, copia, lector, descripcion);
    if (!descripcion.empty() || !motivo.empty()) {
      // A few of mdbtools' warnings, for whoever looks at the terminal.
      if (!fin.err.empty()) std::fprintf(stderr, "%.4096s\n", fin.err.c_str());
      if (!descripcion.empty()) plat::raise(plat::jet::err::kUnreadable, descripcion);
      Ilegible(p_strJet, motivo);
    }
  } catch (...) {
    const plat::Error e = plat::currentError();
    BorrarCopiaBaseJet(copia);
    throw e;
  }
  return copia;
}

void BorrarCopiaBaseJet(const std::string& p_strCopia) {
  std::error_code ec;
  std::filesystem::remove(plat::db::lockFileOf(p_strCopia), ec);
  plat::fs::removeFile(p_strCopia + "-journal");
  plat::fs::removeFile(p_strCopia);
}
