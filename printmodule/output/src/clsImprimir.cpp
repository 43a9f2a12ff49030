/*
 * Turns the loaded values of a declaration into their printed form and prints the nine sheets of
 * the 036 form, the administration's copies first and the interested party's after them. The data
 * lives in colDatos, whose object instances are read and rewritten in place through the object
 * manager. booObtenerValoresImpresion has to run once per loaded declaration, before
 * booImprimirDeclaracion036. The latter checks copy counts and backgrounds, loops over copies and
 * sheets, and keeps the current copy's label in ejemplar_ for error reports. Plain sheets go
 * straight to the print processor, those with repeating groups through clsGrupos.
 */
#include "output/clsImprimir.h"

#include <QImageReader>
#include <QSvgRenderer>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>

#include "core/FuncGenerales.h"
#include "objects/clsgestorObjetos.h"
#include "output/clsGrupos.h"
#include "pages/ClsProcesadorImpresion.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "progress/clsGestorProgreso.h"

namespace {

constexpr const char* kTituloAdministracion = "Mod.036 - Administración ";
constexpr const char* kTituloInteresado = "Mod.036 - Interesado ";

std::string dosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The application's title while an annex page prints, as the sheets' own
// pages have it: a document begun by it is named after the copy.
class TituloDurante {
 public:
  // The old title is saved in the initialiser, before the body sets the new one. The destructor
  // puts it back even when printing leaves by an exception.
  explicit TituloDurante(const std::string& t) : antes_(plat::applicationTitle()) { plat::setApplicationTitle(t); }
  ~TituloDurante() { plat::setApplicationTitle(antes_); }
  // Not copyable: a second object would put the old title back a second time, while the first may
  // still be in use.
  TituloDurante(const TituloDurante&) = delete;
  TituloDurante& operator=(const TituloDurante&) = delete;

 private:
  std::string antes_;
};

// A copy count: a whole number from 0, nothing else.
bool cuentaCopias(const std::string& texto, std::int16_t& n) {
  // Blanks around the digits are accepted, so " 3 " gives 3, while an empty text, "-1" or "2,5" is
  // refused. n is written only on success, so a refusal leaves the caller's starting value in
  // place.
  const std::string t = plat::Trim(texto);
  // With five digits at most v cannot pass 99999, so the 32-bit sum has no overflow before the
  // 16-bit limit is tested.
  if (t.empty() || t.size() > 5) return false;
  std::int32_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 32767) return false;
  n = static_cast<std::int16_t>(v);
  return true;
}

// Pictures already read whole, by path, size and time: the check runs for
// every declaration of a run.
bool fondoLegible(const std::string& ruta) {
  // Shared by every call in the process. Only pictures that were read well enter the set, so one
  // that failed is tried again the next time.
  static std::mutex m;
  static std::set<std::string> vistos;
  struct stat st {};
  if (::stat(plat::fs::native(ruta).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Size and time belong to the key, so a file replaced under the same path is decoded anew. The
  // tabs keep the path and the numbers apart.
  const std::string clave = ruta + "\t" + std::to_string(st.st_size) + "\t" + std::to_string(st.st_mtim.tv_sec) +
                            "." + std::to_string(st.st_mtim.tv_nsec);
  {
    // The lock covers the lookup and not the slow decoding. Two threads may decode the same
    // picture at once, but both end with the same entry in the set.
    std::lock_guard<std::mutex> l(m);
    if (vistos.count(clave)) return true;
  }
  const QString nativa = plat::toQ(plat::fs::fromNative(plat::fs::native(ruta)));
  const auto cabeza = plat::fs::readFile(ruta);
  // An SVG is known by its tag within the first 1024 bytes, whatever its extension. Anything else
  // has to decode completely as an image, so a truncated header alone does not pass.
  if (cabeza && cabeza->substr(0, 1024).find("<svg") != std::string::npos) {
    if (!QSvgRenderer(nativa).isValid()) return false;
  } else {
    QImageReader lector(nativa);
    // Qt picks the decoder from the bytes, so a picture with a misleading extension still counts
    // as readable.
    lector.setDecideFormatFromContent(true);
    if (lector.read().isNull()) return false;
  }
  std::lock_guard<std::mutex> l(m);
  vistos.insert(clave);
  return true;
}

}  // namespace

clsImprimir::clsImprimir() : colDatos(plat::Collection::create()) {}

std::string clsImprimir::idioma() const { return clsGestorParametros->strParametro("IDIOMA"); }

ValoresObjeto clsImprimir::instancia(const std::string& objeto) const {
  return plat::asCollection(colDatos->Item(objeto));
}

std::string clsImprimir::texto(const std::string& objeto, const std::string& propiedad,
                               const ValoresObjeto& inst) const {
  // Starts as an empty string, so a value that is not filled in reads as empty text. Values of
  // other types are converted by CStr.
  plat::Variant v{std::string()};
  clsGestorObjetos->RecuperarValor(objeto, propiedad, v, inst);
  return v.type() == plat::VarType::String ? v.str() : plat::CStr(v);
}

void clsImprimir::asignar(const std::string& objeto, const std::string& propiedad, const plat::Variant& valor,
                          const ValoresObjeto& inst) const {
  clsGestorObjetos->AsignarValor(objeto, propiedad, valor, inst);
}

// Turns YYYYMMDD into DD/MM/YYYY in place: "20240315" becomes "15/03/2024". A blank date stays as
// it is. The result is not valid input for a second pass, which would cut "15/03/2024" at the
// wrong places.
void clsImprimir::fechaImpresa(const std::string& objeto, const std::string& propiedad,
                               const ValoresObjeto& inst) const {
  const std::string v = texto(objeto, propiedad, inst);
  if (plat::Trim(v).empty()) return;
  asignar(objeto, propiedad, plat::Variant(plat::Mid(v, 7, 2) + "/" + plat::Mid(v, 5, 2) + "/" + plat::Left(v, 4)),
          inst);
}

// Divides CUOTA_PAR by ten to the number of decimals its property declares and stores it back, so
// each further call would divide again. A value that is not Currency, or is zero, is left
// untouched.
void clsImprimir::cuota(const std::string& objeto, const ValoresObjeto& inst) const {
  plat::Variant v{plat::Currency{}};
  clsGestorObjetos->RecuperarValor(objeto, "CUOTA_PAR", v, inst);
  if (v.type() != plat::VarType::Currency) return;
  const plat::Currency c = v.cur();
  if (c.raw == 0) return;
  const std::int32_t decimales = clsGestorObjetos->intDecimales(objeto, "CUOTA_PAR");
  if (decimales < 0) plat::raise(plat::err::kInvalidCall);
  // Exact decimal division, the last place halved to even as CCur does.
  std::int64_t divisor = 1;
  for (std::int32_t i = 0; i < decimales; ++i) {
    if (divisor > 1000000000000000LL) {
      divisor = 0;
      break;
    }
    divisor *= 10;
  }
  std::int64_t q = 0;
  if (divisor != 0) {
    // Works on the raw integer, with no floating point. With 2 decimals the divisor is 100: raw
    // 250 gives 2 and remainder 50, a tie that stays at the even 2, while 350 goes from 3 to 4 and
    // -350 from -3 to -4.
    q = c.raw / divisor;
    const std::int64_t r = c.raw % divisor;
    // The remainder is doubled to compare it with the divisor without halving, which would lose
    // the tie for an odd divisor such as 1.
    const std::int64_t doble = (r < 0 ? -r : r) * 2;
    if (doble > divisor || (doble == divisor && (q % 2 != 0))) q += c.raw < 0 ? -1 : 1;
  }
  asignar(objeto, "CUOTA_PAR", plat::Variant(plat::Currency::fromRaw(q)), inst);
}

void clsImprimir::marcasSiNo(const std::string& propiedad, const ValoresObjeto& inst) const {
  // Trimmed and upper-cased first, so " s " counts as S. An answer that is neither S nor N blanks
  // both marks.
  const std::string v = plat::UCase(plat::Trim(texto("PARTICIPE", propiedad, inst)));
  if (v == "S") {
    asignar("PARTICIPE", propiedad + "_SI", plat::Variant("X"), inst);
  } else if (v == "N") {
    asignar("PARTICIPE", propiedad + "_NO", plat::Variant("X"), inst);
  } else {
    asignar("PARTICIPE", propiedad + "_SI", plat::Variant(""), inst);
    asignar("PARTICIPE", propiedad + "_NO", plat::Variant(""), inst);
  }
}

bool clsImprimir::booObtenerValoresImpresion() {
  plat::Trap t("booObtenerValoresImpresion");
  // 1. The place and date of the signature.
  t.step([&] {
    const ValoresObjeto dec = instancia("DECLARACION");
    const std::string dia = texto("DECLARACION", "FIRMA_DIA", dec);
    const std::string mes = texto("DECLARACION", "FIRMA_MES", dec);
    const std::string ano = texto("DECLARACION", "FIRMA_ANO", dec);
    const std::string lugar = texto("DECLARACION", "FIRMA_LOC", dec);
    // A month without numeric value stands as its own name, so "MARZO" is kept. A number is looked
    // up as a message: 3 gives 136 + 3 = 139.
    std::string nombreMes = mes;
    const double m = plat::Val(mes);
    if (m != 0) {
      const double codigo = 136 + m;
      // A month that is not whole names no message.
      nombreMes = codigo == static_cast<double>(static_cast<std::int64_t>(codigo)) && codigo > 0 && codigo < 1e9
                      ? clsGestorMensajes->strMensaje(std::to_string(static_cast<std::int64_t>(codigo)), "MEN",
                                                      idioma())
                      : std::string();
    }
    std::string firma;
    // Without a day, a month name or a year the whole line is left blank, so no partial date is
    // printed.
    if (plat::Val(dia) != 0 && !plat::Trim(nombreMes).empty() && plat::Val(ano) != 0)
      firma = lugar + " " + dia + " " + nombreMes + " " + ano;
    asignar("DECLARACION", "FIRMA_FEC", plat::Variant(firma), dec);
  });
  // 2. The declarant's address.
  t.step([&] {
    const ValoresObjeto d = instancia("DECLARANTE");
    asignar("DECLARANTE", "DOMI",
            plat::Variant(texto("DECLARANTE", "SIG", d) + "/" + texto("DECLARANTE", "VIA", d)), d);
  });
  // 3. A telephone of no value prints blank.
  t.step([&] {
    const ValoresObjeto d = instancia("DECLARANTE");
    const std::string tel = texto("DECLARANTE", "TEL", d);
    asignar("DECLARANTE", "TEL", plat::Variant(plat::Val(tel) == 0 ? std::string() : tel), d);
  });
  // 4. The declaration's dates, DD/MM/YYYY.
  for (const char* p : {"INI_FECHA", "CESE_FECHA", "MOD_FECHA", "IVA_FECHA_INI_ES", "LIM_A30_FECHA",
                        "PJTE_FECHA_CIERRE"})
    t.step([&] { fechaImpresa("DECLARACION", p, instancia("DECLARACION")); });
  // 5. The activities' start dates.
  t.step([&] {
    // The group is optional. This return leaves the step and not the method, and no activity
    // simply means no date to rewrite.
    if (!FuncGenerales::booExisteColeccion(colDatos, "COLECCION_ACTIVIDADES")) return;
    const plat::ColRef grupo = instancia("COLECCION_ACTIVIDADES");
    for (const auto& e : *grupo) fechaImpresa("ACTIVIDAD", "AE_INIACT_FECHA", plat::asCollection(e.item));
  });
  // 6. The NIF again, for the sheets that print it twice.
  t.step([&] {
    const ValoresObjeto d = instancia("DECLARANTE");
    asignar("DECLARANTE", "NIF_ENT", plat::Variant(texto("DECLARANTE", "NIF", d)), d);
  });
  // 7. The entity type as one of three marks.
  t.step([&] {
    // Read from the declarant but marked on the declaration. A letter other than C, S or O sets
    // none of the three marks.
    const std::string tipo = plat::UCase(texto("DECLARANTE", "TIPO_ENTIDAD", instancia("DECLARANTE")));
    const ValoresObjeto dec = instancia("DECLARACION");
    if (tipo == "C")
      asignar("DECLARACION", "ENT_COM_BIE", plat::Variant("X"), dec);
    else if (tipo == "S")
      asignar("DECLARACION", "ENT_SOC_CIV", plat::Variant("X"), dec);
    else if (tipo == "O")
      asignar("DECLARACION", "ENT_OTRAS", plat::Variant("X"), dec);
  });
  // 8. The partners' shares scaled.
  t.step([&] {
    if (!FuncGenerales::booExisteColeccion(colDatos, "COLECCION_SOCIOS")) return;
    for (const auto& e : *instancia("COLECCION_SOCIOS")) cuota("SOCIO", plat::asCollection(e.item));
  });
  // 9. The participants' answers as marks, their shares scaled.
  t.step([&] {
    if (!FuncGenerales::booExisteColeccion(colDatos, "COLECCION_PARTICIPES")) return;
    for (const auto& e : *instancia("COLECCION_PARTICIPES")) {
      const ValoresObjeto p = plat::asCollection(e.item);
      marcasSiNo("EJER_EFEC", p);
      cuota("PARTICIPE", p);
      marcasSiNo("PFC_IRPF", p);
    }
  });
  return t.ok();
}

bool clsImprimir::booPaginasCargadas() {
  // Background file by page code, taken from the first and third tab-separated fields of each grid
  // line. If a code comes twice, the later line wins.
  std::map<std::string, std::string> fondos;
  auto& impresora = *clsProcesadorImpresion;
  for (std::int32_t i = 1; i <= impresora.lngNumPaginas(); ++i) {
    const std::string linea = impresora.strPaginaGrid(static_cast<std::int16_t>(i));
    std::vector<std::string> partes;
    size_t a = 0;
    for (;;) {
      // Empty fields are kept, so "3601", nothing and a file name still make three parts and the
      // file stays in third place.
      const size_t b = linea.find('\t', a);
      partes.push_back(linea.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    if (partes.size() >= 3) fondos[partes[0]] = partes[2];
  }
  std::string faltan;
  for (int n = 1; n <= 9; ++n) {
    // Codes run from 3601 to 3609, the same ones booImprimirHojasModelo036 builds for its pages.
    const std::string codigo = "36" + dosCifras(n);
    auto it = fondos.find(codigo);
    std::string fallo;
    if (it == fondos.end())
      fallo = "no hay definición de la página";
    else if (plat::Trim(it->second).empty() ||
             !fondoLegible(plat::fs::join(impresora.strRutaArchivo(), it->second)))
      fallo = "no se puede leer el fondo '" + plat::fs::join(impresora.strRutaArchivo(), it->second) + "'";
    if (fallo.empty()) continue;
    // All faulty pages are gathered before reporting, so one entry names every page that has to be
    // put right.
    faltan += (faltan.empty() ? "" : "; ") + codigo + ": " + fallo;
  }
  if (faltan.empty()) return true;
  grave("173", faltan);
  return false;
}

bool clsImprimir::booImprimirDeclaracion036() {
  plat::Trap t("Imprimir Declaración");
  std::int16_t copiasInt = 0, copiasAdm = 0;
  bool fallo = false;
  t.step([&] {
    const std::string interesado = clsGestorParametros->strParametro("COP_INT");
    const std::string administracion = clsGestorParametros->strParametro("COP_ADM");
    const bool bienInt = cuentaCopias(interesado, copiasInt);
    const bool bienAdm = cuentaCopias(administracion, copiasAdm);
    // Both texts must be valid counts and at least one above zero. "0" and "2" pass; "0" and "0"
    // do not, nor does "2" beside an empty text.
    if (bienInt && bienAdm && (copiasInt > 0 || copiasAdm > 0)) return;
    // Nothing printed must not read as printed.
    grave("174", "COP_ADM '" + administracion + "', COP_INT '" + interesado + "'");
    fallo = true;
  });
  if (t.failed()) fallo = true;
  // Tested before the first page is sent, so an unreadable background stops the run instead of
  // cutting a copy short.
  if (!fallo && !booPaginasCargadas()) fallo = true;
  if (fallo) return false;

  const ValoresObjeto otros = instancia("OTROS");
  // Every document is ended; one that did not reach its printer or file
  // whole fails its copy, unless a page already did.
  auto finalizar = [&] {
    if (clsProcesadorImpresion->FinalizarDocumento()) return;
    if (!fallo) grave("173", ejemplar_ + ": " + clsProcesadorImpresion->strUltimoError());
    fallo = true;
  };
  auto mensaje = [&](const char* codigo) { return clsGestorMensajes->strMensaje(codigo, "MEN", idioma()); };
  // Called once after each of the two sets of copies, not once per copy, so the advance does not
  // depend on the copy counts.
  auto sumar = [&] {
    clsGestorProgreso->curProgreso(plat::Currency{clsGestorProgreso->curProgreso().raw + 150000});
  };
  // A cancel answered between pages ends the copies; it is no failure.
  auto cancelado = [&] { return clsGestorProgreso && clsGestorProgreso->booCancelado(); };
  for (std::int16_t k = 1; k <= copiasAdm; ++k) {
    t.step([&] {
      const std::string etiqueta = mensaje("380");
      asignar("OTROS", "EJEMPLAR", plat::Variant(etiqueta), otros);
      ejemplar_ = etiqueta + " " + std::to_string(k);
      const bool administracion = true;
      // Asks for a cancel before each sheet. A sheet that fails ends this copy; the following
      // administration copies are still tried, but fallo stays set and the final result is false.
      for (std::int16_t n = 1; n <= 9 && !cancelado(); ++n)
        if (!booImprimirHojasModelo036(n, administracion)) {
          fallo = true;
          break;
        }
    });
    t.step(finalizar);
    if (cancelado()) break;
  }
  if (cancelado()) return !fallo && t.ok();
  t.step(sumar);
  // The interested party's copies are printed only if all those of the administration came out
  // well.
  if (fallo || t.failed()) return false;

  for (std::int16_t k = 1; k <= copiasInt; ++k)
    t.step([&] {
      const std::string etiqueta = mensaje("381");
      asignar("OTROS", "EJEMPLAR", plat::Variant(etiqueta), otros);
      // These blanks stay in OTROS after this method, which is one reason why the administration's
      // copies must be printed first.
      asignar("OTROS", "PDF_BMP_01", plat::Variant(""), otros);
      asignar("OTROS", "PDF_BMP_02", plat::Variant(""), otros);
      asignar("OTROS", "NO_ETIQUETA", plat::Variant(mensaje("160")), otros);
      ejemplar_ = etiqueta + " " + std::to_string(k);
      const bool administracion = false;
      for (std::int16_t n = 1; n <= 9 && !cancelado(); ++n)
        if (!booImprimirHojasModelo036(n, administracion)) {
          fallo = true;
          break;
        }
    });
  if (cancelado()) return !fallo && t.ok();
  t.step(finalizar);
  t.step(sumar);
  return !fallo && t.ok();
}

// Prints one sheet of the current copy. A sheet with nothing to print counts as success, so false
// always means a failure.
bool clsImprimir::booImprimirHojasModelo036(const std::int16_t& p_intNumHoja, const bool& p_booAdministracion) {
  plat::Trap t("booImprimirHojasModelo036");
  bool ok = true;
  // A fresh collection for each sheet, so texts gathered for one sheet cannot appear on the next.
  auto valores = plat::Collection::create();
  const std::string hoja = dosCifras(p_intNumHoja);
  const std::string pagina = "36" + hoja;
  const std::string titulo = p_booAdministracion ? kTituloAdministracion : kTituloInteresado;
  const std::string donde = ejemplar_ + ", hoja " + hoja + ": ";
  // The texts must be gathered before the page is printed, as ImprimirPagina takes them from
  // valores. Each of the two failures is reported here with copy and sheet.
  auto pagina_ = [&] {
    if (!FuncGenerales::booObtenerMacImp(*clsGestorObjetos, colDatos, valores)) {
      ok = false;
      grave("173", donde + "no se obtienen los textos de impresión");
      return;
    }
    if (!clsProcesadorImpresion->ImprimirPagina(valores, pagina, titulo)) {
      ok = false;
      grave("173", donde + clsProcesadorImpresion->strUltimoError());
    }
  };
  t.step([&] {
    switch (p_intNumHoja) {
      case 1:
      case 2:
      case 3:
      case 8:
        pagina_();
        break;
      case 6:
        // Printed only when this field has a value; otherwise the sheet is skipped and ok stays
        // true.
        if (!plat::Trim(texto("DECLARACION", "MOD_SOL_ALT_BAJ", instancia("DECLARACION"))).empty()) pagina_();
        break;
      case 4:
      case 5:
      case 7:
      case 9: {
        clsGrupos g;
        g.strPagina = hoja;
        g.strFicheroDefImp = plat::fs::join(plat::fs::programFolder(), "_PRN/DEF_IMP.TXT");
        g.colDatos = colDatos;
        g.clsGestorImpresion = clsProcesadorImpresion;
        g.clsGestorObjetos = clsGestorObjetos;
        g.informe = informe;
        g.strEjemplar = ejemplar_;
        // Lives until the end of this case, so the title covers the whole annex and is restored
        // before the next sheet.
        TituloDurante nombre(titulo);
        // The annex enters its own failures through informe, so only the result is taken here and
        // the fault is not reported twice.
        if (!g.Imprimir_Anexos()) ok = false;
        break;
      }
      default:
        break;
    }
  });
  // Reached by errors thrown inside the step; the failures found by pagina_ have already been
  // reported.
  if (t.failed()) grave("173", donde + (t.lastError() ? t.lastError()->description() : std::string()));
  return ok && t.ok();
}
