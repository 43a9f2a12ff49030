#include "helpers/FuncionesBasicas.h"

#include <cmath>
#include <limits>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "platform/text.h"

namespace FuncionesBasicas {

namespace {

constexpr long kMaxPieces = 32767;

std::string sliceDigits(const std::string& digits, long room, bool keepLast) {
  return keepLast ? digits.substr(digits.size() - static_cast<size_t>(room))
                  : digits.substr(0, static_cast<size_t>(room));
}

std::string alinNumero(const std::string& numero, std::int16_t width, const std::string& fill,
                       bool right) {
  std::string sign;
  std::string digits = numero;
  long room = width;
  if (!numero.empty() && (numero[0] == '+' || numero[0] == '-')) {
    sign = numero.substr(0, 1);
    digits = numero.substr(1);
    room = width - 1L;
  }
  long len = static_cast<long>(digits.size());
  if (len < room) {
    // Without a fill character nothing is padded.
    if (!fill.empty()) {
      std::string pad(static_cast<size_t>(room - len), fill[0]);
      digits = right ? pad + digits : digits + pad;
    }
  } else if (room >= 0) {
    // A negative room leaves the digits as they are.
    digits = sliceDigits(digits, room, right);
  }
  return sign + digits;
}

// Round half to even, as the Windows toolkit's integer division by 2 of the surplus.
long halfEven(long surplus) {
  long q = surplus / 2;
  if (surplus % 2 != 0 && q % 2 != 0) ++q;
  return q;
}

}  // namespace

void Parar(std::int32_t p_lngMilliseconds) { plat::sys::sleepMs(p_lngMilliseconds); }

std::string strGetTempPath() {
  std::string t;
  if (!plat::silently([&] { t = plat::fs::tempFolder(); })) return "";
  return t;
}

plat::Variant strGetShortFileName(const std::string& p_strFileName) {
  if (booStrVacio(p_strFileName)) return plat::Variant();
  return plat::Variant(plat::sys::shortPathName(p_strFileName));
}

bool booStrVacio(const std::string& p_strString) { return plat::Trim(p_strString).empty(); }

std::string strAddBS(const std::string& p_strPath) {
  std::string p = plat::Trim(p_strPath);
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

std::string strAlinNumeroDer(const std::string& p_strNumero, std::int16_t p_intLong,
                             const std::string& p_strCarRelleno) {
  return alinNumero(p_strNumero, p_intLong, p_strCarRelleno, true);
}

std::string strAlinNumeroIzq(const std::string& p_strNumero, std::int16_t p_intLong,
                             const std::string& p_strCarRelleno) {
  return alinNumero(p_strNumero, p_intLong, p_strCarRelleno, false);
}

std::string strAlinCadenaIzq(const std::string& p_strCadena, std::int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
  long w = p_longitud, len = static_cast<long>(p_strCadena.size());
  if (w < 0) return p_strCadena;
  if (len >= w) return p_strCadena.substr(0, static_cast<size_t>(w));
  if (p_strCarRelleno.empty()) return p_strCadena;
  return p_strCadena + std::string(static_cast<size_t>(w - len), p_strCarRelleno[0]);
}

std::string strAlinCadenaCen(const std::string& p_strCadena, std::int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
  long w = p_longitud, len = static_cast<long>(p_strCadena.size());
  if (w < 0) return p_strCadena;
  if (len >= w) return p_strCadena.substr(0, static_cast<size_t>(w));
  if (p_strCarRelleno.empty()) return p_strCadena;
  long after = halfEven(w - len);
  long before = w - len - after;
  char f = p_strCarRelleno[0];
  return std::string(static_cast<size_t>(before), f) + p_strCadena +
         std::string(static_cast<size_t>(after), f);
}

std::string strAlinCadenaDer(const std::string& p_strCadena, std::int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
  long w = p_longitud, len = static_cast<long>(p_strCadena.size());
  if (w < 0) return p_strCadena;
  if (len >= w) return p_strCadena.substr(static_cast<size_t>(len - w));
  if (p_strCarRelleno.empty()) return p_strCadena;
  return std::string(static_cast<size_t>(w - len), p_strCarRelleno[0]) + p_strCadena;
}

double dblMax(double p_dblNumero1, double p_dblNumero2) {
  return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double dblMin(double p_dblNumero1, double p_dblNumero2) {
  return p_dblNumero1 > p_dblNumero2 ? p_dblNumero2 : p_dblNumero1;
}

plat::Variant dblRound(double p_dblNumero, std::int16_t p_intDecimales) {
  double x = p_dblNumero;
  if (!std::isfinite(x)) return plat::Variant();
  if (x == std::floor(x) && p_intDecimales >= 0) return plat::Variant(x);
  double f = std::pow(10.0, p_intDecimales);
  if (!std::isfinite(f) || f == 0.0) return plat::Variant();
  double g = x * f;
  if (!std::isfinite(g)) return plat::Variant();
  double e = std::floor(g);
  // A half goes toward zero for both signs.
  if (x > 0 ? (g - e > 0.5) : (g - e >= 0.5)) e += 1;
  double r = e / f;
  if (!std::isfinite(r)) return plat::Variant();
  return plat::Variant(r);
}

bool booExisteFile(const std::string& p_strFile) {
  if (booStrVacio(p_strFile)) return false;
  bool found = false;
  plat::silently([&] { found = plat::fs::exists(p_strFile); });
  return found;
}

std::int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                std::vector<std::string>& p_strEntradas) {
  std::vector<std::pair<std::string, std::string>> entries;
  plat::silently([&] { entries = plat::ini::readSection(p_strSeccion, p_strFichero); });
  p_strEntradas.assign(1, "");
  if (entries.empty()) return 0;
  p_strEntradas.clear();
  for (const auto& e : entries) {
    if (static_cast<long>(p_strEntradas.size()) >= kMaxPieces) break;
    p_strEntradas.push_back(e.first);
  }
  return static_cast<std::int16_t>(p_strEntradas.size());
}

std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strDefecto) {
  std::string v = p_strDefecto;
  plat::silently([&] { v = plat::ini::read(p_strSeccion, p_strEntrada, p_strDefecto, p_strFichero); });
  return v;
}

std::int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                   const std::string& p_strEntrada, const std::string& p_strValor) {
  bool ok = false;
  plat::silently([&] { ok = plat::ini::write(p_strSeccion, p_strEntrada, p_strValor, p_strFichero); });
  return ok ? 1 : 0;
}

std::int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                        std::vector<std::string>& p_strDestino) {
  const std::string& s = p_strLinea;
  const std::string& p = p_strSeparador;
  if (s.size() > static_cast<size_t>(kMaxPieces)) return 0;
  p_strDestino.assign(1, "");
  if (s.empty()) return 0;
  if (p.empty()) {
    // An empty separator would match in place forever: the line is one piece.
    p_strDestino[0] = s;
    return 1;
  }
  long count = 0;
  size_t i = 0;
  while (i < s.size() && count < kMaxPieces) {
    size_t found = s.find(p, i);
    size_t e = found == std::string::npos ? s.size() : found;
    std::string piece = s.substr(i, e - i);
    ++count;
    if (count == 1) p_strDestino[0] = std::move(piece);
    else p_strDestino.push_back(std::move(piece));
    i = e + p.size();
  }
  return static_cast<std::int16_t>(count);
}

std::string strGetWindowsDirectory() {
  std::string w;
  if (!plat::silently([&] { w = plat::fs::windowsFolder(); })) return "";
  return w;
}

// The folder of the system's shared libraries.
std::string strGetSystemDirectory() { return "/usr/lib"; }

std::string strGetComputerName() {
  std::string n;
  if (!plat::silently([&] { n = plat::sys::computerName(); })) return "";
  return n;
}

std::int32_t lngBorrarColeccion(plat::ColRef& p_col) {
  if (!p_col) return 0;
  std::int32_t c = lngClearColeccion(p_col);
  p_col.reset();
  return c;
}

std::int32_t lngClearColeccion(const plat::ColRef& p_col) {
  if (!p_col) return 0;
  long c = p_col->Count();
  plat::silently([&] { p_col->Clear(); });
  return static_cast<std::int32_t>(c);
}

std::string strOemToAnsi(const std::string& p_strOEM) { return plat::oemToAnsi(p_strOEM); }

std::string strAnsiToOem(const std::string& p_strANSI) { return plat::ansiToOem(p_strANSI); }

std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive,
                               std::int16_t p_intVeces) {
  if (p_strDonde.empty()) return "";
  if (p_strOrigen.empty() || p_intVeces == 0) return p_strDonde;
  const bool ignoreCase = !p_booCaseSensitive;
  const bool unlimited = p_intVeces < 0;
  // Without a limit, a replacement that holds the searched text would match
  // again in place forever: then the search goes on after it.
  const bool skipInserted =
      unlimited && plat::InStr(p_strDestino, p_strOrigen, 1, ignoreCase) > 0;
  std::string t = p_strDonde;
  long n = p_intVeces;
  long k = 1;
  for (;;) {
    long found = plat::InStr(t, p_strOrigen, k, ignoreCase);
    if (found == 0) break;
    t = t.substr(0, static_cast<size_t>(found - 1)) + p_strDestino +
        t.substr(static_cast<size_t>(found - 1) + p_strOrigen.size());
    k = skipInserted ? found + static_cast<long>(p_strDestino.size()) : found;
    if (!unlimited && --n == 0) break;
    if (k > static_cast<long>(t.size())) break;
  }
  return t;
}

}  // namespace FuncionesBasicas
