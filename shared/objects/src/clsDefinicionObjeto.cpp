#include "objects/clsDefinicionObjeto.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "comun.h"
#include "helpers/FuncConversionYColecciones.h"

using marlox::col;
using marlox::TU;

namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// The number a text begins with, "." as decimal point, read exactly into an
// amount (blanks inside the number are skipped; no number gives 0).
plat::Currency curNumeroInicial(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negativo = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
  std::string entera, fraccion;
  bool punto = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c == ' ' || c == '\t') continue;
    if (esDigito(c)) (punto ? fraccion : entera) += c;
    else if (c == '.' && !punto) punto = true;
    else break;
  }
  std::string digitos = entera + fraccion;
  if (digitos.find_first_not_of('0') == std::string::npos) return plat::Currency{};
  long coma = static_cast<long>(entera.size());
  if (i < n && (s[i] == 'E' || s[i] == 'e')) {
    size_t j = i + 1;
    bool expNegativo = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) expNegativo = s[j++] == '-';
    long exponente = 0;
    size_t k = j;
    for (; k < n && esDigito(s[k]); ++k) exponente = std::min(exponente * 10 + (s[k] - '0'), 1000L);
    if (k > j) coma += expNegativo ? -exponente : exponente;
  }
  if (coma > 40) plat::raise(plat::err::kOverflow);
  if (coma < -40) return plat::Currency{};
  if (coma < 0) {
    digitos.insert(0, static_cast<size_t>(-coma), '0');
    coma = 0;
  }
  if (coma > static_cast<long>(digitos.size())) digitos.append(static_cast<size_t>(coma) - digitos.size(), '0');
  std::string texto = digitos.substr(0, static_cast<size_t>(coma));
  if (texto.empty()) texto = "0";
  if (static_cast<size_t>(coma) < digitos.size()) texto += "." + digitos.substr(static_cast<size_t>(coma));
  // Refused before parsing: the platform's reader does not guard the top digits.
  const std::string entera15 = texto.substr(0, texto.find('.'));
  const size_t nz = entera15.find_first_not_of('0');
  const std::string significativa = nz == std::string::npos ? "" : entera15.substr(nz);
  if (significativa.size() > 15 || (significativa.size() == 15 && significativa > "922337203685477"))
    plat::raise(plat::err::kOverflow);
  const plat::Currency c = plat::parseCurrency(texto, '.');
  return negativo ? -c : c;
}

// The value equals 0 (an empty text counts as 0; another text must be a number).
bool esCero(const plat::Variant& v) {
  switch (v.type()) {
    case plat::VarType::Empty: return true;
    case plat::VarType::String: {
      const std::string t = plat::Trim(v.str());
      const size_t inicio = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
      if (t.size() > inicio && std::all_of(t.begin() + static_cast<long>(inicio), t.end(), esDigito))
        return t.find_first_not_of('0', inicio) == std::string::npos;  // a code of any length
      return t.empty() || marlox::curDeValor(plat::Variant(t)).raw == 0;
    }
    case plat::VarType::Boolean: return !v.boo();
    case plat::VarType::Double: return v.dbl() == 0;
    case plat::VarType::Date: return v.date().serial == 0;
    default: return marlox::curDeValor(v).raw == 0;
  }
}

// An amount times ten to a power, four decimals kept (halves away from zero).
plat::Currency porPotenciaDeDiez(plat::Currency c, int potencia) {
  for (int i = 0; i < potencia; ++i) c = c * 10;
  for (int i = 0; i > potencia; --i) {
    std::int64_t q = c.raw / 10, r = c.raw % 10;
    if (r >= 5) ++q;
    else if (r <= -5) --q;
    c = plat::Currency::fromRaw(q);
  }
  return c;
}

// A code as a whole number of at least p_lngDigitos digits.
std::string codigoConCeros(const plat::Variant& v, std::int32_t p_lngDigitos) {
  const std::string texto = plat::CStr(v);
  const std::string t = plat::Trim(texto);
  if (t.empty()) return "";
  if (p_lngDigitos == 0 || !plat::IsNumeric(plat::Variant(t))) return texto;
  bool negativo = false;
  std::string digitos;
  size_t inicio = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (t.size() > inicio && std::all_of(t.begin() + static_cast<long>(inicio), t.end(), esDigito)) {
    negativo = t[0] == '-';
    digitos = t.substr(inicio);
  } else {
    const plat::Currency c = curRedondear(marlox::curDeValor(plat::Variant(t)), 0);
    negativo = c.raw < 0;
    digitos = std::to_string(negativo ? -(c.raw / plat::Currency::kScale) : c.raw / plat::Currency::kScale);
  }
  const size_t nz = digitos.find_first_not_of('0');
  digitos = nz == std::string::npos ? "" : digitos.substr(nz);
  if (digitos.empty()) negativo = false;
  if (p_lngDigitos > 0 && static_cast<std::int32_t>(digitos.size()) < p_lngDigitos)
    digitos.insert(0, static_cast<size_t>(p_lngDigitos) - digitos.size(), '0');
  return (negativo ? "-" : "") + digitos;
}

// Eight digits year, month, day of a normal date.
std::string fechaAAAAMMDD(const std::string& normal) {
  if (normal.size() != 10) return "";
  return normal.substr(6, 4) + normal.substr(3, 2) + normal.substr(0, 2);
}

}  // namespace

clsDefinicionObjeto::clsDefinicionObjeto() : m_Propiedades(plat::Collection::create()) {}

std::string clsDefinicionObjeto::celda(const std::string& p_strPropiedad, long p_lngColumna) const {
  const plat::ColRef fila = col(m_Propiedades).ItemAs<plat::Collection>(p_strPropiedad);
  return plat::CStr(col(fila).Item(p_lngColumna));
}

std::string clsDefinicionObjeto::mensajeTipoDesconocido(const std::string& p_strPropiedad,
                                                        const std::string& p_strTipo) const {
  return "La propiedad '" + p_strPropiedad + "' del objeto '" + m_strNombre +
         "' tiene un tipo desconocido '" + p_strTipo + "'";
}

std::string clsDefinicionObjeto::textoMayusculas(const std::string& p_strPropiedad,
                                                 long p_lngColumna, const char* p_strTitulo) const {
  // Asked for every value the mappings store (its kind): kept as entero keeps its numbers.
  const bool guardable = p_lngColumna >= 0 && p_lngColumna < static_cast<long>(std::size(m_Textos));
  if (guardable) {
    const auto& leidos = m_Textos[p_lngColumna];
    if (auto it = leidos.find(p_strPropiedad); it != leidos.end() && it->second.vigente(m_Propiedades))
      return it->second.valor;
  }
  std::string r;
  plat::ColRef fila;
  plat::Trap t(p_strTitulo);
  t.step([&] {
    fila = col(m_Propiedades).ItemAs<plat::Collection>(p_strPropiedad);
    r = TU(plat::CStr(col(fila).Item(p_lngColumna)));
  });
  if (!t.ok()) return std::string();
  if (guardable && fila)
    m_Textos[p_lngColumna][p_strPropiedad] = {m_Propiedades, m_Propiedades->Changes(), fila, fila->Changes(), r};
  return r;
}

std::int32_t clsDefinicionObjeto::entero(const std::string& p_strPropiedad, long p_lngColumna,
                                         const char* p_strTitulo) const {
  // The mappings ask a field's length for every statement they write: it is
  // read from its row once, again only when the row has changed.
  const bool guardable = p_lngColumna >= 0 && p_lngColumna < static_cast<long>(std::size(m_Enteros));
  if (guardable) {
    const auto& leidos = m_Enteros[p_lngColumna];
    if (auto it = leidos.find(p_strPropiedad); it != leidos.end() && it->second.vigente(m_Propiedades))
      return it->second.valor;
  }
  std::int32_t r = 0;
  plat::ColRef fila;
  plat::Trap t(p_strTitulo);
  t.step([&] {
    fila = col(m_Propiedades).ItemAs<plat::Collection>(p_strPropiedad);
    r = plat::CLng(plat::Variant(TU(plat::CStr(col(fila).Item(p_lngColumna)))));
  });
  if (!t.ok()) return 0;
  if (guardable && fila)
    m_Enteros[p_lngColumna][p_strPropiedad] = {m_Propiedades, m_Propiedades->Changes(), fila, fila->Changes(), r};
  return r;
}


bool clsDefinicionObjeto::booCargarPropiedad(const plat::ColRef& p_Propiedad) {
  plat::Trap t("Cargar Propiedad");
  t.step([&] { col(m_Propiedades).Add(p_Propiedad, plat::CStr(col(p_Propiedad).Item(kCampo))); });
  return t.ok();
}

std::int32_t clsDefinicionObjeto::lngNumero(const std::string& p) const {
  return entero(p, kNum, "Longitud del campo");
}
std::int32_t clsDefinicionObjeto::lngLongitudExterna(const std::string& p) const {
  return entero(p, kLonExt, "Longitud externa del campo");
}
std::int32_t clsDefinicionObjeto::lngLongitudSalida(const std::string& p) const {
  return entero(p, kLonSal, "Longitud salida del campo");
}
std::int32_t clsDefinicionObjeto::lngContador(const std::string& p) const {
  return entero(p, kContador, "Contador");
}
std::int32_t clsDefinicionObjeto::lngContadorAlternativo(const std::string& p) const {
  return entero(p, kContadorAlternativo, "Contador");
}
std::string clsDefinicionObjeto::strTipoMemoria(const std::string& p) const {
  return textoMayusculas(p, kTipo, "Tipo Memoria");
}
std::string clsDefinicionObjeto::strTipoDato(const std::string& p) const {
  return textoMayusculas(p, kTipoDato, "Tipo Dato");
}
std::string clsDefinicionObjeto::strTipoExterno(const std::string& p) const {
  return textoMayusculas(p, kTipoExt, "Tipo Externo");
}
std::string clsDefinicionObjeto::strTipoSalida(const std::string& p) const {
  return textoMayusculas(p, kTipoSal, "Tipo Salida");
}
std::string clsDefinicionObjeto::strModalidad(const std::string& p) const {
  return textoMayusculas(p, kModalidad, "Modalidad");
}
std::string clsDefinicionObjeto::strTag(const std::string& p) const {
  return textoMayusculas(p, kTag, "Tag");
}

std::string clsDefinicionObjeto::strPropiedad(std::int32_t p_intNdx) const {
  std::string r;
  plat::Trap t("Propiedad");
  t.step([&] {
    const plat::ColRef fila = col(m_Propiedades).ItemAs<plat::Collection>(p_intNdx);
    r = TU(plat::CStr(col(fila).Item(kCampo)));
  });
  return t.ok() ? r : std::string();
}

bool clsDefinicionObjeto::booObligatorio(const std::string& p) const {
  return textoMayusculas(p, kObligatorio, "Obligatorio") == "S";
}
bool clsDefinicionObjeto::booAdmiteNegativo(const std::string& p) const {
  return textoMayusculas(p, kAdmiteNeg, "Admite Negativo") == "S";
}
bool clsDefinicionObjeto::booSubPartida(const std::string& p) const {
  return textoMayusculas(p, kSubPartida, "SubPartida") == "X";
}

std::string clsDefinicionObjeto::strDescripcion(const std::string& p_strPropiedad,
                                                const std::string& p_strIdioma) const {
  std::string r;
  plat::Trap t("Descripcion");
  t.step([&] { r = celda(p_strPropiedad, TU(p_strIdioma) == "E" ? kDesEus : kDesCas); });
  return t.ok() ? r : std::string();
}

std::int32_t clsDefinicionObjeto::lngPartida(const std::string& p) const {
  std::int32_t r = 0;
  plat::Trap t("Partida");
  t.step([&] {
    const std::string texto = plat::Trim(celda(p, kPartida));
    if (!texto.empty()) r = plat::CLng(plat::Variant(plat::UCase(texto)));
  });
  return t.ok() ? r : 0;
}

std::int16_t clsDefinicionObjeto::intDecimales(const std::string& p) const {
  std::int16_t r = 0;
  plat::Trap t("Decimales");
  t.step([&] {
    const std::string texto = plat::Trim(celda(p, kDecimales));
    if (texto.empty()) return;
    const double d = std::nearbyint(plat::Val(plat::UCase(texto)));
    if (!(d >= std::numeric_limits<std::int16_t>::min() && d <= std::numeric_limits<std::int16_t>::max()))
      plat::raise(plat::err::kOverflow);
    r = static_cast<std::int16_t>(d);
  });
  return t.ok() ? r : 0;
}

namespace {

// The default of a memory type from the trimmed VAL_DEF text. A default that
// cannot be read is the zero of its kind, so that an instance never holds a
// value of another kind.
plat::Variant defectoDeTexto(const std::string& v, const std::string& tipo, plat::Trap& t) {
  if (tipo == "CUR") {
    plat::Variant r{plat::Currency{}};
    if (!v.empty()) t.step([&] { r = curNumeroInicial(v); });
    return r;
  }
  if (tipo == "LNG") {
    plat::Variant r{std::int32_t{0}};
    if (!v.empty()) t.step([&] {
        const double d = std::nearbyint(plat::Val(v));  // halves to even
        if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max()))
          plat::raise(plat::err::kOverflow);
        r = static_cast<std::int32_t>(d);
      });
    return r;
  }
  if (tipo == "BOO") return plat::Variant(v == "S");
  if (tipo == "STR") return plat::Variant(v);
  return plat::Variant(std::string());
}

}  // namespace

plat::Variant clsDefinicionObjeto::varValorDefecto(const std::string& p_strPropiedad) const {
  plat::Trap t("Valor por defecto");
  std::string v;
  t.step([&] { v = plat::Trim(celda(p_strPropiedad, kValDef)); });
  return defectoDeTexto(v, strTipoMemoria(p_strPropiedad), t);
}

void clsDefinicionObjeto::crearPropiedad(const ValoresObjeto& p_Objeto, long i) const {
  // The row read once: name, memory type and default from its cells.
  const plat::ColRef fila = col(m_Propiedades).ItemAs<plat::Collection>(i);
  const std::string nombre = plat::CStr(col(fila).Item(kCampo));
  std::string tipo, v;
  plat::Trap tipoTrap("Tipo Memoria");
  tipoTrap.step([&] { tipo = TU(plat::CStr(fila->Item(kTipo))); });
  plat::Trap defecto("Valor por defecto");
  defecto.step([&] { v = plat::Trim(plat::CStr(fila->Item(kValDef))); });
  plat::Variant valor = defectoDeTexto(v, tipo, defecto);
  if (tipo == "LNG" || tipo == "CUR" || tipo == "BOO" || tipo == "STR")
    p_Objeto->Add(std::move(valor), nombre);
  else
    marlox::cajaInformacion("Propiedad de tipo desconocido '" + tipo + "'", "Crear Objeto");
}

const std::vector<clsDefinicionObjeto::Receta>& clsDefinicionObjeto::plantilla() const {
  bool vigente = m_Propiedades && m_PlantillaDe == m_Propiedades && m_PlantillaCambios == m_Propiedades->Changes();
  for (size_t i = 0; vigente && i < m_Plantilla.size(); ++i)
    if (m_Plantilla[i].fila && m_Plantilla[i].fila->Changes() != m_Plantilla[i].cambiosFila) vigente = false;
  if (vigente) return m_Plantilla;
  m_Plantilla.clear();
  m_PlantillaDe.reset();
  if (!m_Propiedades) return m_Plantilla;
  const long total = m_Propiedades->Count();
  m_Plantilla.reserve(static_cast<size_t>(total));
  for (long i = 1; i <= total; ++i) {
    Receta& r = m_Plantilla.emplace_back();
    const plat::Variant& celda = m_Propiedades->Item(i);
    if (celda.isObject()) r.fila = std::dynamic_pointer_cast<plat::Collection>(celda.object());
    if (!r.fila) continue;
    r.cambiosFila = r.fila->Changes();
    // A cell holding an object is left to the reading at every creation.
    const auto texto = [&](long c) {
      const plat::Variant& v = r.fila->Item(c);
      if (v.isObject()) plat::raise(plat::err::kTypeMismatch);
      return plat::CStr(v);
    };
    std::string tipo;
    const bool leida = plat::silently([&] {
      r.nombre = texto(kCampo);
      tipo = TU(texto(kTipo));
      plat::Trap defecto({}, true);
      r.valor = defectoDeTexto(plat::Trim(texto(kValDef)), tipo, defecto);
      if (defecto.failed()) plat::raise(plat::err::kInvalidCall);
    });
    r.limpia = leida && (tipo == "LNG" || tipo == "CUR" || tipo == "BOO" || tipo == "STR");
  }
  m_PlantillaDe = m_Propiedades;
  m_PlantillaCambios = m_Propiedades->Changes();
  return m_Plantilla;
}

bool clsDefinicionObjeto::booCrearObjeto(const ValoresObjeto& p_Objeto) const {
  plat::Trap t("Crear Objeto");
  if (!t.step([&] { col(p_Objeto).Clear(); })) return false;
  long total = 0;
  t.step([&] { total = col(m_Propiedades).Count(); });
  if (total == 0) return t.ok();
  const std::vector<Receta>& recetas = plantilla();
  plat::silently([&] { p_Objeto->Reserve(total); });
  for (long i = 1; i <= total; ++i) {
    const Receta& r = recetas[static_cast<size_t>(i - 1)];
    if (r.limpia) t.step([&] { p_Objeto->Add(r.valor, r.nombre); });
    else t.step([&] { crearPropiedad(p_Objeto, i); });
  }
  return t.ok();
}

void clsDefinicionObjeto::ObtenerListaPropiedades(const plat::ColRef& p_Lista) const {
  plat::silently([&] { col(p_Lista).Clear(); });
  long total = 0;
  plat::silently([&] { total = col(m_Propiedades).Count(); });
  for (long i = 1; i <= total; ++i) {
    plat::silently([&] {
      const plat::ColRef fila = col(m_Propiedades).ItemAs<plat::Collection>(i);
      col(p_Lista).Add(plat::CStr(col(fila).Item(kCampo)));
    });
  }
}

// ---- Views ------------------------------------------------------------------------

std::string clsDefinicionObjeto::strValorFIC(const std::string& p_strPropiedad,
                                             const ValoresObjeto& p_ValoresObjeto) const {
  std::string r;
  plat::Trap t("Valor FIC");
  t.step([&] {
    const plat::Variant v = col(p_ValoresObjeto).Item(p_strPropiedad);
    const std::string tipo = strTipoDato(p_strPropiedad);
    if (tipo == "IMPORTE") {
      r = strMEM_FIC_Currency(marlox::curDeValor(v), 2);
      if (r.empty()) r = "0";
    } else if (tipo == "FECHA") {
      r = fechaAAAAMMDD(strFechaNormal(plat::CStr(v)));
    } else if (tipo == "REAL" || tipo == "PORCENTAJE") {
      r = strMEM_FIC_Currency(marlox::curDeValor(v), intDecimales(p_strPropiedad));
      if (r.empty()) r = "0";
    } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA") {
      r = plat::Trim(plat::CStr(v));
    } else if (tipo == "LOGICO") {
      r = plat::CBool(v) ? "X" : "";
    } else if (tipo == "CODIGO" || tipo == "ENTERO") {
      r = plat::Trim(plat::CStr(v));
      if (r.empty()) r = "0";
    } else {
      marlox::cajaInformacion(mensajeTipoDesconocido(p_strPropiedad, tipo), "Valor FIC");
    }
  });
  return t.ok() ? r : std::string();
}

std::string clsDefinicionObjeto::strValorPAN(const std::string& p_strPropiedad,
                                             const ValoresObjeto& p_ValoresObjeto) const {
  std::string r;
  plat::Trap t("Valor PAN");
  t.step([&] {
    const plat::Variant v = col(p_ValoresObjeto).Item(p_strPropiedad);
    const std::string tipo = strTipoDato(p_strPropiedad);
    if (tipo == "IMPORTE") {
      r = strMEM_PAN_Currency(marlox::curDeValor(v), true, 2, false);
    } else if (tipo == "FECHA") {
      r = strFechaNormal(plat::CStr(v));
    } else if (tipo == "REAL" || tipo == "PORCENTAJE") {
      r = strMEM_PAN_Currency(marlox::curDeValor(v), false, intDecimales(p_strPropiedad), false);
    } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA") {
      r = plat::Trim(plat::CStr(v));
    } else if (tipo == "LOGICO") {
      r = plat::CBool(v) ? "X" : "";
    } else if (tipo == "CODIGO") {
      r = codigoConCeros(v, lngNumero(p_strPropiedad));
    } else if (tipo == "ENTERO") {
      r = esCero(v) ? "" : plat::Trim(plat::CStr(v));
    } else {
      marlox::cajaInformacion(mensajeTipoDesconocido(p_strPropiedad, tipo), "Valor PAN");
    }
  });
  return t.ok() ? r : std::string();
}

std::string clsDefinicionObjeto::strValorTablaPartidas(const std::string& p_strPropiedad,
                                                       const ValoresObjeto& p_ValoresObjeto,
                                                       bool& p_booValorRenta) const {
  std::string r;
  plat::Trap t("Valor Tabla Partidas");
  t.step([&] {
    const plat::Variant v = col(p_ValoresObjeto).Item(p_strPropiedad);
    const std::string tipo = strTipoDato(p_strPropiedad);
    if (tipo == "IMPORTE") {
      r = strQuitarPuntoDecimal(strMEM_FIC_Currency(marlox::curDeValor(v), 2));
    } else if (tipo == "FECHA") {
      r = p_booValorRenta ? strFechaAAAAMMDD(plat::CStr(v)) : "";
    } else if (tipo == "REAL" || tipo == "PORCENTAJE") {
      r = strMEM_FIC_Currency(porPotenciaDeDiez(marlox::curDeValor(v), intDecimales(p_strPropiedad)), 0);
    } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA") {
      r = plat::Trim(plat::CStr(v));
    } else if (tipo == "LOGICO") {
      r = plat::CBool(v) ? "1" : "";
    } else if (tipo == "CODIGO" || tipo == "ENTERO") {
      r = esCero(v) ? "" : plat::Trim(plat::CStr(v));
    } else {
      marlox::cajaInformacion(mensajeTipoDesconocido(p_strPropiedad, tipo), "Valor Tabla Partidas");
    }
  });
  return t.ok() ? r : std::string();
}

namespace {

template <class Texto>
bool construirMAC(const clsDefinicionObjeto& def, const plat::ColRef& salida, bool alternativo,
                  const char* titulo, Texto texto) {
  plat::Trap t(titulo);
  long total = 0;
  t.step([&] { total = col(def.Propiedades()).Count(); });
  for (long i = 1; i <= total; ++i) {
    t.step([&] {
      const std::string nombre = def.strPropiedad(static_cast<std::int32_t>(i));
      const std::int32_t contador =
          alternativo ? def.lngContadorAlternativo(nombre) : def.lngContador(nombre);
      if (contador == 0) return;
      col(salida).Add(texto(nombre), marlox::clave(contador));
    });
  }
  return t.ok();
}

}  // namespace

bool clsDefinicionObjeto::booObtenerMAC_IMP(const ValoresObjeto& p_Objeto,
                                            const plat::ColRef& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo) const {
  return construirMAC(*this, p_MAC_IMP, p_booUtilizarContadorAlternativo, "Obtener MAC",
                      [&](const std::string& n) {
                        std::string r = strValorPAN(n, p_Objeto);
                        // A sheet's mark is ticked by "S" (or an "X" already made) and left
                        // blank by anything else: an "N" would read as a mark.
                        if (strTipoDato(n) == "MARCA") {
                          const std::string m = plat::UCase(plat::Trim(r));
                          r = m == "S" || m == "X" ? "X" : "";
                        }
                        return r;
                      });
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto,
                                            const plat::ColRef& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) const {
  return construirMAC(*this, p_MAC_FIC, p_booUtilizarContadorAlternativo, "Obtener MAC FIC",
                      [&](const std::string& n) { return strValorFIC(n, p_ValoresObjeto); });
}

bool clsDefinicionObjeto::booObtenerTablaPartidas(const ValoresObjeto& p_ValoresObjeto,
                                                  const plat::ColRef& p_TablaPartidas,
                                                  bool& p_booTexto) const {
  plat::Trap t("Obtener Tabla de Partidas");
  long total = 0;
  t.step([&] { total = col(m_Propiedades).Count(); });
  for (long i = 1; i <= total; ++i) {
    t.step([&] {
      const std::string nombre = strPropiedad(static_cast<std::int32_t>(i));
      const std::int32_t partida = lngPartida(nombre);
      if (partida <= 0) return;
      if (!p_booTexto && strTipoMemoria(nombre) == "STR") return;
      bool renta = p_booTexto;
      const std::string texto = strValorTablaPartidas(nombre, p_ValoresObjeto, renta);
      if (texto.empty()) return;
      auto entrada = plat::Collection::create();
      entrada->Add(std::to_string(partida), std::string("PARTIDA"));
      entrada->Add(texto, std::string("VALOR"));
      col(p_TablaPartidas).Add(entrada, marlox::clave(partida));
    });
  }
  return t.ok();
}
