// Crafted and damaged backups: every one is refused with the database byte
// for byte as it was and nothing left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>

#include "copia_fixture.h"
#include "platform/database.h"
#include "platform/dcl.h"
#include "platform/error.h"
#include "platform/files.h"

namespace prueba {
namespace {

struct Mala {
  const char* nombre;
  // Makes the backup to restore in the fixture's folders and answers its path.
  std::function<std::string(class CopiaMala&)> hacer;
  const char* titulo;
  const char* texto = nullptr;  // the whole text, where it is fixed
};

class CopiaMala : public Copia, public ::testing::WithParamInterface<Mala> {
 public:
  using Copia::salvar;
  using Copia::bytes;
  using Copia::gestor;
  using Copia::bd;
  using Copia::carpeta;
  using Copia::tmp;
  // A good backup of the working database.
  std::string buena() {
    std::string kro = tmp.file("Buena.KRO");
    EXPECT_TRUE(salvar(carpeta, kro));
    return kro;
  }
  // The good backup with bytes replaced at a position.
  std::string cambiada(size_t pos, const std::string& por) {
    std::string b = bytes(buena());
    b.replace(pos, por.size(), por);
    plat::fs::writeFile(tmp.file("Mala.KRO"), b);
    return tmp.file("Mala.KRO");
  }
  std::string retocada(const std::function<void(std::string&)>& f) {
    std::string b = bytes(buena());
    f(b);
    plat::fs::writeFile(tmp.file("Mala.KRO"), b);
    return tmp.file("Mala.KRO");
  }
  // A backup whose one member "Orvane_BDE.MDB" holds these bytes.
  std::string deContenido(const std::string& contenido) {
    std::string otra = tmp.file("Otra");
    plat::fs::makeDirectories(otra);
    plat::fs::writeFile(otra + "/Orvane_BDE.MDB", contenido);
    std::string kro = tmp.file("Contenido.KRO");
    EXPECT_TRUE(salvar(otra, kro));
    return kro;
  }
  // A backup of other members, queued as given.
  std::string deMiembros(const std::vector<std::pair<std::string, std::string>>& miembros) {
    std::string otra = tmp.file("Otra");
    plat::fs::makeDirectories(otra + "/SUB");
    plat::fs::copyFile(bd, otra + "/SUB/Orvane_BDE.MDB");
    plat::fs::copyFile(bd, otra + "/Orvane_BDE.MDB");
    plat::fs::copyFile(std::string(ORVANE_TEST_PROGRAM_DIR) + "/Orvane_BDL.MDB", otra + "/Orvane_BDL.MDB");
    auto g = gestor(otra, false);
    for (const auto& [sub, nombre] : miembros) g->booAgregarFichero(sub, nombre);
    dialogos->guardado = tmp.file("Miembros.KRO");
    std::string f;
    bool cancelado = false;
    EXPECT_TRUE(g->booSalvar(f, cancelado));
    return f;
  }
  // The good backup with its member replaced by a small stream that expands
  // to 1 GiB of zeros: 8 literals (9 bytes), then copies of 518 bytes at
  // distance 1 (3 bytes each), then the end marker; its recorded size kept.
  std::string bomba() {
    std::string b = bytes(buena());
    std::string flujo = std::string("\x00\x06", 2) + std::string(9, '\0');
    const std::size_t copias = ((std::size_t{1} << 30) - 8) / 518;
    flujo.reserve(flujo.size() + 3 * copias + 2);
    for (std::size_t k = 0; k < copias; ++k) flujo += "\x01\xFE\x03";
    flujo += "\x01\xFF";
    std::vector<std::uint8_t> salida;
    std::span<const std::uint8_t> f(reinterpret_cast<const std::uint8_t*>(flujo.data()), flujo.size());
    EXPECT_EQ(plat::dcl::explode(f, salida, std::stoull(b.substr(174, 9))), plat::dcl::kTooLarge);
    b.resize(185);
    b += flujo;
    b.replace(165, 9, (std::to_string(flujo.size()) + "         ").substr(0, 9));
    plat::fs::writeFile(tmp.file("Mala.KRO"), b);
    return tmp.file("Mala.KRO");
  }
  std::string memberLine(const std::string& sub, const std::string& nombre) {
    std::string b = bytes(buena());
    std::string linea = sub;
    linea.resize(30, ' ');
    std::string n = nombre;
    n.resize(15, ' ');
    b.replace(120, 45, linea + n);
    plat::fs::writeFile(tmp.file("Mala.KRO"), b);
    return tmp.file("Mala.KRO");
  }
};

std::string dbCorrupta(const std::string& bd) {
  std::string b = plat::fs::readFile(bd).value();
  for (size_t i = 4096; i < b.size() && i < 4096 * 6; i += 7) b[i] = static_cast<char>(b[i] ^ 0x5A);
  return b;
}

// The database kept with a write-ahead log, which the engine would leave
// beside it as two more files.
std::string dbWal(const std::string& bd, const std::string& otra) {
  plat::fs::copyFile(bd, otra);
  {
    auto db = plat::db::Database::open(otra, false, false);
    db->query("PRAGMA journal_mode=WAL");
  }
  plat::fs::removeFile(otra + "-lock");
  std::string b = plat::fs::readFile(otra).value();
  EXPECT_EQ(b.substr(18, 2), "\x02\x02");
  return b;
}

// The process's peak resident size so far.
long picoDeMemoriaKiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

TEST_P(CopiaMala, RefusedAndTheDatabaseStaysByteForByte) {
  const Mala& m = GetParam();
  std::string kro = m.hacer(*this);
  boxes().clear();
  std::string antes = bytes(bd);
  std::vector<std::string> enTrabajo = trabajo();
  const long picoAntes = picoDeMemoriaKiB();
  EXPECT_FALSE(restaurar(kro));
  // Extraction never outgrows the member's recorded size (a small database).
  EXPECT_LT(picoDeMemoriaKiB() - picoAntes, 256 * 1024);
  EXPECT_EQ(bytes(bd), antes);
  ASSERT_GE(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, m.titulo);
  if (m.texto) {
    EXPECT_EQ(boxes().last().text, m.texto);
  }
  // No staging file, nothing outside the working folder; the safety folder
  // may appear, empty but for a copy made before the step that failed.
  std::vector<std::string> ahora = trabajo();
  std::erase(ahora, "_bak");
  std::erase(enTrabajo, "_bak");
  EXPECT_EQ(ahora, enTrabajo);
  EXPECT_TRUE(temporales().empty());
}

const char* const kNoDescomprime = "No se ha podido descomprimir el fichero";

INSTANTIATE_TEST_SUITE_P(
    Filas, CopiaMala,
    ::testing::Values(
        Mala{"OtraClave", [](CopiaMala& c) { return c.cambiada(10, "COP_036_2002"); },
             "Restaurar copia de seguridad"},
        Mala{"BaseDeReferencia", [](CopiaMala& c) { return c.deMiembros({{"", "Orvane_BDL.MDB"}}); },
             "Recuperar cabeceras",
             "El fichero no es una copia de seguridad válida: contiene el fichero Orvane_BDL.MDB, que no es el "
             "esperado."},
        Mala{"PuntoPunto", [](CopiaMala& c) { return c.memberLine("..", "Orvane_BDE.MDB"); },
             "Recuperar cabeceras"},
        Mala{"NombrePuntoPunto", [](CopiaMala& c) { return c.memberLine("", ".."); }, "Recuperar cabeceras"},
        Mala{"Separador", [](CopiaMala& c) { return c.memberLine("", "/Orvane_BDE.MDB"); },
             "Recuperar cabeceras"},
        Mala{"SubCarpeta", [](CopiaMala& c) { return c.deMiembros({{"SUB", "Orvane_BDE.MDB"}}); },
             "Recuperar cabeceras"},
        Mala{"DosMiembros",
             [](CopiaMala& c) { return c.deMiembros({{"", "Orvane_BDE.MDB"}, {"", "Orvane_BDE.MDB"}}); },
             "Recuperar cabeceras", "El fichero no es una copia de seguridad válida: no contiene los ficheros esperados."},
        Mala{"NingunMiembro", [](CopiaMala& c) { return c.deMiembros({}); }, "Recuperar cabeceras"},
        Mala{"TamanoNoNumerico", [](CopiaMala& c) { return c.cambiada(165, "12a      "); },
             "Recuperar cabeceras"},
        Mala{"TamanoOriginalNoNumerico", [](CopiaMala& c) { return c.cambiada(174, " 1"); },
             "Recuperar cabeceras"},
        Mala{"TamanoIncoherente",
             [](CopiaMala& c) {
               return c.retocada([](std::string& b) { b[165] = static_cast<char>(b[165] == '9' ? '1' : b[165] + 1); });
             },
             "Recuperar cabeceras"},
        Mala{"DesplazamientoIncoherente", [](CopiaMala& c) { return c.cambiada(0, "186"); },
             "Recuperar cabeceras"},
        Mala{"DesplazamientoNoNumerico", [](CopiaMala& c) { return c.cambiada(0, "   "); },
             "Recuperar cabeceras"},
        Mala{"CuentaNoNumerica", [](CopiaMala& c) { return c.cambiada(112, "x"); }, "Recuperar cabeceras"},
        Mala{"PrimeraLineaCorta", [](CopiaMala& c) { return c.cambiada(117, "\r\n"); },
             "Recuperar cabeceras"},
        Mala{"CuerpoCorto", [](CopiaMala& c) { return c.retocada([](std::string& b) { b.pop_back(); }); },
             "Recuperar cabeceras"},
        Mala{"CuerpoLargo", [](CopiaMala& c) { return c.retocada([](std::string& b) { b += 'x'; }); },
             "Recuperar cabeceras"},
        Mala{"SoloLinea1", [](CopiaMala& c) { return c.retocada([](std::string& b) { b.resize(120); }); },
             "Recuperar cabeceras"},
        Mala{"FlujoDclDanado", [](CopiaMala& c) { return c.cambiada(185, "\x07"); }, "KRO", kNoDescomprime},
        Mala{"MasQueTamorig",
             [](CopiaMala& c) {
               return c.retocada([](std::string& b) {
                 std::string t = b.substr(174, 9);
                 b.replace(174, 9, (std::to_string(std::stoll(t) - 1) + "         ").substr(0, 9));
               });
             },
             "KRO", kNoDescomprime},
        Mala{"MuchoMasQueTamorig", [](CopiaMala& c) { return c.bomba(); }, "KRO", kNoDescomprime},
        Mala{"OtroTamano",
             [](CopiaMala& c) {
               return c.retocada([](std::string& b) {
                 std::string t = b.substr(174, 9);
                 b.replace(174, 9, (std::to_string(std::stoll(t) + 1) + "         ").substr(0, 9));
               });
             },
             "KRO", kNoDescomprime},
        Mala{"FicheroJet",
             [](CopiaMala& c) {
               return c.deContenido(std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(2000, '\0'));
             },
             "Descomprimir fichero", "Formato de base de datos Access/Jet no admitido"},
        Mala{"NoEsSqlite", [](CopiaMala& c) { return c.deContenido(std::string(5000, 'q')); },
             "Descomprimir fichero"},
        Mala{"SqliteCorrupta", [](CopiaMala& c) { return c.deContenido(dbCorrupta(c.bd)); },
             "Descomprimir fichero"},
        Mala{"ModoWal", [](CopiaMala& c) { return c.deContenido(dbWal(c.bd, c.tmp.file("wal.db"))); },
             "Recuperar copia de seguridad",
             "La base de datos de la copia de seguridad no es de este programa: no está en el modo de diario DELETE."},
        Mala{"BakNoEscribible",
             [](CopiaMala& c) {
               std::string k = c.buena();
               plat::fs::writeFile(c.carpeta + "/_bak", "un fichero, no una carpeta");
               return k;
             },
             "Descomprimir fichero"},
        Mala{"RenombreImposible",
             [](CopiaMala& c) {
               std::string k = c.buena();
               sotavo::setGanchoPasos([](const std::string& paso) {
                 if (paso == "renombrar") plat::raise(plat::err::kPermissionDenied);
               });
               return k;
             },
             "Descomprimir fichero"}),
    [](const ::testing::TestParamInfo<Mala>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace prueba
