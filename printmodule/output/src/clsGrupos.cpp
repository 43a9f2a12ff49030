/*
 * Prints one annex sheet on as many pages as its members need. The sheet's field definitions are
 * read first, and the sheet number then picks the route: one group (04, 05), two groups sharing
 * pages (07) or observation lines (09). Texts for a member or for the declaration are loaded into
 * colMacImp_, matched with the definitions and gathered as positioned entries in
 * colDatosImpresion_ until the page is sent. Since colMacImp_ is refilled each time, its texts
 * must be placed before the next load. The first fault is kept in fallo_ and reported once at the
 * end.
 */
#include "output/clsGrupos.h"

#include <optional>

#include "core/FuncGenerales.h"
#include "objects/clsgestorObjetos.h"
#include "output/GruposAnexos.h"
#include "pages/ClsProcesadorImpresion.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "records/procesador.h"

namespace salida_anexos {
// Accepts surrounding blanks and one sign, and nothing else but digits, so a damaged definition
// raises an error instead of printing at a wrong place.
std::int32_t lngEntero(const std::string& p_strCampo) {
  const std::string t = plat::Trim(p_strCampo);
  size_t i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
  // Catches both an empty field and a sign with no digits after it.
  if (i == t.size()) plat::raise(plat::err::kTypeMismatch);
  std::int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') plat::raise(plat::err::kTypeMismatch);
    v = v * 10 + (t[i] - '0');
    // 2147483648 is still let through because with a minus it is the lowest 32-bit value; the test
    // after the sign refuses it as a positive. Testing at each digit also keeps v from overflowing
    // on a long field.
    if (v > 2147483648LL) plat::raise(plat::err::kOverflow);
  }
  if (negativo) v = -v;
  if (v > 2147483647LL) plat::raise(plat::err::kOverflow);
  return static_cast<std::int32_t>(v);
}
}  // namespace salida_anexos

namespace {

using salida_anexos::lngEntero;

// Null for an unknown collection. The single-group route raises an error on it, while the double
// one then takes a page size of zero and the coordinates a step of zero.
const anexos::GrupoAnexo* grupoAnexo(const std::string& coleccion) {
  for (const auto* g : {&anexos::kSocios, &anexos::kParticipes, &anexos::kActividades, &anexos::kEntidades,
                        &anexos::kObservaciones})
    if (coleccion == g->coleccion) return g;
  return nullptr;
}

// Offsets are 16-bit on the sheets: beyond that is an overflow, not a wrap.
std::int32_t desplazamiento(std::int32_t indice, std::int32_t paso) {
  const std::int32_t d = indice * paso;
  // With a step of 800, index 40 gives 32000 and passes, and index 41 gives 32800 and raises.
  if (d > 32767 || d < -32768) plat::raise(plat::err::kOverflow);
  return d;
}

}  // namespace

clsGrupos::clsGrupos()
    : colDatos(plat::Collection::create()),
      colMacImp_(plat::Collection::create()),
      colDatosImpresion_(plat::Collection::create()) {}

// Keeps the first text, which is the closest to the cause, as outer methods note the same failure
// again. A blank text becomes "error" because an empty fallo_ means no fault.
void clsGrupos::anotarFallo(const std::string& texto) {
  if (fallo_.empty()) fallo_ = texto.empty() ? "error" : texto;
}

bool clsGrupos::Imprimir_Anexos() {
  fallo_.clear();
  plat::Trap t("Imprimir Anexos");
  bool ok = false;
  t.step([&] {
    if (!booCargarDatos()) {
      anotarFallo("no se pueden leer las definiciones de '" + strFicheroDefImp + "'");
      return;
    }
    ok = booImprimirDocumento();
  });
  if (t.failed()) anotarFallo(t.lastError()->description());
  // A noted fault fails the sheet even if the methods in between returned true.
  if (ok && t.ok() && fallo_.empty()) return true;
  informe.Grave("173", strEjemplar + ", hoja " + strPagina + ": " + fallo_);
  return false;
}

// Keeps the definitions of this sheet, split into fixed and repeated fields. Both lists are
// emptied first, so the object can be used for another sheet.
bool clsGrupos::booCargarDatos() {
  plat::Trap t("Cargar datos");
  colCamposFijos_.clear();
  colCamposRepetidos_.clear();
  std::optional<std::vector<std::string>> lineas;
  t.step([&] {
    lineas = plat::fs::readLines(strFicheroDefImp);
    if (!lineas) plat::raise(plat::err::kFileNotFound);
  });
  if (!lineas) return false;
  clsProcesadorFicheros separador;
  // The sheet code is "36" plus the page, so page "07" looks for "3607".
  const std::string codigo = "36" + strPagina;
  for (const auto& l : *lineas) {
    if (t.failed()) break;
    t.step([&] {
      auto campos = plat::Collection::create();
      if (!separador.booDescomponerRegistro(l, campos, "@", 25)) return;
      Definicion d;
      for (const auto& e : *campos) d.push_back(plat::CStr(e.item));
      // Padding to 25 fields keeps the later reads by index, up to d[13], inside the vector on
      // short lines.
      d.resize(25);
      if (plat::UCase(plat::Trim(d[0])) != "C" || plat::UCase(plat::Trim(d[1])) != plat::UCase(codigo)) return;
      // The eleventh field tells the kind: S and N are printed once a page, X once for each member
      // or line. Other kinds are ignored.
      const std::string clase = plat::UCase(plat::Trim(d[10]));
      if (clase == "S" || clase == "N")
        colCamposFijos_.push_back(std::move(d));
      else if (clase == "X")
        colCamposRepetidos_.push_back(std::move(d));
    });
  }
  return t.ok();
}

// A sheet whose collections are absent counts as printed, since there is nothing to put on it. For
// 07 either collection is enough to print.
bool clsGrupos::booImprimirDocumento() {
  bool ok = false;
  plat::trapped("Imprimir documento", [&] {
    if (strPagina == "04" || strPagina == "05") {
      const std::string grupo = strPagina == "04" ? anexos::kSocios.coleccion : anexos::kParticipes.coleccion;
      std::vector<ValoresObjeto> lista;
      if (FuncGenerales::booExisteColeccion(colDatos, grupo)) {
        LlenarColeccion(plat::asCollection(colDatos->Item(grupo)), lista);
        ok = booImprimirGrupoGeneral(grupo, lista);
      } else {
        ok = true;
      }
    } else if (strPagina == "07") {
      ok = !(FuncGenerales::booExisteColeccion(colDatos, anexos::kActividades.coleccion) ||
             FuncGenerales::booExisteColeccion(colDatos, anexos::kEntidades.coleccion)) ||
           booImprimirGrupoDoble();
    } else if (strPagina == "09") {
      ok = booImprimirObservaciones();
    } else {
      anotarFallo("hoja de anexo desconocida");
    }
  });
  return ok;
}

bool clsGrupos::colocar(const ValoresObjeto& miembro, const std::string& objeto, bool primero, std::int16_t indice,
                        const std::string& grupo) {
  colDatos->Add(plat::Variant(miembro), objeto);
  // The result is held and not acted on yet, so that the key is removed first on both outcomes.
  const bool textos = booObtenerMacImpGrupo(objeto);
  // Whatever happened: a key left behind fails the next copy's sheet.
  FuncGenerales::QuitarDeColeccion(objeto, colDatos);
  if (!textos) {
    anotarFallo("no se obtienen los textos de " + objeto);
    return false;
  }
  // The coordinates need only the texts now in colMacImp_, so the member itself may already be out
  // of colDatos.
  return booObtenerCoordenadas(primero, indice, grupo);
}

// Takes members from the front of p_Lista, so the caller's list is used up, and sends a page each
// time it is full.
bool clsGrupos::booImprimirGrupoGeneral(const std::string& p_strGrupo, std::vector<ValoresObjeto>& p_Lista) {
  plat::Trap t("booImprimirGrupoGeneral");
  bool fallo = false;
  t.step([&] {
    if (!FuncGenerales::booExisteColeccion(colDatos, p_strGrupo)) return;
    const anexos::GrupoAnexo* g = grupoAnexo(p_strGrupo);
    // A page size of zero would never equal indice, and all the members would pile up on one page.
    if (!g || g->miembrosPorPagina <= 0 || std::string(g->objeto).empty()) plat::raise(plat::err::kInvalidCall);
    std::int16_t indice = 0;
    // pendiente marks members placed but not yet printed. With 2 to a page, 5 members print after
    // the second and the fourth and once more for the fifth; 4 members leave nothing pending and
    // no blank page follows.
    bool primero = true, pendiente = false;
    while (!p_Lista.empty() && !fallo) {
      pendiente = true;
      ValoresObjeto m = p_Lista.front();
      p_Lista.erase(p_Lista.begin());
      if (!colocar(m, g->objeto, primero, indice, p_strGrupo)) {
        fallo = true;
        break;
      }
      ++indice;
      primero = false;
      if (indice == g->miembrosPorPagina) {
        if (!booObtenerPartidasFijas() || !booImprimirPaginaAnexo()) fallo = true;
        indice = 0;
        primero = true;
        pendiente = false;
      }
    }
    if (!fallo && pendiente && (!booObtenerPartidasFijas() || !booImprimirPaginaAnexo())) fallo = true;
  });
  if (t.failed()) anotarFallo(t.lastError()->description());
  return !fallo && t.ok();
}

// Each round fills one page with the next members of both groups, so the shorter group simply
// leaves its part empty on later pages.
bool clsGrupos::booImprimirGrupoDoble() {
  plat::Trap t("booImprimirGrupoDoble");
  bool fallo = false;
  t.step([&] {
    std::vector<ValoresObjeto> actividades, entidades;
    const bool hayActividades = FuncGenerales::booExisteColeccion(colDatos, anexos::kActividades.coleccion);
    const bool hayEntidades = FuncGenerales::booExisteColeccion(colDatos, anexos::kEntidades.coleccion);
    bool quedanActividades = false, quedanEntidades = false;
    if (hayActividades) {
      LlenarColeccion(plat::asCollection(colDatos->Item(anexos::kActividades.coleccion)), actividades);
      quedanActividades = true;
    }
    if (hayEntidades) {
      LlenarColeccion(plat::asCollection(colDatos->Item(anexos::kEntidades.coleccion)), entidades);
      quedanEntidades = true;
    }
    // The flags start true to force a first round and then say whether that round placed anything.
    // If two of each fit, 3 activities and 1 entity print two pages, and a third round places
    // nothing, prints nothing and ends the loop.
    while ((quedanActividades || quedanEntidades) && !fallo) {
      if (hayActividades && !booObtenerPartidasGrupoDoble(anexos::kActividades.coleccion, anexos::kActividades.objeto,
                                                          actividades, quedanActividades))
        fallo = true;
      if (!fallo && hayEntidades &&
          !booObtenerPartidasGrupoDoble(anexos::kEntidades.coleccion, anexos::kEntidades.objeto, entidades,
                                        quedanEntidades))
        fallo = true;
      if (!fallo && (quedanActividades || quedanEntidades) &&
          (!booObtenerPartidasFijas() || !booImprimirPaginaAnexo()))
        fallo = true;
    }
  });
  if (t.failed()) anotarFallo(t.lastError()->description());
  return !fallo && t.ok();
}

// Places up to one page of a group and leaves the rest in p_Lista for the next round.
// p_booColocado tells whether this call placed a member, not whether any remain.
bool clsGrupos::booObtenerPartidasGrupoDoble(const std::string& p_strGrupo, const std::string& p_strObjeto,
                                             std::vector<ValoresObjeto>& p_Lista, bool& p_booColocado) {
  plat::Trap t("booObtenerPartidasGrupoDoble");
  bool fallo = false;
  t.step([&] {
    const anexos::GrupoAnexo* g = grupoAnexo(p_strGrupo);
    const std::int16_t porPagina = g ? g->miembrosPorPagina : 0;
    p_booColocado = false;
    // Restarts for each page, so the first member is again at the position in the definition.
    std::int16_t indice = 0;
    bool primero = true;
    while (!p_Lista.empty() && indice < porPagina && !fallo) {
      p_booColocado = true;
      ValoresObjeto m = p_Lista.front();
      p_Lista.erase(p_Lista.begin());
      if (!colocar(m, p_strObjeto, primero, indice, p_strGrupo)) {
        fallo = true;
        break;
      }
      ++indice;
      primero = false;
    }
  });
  if (t.failed()) anotarFallo(t.lastError()->description());
  return !fallo && t.ok();
}

// The sheet is printed for a previous address, for observation lines or for both; with neither it
// succeeds without a page.
bool clsGrupos::booImprimirObservaciones() {
  plat::Trap t("");
  bool fallo = false;
  t.step([&] {
    const ValoresObjeto dec = plat::asCollection(colDatos->Item("DECLARACION"));
    auto leer = [&](const char* p) {
      plat::Variant v{std::string()};
      clsGestorObjetos->RecuperarValor("DECLARACION", p, v, dec);
      return plat::CStr(v);
    };
    std::string via = leer("DA_VIA_1");
    // The second address is consulted only if the first has no street.
    if (plat::Trim(via).empty()) via = leer("DA_VIA_2");
    bool imprimir = !plat::Trim(via).empty();

    std::vector<std::string> lineas;
    const bool hay = FuncGenerales::booExisteColeccion(colDatos, anexos::kObservaciones.coleccion);
    if (hay)
      for (const auto& e : *plat::asCollection(colDatos->Item(anexos::kObservaciones.coleccion)))
        lineas.push_back(plat::CStr(e.item));
    std::int32_t porPagina = 0;
    if (hay) {
      imprimir = true;
      // The position, the length and the number of lines to a page all come from one definition,
      // so none or several would be ambiguous.
      if (colCamposRepetidos_.size() != 1) {
        anotarFallo("la hoja necesita una definición de línea de observaciones y tiene " +
                    std::to_string(colCamposRepetidos_.size()));
        fallo = true;
        return;
      }
      const std::string campo = colCamposRepetidos_[0][7];
      std::int32_t n = 0;
      bool bien = true;
      // The conversion error is caught here so that the entry can quote the field that holds the
      // wrong count.
      try {
        n = lngEntero(campo);
      } catch (...) {
        bien = false;
      }
      if (!bien || n <= 0) {
        anotarFallo("la definición de la línea de observaciones no dice cuántas caben en una página ('" + campo +
                    "')");
        fallo = true;
        return;
      }
      porPagina = n;
    }
    if (!imprimir) return;
    size_t siguiente = 0;
    // The test is at the end so that an address without observations still gets its page. With 10
    // lines to a page, 25 lines print three pages.
    do {
      if (!booObtenerPartidasFijas()) {
        fallo = true;
        return;
      }
      if (hay) {
        const Definicion& d = colCamposRepetidos_[0];
        const std::int32_t x = lngEntero(d[3]), y = lngEntero(d[2]), lon = lngEntero(d[13]);
        // i restarts on each page and sets the height, while siguiente runs on through the text
        // lines.
        for (std::int32_t i = 0; i < porPagina && siguiente < lineas.size(); ++i, ++siguiente)
          AgregarDatoImpresion(lineas[siguiente], x, y + desplazamiento(i, anexos::kObservaciones.paso), d[9], lon);
      }
      if (!booImprimirPaginaAnexo()) {
        fallo = true;
        return;
      }
    } while (siguiente < lineas.size());
  });
  if (t.failed()) anotarFallo(t.lastError()->description());
  return !fallo && t.ok();
}

bool clsGrupos::booObtenerMacImpGrupo(const std::string& p_strObjeto) {
  bool ok = false;
  plat::trapped("Obtener MAC IMP", [&] {
    while (colMacImp_->Count() > 0) colMacImp_->Remove(1L);
    // Works on the member that colocar has just filed under this key; the collection is emptied
    // first so no text of the previous member remains.
    ok = clsGestorObjetos->booObtenerMAC_IMP(plat::asCollection(colDatos->Item(p_strObjeto)), p_strObjeto,
                                              colMacImp_, false);
  });
  return ok;
}

// Places each repeated field of one member. The definition gives the height in d[2], the left
// position in d[3], the box in d[5], the alignment in d[9] and the length in d[13].
bool clsGrupos::booObtenerCoordenadas(bool p_booPrimero, std::int16_t p_intIndice, const std::string& p_strGrupo) {
  plat::Trap t("booObtenerCoordenadas");
  const anexos::GrupoAnexo* g = grupoAnexo(p_strGrupo);
  const std::int32_t paso = g ? g->paso : 0;
  for (const auto& d : colCamposRepetidos_) {
    if (t.failed()) break;
    t.step([&] {
      std::string valor;
      // A box with no text in colMacImp_ is left off the page and is not a fault.
      if (!booObtenerValorPartida(lngEntero(d[5]), valor)) return;
      // The first member keeps the defined height and the others move down by the group's step:
      // height 1000, index 2 and step 150 give 1300.
      const std::int32_t y = lngEntero(d[2]) + (p_booPrimero ? 0 : desplazamiento(p_intIndice, paso));
      AgregarDatoImpresion(valor, lngEntero(d[3]), y, d[9], lngEntero(d[13]));
    });
  }
  if (t.failed()) anotarFallo(t.lastError()->description());
  return t.ok();
}

// Loads the declaration's own texts into colMacImp_ and places the fixed fields. It is called once
// for each page, since sending a page empties the entries.
bool clsGrupos::booObtenerPartidasFijas() {
  plat::Trap t("booObtenerPartidasFijas");
  bool ok = false;
  t.step([&] {
    if (!FuncGenerales::booObtenerMacImp(*clsGestorObjetos, colDatos, colMacImp_)) {
      anotarFallo("no se obtienen los textos de la declaración");
      return;
    }
    ok = true;
  });
  for (const auto& d : colCamposFijos_) {
    if (!ok || t.failed()) break;
    t.step([&] {
      std::string valor;
      if (!booObtenerValorPartida(lngEntero(d[5]), valor)) return;
      AgregarDatoImpresion(valor, lngEntero(d[3]), lngEntero(d[2]), d[9], lngEntero(d[13]));
    });
  }
  if (t.failed()) anotarFallo(t.lastError()->description());
  return ok && t.ok();
}

// Texts are keyed "K_" plus the box number. If there is none it returns false and leaves
// p_strValor untouched.
bool clsGrupos::booObtenerValorPartida(std::int32_t p_lngContador, std::string& p_strValor) {
  const std::string clave = "K_" + std::to_string(p_lngContador);
  if (!colMacImp_->Exists(clave)) return false;
  p_strValor = plat::CStr(colMacImp_->Item(clave));
  return true;
}

// Adds one positioned text to the page being built; nothing is printed until
// booImprimirPaginaAnexo sends them together.
void clsGrupos::AgregarDatoImpresion(const std::string& p_strValor, std::int32_t p_lngX, std::int32_t p_lngY,
                                     const std::string& p_strAlineacion, std::int32_t p_lngLongitud) {
  plat::trapped("Agregar dato impresion", [&] {
    auto dato = plat::Collection::create();
    dato->Add(plat::Variant(p_strValor), "K_VALOR");
    dato->Add(plat::Variant(p_lngX), "K_PX");
    dato->Add(plat::Variant(p_lngY), "K_PY");
    dato->Add(plat::Variant(p_strAlineacion), "K_ALIN");
    dato->Add(plat::Variant(p_lngLongitud), "K_LON");
    colDatosImpresion_->Add(plat::Variant(dato));
  });
}

bool clsGrupos::booImprimirPaginaAnexo() {
  bool ok = false;
  plat::trapped("Imprimir pagina anexo", [&] {
    clsGestorImpresion->strRutaArchivo(plat::fs::join(plat::fs::programFolder(), "_WMF"));
    // The outcome is held while the entries are emptied, so a page that failed cannot leave its
    // texts on the next one.
    const bool impresa = clsGestorImpresion->COL_ImprimirAnexo(colDatosImpresion_, "36" + strPagina);
    while (colDatosImpresion_->Count() > 0) colDatosImpresion_->Remove(1L);
    if (!impresa) {
      anotarFallo(clsGestorImpresion->strUltimoError());
      return;
    }
    ok = true;
  });
  return ok;
}

// Appends the members to a separate list, so the routes can take them off its front and leave the
// declaration's collection whole for the next copy.
void clsGrupos::LlenarColeccion(const plat::ColRef& p_Origen, std::vector<ValoresObjeto>& p_Destino) {
  plat::trapped("LlenarColeccion", [&] {
    for (const auto& e : *p_Origen) p_Destino.push_back(plat::asCollection(e.item));
  });
}
