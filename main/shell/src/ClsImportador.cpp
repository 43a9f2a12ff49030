#include "shell/ClsImportador.h"

#include <filesystem>
#include <memory>

#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "helpers/FuncionesBasicas.h"
#include "helpers/ZEL_FIC.h"
#include "mapping/clsGestorConexSQL.h"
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

std::string Corchetes(const std::string& p_strNombre) { return "[" + p_strNombre + "]"; }

std::string TipoColumna(plat::jet::Kind p_Tipo) {
  using plat::jet::Kind;
  switch (p_Tipo) {
    case Kind::Integer:
    case Kind::Boolean:
      return "INTEGER";
    case Kind::Floating:
      return "REAL";
    case Kind::Currency:
    case Kind::Decimal:
      return "NUMERIC";
    case Kind::Binary:
      return "BLOB";
    case Kind::Text:
    case Kind::Memo:
    case Kind::DateTime:
      break;
  }
  return std::string("TEXT COLLATE ") + plat::db::kCollation;
}

// A value of the Jet file as an SQL literal: the reader's numbers already
// have "." and no grouping.
std::string Literal(plat::jet::Kind p_Tipo, const plat::jet::Value& p_Valor) {
  using plat::jet::Kind;
  if (!p_Valor) return "NULL";
  switch (p_Tipo) {
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Floating:
    case Kind::Currency:
    case Kind::Decimal:
      return *p_Valor;
    case Kind::Binary: {
      static const char* const kCifras = "0123456789ABCDEF";
      std::string x = "X'";
      for (unsigned char c : *p_Valor) {
        x += kCifras[c >> 4];
        x += kCifras[c & 15];
      }
      return x + "'";
    }
    case Kind::Text:
    case Kind::Memo:
    case Kind::DateTime:
      break;
  }
  std::string q = "'";
  for (char c : *p_Valor) q += c == '\'' ? std::string("''") : std::string(1, c);
  return q + "'";
}

// Deletes the Jet file's temporary copy when the import is done with it,
// whichever way it ends.
struct CopiaTemporal {
  std::string ruta;
  ~CopiaTemporal() {
    if (!ruta.empty()) plat::silently([&] { BorrarCopiaBaseJet(ruta); });
  }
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
    const char* campo = strIdioma == "C" ? "DES_CAS" : "DES_EUS";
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
  }
  return true;
}

bool ClsImportador::booCargadeTablas(ColRef& p_Datos, ColRef& p_colError) {
  bool fallo = false;
  if (!p_colError) p_colError = Collection::create();
  const std::string linea = "----------  GRV" + strDescripcionError("K_90") + " ";
  auto anotar = [&](const std::string& p_strNif) {
    ++fallidos_;
    p_colError->Add(Variant(SeisCifras(fallidos_) + linea + p_strNif));
  };
  if (!plat::trapped(kTituloCarga, [&] {
        auto declarante = std::dynamic_pointer_cast<InterfazDeclarante>(objDeclarante);
        if (!declarante) plat::raise(plat::err::kObjectNotSet);
        const long n = p_Datos ? p_Datos->Count() : 0;
        for (long i = 1; i <= n; ++i) {
          plat::Trap persona(kTituloCarga);
          ColRef datos;
          Variant nif{std::string()}, nom{std::string()};
          persona.step([&] {
            datos = plat::asCollection(p_Datos->Item(i));
            ColRef instancia = datos->ItemAs<Collection>("DECLARANTE");
            goGestorObjetos->RecuperarValor("DECLARANTE", "NIF", nif, instancia);
            goGestorObjetos->RecuperarValor("DECLARANTE", "NOM", nom, instancia);
          });
          if (!persona.ok()) {
            fallo = true;
            anotar(plat::Trim(plat::CStr(nif)));
            continue;
          }
          if (plat::Trim(nif.str()).empty() || plat::Trim(nom.str()).empty()) continue;
          bool grabado = false;
          persona.step([&] { grabado = declarante->booMEM_BAS(datos, true, true, strIdioma); });
          if (grabado) {
            ++grabados_;
          } else {
            fallo = true;
            anotar(plat::Trim(nif.str()));
          }
        }
      }))
    fallo = true;
  // Those who could not be loaded come after the save failures, numbering on.
  for (const auto& nif : noCargados_) anotar(nif);
  noCargados_.clear();
  resultado_ = Resultado::Grabado;
  return !fallo;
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

std::string strCopiarBaseJet(const std::string& p_strJet) {
  auto jet = plat::jet::File::open(p_strJet);
  const std::string copia = plat::sys::tempFileName(plat::fs::tempFolder(), "KRO");
  try {
    auto db = plat::db::Database::open(copia, true, false);
    db->execute("BEGIN");
    for (const std::string& tabla : jet->tables()) {
      const auto columnas = jet->columns(tabla);
      std::string crear;
      for (const auto& c : columnas)
        crear += (crear.empty() ? "" : ", ") + Corchetes(c.name) + " " + TipoColumna(c.kind);
      db->execute("CREATE TABLE " + Corchetes(tabla) + " (" + crear + ")");
      const std::string insertar = "INSERT INTO " + Corchetes(tabla) + " VALUES (";
      jet->rows(tabla, [&](const plat::jet::Row& p_Fila) {
        std::string valores;
        for (size_t i = 0; i < columnas.size(); ++i)
          valores += (i ? ", " : "") + Literal(columnas[i].kind, p_Fila[i]);
        db->execute(insertar + valores + ")");
      });
    }
    db->execute("COMMIT");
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
