/*
 * Keeps a collection of record formats and uses it to recognise, split, check, edit and build text
 * records. booFormatos_Cargar splits each definition line with booFSP_COL and turns the columns
 * into formats, tables and fields in formatos_, which the record methods then consult. A record's
 * format is found by name, or by asking the formats in collection order which one recognises the
 * text. A successful load must come before booFicheroFor_GuardarCambios, which writes back to the
 * path kept in strFicheroCargado_. booValorRechazado_ tells the caller whether the last assignment
 * or build had a value refused.
 */
#include "records/procesador.h"

#include <limits>
#include <optional>
#include <vector>

#include "modelo.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/lineprinter.h"
#include "platform/text.h"

using namespace fendra;
using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace {

// Used when no format recognises a record, and also by booFTO_VerificarRegistro when the named
// format turns the record down.
constexpr const char* kNoPertenece = "El registro no pertenece a ninguno de los formatos posibles.";

// The failure to raise for a file that cannot be read or written.
[[noreturn]] void errorFichero(const std::string& ruta, bool escritura) {
  // The target of a write may not exist yet, so its folder is tested instead. A bare file name or
  // an existing folder gives an access error; a folder that is not there gives path not found.
  if (escritura) {
    std::string carpeta = plat::fs::parentOf(ruta);
    plat::raise(carpeta.empty() || plat::fs::isDirectory(carpeta) ? plat::err::kPathFileAccess
                                                                   : plat::err::kPathNotFound);
  }
  // For a read the file itself decides: if it exists, the trouble was access, otherwise it is
  // reported as not found.
  plat::raise(plat::fs::exists(ruta) ? plat::err::kPathFileAccess : plat::err::kFileNotFound);
}

// Returns a copy of the shared pointers, so callers loop over a fixed list and the formats stay
// alive meanwhile. The static cast relies on formatos_ holding nothing but ClsFormato objects,
// which is what booAgregarFormato and booModificarFormato put in.
std::vector<std::shared_ptr<ClsFormato>> lista(const ColRef& formatos) {
  std::vector<std::shared_ptr<ClsFormato>> v;
  v.reserve(static_cast<std::size_t>(formatos->Count()));
  for (const auto& e : *formatos) v.push_back(std::static_pointer_cast<ClsFormato>(e.item.object()));
  return v;
}

}  // namespace

// The collection is created with the object, so the methods use formatos_ without testing it for
// null.
clsProcesadorFicheros::clsProcesadorFicheros() : formatos_(Collection::create()) {}

clsProcesadorFicheros::~clsProcesadorFicheros() = default;

// The name is passed on as given, while the keys are stored trimmed and in upper case. Callers run
// this inside a trap and take a failure to mean that the format is not there.
std::shared_ptr<ClsFormato> clsProcesadorFicheros::formato(const std::string& nombre) const {
  return formatos_->Item(nombre).as<ClsFormato>();
}

// The first format that accepts the record wins, so when two formats could match, their order in
// the collection decides. Null means that none did, and callers test for it.
std::shared_ptr<ClsFormato> clsProcesadorFicheros::identificar(const std::string& registro) const {
  for (const auto& e : *formatos_) {
    auto f = std::static_pointer_cast<ClsFormato>(e.item.object());
    if (f->booIdentificarRegistro(registro)) return f;
  }
  return nullptr;
}

// An empty name asks for the format to be worked out from the record; with a name the record text
// is not looked at.
std::shared_ptr<ClsFormato> clsProcesadorFicheros::formatoDado(const std::string& nombre,
                                                              const std::string& registro) const {
  return nombre.empty() ? identificar(registro) : formato(nombre);
}

// ---------------------------------------------------------------------------
// Look-ups

Variant clsProcesadorFicheros::strNombreFormato(std::int16_t p_intFormato) const {
  // Positions count from 1. Zero, a negative number or one past the end gives an empty Variant
  // instead of an error.
  if (p_intFormato < 1 || p_intFormato > formatos_->Count()) return {};
  return formatos_->ItemAs<ClsFormato>(p_intFormato)->strNombre();
}

std::int32_t clsProcesadorFicheros::lngLongitudCampo(const std::string& p_strFormato, const std::string& p_strTabla,
                                                    const std::string& p_strCampo) {
  return atrapado("Longitud Campo", std::int32_t{0}, [&] {
    return formato(p_strFormato)->lngLongitudCampo(p_strTabla, p_strCampo);
  });
}

// The result is -1 both when no format recognises the record and when something fails, so it
// cannot be mistaken for a real length.
std::int32_t clsProcesadorFicheros::lngLongitudRegistro(const std::string& p_strRegistro) {
  return callado(std::int32_t{-1}, [&] {
    auto f = identificar(p_strRegistro);
    return f ? f->lnglongitud() : std::int32_t{-1};
  });
}

std::int32_t clsProcesadorFicheros::lngContadorCampo(const std::string& p_strFormato, const std::string& p_strCampo) {
  return atrapado("Contador Campo", std::int32_t{0}, [&] {
    return formato(p_strFormato)->lngContadorCampo(p_strCampo);
  });
}

std::int32_t clsProcesadorFicheros::lngNumFilasTabla(const std::string& p_strFormato, const std::string& p_strTabla) {
  if (p_strFormato.empty()) {
    aviso("Nombre de Formato vácio", "Número Filas Tabla");
    return 0;
  }
  // The look-up sits between the two tests for empty names, so an unknown format is reported
  // before an empty table name. It has its own trap because f is needed again by the last step.
  std::shared_ptr<ClsFormato> f;
  if (!plat::trapped("Número Filas Tabla ", [&] { f = formato(p_strFormato); })) return 0;
  if (p_strTabla.empty()) {
    aviso("Nombre de Tabla vácio", "Número de Filas Tabla");
    return 0;
  }
  return atrapado("Número filas Tabla", std::int32_t{0}, [&] { return f->lngNumFilasTabla(p_strTabla); });
}

// ---------------------------------------------------------------------------
// Memory values as file texts

std::string clsProcesadorFicheros::strCUR_FIC(plat::Currency p_curValor, std::int16_t p_intDecimal,
                                              const std::string& p_strSeparadorDecimales, bool /*p_booConsigno*/) {
  return atrapado("strCUR_FIC", std::string(), [&]() -> std::string {
    if (p_intDecimal < 0) plat::raise(plat::err::kInvalidCall);
    // The lowest 64-bit value has no positive counterpart, so the negation two lines below would
    // overflow.
    if (p_curValor.raw == std::numeric_limits<std::int64_t>::min()) plat::raise(plat::err::kOverflow);
    bool negativo = p_curValor.raw < 0;
    std::int64_t raw = negativo ? -p_curValor.raw : p_curValor.raw;
    // Rounded half away from zero to the decimals asked for.
    std::string decimales;
    std::int64_t unidades;
    // The raw value counts ten-thousandths, so four or more decimals need no rounding, just zeros.
    // Raw 10500 with 6 decimals: units 1, remainder "500", padded on the left to "0500" and on the
    // right to "050000".
    if (p_intDecimal >= 4) {
      unidades = raw / plat::Currency::kScale;
      std::string f = std::to_string(raw % plat::Currency::kScale);
      decimales = std::string(4 - f.size(), '0') + f + std::string(static_cast<std::size_t>(p_intDecimal - 4), '0');
    } else {
      // Raw 12350 with 2 decimals: divisor 100, q 123, remainder 50; twice 50 reaches 100, so q
      // becomes 124, giving units 1 and decimals 24. Raw 12345 leaves 45 and stays at 123. Working
      // on the magnitude makes -1.235 round to -1.24.
      std::int64_t divisor = 1;
      for (int i = p_intDecimal; i < 4; ++i) divisor *= 10;
      std::int64_t q = raw / divisor;
      if ((raw % divisor) * 2 >= divisor) ++q;
      std::int64_t escala = 1;
      for (int i = 0; i < p_intDecimal; ++i) escala *= 10;
      unidades = q / escala;
      if (p_intDecimal > 0) {
        // Leading zeros lost by to_string are put back: q 105 with 2 decimals leaves 5, which must
        // read "05" or the value would change from 1.05 to 1.5.
        std::string f = std::to_string(q % escala);
        decimales = std::string(static_cast<std::size_t>(p_intDecimal) - f.size(), '0') + f;
      }
    }
    // The decimal mark is written even with zero decimals, so the text then ends in it. The
    // replacement below counts on the mark being there.
    std::string t = std::to_string(unidades) + plat::regional::kDecimal + decimales;
    // The mark is found by counting back from the end: in a text of 4 characters with 2 decimals
    // it is at index 1. Just the first character of the separator is used, so the length does not
    // change. This must happen before the sign is put in front.
    if (!p_strSeparadorDecimales.empty()) t[t.size() - static_cast<std::size_t>(p_intDecimal) - 1] = p_strSeparadorDecimales[0];
    return negativo ? "-" + t : t;
  });
}

std::string clsProcesadorFicheros::strLNG_FIC(std::int32_t p_lngValor) { return std::to_string(p_lngValor); }
// Both boolean forms give exactly one character, true or false, and booFTO_ExtraerCampo reads S
// and X alike as true.
std::string clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) { return p_booValor ? "S" : "N"; }
std::string clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) { return p_booValor ? "X" : " "; }

// ---------------------------------------------------------------------------
// Views

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(const ColRef& p_Datos) {
  // Two kinds of failure are kept apart and joined at the end: ok records a format that answered
  // false, and the trap records a step that raised an error. One bad format does not keep the
  // others from being asked.
  plat::Trap t("Formatos");
  if (!t.step([&] { col(p_Datos).Clear(); })) return false;
  bool ok = true;
  for (const auto& f : lista(formatos_))
    t.step([&] {
      if (!f->booExiste_Si_No_Tabla(p_Datos)) ok = false;
    });
  return ok && t.ok();
}

bool clsProcesadorFicheros::booGridCampos_Formato(const std::string& p_strFormato, const ColRef& p_Lista) {
  bool ok = true;
  std::shared_ptr<ClsFormato> f;
  // p_Lista is not cleared by this method, because ResumenFormatos clears it once and then calls
  // here for one format after another.
  plat::Trap t("Grid Campos");
  t.step([&] { f = formato(p_strFormato); });
  t.step([&] {
    // After a failed look-up f is still null and this second step runs all the same, so the null
    // has to be caught here before the call through it.
    if (!f) plat::raise(plat::err::kObjectNotSet);
    if (!f->booGridCampos(p_Lista)) ok = false;
  });
  return ok && t.ok();
}

void clsProcesadorFicheros::ResumenFormatos(const ColRef& p_Lista) {
  plat::silently([&] {
    col(p_Lista).Clear();
    for (const auto& f : lista(formatos_)) booGridCampos_Formato(f->strNombre(), p_Lista);
  });
}

void clsProcesadorFicheros::ColeccionFormato(const ColRef& p_Datos) {
  plat::Trap t("Formatos");
  if (!t.step([&] { col(p_Datos).Clear(); })) return;
  // Each name is added in its own step, so a failure on one format still lets the later names in.
  for (const auto& f : lista(formatos_)) t.step([&] { p_Datos->Add(f->strNombre()); });
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const std::string& p_strFor, const ColRef& p_Maestro,
                                                  const ColRef& p_colList) {
  bool ok = true;
  std::shared_ptr<ClsFormato> f;
  plat::Trap t("Listbox_MAO");
  t.step([&] { f = formato(p_strFor); });
  t.step([&] {
    if (!f) plat::raise(plat::err::kObjectNotSet);
    if (!f->booLstbox_Maestro_For(p_Maestro, p_colList)) ok = false;
  });
  return ok && t.ok();
}

Variant clsProcesadorFicheros::ObtenerDatosFormato(const std::string& p_strFormato, const ColRef& p_Datos) {
  plat::trapped("Obtener Datos Formato", [&] { formato(p_strFormato)->ObtenerDatosFormato(p_Datos); });
  // The returned Variant is empty whatever happens; the data is handed back through p_Datos, and a
  // failure shows just through the trap.
  return {};
}

void clsProcesadorFicheros::ListaTiposDeCampo(const ColRef& p_Col) {
  plat::silently([&] {
    ClsCampo::ObtenerListaTipos(p_Col);
  });
}

// ---------------------------------------------------------------------------
// Loading

bool clsProcesadorFicheros::booAgregarFormato(const std::string& p_strFormato) {
  // The trimmed, upper-case form serves as key and as name, so " abc " and "ABC" count as the same
  // format in the duplicate test. A blank name is refused without a message.
  std::string nombre = plat::UCase(plat::Trim(p_strFormato));
  if (nombre.empty()) return false;
  if (formatos_->Exists(nombre)) {
    aviso("Ya hay un formato con el mismo código", "Error del Formato");
    return false;
  }
  return plat::trapped("Error del Formato", [&] {
    auto f = std::make_shared<ClsFormato>();
    f->strNombre(nombre);
    formatos_->Add(f, nombre);
  });
}

bool clsProcesadorFicheros::booFormatos_Cargar(const std::string& p_strFichero) {
  bool fallo = false;
  // The path is forgotten first and set again at the very end, after a complete load. Otherwise
  // booFicheroFor_GuardarCambios could write a half-loaded set of formats over the file.
  strFicheroCargado_.clear();
  const bool leido = plat::trapped("Carga Formatos", [&] {
    // The old formats go before the file is read, so a failed load does not bring them back: the
    // collection is left empty or with what was read up to the bad line.
    formatos_->Clear();
    std::optional<std::string> bytes = plat::fs::readFile(p_strFichero);
    if (!bytes) errorFichero(p_strFichero, false);
    // Name of the table still waiting for fields. While it is set, field lines go into that table;
    // while it is empty, they go straight into the format.
    std::string tablaAbierta;
    // A definition that would load wrong positions is refused whole.
    auto malFormado = [&](const std::string& fmt, std::size_t linea, const std::string& falta) {
      aviso("Formato '" + fmt + "', línea " + std::to_string(linea) + ": " + falta, "Carga Formatos");
      fallo = true;
    };
    std::vector<std::string> lineas = lineasTexto(*bytes);
    ColRef columnas = Collection::create();
    std::shared_ptr<ClsFormato> ultimo;
    for (std::size_t i = 0; i < lineas.size() && !fallo; ++i) {
      const std::string& linea = lineas[i];
      const std::size_t numero = i + 1;
      if (plat::Trim(linea).empty()) continue;
      // Short lines are padded to 14 columns, so the fixed column numbers used below exist even
      // when a line has fewer separators. The same collection is refilled for each line.
      if (!booDescomponerRegistro(linea, columnas, strSeparador_, 14)) {
        fallo = true;
        break;
      }
      std::string c1 = texto(columnas->Item(1L));
      if (c1.empty()) continue;
      // A change of name in column 1 starts a new format, so the lines of one format must stand
      // together. With the order A, B, A the third group asks booAgregarFormato for a name already
      // taken, and the load stops.
      if (!ultimo || plat::UCase(plat::Trim(c1)) != ultimo->strNombre()) {
        // A format may not end while one of its tables still lacks fields, so this is tested
        // before the new format is created.
        if (!tablaAbierta.empty()) {
          aviso("La tabla" + tablaAbierta + "no ha sido cargado correctamente", "Preocesador Ficheros");
          tablaAbierta.clear();
          fallo = true;
        } else if (!booAgregarFormato(c1)) {
          fallo = true;
        } else {
          // booAgregarFormato adds at the end, so the count is also the position of the format
          // just created.
          ultimo = formatos_->ItemAs<ClsFormato>(formatos_->Count());
        }
      }
      if (fallo) break;
      // ultimo cannot be null here: the first line with a name either sets it or sets fallo, and
      // fallo has just left the loop.
      const std::string fmt = ultimo->strNombre();
      const std::string nombre = plat::UCase(plat::Trim(texto(columnas->Item(3L))));
      // Column 2 has two uses: the word TAB marks a table header, and on any other line it is the
      // field's counter. This has to be settled before the columns are checked as numbers.
      const bool cabecera = plat::UCase(plat::Trim(texto(columnas->Item(2L)))) == "TAB";
      // A number written wrong would load as another number or none and move
      // every position after it.
      auto malNumero = [&](long columna, const std::string& falta) {
        std::string v = texto(columnas->Item(columna));
        if (columnaNumero(v) != ColumnaNumero::Mala) return false;
        malFormado(fmt, numero, falta + ": '" + v + "'.");
        return true;
      };
      // The numbers are checked before any object is built from the line: columns 4 and 5 for a
      // table, 2 and 5 for a field. Evaluation stops at the first bad one, so a line gives a
      // single message.
      if (cabecera ? malNumero(4, "el número de filas de la tabla '" + nombre + "' no es válido") ||
                         malNumero(5, "el número de campos de la tabla '" + nombre + "' no es válido")
                   : malNumero(2, "el contador del campo '" + nombre + "' no es válido") ||
                         malNumero(5, "la longitud del campo '" + nombre + "' no es válida"))
        break;
      if (cabecera) {
        if (!tablaAbierta.empty()) {
          malFormado(fmt, numero, "la tabla '" + tablaAbierta + "' no tiene todos sus campos cuando empieza la tabla '" +
                                      nombre + "'.");
          break;
        }
        if (nombre.empty()) {
          malFormado(fmt, numero, "la tabla no tiene nombre.");
          break;
        }
        // Tables and loose fields share the items of a format, so a table may not take the name of
        // a loose field either. Fields inside a table are compared within that table alone, so two
        // tables may use the same field name.
        if (ultimo->items()->Exists(nombre)) {
          malFormado(fmt, numero, "el nombre '" + nombre + "' ya está definido en el formato.");
          break;
        }
        auto t = std::make_shared<clsTabla>();
        t->AsignarPropiedades(columnas);
        // A table is closed only after a field line has gone into it. One that expects no fields
        // would therefore take in the next field line, which belongs to the format.
        if (t->intCamposEsperados <= 0) {
          malFormado(fmt, numero, "la tabla '" + nombre + "' no tiene campos.");
          break;
        }
        ultimo->AgregarTabla(t);
        // The name is taken from the table object, since it is used as the key to find the table
        // again on the following field lines.
        tablaAbierta = t->strNombre();
      } else if (!tablaAbierta.empty()) {
        auto t = ultimo->items()->Item(tablaAbierta).as<clsTabla>();
        if (t->campos()->Exists(nombre)) {
          malFormado(fmt, numero, "el campo '" + nombre + "' ya está definido en la tabla '" + tablaAbierta + "'.");
          break;
        }
        std::int16_t restantes = 0;
        ultimo->AgregarCampoTabla(tablaAbierta, columnas, restantes);
        // restantes comes back from the call as the number of fields still due. A table announced
        // with 3 fields closes after its third field line, and the fourth goes to the format
        // itself.
        if (restantes <= 0) tablaAbierta.clear();
      } else {
        if (ultimo->items()->Exists(nombre)) {
          malFormado(fmt, numero, "el nombre '" + nombre + "' ya está definido en el formato.");
          break;
        }
        ultimo->booAgregarCampo(columnas, false);
      }
    }
    // The end of the file is the last place where an unfinished table can show up, because the
    // tests in the loop need a following line to run.
    if (!fallo && !tablaAbierta.empty()) {
      aviso("La tabla" + tablaAbierta + "no ha sido cargado correctamente", "Procesador Ficheros");
      fallo = true;
    }
    // This pass waits until all lines are in, since it works on whole formats. A single false
    // answer fails the load.
    if (!fallo) {
      for (const auto& f : lista(formatos_)) {
        if (!f->booAgregar_LngIni_Campos()) {
          fallo = true;
          break;
        }
      }
    }
  });
  // leido is false when an error was raised, such as an unreadable file; fallo is set when the
  // content was refused. Either one leaves strFicheroCargado_ empty.
  if (!leido || fallo) return false;
  strFicheroCargado_ = p_strFichero;
  return true;
}

bool clsProcesadorFicheros::booFSP_COL(const std::string& p_strRegistro, const ColRef& p_Datos,
                                       const std::string& p_strSeparador, std::int16_t p_intCampos) {
  return atrapado("FSP_COL", false, [&] {
    auto& datos = col(p_Datos);
    datos.Clear();
    // Records are limited to 32767 characters. The test comes after the clearing, so a record that
    // is too long leaves p_Datos empty.
    if (p_strRegistro.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
      plat::raise(plat::err::kOverflow);
    // A separator of two or more characters matches nothing, so the whole record then comes back
    // as one field.
    const bool unCaracter = p_strSeparador.size() == 1;
    std::string campo;
    for (char c : p_strRegistro) {
      // Tabs and line ends do not reach the field text. With an empty separator they cut, so "a",
      // tab, "b" gives two fields; with ";" they are dropped and the same text gives "ab".
      bool control = c == '\t' || c == '\n' || c == '\r';
      // A dropped character is an empty text, which an empty separator matches.
      bool corta = control ? p_strSeparador.empty() : (unCaracter && c == p_strSeparador[0]);
      if (corta) {
        datos.Add(plat::Trim(campo));
        campo.clear();
      } else if (!control) {
        campo += c;
      }
    }
    // Text after the last separator counts only if there is some: "a;b;" gives two fields, while
    // "a;;b" gives three with an empty one in the middle. Padding then fills up to p_intCampos;
    // fields beyond that number are kept.
    if (!campo.empty()) datos.Add(plat::Trim(campo));
    while (p_intCampos > 0 && datos.Count() < p_intCampos) datos.Add(std::string());
    return true;
  });
}

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& p_strRegistro, const ColRef& p_Datos,
                                                   const std::string& p_strSeparador, std::int16_t p_intCampos) {
  return callado(false, [&] { return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos); });
}

// ---------------------------------------------------------------------------
// Editing and writing

void clsProcesadorFicheros::InsertarCampoVacio(const std::string& p_strFormato, const std::string& p_strCampo) {
  std::shared_ptr<ClsFormato> f;
  plat::Trap t("Insertar Campo Vacio");
  if (!t.step([&] { f = formato(p_strFormato); })) {
    plat::MsgBox("No se encuentra el formato '" + p_strFormato + "'");
    return;
  }
  // Reached only with a format in hand, because a failed look-up has already shown its message and
  // returned.
  t.step([&] { f->AgregarCampoVacio(p_strCampo); });
}

bool clsProcesadorFicheros::booABM_Campo(const std::string& p_strFormato, const std::string& p_strCampo,
                                         const ColRef& p_Datos, bool p_booBorrar) {
  return callado(false, [&] {
    if (!formatos_->Exists(p_strFormato)) {
      plat::MsgBox("No se encuentra el formato '" + p_strFormato + "'");
      return false;
    }
    auto f = formato(p_strFormato);
    // The arguments choose the action in this order: the delete flag wins, then a field name means
    // modify, and no name means add. p_Datos plays no part in a deletion.
    if (p_booBorrar) return f->booBorrarCampo(p_strCampo);
    if (!p_strCampo.empty()) return f->booModificarCampo(p_strCampo, p_Datos);
    return f->booAgregarCampo(p_Datos, true);
  });
}

bool clsProcesadorFicheros::booTratarFicheroFor(const std::string& p_strFichero) {
  return callado(false, [&] {
    // An empty path is turned down before booFormatos_Cargar is called, because that method
    // empties the collection first and the formats in memory would be lost.
    if (p_strFichero.empty()) {
      aviso("No se pueden abrir el fichero '" + p_strFichero + " ' nombre Vacío", "Guardar Cambios");
      return false;
    }
    return booFormatos_Cargar(p_strFichero);
  });
}

bool clsProcesadorFicheros::booFicheroFor_GuardarCambios() {
  return callado(false, [&] {
    // The path is there only after a successful load. Formats put together in memory have to be
    // saved through booFicheroFor_Guardar with a path, and doing so does not set this one.
    if (strFicheroCargado_.empty()) {
      aviso("No se pueden guardar los cambios si no se ha cargado previamente el formato", "Guardar Cambios");
      return false;
    }
    return booFicheroFor_Guardar(strFicheroCargado_);
  });
}

bool clsProcesadorFicheros::booFicheroFor_Guardar(const std::string& p_strFichero) {
  return callado(false, [&] {
    if (p_strFichero.empty()) {
      aviso("No se pueden abrir el fichero '" + p_strFichero + " ' nombre Vacío", "Guardar Cambios");
      return false;
    }
    return booFormatos_Guardar(p_strFichero);
  });
}

bool clsProcesadorFicheros::booFormatos_Guardar(const std::string& p_strFichero) {
  std::string bytes;
  // The whole text is put together in memory first. If one format cannot produce its lines, the
  // method returns before the file on disk is touched.
  bool listas = atrapado("Guardar Formatos", false, [&] {
    std::vector<std::string> lineas;
    for (const auto& f : lista(formatos_))
      if (!f->booFicheroFormato(strSeparador_, lineas)) return false;
    for (const auto& l : lineas) bytes += l + "\r\n";
    return true;
  });
  if (!listas) return false;
  // Written beside the old file and renamed over it: a failure leaves it whole.
  return plat::trapped("COL_FXT", [&] {
    if (!plat::fs::writeFile(p_strFichero, bytes)) errorFichero(p_strFichero, true);
  });
}

bool clsProcesadorFicheros::booBorrarFormato(const std::string& p_strFormato) {
  return atrapado("Error del Formato", false, [&] {
    if (!formatos_->Exists(p_strFormato)) {
      aviso("No existe " + p_strFormato + "' en la Colección de Formatos", "Error del Formato");
      return false;
    }
    formatos_->Remove(p_strFormato);
    return true;
  });
}

bool clsProcesadorFicheros::booModificarFormato(const std::string& p_strViejo, const std::string& p_strNuevo) {
  bool ok = plat::trapped("Modificar Formato", [&] {
    auto f = formato(p_strViejo);
    std::string nuevo = plat::UCase(plat::Trim(p_strNuevo));
    // The renamed entry goes in before the old one, which moves up by one: with i = 2 the new key
    // is at 2 and the old at 3, so 3 is removed. The format keeps its place, which identificar
    // depends on. Adding first also means that a failed insertion loses nothing, and the object
    // gets its new name last.
    long i = formatos_->IndexOf(p_strViejo);
    formatos_->AddBefore(f, nuevo, i);
    formatos_->Remove(i + 1);
    f->strNombre(nuevo);
  });
  if (!ok) aviso("El Formato " + p_strNuevo + " definido existe", "Error del Formato");
  return ok;
}

// ---------------------------------------------------------------------------
// Data files

void clsProcesadorFicheros::TratarFicheroDatos(const std::string& p_strFichero, const ColRef& p_Contenedor) {
  plat::Trap t("Tratamiento Datos");
  t.step([&] {
    auto& contenedor = col(p_Contenedor);
    contenedor.Clear();
    // Declared outside the loop and handed over with each record checked, so that the sequence
    // check can span the whole file.
    std::string estado = " ";
    std::optional<std::string> bytes = plat::fs::readFile(p_strFichero);
    if (!bytes) errorFichero(p_strFichero, false);
    bool fallo = false;
    std::size_t primeraDescartada = 0;
    std::vector<std::string> lineas = lineasTexto(*bytes);
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const std::string& linea = lineas[i];
      if (plat::Trim(linea).empty()) continue;
      if (fallo) {
        if (primeraDescartada == 0) primeraDescartada = i + 1;
        continue;
      }
      // A new collection is needed for each record because the container keeps it; reusing one
      // would make the stored entries share the same values.
      ColRef valores = Collection::create();
      if (!booDescomponerRegistroDatos(linea, valores)) {
        fallo = true;
        primeraDescartada = i + 1;
        continue;
      }
      if (valores->Count() < 1) continue;
      bool aceptado = true;
      // The record goes in as if accepted; the lines after it are left out.
      if (!t.step([&] { aceptado = booSecuenciaRegistro(valores->Item(1L).str(), estado); })) fallo = true;
      if (!aceptado) continue;
      // A record normally takes four entries in the container: two separator lines with the format
      // title between them, and then the collection of values itself.
      contenedor.Add(guiones());
      if (!t.step([&] { contenedor.Add("    Formato: " + valores->Item(1L).str()); })) fallo = true;
      contenedor.Add(guiones());
      contenedor.Add(valores);
    }
    // Lines are numbered from 1, so zero can stand for nothing having been left out.
    if (primeraDescartada != 0)
      aviso("A partir de la línea " + std::to_string(primeraDescartada) + " no se han tratado las líneas del fichero '" +
                p_strFichero + "'.",
            "Tratamiento Datos");
  });
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const std::string& p_strRegistro, const ColRef& p_Datos) {
  return callado(false, [&] { return booFTO_COL(p_strRegistro, p_Datos); });
}

// ---------------------------------------------------------------------------
// Splitting records

bool clsProcesadorFicheros::booFTO_COL(const std::string& p_strRegistro, const ColRef& p_Datos) {
  return atrapado("FTO_COL", false, [&] {
    // Clearing comes before the format is identified, so an unrecognised record leaves no values
    // from an earlier call.
    col(p_Datos).Clear();
    auto f = identificar(p_strRegistro);
    if (!f) return false;
    return f->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
  });
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const std::string& p_strRegistro, const ColRef& p_Datos,
                                                    const std::string& p_strFormato) {
  return atrapado("FTO_Campos ValoresCOL", false, [&] {
    auto f = formatoDado(p_strFormato, p_strRegistro);
    if (!f) return false;
    return f->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
  });
}

bool clsProcesadorFicheros::booFTO_MAO(const std::string& p_strRegistro, const ColRef& p_Datos,
                                       std::string& p_strFormato) {
  // Here the format name is purely an output. It is emptied first and, once a format is
  // recognised, filled in even if loading the values then fails.
  p_strFormato.clear();
  return atrapado("FTO_MAO", false, [&] {
    col(p_Datos).Clear();
    auto f = identificar(p_strRegistro);
    if (!f) return false;
    bool ok = f->booCargar_Maestro(p_strRegistro, p_Datos, "MAO");
    p_strFormato = f->strNombre();
    return ok;
  });
}

bool clsProcesadorFicheros::booFTO_MAC(const std::string& p_strRegistro, const ColRef& p_Datos,
                                       std::string& p_strFormato) {
  return atrapado("FTO_MAC", false, [&] {
    col(p_Datos).Clear();
    // The name works both ways: a given one picks the format and is left as it is, an empty one is
    // filled with the format found. The flag is taken now because p_strFormato is overwritten
    // further down.
    bool identificado = p_strFormato.empty();
    auto f = identificado ? identificar(p_strRegistro) : formato(p_strFormato);
    if (!f) return false;
    bool ok = f->booCargar_Maestro(p_strRegistro, p_Datos, "MAC");
    if (identificado) p_strFormato = f->strNombre();
    return ok;
  });
}

bool clsProcesadorFicheros::booFTO_MAP(const std::string& p_strRegistro, const ColRef& p_Datos) {
  return atrapado("FTO_MAO", false, [&] {
    col(p_Datos).Clear();
    auto f = identificar(p_strRegistro);
    if (!f) return false;
    return f->booCargar_Maestro(p_strRegistro, p_Datos, "MAP");
  });
}

// ---------------------------------------------------------------------------
// Verification

bool clsProcesadorFicheros::validarExtendida(const std::string& registro, const ColRef& errores,
                                             std::string& nombre) {
  nombre.clear();
  return atrapado("FTO_Validar", false, [&] {
    for (const auto& e : *formatos_) {
      auto f = std::static_pointer_cast<ClsFormato>(e.item.object());
      if (f->booIdentificarRegistro(registro)) {
        // The name is set before the check, so the caller learns which format was recognised even
        // when the record has errors. It stays empty if no format matches.
        nombre = f->strNombre();
        return f->booVerificarRegistro(registro, errores);
      }
    }
    col(errores).Add(kNoPertenece);
    return false;
  });
}

bool clsProcesadorFicheros::booVerificarRegistro(const std::string& p_strRegistro, const ColRef& p_Errores) {
  return callado(false, [&] { return booFTO_Validar(p_strRegistro, p_Errores); });
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const std::string& p_strRegistro, const ColRef& p_Errores,
                                                           std::string& p_strFormato) {
  p_strFormato.clear();
  return callado(false, [&] { return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato); });
}

bool clsProcesadorFicheros::booFTO_Validar(const std::string& p_strRegistro, const ColRef& p_Errores) {
  std::string nombre;
  // The name of the format is dropped here; booFTO_Validar_Extendida runs the same check and hands
  // it back.
  return validarExtendida(p_strRegistro, p_Errores, nombre);
}

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const std::string& p_strRegistro, const ColRef& p_Errores,
                                                     std::string& p_strFormato) {
  return validarExtendida(p_strRegistro, p_Errores, p_strFormato);
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const std::string& p_strRegistro, const ColRef& p_Errores,
                                                     const std::string& p_strFormato) {
  std::shared_ptr<ClsFormato> f;
  plat::Trap t("FTO_VerificarRegistro");
  t.step([&] { f = formato(p_strFormato); });
  bool ok = false;
  t.step([&] {
    // A failed look-up leaves f null, which ends as false here without a call. The general message
    // is added after the errors the format itself may have listed.
    ok = f && f->booVerificarRegistro(p_strRegistro, p_Errores);
    if (!ok) col(p_Errores).Add(kNoPertenece);
  });
  return ok;
}

bool clsProcesadorFicheros::booValidarCampo(const ColRef& p_Datos, const ColRef& p_Errores,
                                            const std::string& p_strCampo) {
  return callado(false, [&] {
    // The format is not a parameter: its name is read from the data under the key FOR_NOM, so the
    // data must carry that entry.
    auto f = formato(texto(col(p_Datos).Item("FOR_NOM")));
    return f->booValidarCampo(p_Datos, p_Errores, p_strCampo);
  });
}

// ---------------------------------------------------------------------------
// One field

std::string clsProcesadorFicheros::strFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                       const std::string& p_strTabla, std::int16_t p_intNumFila,
                                                       const std::string& p_strFormato) {
  return atrapado("FTO_ExtraerCampo", std::string(), [&]() -> std::string {
    auto f = formatoDado(p_strFormato, p_strRegistro);
    // An unrecognised record gives an empty text, the same as a field with no content. The numeric
    // readers below turn both into zero.
    if (!f) return {};
    return f->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
  });
}

bool clsProcesadorFicheros::booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                                const std::string& p_strNombreCampo, const std::string& p_strTabla,
                                                std::int16_t p_intNumFila, const std::string& p_strFormato) {
  // Reset before anything else, so a refusal from an earlier call is not still visible when this
  // one stops because no format was found.
  booValorRechazado_ = false;
  return atrapado("FTO_AsignarValor", false, [&] {
    // With an empty format name the record is identified by its text as it stands before the new
    // value is written into it.
    auto f = formatoDado(p_strFormato, p_strRegistro);
    if (!f) return false;
    bool rechazado = false;
    bool ok = f->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila, rechazado);
    booValorRechazado_ = rechazado;
    return ok;
  });
}

std::string clsProcesadorFicheros::extraerTrim(const std::string& registro, const std::string& nombre,
                                               const std::string& tabla, std::int16_t fila) {
  // The empty last argument makes the format come from the record itself, so the typed readers
  // built on this work only for records that some format recognises.
  return plat::Trim(strFTO_ExtraerCampo(registro, nombre, tabla, fila, std::string()));
}

std::int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                        const std::string& p_strTabla, std::int16_t p_intNumFila) {
  return atrapado("FTO_ExtraerCampo", std::int32_t{0}, [&]() -> std::int32_t {
    std::string t = extraerTrim(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    // Blank fields count as zero and do not reach the conversion. A failed extraction also arrives
    // here as an empty text, since strFTO_ExtraerCampo has its own trap.
    if (t.empty()) return 0;
    return enteroFichero(t);
  });
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                                const std::string& p_strTabla, std::int16_t p_intNumFila) {
  return atrapado("FTO_ExtraerCampo", false, [&] {
    std::string t = plat::UCase(extraerTrim(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
    // Any other content, a blank field included, reads as false.
    return t == "S" || t == "X";
  });
}

plat::Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                          const std::string& p_strNombre, const std::string& p_strTabla,
                                                          std::int16_t p_intNumFila, plat::Currency p_booImporte) {
  return atrapado("FTO_ExtraerCampo", plat::Currency{}, [&]() -> plat::Currency {
    std::string t = extraerTrim(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    if (t.empty()) return {};
    // The last parameter is a Currency used as a yes or no: any value other than zero passes 2 to
    // the conversion, and zero passes 0.
    return numeroFichero(t, p_booImporte.raw != 0 ? 2 : 0);
  });
}

plat::Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                                 const std::string& p_strNombre,
                                                                 const std::string& p_strTabla,
                                                                 std::int16_t p_intNumFila) {
  return atrapado("FTO_ExtraerCampo", plat::Currency{}, [&] {
    std::string t = extraerTrim(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    // The conversion is given a text that has a decimal point: a blank field becomes "+0.000" and
    // "12" becomes "12.000", while "12.5" is left as it is.
    if (t.empty()) t = "+0.000";
    if (t.find('.') == std::string::npos) t += ".000";
    return numeroFichero(t);
  });
}

// ---------------------------------------------------------------------------
// Building records

std::string clsProcesadorFicheros::construir(const std::string& tipo, const ColRef& datos, const char* modo,
                                             const std::string& tituloError) {
  booValorRechazado_ = false;
  bool fallo = false;
  std::string nombre = plat::UCase(plat::Trim(tipo));
  // Starts as true, so data that cannot be counted is treated like empty data and gets the same
  // message.
  bool vacio = true;
  plat::Trap t(tituloError);
  if (!t.step([&] { vacio = col(datos).Count() == 0; })) fallo = true;
  if (vacio) {
    aviso("Intenta generar un registro del tipo '" + nombre + "' sin datos.", "Generar Registro");
    fallo = true;
  }
  std::shared_ptr<ClsFormato> f;
  // The format is not looked up once the data has been refused, so the caller does not get a
  // second message about the same call.
  if (!fallo && !t.step([&] { f = formato(nombre); })) {
    aviso("No se encuentra el formato '" + nombre + "'.", "Generar registro");
    fallo = true;
  }
  if (fallo) return {};
  std::string registro;
  if (!t.step([&] {
        bool rechazado = false;
        registro = f->strConstruirRegistro(datos, modo, rechazado);
        booValorRechazado_ = rechazado;
        // A record must be exactly as long as its format. If the format asks for 80 characters and
        // 79 came out, the result is empty, so no record with shifted fields is handed out.
        // booValorRechazado_ is set before this test and can still be read afterwards.
        if (static_cast<std::int64_t>(registro.size()) != f->lnglongitud()) registro.clear();
      }))
    return {};
  return registro;
}

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& p_strRegistro, const ColRef& p_Datos) {
  return callado(std::string(), [&] { return strMAC_FTO(p_strRegistro, p_Datos); });
}

std::string clsProcesadorFicheros::strMAO_FTO(const std::string& p_strTipo, const ColRef& p_Datos) {
  // The three public builders share construir and differ in the mode passed to the format and in
  // the title for errors.
  return construir(p_strTipo, p_Datos, "MAO", "MAC_FTO");
}

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& p_strTipo, const ColRef& p_Datos) {
  return construir(p_strTipo, p_Datos, "MAC", "MAC_FTO");
}

std::string clsProcesadorFicheros::strCOL_FTO(const std::string& p_strTipo, const ColRef& p_Datos) {
  return construir(p_strTipo, p_Datos, "COL", "strCOL_FTO");
}

// ---------------------------------------------------------------------------
// Printing and text files

bool clsProcesadorFicheros::informeFormatos(const std::string& nombre, const ColRef& lineas) {
  return atrapado("Obtener informe", false, [&] {
    std::string buscado = plat::UCase(plat::Trim(nombre));
    col(lineas).Clear();
    // An empty name selects all formats; otherwise both sides are trimmed and put in upper case
    // before comparing. A name that matches nothing still returns true, with no lines.
    for (const auto& f : lista(formatos_))
      if (buscado.empty() || plat::UCase(plat::Trim(f->strNombre())) == buscado) f->ObtenerInforme(lineas);
    return true;
  });
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const std::string& p_strFormato) {
  return atrapado("Impresión de Formatos", false, [&] {
    if (!p_strFormato.empty()) {
      ColRef lineas = Collection::create();
      bool ok = informeFormatos(p_strFormato, lineas);
      if (ok) ok = booGenerarImpreso(lineas, true);
      return ok;
    }
    // With no name the method calls itself once per format, so each is sent as a print job of its
    // own, and one that fails does not stop the rest. booFormato_A_Fichero instead puts all of
    // them into a single file.
    bool ok = true;
    for (const auto& f : lista(formatos_))
      if (!booFormato_A_Impresora(f->strNombre())) ok = false;
    return ok;
  });
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const std::string& p_strFormato, const std::string& p_strFichero) {
  return atrapado("Fichero de Formatos", false, [&] {
    ColRef lineas = Collection::create();
    bool ok = informeFormatos(p_strFormato, lineas);
    if (ok) ok = booGenerarFichero(p_strFichero, lineas);
    return ok;
  });
}

bool clsProcesadorFicheros::booGenerarImpreso(const ColRef& p_Datos, bool p_booFinalizarImpreso) {
  return callado(false, [&] { return booCOL_IMP(p_Datos, p_booFinalizarImpreso); });
}

bool clsProcesadorFicheros::booCOL_IMP(const ColRef& p_Datos, bool p_booFinalizarImpreso) {
  plat::Trap t("COL_IMP");
  t.step([&] {
    auto& datos = col(p_Datos);
    // More than 32767 lines are refused before the first one is printed, so no partial listing
    // comes out.
    if (datos.Count() > std::numeric_limits<std::int16_t>::max()) plat::raise(plat::err::kOverflow);
    for (const auto& e : datos)
      t.step([&] {
        std::string linea = texto(e.item);
        auto& impresora = plat::linePrinter();
        impresora.setFont("Courier New", 8);
        impresora.printLine(linea);
      });
  });
  // Closing the document is a separate step, so it is done even after lines have failed. Passing
  // false leaves the document open for a later call to add to.
  if (p_booFinalizarImpreso) t.step([&] { plat::linePrinter().endDoc(); });
  return t.ok();
}

bool clsProcesadorFicheros::booGenerarFichero(const std::string& p_strFichero, const ColRef& p_Datos) {
  return callado(false, [&] { return booCOL_FTX(p_strFichero, p_Datos, false); });
}

bool clsProcesadorFicheros::booCOL_FTX(const std::string& p_strFichero, const ColRef& p_Datos, bool p_booSinSaltoL) {
  bool ok = true;
  bool escrito = plat::trapped("COL_FXT", [&] {
    auto& datos = col(p_Datos);
    if (datos.Count() > std::numeric_limits<std::int16_t>::max()) plat::raise(plat::err::kOverflow);
    std::string bytes;
    long i = 0;
    for (const auto& e : datos) {
      ++i;
      // An item that cannot be turned into text leaves an empty line in its place, which keeps the
      // later lines at their numbers, and the method returns false although the file is written.
      if (!plat::trapped("COL_FXT", [&] { bytes += texto(e.item); })) ok = false;
      // The line end is left out just after the last item and only on request: "a" and "b" give
      // "a\r\nb" with the flag and "a\r\nb\r\n" without it.
      if (!(i == datos.Count() && p_booSinSaltoL)) bytes += "\r\n";
    }
    // The file is written in one go after all items are joined, so the overflow check above leaves
    // an existing file as it was.
    if (!plat::fs::writeFile(p_strFichero, bytes)) errorFichero(p_strFichero, true);
  });
  return escrito && ok;
}
