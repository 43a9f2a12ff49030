// The print data file: its records in file order, the keys of the annex
// groups and the writing of the lines.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "database/clsInterfazAlmacDAO36.h"
#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "print/clsGeneradorImpresion.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

ValoresObjeto instancia(const DatosDeclaracion& p_Datos, const char* p_strObjeto) {
  return p_Datos->Item(p_strObjeto).as<plat::Collection>();
}

std::string texto(const ValoresObjeto& p_Objeto, const char* p_strPropiedad) {
  return plat::CStr(p_Objeto->Item(p_strPropiedad));
}

// Quotes a value for SQL and doubles the quotes inside it, so D'A becomes 'D''A' and cannot end
// the literal early.
std::string literal(const std::string& p_strValor) {
  std::string s = "'";
  for (char c : p_strValor) s += c == '\'' ? std::string("''") : std::string(1, c);
  return s + "'";
}

// Describes how one annex group is listed: its type letter, the key column, the table, and the two
// columns that tie a row to the declaration.
struct Consulta {
  const char* tipo;
  const char* columna;
  const char* tabla;
  const char* nombre;
  const char* nif;
};
// The name and NIF columns are called differently in the last two tables, so they are part of each
// row here.
constexpr Consulta kConsultas[] = {{"S", "NIF", "SOCIOS", "NOMBRE_DEC", "NIF_DEC"},
                                   {"P", "NIF", "PARTICIPES", "NOMBRE_DEC", "NIF_DEC"},
                                   {"A", "EPIGRAFE", "AE_FUERA_QRN", "DEC_NOMBRE", "DEC_NIF"},
                                   {"E", "ENT_NIF", "ENT_REG_AT_REN", "DEC_NOMBRE", "DEC_NIF"}};

}  // namespace

bool clsGeneradorImpresion::booBAS_COL(plat::ColRef& p_Claves, DatosDeclaracion& p_Datos,
                                       const std::string& p_strTipo) {
  std::string nombre, nif;
  // Without both the query would list another declaration's rows, or none.
  if (!plat::trapped("Recuperar Colección Datos", [&] {
        nombre = texto(instancia(p_Datos, "DECLARACION"), "NOMBRE_DECLARACION");
        nif = texto(instancia(p_Datos, "DECLARANTE"), "NIF");
      }))
    return false;
  // A type that is not in the table ends the loop without a query and gives false.
  for (const auto& c : kConsultas) {
    if (p_strTipo != c.tipo) continue;
    // Column and table names come only from the constant table above; the two values taken from
    // the declaration go through literal.
    const std::string sql = std::string("SELECT ") + c.columna + " FROM " + c.tabla + " WHERE " + c.nombre + " = " +
                            literal(nombre) + " AND " + c.nif + " = " + literal(nif);
    bool ok = false;
    plat::trapped("Recuperar Colección Datos",
                  [&] { ok = goInterfazEscritura->booRecuperarDatosSQL(sql, p_Claves, false); });
    return ok;
  }
  return false;
}

// Lists the keys of one group, then loads each item and appends its records. A failed item makes
// the result false, but the loop goes on with the remaining keys.
bool clsGeneradorImpresion::booGrupo(plat::ColRef& p_colRegistros, DatosDeclaracion& p_Datos,
                                     const std::string& p_strTipo) {
  plat::ColRef claves = plat::Collection::create();
  // A group that cannot be listed would print the form without it.
  if (!booBAS_COL(claves, p_Datos, p_strTipo)) return false;
  ValoresObjeto declaracion = instancia(p_Datos, "DECLARACION");
  ValoresObjeto declarante = instancia(p_Datos, "DECLARANTE");
  // Annex 4 is marked only when at least one entity is listed, and before the closing records of
  // the declaration are laid out.
  if (p_strTipo == "E" && claves->Count() > 0)
    goGestorObjetos->AsignarValor("DECLARACION", "ANEXO_4", Variant(std::string("X")), declaracion);
  bool ok = true;
  for (long i = 1; i <= claves->Count(); ++i) {
    // Each row is itself a collection, and its first column is the key.
    const std::string clave = plat::CStr(claves->Item(i).as<plat::Collection>()->Item(1));
    ValoresObjeto item = plat::Collection::create();
    if (p_strTipo == "A") {
      clsActividadFuera actividad;
      // An activity that cannot be loaded is passed over without failing the group; one that loads
      // but cannot be laid out does fail it.
      if (actividad.booBAS_MEM(item, declaracion, declarante, clave) && !actividad.booMEM_IMP(item, p_colRegistros))
        ok = false;
      continue;
    }
    // One of the three classes is always created: "A" has been dealt with above, and booBAS_COL
    // has already refused any type but these four.
    std::unique_ptr<clsParteAnexo> clase;
    if (p_strTipo == "S") clase = std::make_unique<clsSocio>();
    if (p_strTipo == "P") clase = std::make_unique<clsParticipe>();
    if (p_strTipo == "E") clase = std::make_unique<clsEntidad>();
    if (clase->booBAS_MEM(item, declaracion, declarante, clave)) {
      if (!clase->booMEM_IMP(item, p_colRegistros)) ok = false;
    } else if (p_strTipo != "E") {
      // A partner or participant that cannot be loaded fails the group; an entity is skipped.
      ok = false;
    }
  }
  return ok;
}

// The order of the steps is the order of the records in the file. After a failure the plain
// records are still attempted, but the representative, the annex groups and the final check are
// skipped, and the result is false.
bool clsGeneradorImpresion::booCargarRegistros(plat::ColRef& p_colRegistros, DatosDeclaracion& p_Datos) {
  bool fallo = false;
  clsDeclaracion declaracion;
  ValoresObjeto decl, declarante;
  // Both a false answer and a trapped error set fallo, and nothing clears it again.
  auto paso = [&](const std::function<bool()>& p_Paso) {
    if (!plat::trapped("Cargar Registros", [&] {
          if (!p_Paso()) fallo = true;
        }))
      fallo = true;
  };
  // Uses decl by reference, so it can be called only after the first step has filled it.
  auto registro = [&](const char* p_strTipo) { return declaracion.booMEM_IMP(decl, p_colRegistros, p_strTipo); };
  paso([&] {
    decl = instancia(p_Datos, "DECLARACION");
    declarante = instancia(p_Datos, "DECLARANTE");
    return true;
  });
  // Every later step needs these two objects, so there is no point in going on without them.
  if (fallo) return false;
  paso([&] { return registro("R01"); });
  paso([&] { return plat::Val(texto(decl, "CODENT")) > 0 ? registro("R03") : true; });
  paso([&] {
    // The reference has to be in place before R04 is laid out from the same object.
    goGestorObjetos->AsignarValor("DECLARACION", "REF_DECL", Variant(texto(decl, "NOMBRE_DECLARACION")), decl);
    return registro("R04");
  });
  paso([&] { return clsDeclarante().booMEM_IMP(p_Datos, p_colRegistros); });
  paso([&] { return registro("R06"); });
  paso([&] {
    // At most one of R07, R08 and R09 is written. Letter A always gets its record, while B and C
    // get theirs only when the street or the country is filled in.
    const std::string letra = goGestorValidar->strTipoABC(declarante);
    if (letra == "A") return registro("R07");
    if (letra == "B" && !plat::Trim(texto(decl, "PJTE_VIA")).empty()) return registro("R08");
    if (letra == "C" && !plat::Trim(texto(decl, "PJEX_PAIS")).empty()) return registro("R09");
    return true;
  });
  paso([&] { return registro("R10"); });
  if (!fallo) {
    paso([&] {
      ValoresObjeto representante = plat::Collection::create();
      clsRepresentante clase;
      // No representative is no failure.
      if (!clase.booBAS_MEM(representante, declarante)) return true;
      return clase.booMEM_IMP(representante, p_colRegistros);
    });
  }
  // This order is also the order of the groups in the file. The first group to fail keeps the
  // following ones from being read.
  for (const char* tipo : {"S", "P", "A", "E"}) {
    if (!fallo) paso([&] { return booGrupo(p_colRegistros, p_Datos, tipo); });
  }
  paso([&] {
    auto lleno = [&](const char* p) { return !goGestorObjetos->booVacio("DECLARACION", p, decl); };
    bool ok = true;
    // registro stands to the left of && so that it runs even when an earlier record has failed;
    // with the operands swapped, later records would be dropped.
    if (lleno("DA_SIG_1") || lleno("DA_SIG_2")) ok = registro("R16") && ok;
    if (lleno("DN_SIG_1") || lleno("DN_SIG_2")) ok = registro("R17") && ok;
    ok = registro("R18") && ok;
    if (!plat::Trim(texto(decl, "OBSERVACIONES")).empty()) ok = registro("R19") && ok;
    return registro("PARTIDAS") && ok;
  });
  // A record the formats could not lay out would be skipped by the print
  // module, which would then print the declaration without it.
  for (long i = 1; i <= p_colRegistros->Count() && !fallo; ++i) {
    if (plat::CStr(p_colRegistros->Item(i)).empty()) {
      plat::MsgBox("Registro vacío en la posición " + std::to_string(i), plat::style::kInformation,
                   "Cargar Registros");
      fallo = true;
    }
  }
  return !fallo;
}

bool clsGeneradorImpresion::booCrearFichero(const std::string& p_strFichero, plat::ColRef& p_colRegistros) {
  bool ok = false;
  plat::trapped("Crear Fichero", [&] {
    const std::string ruta = plat::fs::native(p_strFichero).string();
    // A file already there (read-only too) is replaced by a new owner-only one.
    if (::unlink(ruta.c_str()) != 0 && errno != ENOENT) plat::raise(plat::err::kPathFileAccess);
    // O_EXCL makes the open fail if something has appeared at the path since the unlink, so an
    // existing file or link is never written through.
    int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) plat::raise(plat::err::kPathFileAccess);
    bool escrito = true;
    while (p_colRegistros->Count() > 0) {
      const std::string linea = plat::CStr(p_colRegistros->Item(1)) + "\r\n";
      std::size_t hecho = 0;
      // write may take only part of the line: if 60 of 100 bytes go out, the next turn sends the
      // other 40. A call interrupted by a signal is repeated.
      while (hecho < linea.size()) {
        ssize_t n = ::write(fd, linea.data() + hecho, linea.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        hecho += static_cast<std::size_t>(n);
      }
      if (hecho < linea.size()) {
        escrito = false;
        break;
      }
      // A record leaves the list only once it is written whole, so after a failure the list still
      // holds the one that failed and those behind it.
      p_colRegistros->Remove(1);
    }
    // close can report a write error that had not shown before, so its result counts too.
    if (::close(fd) != 0) escrito = false;
    if (!escrito) plat::raise(plat::err::kPathFileAccess);
    ok = true;
  });
  return ok;
}
