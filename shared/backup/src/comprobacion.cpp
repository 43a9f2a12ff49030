#include "backup/comprobacion.h"

#include <cstdint>
#include <cstring>
#include <map>

#include "helpers/FicheroFlujo.h"
#include "platform/database.h"
#include "platform/text.h"

namespace sotavo {

namespace {

// Tables first, then what is built on them: the first difference named is
// the one that matters most.
std::string claveDe(const std::string& tipo, const std::string& nombre) {
  const char* orden = tipo == "table" ? "1" : tipo == "view" ? "2" : tipo == "index" ? "3" : "4";
  return orden + tipo + "\x1f" + plat::UCase(nombre);
}

std::map<std::string, ObjetoEsquema> esquemaDe(plat::db::Database& db) {
  std::map<std::string, ObjetoEsquema> r;
  auto rs = db.query("SELECT type, name, sql FROM sqlite_master");
  for (; !rs.eof(); rs.moveNext()) r[claveDe(rs.text(0), rs.text(1))] = {rs.text(0), rs.text(1), rs.text(2)};
  return r;
}

std::string tipoEn(const std::string& tipo, bool e) {
  if (tipo == "table") return e ? "taula" : "la tabla";
  if (tipo == "view") return e ? "ikuspegia" : "la vista";
  if (tipo == "index") return e ? "indizea" : "el índice";
  if (tipo == "trigger") return e ? "abiarazlea" : "el disparador";
  return tipo;
}

std::string inicioDe(bool e) {
  return e ? "Segurtasun kopiaren datu basea ez da programa honena: "
           : "La base de datos de la copia de seguridad no es de este programa: ";
}

}  // namespace

std::string strDiarioDistinto(const std::string& p_strFichero, const std::string& p_strIdioma) {
  const bool e = p_strIdioma == "E";
  // Bytes 18 and 19 of the header say 2 for a write-ahead log, which would
  // leave its own files beside the database.
  std::uint8_t cabecera[20] = {};
  const std::size_t leidos = FicheroLectura(p_strFichero).Leer(cabecera, sizeof cabecera);
  // What is no database at all is for the engine's own checks to say.
  if (leidos < sizeof cabecera || std::memcmp(cabecera, "SQLite format 3", 16) != 0) return "";
  if (cabecera[18] != 1 || cabecera[19] != 1)
    return inicioDe(e) + (e ? "ez dago DELETE egunkari moduan." : "no está en el modo de diario DELETE.");
  return "";
}

std::string strEsquemaDistinto(const std::string& p_strFichero, const std::vector<ObjetoEsquema>& p_Modelo,
                               const std::string& p_strIdioma) {
  const bool e = p_strIdioma == "E";
  const std::string inicio = inicioDe(e);
  if (std::string r = strDiarioDistinto(p_strFichero, p_strIdioma); !r.empty()) return r;

  auto bd = plat::db::Database::open(p_strFichero, true, true);
  std::map<std::string, ObjetoEsquema> suyo = esquemaDe(*bd), nuestro;
  for (const ObjetoEsquema& o : p_Modelo) nuestro[claveDe(o.tipo, o.nombre)] = o;
  for (const auto& [clave, o] : nuestro) {
    auto it = suyo.find(clave);
    if (it == suyo.end())
      return inicio + (e ? tipoEn(o.tipo, e) + " " + o.nombre + " falta da."
                         : "falta " + tipoEn(o.tipo, e) + " " + o.nombre + ".");
    if (it->second.sql != o.sql)
      return inicio + (e ? tipoEn(o.tipo, e) + " " + o.nombre + ": definizioa ez da programarena."
                         : tipoEn(o.tipo, e) + " " + o.nombre + " no tiene la definición del programa.");
  }
  for (const auto& [clave, o] : suyo) {
    if (nuestro.count(clave)) continue;
    return inicio + (e ? tipoEn(o.tipo, e) + " " + o.nombre + " soberan dago."
                       : "sobra " + tipoEn(o.tipo, e) + " " + o.nombre + ".");
  }
  auto fk = bd->query("PRAGMA foreign_key_check");
  if (!fk.eof())
    return inicio + (e ? fk.text(0) + " taulako errenkada batek ez du bere errenkada " + fk.text(2) + " taulan."
                       : "una fila de la tabla " + fk.text(0) + " no tiene su fila en la tabla " + fk.text(2) + ".");
  return "";
}

}  // namespace sotavo
