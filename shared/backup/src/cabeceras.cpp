// The backup file's format: the writer and the two readers.
#include <algorithm>
#include <ctime>
#include <fstream>

#include "backup/clsGestorCopiaSeguridad.h"
#include "helpers/FicheroFlujo.h"
#include "helpers/ZEL_FIC.h"
#include "interno.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr long kFormatoIncorrecto = 321;
constexpr size_t kLinea1 = 120, kLineaMiembro = 65;

std::string dosCifras(int n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; }

// The fixed regional forms: DD/MM/YYYY and HH:MM:SS.
void fechaYHora(std::string& fecha, std::string& hora) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  fecha = dosCifras(tm.tm_mday) + "/" + dosCifras(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_year + 1900);
  hora = dosCifras(tm.tm_hour) + ":" + dosCifras(tm.tm_min) + ":" + dosCifras(tm.tm_sec);
}

std::int64_t numero(const std::string& campo) {
  std::int64_t n = 0;
  for (char c : campo) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool nombreSencillo(const std::string& s) {
  return s.find_first_of("/\\") == std::string::npos && s != "." && s != "..";
}

}  // namespace

std::string clsGestorCopiaSeguridad::strAjustar(const std::string& p_strTexto, std::int32_t p_lngAncho) {
  std::string r;
  plat::trapped("Ajustar", [&] {
    r = plat::Trim(p_strTexto);
    r.resize(static_cast<size_t>(p_lngAncho), ' ');
  });
  return r;
}

std::string clsGestorCopiaSeguridad::strComponerRutaFichero(const std::string& p_strCarpeta,
                                                          const std::string& p_strSubRuta) {
  std::string r;
  plat::trapped("Componer Ruta", [&] {
    // The base folder keeps its letter case (names are found without regard
    // to case); the sub-path is upper-cased, so the safety copy's name is too.
    std::string carpeta = plat::Trim(p_strCarpeta);
    if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
    std::string sub = plat::UCase(plat::Trim(p_strSubRuta));
    if (!sub.empty() && sub.front() == '/') sub.erase(0, 1);
    r = carpeta + sub;
  });
  return r;
}

bool clsGestorCopiaSeguridad::booRellenarCabeceras(const std::string& sub, const std::string& nombre,
                                                  std::int64_t tamComp, std::int64_t tamOrig) {
  return plat::trapped("Rellenar cabeceras", [&] {
    colCabeceras.push_back({sub, nombre, std::to_string(tamComp), std::to_string(tamOrig)});
  });
}

bool clsGestorCopiaSeguridad::booAgregarFicheroBinario(const std::string& p_strDestino,
                                                      const std::string& p_strOrigen) {
  return plat::trapped("Agregar fichero binario",
                       [&] { sotavo::escribiendo(strIdioma_, [&] { sotavo::anadirFichero(p_strDestino, p_strOrigen); }); });
}

bool clsGestorCopiaSeguridad::booCrearFicheroCopia(const std::string& p_strCuerpo, const std::string& p_strDestino) {
  if (plat::Trim(p_strDestino).empty()) return false;
  plat::Trap t("Crear fichero");
  t.then([&] {
    std::string fecha, hora;
    fechaYHora(fecha, hora);
    std::string cabecera = std::string(10, ' ') + strAjustar(strClave_, 40) + strAjustar(fecha, 12) +
                           strAjustar(hora, 10) + strAjustar("Comentario", 40) +
                           strAjustar(std::to_string(colFicheros.size()), 6) + "\r\n";
    for (const Cabecera& c : colCabeceras)
      cabecera += strAjustar(c.SUBRUTINA, 30) + strAjustar(c.NOMBRE, 15) + strAjustar(c.TAMCOMP, 9) +
                  strAjustar(c.TAMORIG, 9) + "\r\n";
    // The offset is the header's own length, known only now: written last,
    // in place of the ten blanks, as the body reader expects.
    cabecera.replace(0, 10, strAjustar(std::to_string(cabecera.size()), 10));
    sotavo::escribiendo(strIdioma_, [&] {
      FicheroEscritura out(p_strDestino, false);
      out.Escribir(reinterpret_cast<const std::uint8_t*>(cabecera.data()), cabecera.size());
      out.Cerrar();
    });
  });
  if (t.failed()) return false;
  return booConcatenarFicheros(p_strDestino, p_strCuerpo);
}

bool clsGestorCopiaSeguridad::booConcatenarFicheros(const std::string& p_strDestino, const std::string& p_strCuerpo) {
  return plat::trapped("Concatenar Ficheros",
                       [&] { sotavo::escribiendo(strIdioma_, [&] { sotavo::anadirFichero(p_strDestino, p_strCuerpo); }); });
}

void clsGestorCopiaSeguridad::CabeceraIncorrecta(const std::string& motivo) {
  plat::raise(kFormatoIncorrecto, "El fichero no es una copia de seguridad válida: " + motivo + ".");
}

bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const std::string& p_strFichero) {
  std::vector<Cabecera> leidas;
  bool claveDistinta = false;
  bool ok = plat::trapped("Recuperar cabeceras", [&] {
    auto tam = plat::fs::fileSize(p_strFichero);
    std::ifstream in(plat::fs::native(p_strFichero), std::ios::binary);
    if (!tam || !in) plat::raise(plat::err::kFileNotFound);
    std::string linea(kLinea1, '\0');
    if (!in.read(linea.data(), kLinea1) || linea.compare(118, 2, "\r\n") != 0)
      CabeceraIncorrecta("la primera línea no tiene 118 caracteres");
    if (plat::UCase(plat::Trim(linea.substr(10, 40))) != plat::UCase(strClave_)) {
      claveDistinta = true;
      return;
    }
    std::string cuenta = linea.substr(112, 6), inicio = linea.substr(0, 10);
    if (!sotavo::esNumeroDeCampo(cuenta)) CabeceraIncorrecta("el número de ficheros no es un número");
    if (!sotavo::esNumeroDeCampo(inicio)) CabeceraIncorrecta("el comienzo de los datos no es un número");
    std::int64_t n = numero(cuenta);
    if (n > 32767) CabeceraIncorrecta("demasiados ficheros");
    if (numero(inicio) != static_cast<std::int64_t>(kLinea1 + kLineaMiembro * n))
      CabeceraIncorrecta("el comienzo de los datos no corresponde al número de ficheros");
    std::int64_t total = numero(inicio);
    for (std::int64_t i = 1; i <= n; ++i) {
      std::string m(kLineaMiembro, '\0');
      std::string cual = "la línea del fichero " + std::to_string(i);
      if (!in.read(m.data(), kLineaMiembro) || m.compare(63, 2, "\r\n") != 0) CabeceraIncorrecta(cual + " está incompleta");
      Cabecera c{m.substr(0, 30), m.substr(30, 15), m.substr(45, 9), m.substr(54, 9)};
      if (!sotavo::esNumeroDeCampo(c.TAMCOMP) || !sotavo::esNumeroDeCampo(c.TAMORIG))
        CabeceraIncorrecta(cual + " tiene tamaños que no son números");
      total += numero(c.TAMCOMP);
      leidas.push_back(c);
    }
    if (total != static_cast<std::int64_t>(*tam))
      CabeceraIncorrecta("su longitud no corresponde a los tamaños de los ficheros");
    // Only the members asked for: another file, a sub-folder or a path
    // would be written where nobody expects it.
    if (leidas.size() != colFicheros.size()) CabeceraIncorrecta("no contiene los ficheros esperados");
    for (size_t i = 0; i < leidas.size(); ++i) {
      std::string sub = plat::Trim(leidas[i].SUBRUTINA), nombre = plat::Trim(leidas[i].NOMBRE);
      if (!nombreSencillo(sub) || !nombreSencillo(nombre) ||
          plat::UCase(sub) != plat::UCase(plat::Trim(colFicheros[i].SUBRUTINA)) ||
          plat::UCase(nombre) != plat::UCase(plat::Trim(colFicheros[i].NOMBRE)))
        CabeceraIncorrecta("contiene el fichero " + plat::Trim(leidas[i].SUBRUTINA + " " + leidas[i].NOMBRE) +
                           ", que no es el esperado");
    }
  });
  if (claveDistinta) {
    plat::MsgBox("La clave no coincide con la de ésta copia de seguridad (" + strClave_ + ")",
                 plat::style::kInformation, "Restaurar copia de seguridad");
    return false;
  }
  if (!ok) return false;
  colCabeceras.insert(colCabeceras.end(), leidas.begin(), leidas.end());
  return true;
}

bool clsGestorCopiaSeguridad::booRecomponerFicheros(const std::string& p_strFichero, bool p_booComparar) {
  bool correcto = true;
  bool ok = plat::trapped("Recomponer ficheros", [&] {
    FicheroLectura in(p_strFichero);
    std::uint8_t inicio[10];
    if (in.Leer(inicio, 10) != 10) plat::raise(plat::err::kPathFileAccess);
    in.Situar(static_cast<std::uint64_t>(numero(std::string(reinterpret_cast<const char*>(inicio), 10))));
    std::vector<std::uint8_t> bloque(std::size_t{1} << 16);
    for (const Cabecera& c : colCabeceras) {
      std::string ruta = strComponerRutaFichero(strRuta_, strComponerRutaFichero(plat::Trim(c.SUBRUTINA), plat::Trim(c.NOMBRE)));
      sotavo::Temporales tmp;
      std::string comprimido = tmp.nuevo();
      // The member's bytes are cut out in blocks: memory stays the same
      // whatever its size.
      FicheroEscritura out(comprimido, false);
      for (std::int64_t falta = numero(c.TAMCOMP); falta > 0;) {
        const std::size_t n = in.Leer(bloque.data(), static_cast<std::size_t>(std::min<std::int64_t>(falta, static_cast<std::int64_t>(bloque.size()))));
        if (n == 0) plat::raise(plat::err::kPathFileAccess);
        out.Escribir(bloque.data(), n);
        falta -= static_cast<std::int64_t>(n);
      }
      out.Cerrar();
      correcto = p_booComparar ? booCompararBD(comprimido, ruta) : booDescomprimirFichero(ruta, comprimido, numero(c.TAMORIG));
      if (!correcto) return;
    }
  });
  return ok && correcto;
}
