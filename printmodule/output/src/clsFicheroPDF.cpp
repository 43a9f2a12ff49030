/*
 * Composes the declaration's barcode payload as text records, writes them to a temporary file and
 * has clsPDF turn that file into blocks whose names are stored in OTROS. Ten record builders run
 * from R000 to R009, each emptying and refilling one shared view collection and appending its
 * accepted lines to one shared list. Derived values are written to OTROS before the view that
 * reads them is built, and they stay there for the records that follow. A refused record is
 * reported and fails the whole payload, while a barcode that cannot be generated is reported
 * without failing it.
 */
#include "output/clsFicheroPDF.h"

#include <charconv>

#include "core/FuncGenerales.h"
#include "helpers/FuncConversionYColecciones.h"
#include "helpers/FuncionesBasicas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "progress/clsGestorProgreso.h"
#include "records/procesador.h"
#include "wrappers/clsFicTemporal.h"
#include "wrappers/clsPDF.h"

namespace salida_pdf {
// Picks characters 1-2, 4-5 and 7-10 by position and drops the separators: "05/03/2001" gives
// "05032001". Nothing checks that the text is a date, so it must already have that ten-character
// layout.
std::string strFechaPDF(const std::string& p_strFecha) {
  const std::string s = plat::Trim(p_strFecha);
  return plat::Mid(s, 1, 2) + plat::Mid(s, 4, 2) + plat::Mid(s, 7, 4);
}
}  // namespace salida_pdf

namespace {
bool blanco(const std::string& s) { return plat::Trim(s).empty(); }

// Takes item 1 out until none is left. The collection is emptied in place because the builders and
// their caller share the same reference.
void vaciar(const plat::ColRef& c) {
  while (c->Count() > 0) c->Remove(1L);
}

// Pads a single digit with a zero, as the names and dates built here need fixed widths: 7 gives
// "07" and 12 gives "12".
std::string dosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

// Starts with an empty collection, so colDatos can be used before the caller assigns the
// declaration's.
clsFicheroPDF::clsFicheroPDF() : colDatos(plat::Collection::create()) {}

// Looks the object up by its name in colDatos. Group members are found this way too, because grupo
// files the current one under its singular name first.
ValoresObjeto clsFicheroPDF::instancia(const std::string& objeto) const {
  return plat::asCollection(colDatos->Item(objeto));
}

// Starts from an empty string and converts whatever other type comes back, so callers can test and
// cut the value as text.
std::string clsFicheroPDF::texto(const std::string& objeto, const std::string& propiedad) const {
  plat::Variant v{std::string()};
  clsGestorObjetos->RecuperarValor(objeto, propiedad, v, instancia(objeto));
  return v.type() == plat::VarType::String ? v.str() : plat::CStr(v);
}

// Derived values go to OTROS. R008 is the one record whose view leaves that object out, so nothing
// written here reaches it.
void clsFicheroPDF::asignar(const std::string& propiedad, const plat::Variant& valor) const {
  clsGestorObjetos->AsignarValor("OTROS", propiedad, valor, instancia("OTROS"));
}

// ---- The file and its pictures ----------------------------------------------

bool clsFicheroPDF::booObtenerFicheroPDF() {
  // True means that the payload was composed, written and copied; it does not promise a picture,
  // since a failed generation only leaves entry 172. Callers that need the barcode must look at
  // the stored block names.
  plat::Trap t("Obtener Fichero PDF");
  bool fallo = false;
  auto mac = plat::Collection::create();
  auto lineas = plat::Collection::create();
  std::string fichero;
  t.step([&] {
    plat::Variant v{std::string()};
    clsGestorObjetos->RecuperarValor("DECLARACION", "MODELO", v, instancia("DECLARACION"));
    // Another model ends here with false and no entry, before a record is composed or a file
    // created.
    if (plat::CStr(v) != "036") {
      fallo = true;
      return;
    }
    if (!booObtenerColRegsPDF_036(mac, lineas)) fallo = true;
  });
  // Guards the later stages: each runs only if no record was refused and no error has been caught,
  // so a partial payload is never written or turned into a barcode.
  auto sinFallo = [&](auto&& f) {
    if (!fallo && t.ok()) t.step(f);
  };
  sinFallo([&] {
    clsFicTemporal temporal;
    fichero = temporal.strCrear();
    if (fichero.empty()) plat::raise(plat::err::kFileNotFound);
    std::string contenido;
    // Each record ends in CR LF, the last one too.
    for (const auto& e : *lineas) contenido += plat::CStr(e.item) + "\r\n";
    if (!plat::fs::writeFile(fichero, contenido))
      plat::raise(plat::err::kPathFileAccess, "No se puede escribir el fichero '" + fichero + "'");
  });
  sinFallo([&] {
    // The copy is taken before clsPDF runs, so it is there even when no barcode comes out, and
    // before the temporary file is deleted.
    const std::string copia = plat::fs::join(strCarpetaCopia, "KROPDF.TXT");
    FuncGenerales::CopiarFichero(fichero, copia);
    FuncGenerales::SoloPropietario(copia);
  });
  sinFallo([&] {
    // Block limit, format and source file are set before booGenerar starts.
    clsPDF->intNum_Maximo_Bloques(1);
    clsPDF->intFormato(24);
    clsPDF->strNF_Origen(fichero);
    if (clsPDF->booGenerar()) {
      // Blocks count from 1 and their names are stored under two-digit suffixes: block 1 goes to
      // PDF_BMP_01.
      for (std::int16_t i = 1; i <= clsPDF->intNum_Bloques(); ++i)
        clsGestorObjetos->AsignarValor("OTROS", "PDF_BMP_" + dosCifras(i), plat::Variant(plat::CStr(clsPDF->strNF_Bloque(i))),
                                       instancia("OTROS"));
    } else {
      // The copies still print, without the barcode: the user must know.
      informe.Grave("172", "intError " + std::to_string(clsPDF->intError()));
    }
  });
  // Stands outside the guarded stages so that the temporary file is deleted after a failure as
  // well. An empty name means that none was created.
  if (!fichero.empty()) FuncGenerales::BorrarFichero(fichero);
  return !fallo && t.ok();
}

// ---- The payload --------------------------------------------------------------

bool clsFicheroPDF::booObtenerColRegsPDF_036(const plat::ColRef& p_MAC_FIC, const plat::ColRef& p_colPDF) {
  bool ok = true;
  plat::Trap t("Obtener MAC FIC");
  using Constructor = bool (clsFicheroPDF::*)(const plat::ColRef&, const plat::ColRef&);
  // The order of this table is the order of the lines in the payload, because each builder appends
  // to the end of the list.
  static constexpr Constructor kConstructores[] = {
      &clsFicheroPDF::booObtenerReg000PDF, &clsFicheroPDF::booObtenerReg001PDF, &clsFicheroPDF::booObtenerReg002PDF,
      &clsFicheroPDF::booObtenerReg003PDF, &clsFicheroPDF::booObtenerReg004PDF, &clsFicheroPDF::booObtenerReg005PDF,
      &clsFicheroPDF::booObtenerReg006PDF, &clsFicheroPDF::booObtenerReg007PDF, &clsFicheroPDF::booObtenerReg008PDF,
      &clsFicheroPDF::booObtenerReg009PDF};
  for (Constructor c : kConstructores) {
    // Starts false for each record, so a builder that ends in an error counts as refused.
    bool bien = false;
    t.step([&] { bien = (this->*c)(p_MAC_FIC, p_colPDF); });
    // A refusal is remembered but does not stop the loop: the next builders still run and can
    // report their own faults in the same pass. The refused record adds nothing to the progress.
    if (!bien) {
      ok = false;
      continue;
    }
    // 15 / 10 taken whole: one point a record.
    t.step([&] { clsGestorProgreso->curProgreso(plat::Currency{clsGestorProgreso->curProgreso().raw + 10000}); });
  }
  return ok && t.ok();
}

// Adds the view of each named object to the same collection and stops at the first that fails. The
// collection is then only partly filled, so callers must not compose a line from it.
bool clsFicheroPDF::vistas(std::initializer_list<const char*> objetos, const plat::ColRef& mac) {
  for (const char* o : objetos)
    if (!clsGestorObjetos->booObtenerMAC_FIC(instancia(o), o, mac, false)) return false;
  return true;
}

// Composes one record from the current view and appends it only if it is accepted. The view must
// be complete by now, tables included.
bool clsFicheroPDF::linea(const std::string& registro, const std::string& miembro, const plat::ColRef& mac,
                          const plat::ColRef& lineas) {
  // The composing call comes first, as booValorRechazado is then asked about the values it has
  // just placed.
  std::string texto = clsProcesadorPDF_036->strMAC_FTO(registro, mac);
  // An empty or zeroed field would reach the administration as data.
  std::string fallo;
  if (texto.empty())
    fallo = "el registro no se compone";
  else if (clsProcesadorPDF_036->booValorRechazado())
    fallo = "un valor no cabe en su campo";
  // The member's name is blank for records that occur once. For a group the entry reads, for
  // example, "R003 PARTICIPE 2: un valor no cabe en su campo".
  if (!fallo.empty()) {
    informe.Grave("171", registro + (miembro.empty() ? "" : " " + miembro) + ": " + fallo);
    return false;
  }
  // The conversion to the OEM character set comes last, so the list and the file written from it
  // hold OEM text.
  lineas->Add(plat::Variant(FuncionesBasicas::strAnsiToOem(texto)));
  return true;
}

// Compares the rows with what the record's table can hold, before the table is composed. A full
// table is accepted: with room for 40 rows, 40 pass and 41 are reported with both counts.
bool clsFicheroPDF::caben(const std::string& registro, const std::string& tabla, const plat::ColRef& filas,
                          const std::string& miembro) {
  const std::int32_t max = clsProcesadorPDF_036->lngNumFilasTabla(registro, tabla);
  if (filas->Count() <= max) return true;
  informe.Grave("171", registro + (miembro.empty() ? "" : " " + miembro) + ": " + tabla + " tiene " +
                           std::to_string(filas->Count()) + " filas y el registro " + std::to_string(max));
  return false;
}

// The derivation runs before the views are gathered, because the OTROS view has to include the
// values it writes.
bool clsFicheroPDF::booObtenerReg000PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  plat::Trap t("booObtenerReg000PDF");
  bool fallo = false;
  t.step([&] { vaciar(mac); });
  t.step([&] {
    if (!booObtenerValoresCalculadosR000PDF()) {
      fallo = true;
      informe.Grave("171", "R000: booObtenerValoresCalculadosR000PDF");
    }
  });
  t.step([&] {
    if (fallo) return;
    if (!vistas({"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"}, mac)) fallo = true;
  });
  t.step([&] {
    if (!fallo && !linea("R000", "", mac, lineas)) fallo = true;
  });
  return !fallo && t.ok();
}

// Carries the declaration's text and yes/no boxes as a table. Both filters run, the first dropping
// boxes above 9000 and the second those of other types.
bool clsFicheroPDF::booObtenerReg001PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  plat::Trap t("booObtenerReg001PDF");
  bool fallo = false;
  auto tabla = plat::Collection::create();
  t.step([&] { vaciar(mac); });
  t.step([&] {
    if (!vistas({"DECLARACION", "DECLARANTE", "OTROS"}, mac)) fallo = true;
  });
  t.step([&] {
    if (fallo) return;
    if (!clsGestorObjetos->booObtenerTablaPartidas(instancia("DECLARACION"), "DECLARACION", tabla, true))
      fallo = true;
  });
  if (!fallo && t.ok()) {
    BorrarPartidasPDF(tabla);
    BorrarPartidasNumericasPDF(tabla);
  }
  t.step([&] {
    // With no boxes left there is no R001 line, and that counts as success.
    if (fallo || tabla->Count() == 0) return;
    if (!caben("R001", "TABLA_PARTIDAS_STR", tabla, "")) {
      fallo = true;
      return;
    }
    // The table joins the view under the same name that caben used to ask for its size, and only
    // once it is known to fit.
    mac->Add(plat::Variant(tabla), "TABLA_PARTIDAS_STR");
    if (!linea("R001", "", mac, lineas)) fallo = true;
  });
  return !fallo && t.ok();
}

// Sister of R001 for the second table. Only the filter by box number is applied here, not the one
// by type.
bool clsFicheroPDF::booObtenerReg002PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  plat::Trap t("booObtenerReg002PDF");
  bool fallo = false;
  auto tabla = plat::Collection::create();
  t.step([&] { vaciar(mac); });
  t.step([&] {
    if (!vistas({"DECLARACION", "DECLARANTE", "OTROS"}, mac)) fallo = true;
  });
  t.step([&] {
    if (fallo) return;
    if (!clsGestorObjetos->booObtenerTablaPartidas(instancia("DECLARACION"), "DECLARACION", tabla, false))
      fallo = true;
  });
  if (!fallo && t.ok()) BorrarPartidasPDF(tabla);
  t.step([&] {
    if (fallo) return;
    mac->Add(plat::Variant(tabla), "TABLA_PARTIDAS_NUM");
    // An empty table leaves the record out of the payload without failing it.
    if (tabla->Count() == 0) return;
    if (!caben("R002", "TABLA_PARTIDAS_NUM", tabla, "")) {
      fallo = true;
      return;
    }
    if (!linea("R002", "", mac, lineas)) fallo = true;
  });
  return !fallo && t.ok();
}

// Writes one record for each member of a collection. The current member sits in colDatos under the
// singular key while its values are derived and its view is gathered, so the derivations need no
// argument to find it. A declaration without the collection succeeds with no lines.
bool clsFicheroPDF::grupo(const std::string& titulo, const std::string& registro, const std::string& coleccion,
                          const std::string& clave, Derivacion derivacion, const plat::ColRef& mac,
                          const plat::ColRef& lineas) {
  plat::Trap t(titulo);
  bool fallo = false;
  if (!FuncGenerales::booExisteColeccion(colDatos, coleccion)) return true;
  // The members are gathered before the loop starts adding keys to colDatos and removing them.
  std::vector<ValoresObjeto> miembros;
  t.step([&] {
    for (const auto& e : *instancia(coleccion)) miembros.push_back(plat::asCollection(e.item));
  });
  long n = 0;
  for (const auto& m : miembros) {
    // Members are numbered from 1 so that an entry can say which one failed.
    ++n;
    const std::string miembro = clave + " " + std::to_string(n);
    t.step([&] { vaciar(mac); });
    t.step([&] { colDatos->Add(plat::Variant(m), clave); });
    t.step([&] {
      if (!(this->*derivacion)()) {
        fallo = true;
        informe.Grave("171", registro + " " + miembro + ": booObtenerValoresCalculados" + registro + "PDF");
      }
    });
    // The flag is not reset between members: after one refusal the later ones still have their
    // values derived, and can report that, but no more lines are composed for the group.
    t.step([&] {
      if (fallo) return;
      if (!vistas({"DECLARACION", "DECLARANTE", clave.c_str(), "OTROS"}, mac)) {
        fallo = true;
        return;
      }
      if (!linea(registro, miembro, mac, lineas)) fallo = true;
    });
    // The key must be free before the next member is added under it, so it is removed on success
    // and on failure alike.
    FuncGenerales::QuitarDeColeccion(clave, colDatos);
  }
  return !fallo && t.ok();
}

// R003 to R006 share grupo and differ in the collection, the singular key and the derivation they
// pass.
bool clsFicheroPDF::booObtenerReg003PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  return grupo("booObtenerReg003PDF", "R003", "COLECCION_PARTICIPES", "PARTICIPE",
               &clsFicheroPDF::booObtenerValoresCalculadosR003PDF, mac, lineas);
}
bool clsFicheroPDF::booObtenerReg004PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  return grupo("booObtenerReg004PDF", "R004", "COLECCION_SOCIOS", "SOCIO",
               &clsFicheroPDF::booObtenerValoresCalculadosR004PDF, mac, lineas);
}
bool clsFicheroPDF::booObtenerReg005PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  return grupo("booObtenerReg005PDF", "R005", "COLECCION_ACTIVIDADES", "ACTIVIDAD",
               &clsFicheroPDF::booObtenerValoresCalculadosR005PDF, mac, lineas);
}
bool clsFicheroPDF::booObtenerReg006PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  return grupo("booObtenerReg006PDF", "R006", "COLECCION_ENTIDADES", "ENTIDAD",
               &clsFicheroPDF::booObtenerValoresCalculadosR006PDF, mac, lineas);
}

// Carries the operations table, after one value of the gathered view has been replaced. Without a
// filled operation the record is left out and the result is still true.
bool clsFicheroPDF::booObtenerReg007PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  plat::Trap t("booObtenerReg007PDF");
  bool fallo = false;
  auto tabla = plat::Collection::create();
  bool conValores = false;
  t.step([&] { vaciar(mac); });
  t.step([&] {
    if (!vistas({"DECLARACION", "DECLARANTE", "OTROS"}, mac)) fallo = true;
  });
  t.step([&] {
    if (fallo) return;
    const std::string opcion = texto("DECLARACION", "RG_IVA_OPC_SUJ");
    // View entries are keyed "K_" plus the property's counter, so counter 123 is found at "K_123".
    // The old entry is removed first because the new one takes the same key: "S" becomes "O" and
    // any other value becomes blank.
    const std::string clave = "K_" + plat::Trim(std::to_string(clsGestorObjetos->lngContador("DECLARACION", "RG_IVA_OPC_SUJ")));
    mac->Remove(clave);
    mac->Add(plat::Variant(opcion == "S" ? "O" : ""), clave);
  });
  // An error during the replacement may leave the view without this entry, so the record is given
  // up.
  if (t.failed()) fallo = true;
  t.step([&] {
    if (fallo) return;
    if (!booObtenerTablaPartidasOPE(instancia("DECLARACION"), tabla, conValores)) fallo = true;
  });
  t.step([&] {
    if (fallo || !conValores) return;
    if (!caben("R007", "TABLA_PARTIDAS_OPE", tabla, "")) {
      fallo = true;
      return;
    }
    mac->Add(plat::Variant(tabla), "TABLA_PARTIDAS_OPE");
    if (!linea("R007", "", mac, lineas)) fallo = true;
  });
  return !fallo && t.ok();
}

// Builds one row for each box from 10001 to 10014, blank ones included, so a complete table has
// fourteen rows in box order. p_booConValores is set to true when something is filled but never to
// false, so the caller must pass it in as false.
bool clsFicheroPDF::booObtenerTablaPartidasOPE(const ValoresObjeto& p_ValoresObjeto,
                                               const plat::ColRef& p_TablaPartidas, bool& p_booConValores) {
  bool ok = false;
  plat::trapped("Obtener Tabla de Partidas", [&] {
    auto leer = [&](const std::string& propiedad) {
      plat::Variant v{std::string()};
      clsGestorObjetos->RecuperarValor("DECLARACION", propiedad, v, p_ValoresObjeto);
      return plat::CStr(v);
    };
    for (std::int32_t n = 10001; n <= 10014; ++n) {
      std::string objeto, propiedad;
      // A box without a known property ends the method with false and leaves the rows added so far
      // in the table.
      if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(n, objeto, propiedad)) return;
      auto fila = plat::Collection::create();
      // A blank value becomes one space, so that the column is still present in the row.
      std::string slim = leer(propiedad);
      if (blanco(slim))
        slim = " ";
      else
        p_booConValores = true;
      // The marks live in companion properties with the suffixes _DES and _REV, and any text in
      // them counts. A box with only _REV filled gives the row " ", " ", "V" and is enough for the
      // record to be written.
      const bool destino = !blanco(leer(propiedad + "_DES"));
      const bool revocacion = !blanco(leer(propiedad + "_REV"));
      if (destino || revocacion) p_booConValores = true;
      fila->Add(plat::Variant(slim), "OPE_SLIM");
      fila->Add(plat::Variant(destino ? "D" : " "), "OPE_DESTINO");
      fila->Add(plat::Variant(revocacion ? "V" : " "), "OPE_REVOCACION");
      p_TablaPartidas->Add(plat::Variant(fila), "K_" + std::to_string(n));
    }
    ok = true;
  });
  return ok;
}

// Depends on the account number alone: the record is written when NUMCTA reads as a number above
// zero. A blank or all-zero account gives 0 and no line.
bool clsFicheroPDF::booObtenerReg008PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  plat::Trap t("booObtenerReg008PDF");
  bool fallo = false, escribir = false;
  t.step([&] { vaciar(mac); });
  t.step([&] { escribir = plat::Val(texto("DECLARACION", "NUMCTA")) > 0; });
  t.step([&] {
    if (!escribir) return;
    if (!vistas({"DECLARACION"}, mac) || !linea("R008", "", mac, lineas)) fallo = true;
  });
  return !fallo && t.ok();
}

// Written only if OTROS holds a street in VIA, whichever kind of person it came from.
bool clsFicheroPDF::booObtenerReg009PDF(const plat::ColRef& mac, const plat::ColRef& lineas) {
  plat::Trap t("booObtenerReg009PDF");
  bool fallo = false, escribir = false;
  t.step([&] { vaciar(mac); });
  t.step([&] {
    if (!booObtenerValoresCalculadosR009PDF()) {
      fallo = true;
      informe.Grave("171", "R009: booObtenerValoresCalculadosR009PDF");
    }
  });
  // Must follow the derivation, which is what copies the street into VIA.
  t.step([&] { escribir = !blanco(texto("OTROS", "VIA")); });
  t.step([&] {
    if (fallo || !escribir) return;
    if (!vistas({"DECLARACION", "OTROS"}, mac) || !linea("R009", "", mac, lineas)) fallo = true;
  });
  return !fallo && t.ok();
}

// ---- Box filters ----------------------------------------------------------------

void clsFicheroPDF::BorrarPartidasPDF(const plat::ColRef& p_Tabla) {
  // Drops the boxes numbered above 9000 from the table; 9000 itself stays.
  plat::trapped("Borrar Partidas PDF", [&] {
    if (p_Tabla->Count() == 0) return;
    std::vector<long> quitar;
    for (long i = 1; i <= p_Tabla->Count(); ++i)
      if (plat::Val(plat::CStr(plat::asCollection(p_Tabla->Item(i))->Item("PARTIDA"))) > 9000) quitar.push_back(i);
    // Removes from the highest position down, since each removal shifts the rows after it. With 2
    // and 5 marked, taking 5 first leaves row 2 where it was.
    for (auto it = quitar.rbegin(); it != quitar.rend(); ++it) p_Tabla->Remove(*it);
  });
}

// Keeps the rows whose property is held in memory as STR or BOO and removes the others. The type
// is looked up through the box number, because the row itself is only asked for PARTIDA.
void clsFicheroPDF::BorrarPartidasNumericasPDF(const plat::ColRef& p_Tabla) {
  plat::trapped("BorrarPartidasNumericasPDF", [&] {
    std::vector<long> quitar;
    for (long i = 1; i <= p_Tabla->Count(); ++i) {
      const double v = plat::Val(plat::CStr(plat::asCollection(p_Tabla->Item(i))->Item("PARTIDA")));
      const std::int32_t partida = plat::CLng(plat::Variant(v));
      std::string objeto, propiedad;
      clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad);
      const std::string tipo = plat::UCase(plat::Trim(clsGestorObjetos->strTipoMemoria(objeto, propiedad)));
      if (tipo != "STR" && tipo != "BOO") quitar.push_back(i);
    }
    // Again from the end, to keep the positions still to be removed valid.
    for (auto it = quitar.rbegin(); it != quitar.rend(); ++it) p_Tabla->Remove(*it);
  });
}

// ---- Derived values ------------------------------------------------------------

void clsFicheroPDF::FechaPDF(const std::string& p_strOrigen, const std::string& p_strDestino) {
  // Reads from DECLARACION and writes to OTROS. A date held by another object, such as an
  // activity's, goes through strFechaPDF directly.
  plat::trapped("Fecha PDF", [&] {
    asignar(p_strDestino, plat::Variant(salida_pdf::strFechaPDF(texto("DECLARACION", p_strOrigen))));
  });
}

// Fills the values shared by the whole declaration. It makes no entry itself: the result goes back
// to the builder, which reports it.
bool clsFicheroPDF::booObtenerValoresCalculadosR000PDF() {
  plat::Trap t("booObtenerValoresCalculadosR000PDF");
  t.step([&] {
    const plat::Date hoy = plat::Today();
    // Today is written year first, unlike the other dates: 5 March 2001 gives "20010305" here and
    // "05032001" from strFechaPDF.
    std::string f = std::to_string(plat::Year(hoy)) + dosCifras(plat::Month(hoy)) + dosCifras(plat::Day(hoy));
    asignar("PDF_FECHA_PRESEN", plat::Variant(f));
  });
  t.step([&] {
    FechaPDF("INI_FECHA", "PDF_FECHA_INI_ACT");
    FechaPDF("CESE_FECHA", "PDF_CESE_FECHA");
    FechaPDF("IVA_FECHA_INI_ES", "PDF_IVA_FECHA_INI_ES");
    FechaPDF("LIM_A30_FECHA", "PDF_LIM_A30_FECHA");
    FechaPDF("MOD_FECHA", "PDF_FECHA_MODIF");
  });
  t.step([&] {
    // The value starts as a zero Currency so the percentage is read as money-type decimals.
    // Multiplying by 100 keeps two decimals in a whole number: 12.34 becomes 1234.
    plat::Variant v{plat::Currency{}};
    clsGestorObjetos->RecuperarValor("DECLARACION", "IVA_PORC_PROV_DED", v, instancia("DECLARACION"));
    asignar("PDF_PORC_PROV", plat::Variant(plat::CLng(plat::Variant(plat::CCur(v) * 100))));
  });
  t.step([&] {
    // The code is split after its first character: "1612" gives section "1" and rest "612".
    const std::string epi = texto("DECLARACION", "EPI_COD");
    asignar("PDF_EPI_SECCION", plat::Variant(plat::Left(epi, 1)));
    if (!blanco(epi)) asignar("PDF_EPI_RESTO", plat::Variant(plat::Mid(epi, 2)));
  });
  return t.ok();
}

// Runs once for each participant, with the current one in colDatos under PARTICIPE. Every mark is
// written even when blank, so that nothing is carried over from the previous participant.
bool clsFicheroPDF::booObtenerValoresCalculadosR003PDF() {
  plat::Trap t("booObtenerValoresCalculadosR003PDF");
  // Returns the letter of the first filled property, so the first mark wins if both are present,
  // and an empty string if neither is.
  auto marca = [&](const char* objeto, const char* a, const char* siA, const char* b, const char* siB) {
    if (!blanco(texto(objeto, a))) return std::string(siA);
    if (!blanco(texto(objeto, b))) return std::string(siB);
    return std::string();
  };
  t.step([&] {
    // The type of entity comes from the declaration and is therefore the same for all its
    // participants. The tests are in order of precedence: B, then C, then O.
    std::string tipo;
    if (!blanco(texto("DECLARACION", "ENT_COM_BIE")))
      tipo = "B";
    else if (!blanco(texto("DECLARACION", "ENT_SOC_CIV")))
      tipo = "C";
    else if (!blanco(texto("DECLARACION", "ENT_OTRAS")))
      tipo = "O";
    asignar("PDF_DATOS_PARTICIPE", plat::Variant(tipo));
  });
  t.step([&] { asignar("PDF_ESTIMACION_DIRECTA", plat::Variant(marca("PARTICIPE", "EDS_OPC", "O", "EDS_REV", "V"))); });
  t.step([&] { asignar("PDF_ESTIMACION_MODULOS", plat::Variant(marca("PARTICIPE", "EO_OPC", "O", "EO_REV", "V"))); });
  t.step([&] {
    asignar("PDF_ESTIMACION_SIMPLIFICADO", plat::Variant(marca("PARTICIPE", "RS_REN", "R", "RS_REV", "V")));
  });
  t.step([&] {
    asignar("PDF_ESTIMACION_AGRICULTURA", plat::Variant(marca("PARTICIPE", "RAGP_REN", "R", "RAGP_REV", "V")));
  });
  t.step([&] {
    // The share is passed on in hundredths with no decimals: 33.33 is handed to the formatter as
    // 3333.
    plat::Variant v{plat::Currency{}};
    clsGestorObjetos->RecuperarValor("PARTICIPE", "CUOTA_PAR", v, instancia("PARTICIPE"));
    asignar("PDF_PARTICIPE_CUOTA_PART", plat::Variant(strMEM_FIC_Currency(plat::CCur(v) * 100, 0)));
  });
  return t.ok();
}

// A partner needs one derived value, the share, scaled by 100 as for participants. grupo must have
// placed the partner under SOCIO.
bool clsFicheroPDF::booObtenerValoresCalculadosR004PDF() {
  plat::Trap t("booObtenerValoresCalculadosR004PDF");
  t.step([&] {
    plat::Variant v{plat::Currency{}};
    clsGestorObjetos->RecuperarValor("SOCIO", "CUOTA_PAR", v, instancia("SOCIO"));
    asignar("PDF_SOCIO_CUOTA_PART", plat::Variant(strMEM_FIC_Currency(plat::CCur(v) * 100, 0)));
  });
  return t.ok();
}

// Splits the activity's heading, rewrites its start date and pads its number to the property's
// width.
bool clsFicheroPDF::booObtenerValoresCalculadosR005PDF() {
  plat::Trap t("booObtenerValoresCalculadosR005PDF");
  t.step([&] {
    const std::string epi = texto("ACTIVIDAD", "AE_EPI");
    asignar("PDF_AE_EPI_SECCION", plat::Variant(plat::Left(epi, 1)));
    // Blank: the rest of an earlier activity must not stand for this one.
    asignar("PDF_AE_EPI_RESTO", plat::Variant(blanco(epi) ? std::string() : plat::Mid(epi, 2)));
  });
  t.step([&] { asignar("PDF_FECHA_INI_ACT_ECO", plat::Variant(salida_pdf::strFechaPDF(texto("ACTIVIDAD", "AE_INIACT_FECHA")))); });
  std::string numero;
  t.step([&] { numero = texto("ACTIVIDAD", "AE_NUM"); });
  // Starts as the text read, so a number that is blank or not numeric goes out without padding.
  std::string valor = numero;
  t.step([&] {
    if (!plat::IsNumeric(plat::Variant(numero))) return;
    // The zeros fill the gap between the property's defined length and the digits present: length
    // 3 and "7" need two, which gives "007".
    const std::int32_t ceros =
        clsGestorObjetos->lngNumero("ACTIVIDAD", "AE_NUM") - static_cast<std::int32_t>(plat::Trim(numero).size());
    // More digits than the property allows would make the count negative, so an error is raised
    // before it is used as a string size.
    if (ceros < 0) plat::raise(plat::err::kInvalidCall);
    valor = std::string(static_cast<size_t>(ceros), '0') + numero;
  });
  t.step([&] { asignar("PDF_AE_NUM", plat::Variant(valor)); });
  return t.ok();
}

// Same split as an activity's heading. The rest is written blank for an entity without one, since
// OTROS still holds the previous entity's.
bool clsFicheroPDF::booObtenerValoresCalculadosR006PDF() {
  plat::Trap t("booObtenerValoresCalculadosR006PDF");
  t.step([&] {
    const std::string epi = texto("ENTIDAD", "ENT_EPIGRAFE");
    asignar("PDF_ENT_EPI_SECCION", plat::Variant(plat::Left(epi, 1)));
    asignar("PDF_ENT_EPI_RESTO", plat::Variant(blanco(epi) ? std::string() : plat::Mid(epi, 2)));
  });
  return t.ok();
}

// Gathers the address of the person type named by PER_DAT_CENS under common names in OTROS, so
// that one record layout serves them all. R07 reads the PFTE_ properties, R08 the PJTE_ ones and
// R09 the PJEX_ ones; another type copies nothing.
bool clsFicheroPDF::booObtenerValoresCalculadosR009PDF() {
  plat::Trap t("booObtenerValoresCalculadosR009PDF");
  std::string tipo;
  t.step([&] { tipo = texto("OTROS", "PER_DAT_CENS"); });
  // Each copy is a step of its own and takes the property from DECLARACION to OTROS as text.
  auto copiar = [&](const char* origen, const char* destino) {
    t.step([&] { asignar(destino, plat::Variant(texto("DECLARACION", origen))); });
  };
  // The postcode is text, zeros and all; the payload field is its number.
  auto copiarNumero = [&](const char* origen, const char* destino) {
    t.step([&] {
      const std::string s = plat::Trim(texto("DECLARACION", origen));
      // Leading zeros drop out, so "08001" gives 8001. Blank, non-numeric or too large a text
      // gives 0.
      std::int32_t n = 0;
      if (std::from_chars(s.data(), s.data() + s.size(), n).ec != std::errc()) n = 0;
      asignar(destino, plat::Variant(n));
    });
  };
  if (tipo == "R07" || tipo == "R08") {
    const bool fisica = tipo == "R07";
    const std::string p = fisica ? "PFTE_" : "PJTE_";
    t.step([&] { asignar("TIPO_PER", plat::Variant(fisica ? "F" : "J")); });
    // Each pair is a source suffix and its target in OTROS. For R08 the pair SIG, SIGLAS copies
    // PJTE_SIG to SIGLAS.
    for (const auto& [o, d] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SIG", "SIGLAS"}, {"VIA", "VIA"}, {"NUM", "NUM"}, {"LET", "LET"}, {"ESC", "ESC"}, {"PISO", "PISO"},
             {"MAN", "MAN"}, {"TEL", "TEL"}, {"MUN", "MUN"}, {"CPO", "CPO"}, {"PRO", "PRO"}}) {
      const std::string origen = p + o;
      if (std::string(o) == "CPO")
        copiarNumero(origen.c_str(), d);
      else
        copiar(origen.c_str(), d);
    }
    // The entity type and closing date are copied for R08 and not for R07.
    if (!fisica) {
      copiar("PJTE_FJ", "TIPO_ENT");
      FechaPDF("PJTE_FECHA_CIERRE", "FECHA_CIERRE");
    }
  } else if (tipo == "R09") {
    // The address of an R09 person is a single text and goes whole into VIA, which is also what
    // makes the builder write the record.
    t.step([&] { asignar("TIPO_PER", plat::Variant("N")); });
    copiar("PJEX_DOMI", "VIA");
    copiar("PJEX_PAIS", "PAIS");
    copiar("PJEX_NAC", "NACION");
    copiar("PJEX_FJ", "TIPO_ENT");
  }
  return t.ok();
}
