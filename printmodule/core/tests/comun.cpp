/*
 * Builds a private copy of the installed print module, makes data files for it, runs the program
 * on them and reads back what it left. Arbol copies the folder, replaces its sheet definitions and
 * loads the record formats, which then serve both to write data lines and to split the errors
 * file. Quelvar ties this to a test: SetUp creates the tree and the request paths, peticion writes
 * the request files and returns the parameters file, and correr hands that file to the program
 * through ejecutar. The errors can be read only after the run, and each peticion empties them
 * again.
 */
#include "comun.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "records/procesador.h"

namespace quelvar_test {

namespace stdfs = std::filesystem;

namespace {
std::string hoja() {
  // A 1-bit white picture with a black frame, 200 x 100 pixels at 96 dpi.
  auto le = [](std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  // BMP rows are filled up to a multiple of four bytes: 200 pixels need 25 bytes, and (200 + 31) /
  // 32 * 4 gives 28. The 100 rows then take 2800 bytes.
  const int ancho = 200, alto = 100, fila = ((ancho + 31) / 32) * 4;
  const auto datos = static_cast<std::uint32_t>(fila * alto);
  std::string s = "BM";
  // File size, reserved bytes, start of the pixels and size of the second header. The pixels start
  // at 62: 14 bytes of file header, 40 of picture header and 8 for the two colours.
  for (std::uint32_t v : {62 + datos, 0u, 62u, 40u}) le(s, v, 4);
  le(s, ancho, 4);
  le(s, alto, 4);
  le(s, 1, 2);
  le(s, 1, 2);
  // No compression, the pixel bytes, 3780 pixels per metre (96 dpi) both ways and two colours,
  // black first and white second, so a zero bit prints black.
  for (std::uint32_t v : {0u, datos, 3780u, 3780u, 2u, 0u, 0u, 0xffffffu}) le(s, v, 4);
  for (int y = 0; y < alto; ++y) {
    // A row starts all black and only pixels inside the two-pixel frame get their bit set, the
    // leftmost pixel in the highest bit. BMP stores rows from the bottom up, which makes no
    // difference to a symmetrical frame.
    std::string r(static_cast<size_t>(fila), '\0');
    for (int x = 0; x < ancho; ++x)
      if (!(x < 2 || y < 2 || x >= ancho - 2 || y >= alto - 2))
        r[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    s += r;
  }
  return s;
}
}  // namespace

// The last line is ended too, and an empty list gives an empty text.
std::string fichero(const Lineas& lineas) {
  std::string s;
  for (const auto& l : lineas) s += l + "\r\n";
  return s;
}

Arbol::Arbol(const std::string& carpeta)
    : carpeta_(carpeta), ent_(std::make_unique<clsProcesadorFicheros>()), log_(std::make_unique<clsProcesadorFicheros>()) {
  const char* instalado = std::getenv("ORVANE_PROGRAM_DIR");
  const std::string origen = plat::fs::join(plat::fromUtf8(instalado ? instalado : ""), "ZIVEDI");
  // This form of copy throws when the source folder does not exist, so a tree is never built
  // without an installed program.
  stdfs::copy(plat::fs::native(origen), plat::fs::native(carpeta_),
              stdfs::copy_options::recursive | stdfs::copy_options::overwrite_existing);
  // The program finds its libraries in the program folder's lib/, beside ZIVEDI.
  const stdfs::path bibliotecas = plat::fs::native(carpeta_).parent_path() / "lib";
  std::error_code ec;
  // The link is made only when nothing is there, since creating it twice under the same parent
  // folder would throw. The error code keeps a failed look-up from throwing by itself.
  if (!stdfs::exists(bibliotecas, ec))
    stdfs::create_directory_symlink(plat::fs::native(plat::fs::join(plat::fs::parentOf(origen), "lib")), bibliotecas);
  // Sheets of their own, so that what the tests print does not follow the
  // installed sheets: each prints the declarant's NIF, sheet 9 also the
  // observation lines.
  Lineas hojas;
  for (int n = 1; n <= 9; ++n) {
    const std::string p = "360" + std::to_string(n);
    hojas.push_back("P@" + p + "@Hoja de prueba " + std::to_string(n) + "@HOJA.BMP@S@");
    hojas.push_back("C@" + p + "@1500@1500@@349@@@T@I@" + (n == 9 ? "S" : "N") + "@DECLARANTE@NIF@9@NIF@N");
  }
  hojas.push_back("C@3609@2000@600@@0@@30@T@I@X@@@75@Observaciones@N");
  plat::fs::writeFile(prn("DEF_IMP.TXT"), fichero(hojas));
  plat::fs::makeDirectories(plat::fs::join(carpeta_, "_WMF"));
  plat::fs::writeFile(plat::fs::join(carpeta_, "_WMF/HOJA.BMP"), hoja());
  // Formats are loaded once, here. A test that edits F_ENT.TXT afterwards changes what the program
  // reads, not the lines that registro builds.
  ent_->booFormatos_Cargar(prn("F_ENT.TXT"));
  log_->booFormatos_Cargar(prn("F_LOG.TXT"));
  const auto formatos = plat::fs::readLines(prn("F_ENT.TXT")).value_or(std::vector<std::string>{});
  for (const auto& l : formatos) {
    // The type is the text before the first bar and the field name lies between the second and the
    // third: R19|-|OBSERVACION| adds OBSERVACION to R19. File order is kept because registro hands
    // over its values by position.
    const size_t a = l.find('|'), b = l.find('|', a + 1), c = l.find('|', b + 1);
    if (a == std::string::npos || c == std::string::npos) continue;
    orden_[l.substr(0, a)].push_back(l.substr(b + 1, c - b - 1));
  }
}

// Defined here because the header only declares clsProcesadorFicheros, and a unique_ptr needs the
// complete type to delete it.
Arbol::~Arbol() = default;

std::string Arbol::programa() const { return plat::fs::join(carpeta_, "quelvar"); }
std::string Arbol::prn(const std::string& nombre) const { return plat::fs::join(carpeta_, "_PRN/" + nombre); }

std::string Arbol::registro(const std::string& formato, const Campos& campos) const {
  auto valores = plat::Collection::create();
  // An unknown format throws out_of_range, but a name in campos that the format lacks is ignored.
  // A field given as "" is passed as an empty text, while one left out is passed as an empty
  // Variant and takes its default.
  for (const auto& nombre : orden_.at(formato)) {
    auto it = campos.find(nombre);
    if (nombre == "TIPO_REG")
      valores->Add(plat::Variant(formato));
    else
      valores->Add(it == campos.end() ? plat::Variant() : plat::Variant(it->second));
  }
  return ent_->strCOL_FTO(formato, valores);
}

std::string Arbol::campo(const std::string& linea, const std::string& nombre) const {
  return ent_->strFTO_ExtraerCampo(linea, nombre, "", 0, "");
}

Lineas Arbol::declaracion(const std::string& referencia, const Campos& declarante, const Campos& cabecera,
                          const Campos& actividad) const {
  Campos r01{{"NOMBRE_DECLARACION", "DECLARACION 1"}, {"MODELO", "036"}, {"EJERCICIO", "2004"},
             {"FECHA", "01/02/2004"}, {"HORA", "10:00:00"}};
  for (const auto& [k, v] : cabecera) r01[k] = v;
  // The NIF's letter is its check: 12345678 divided by 23 leaves 14, which is Z. Another letter is
  // enough to make it invalid.
  Campos r05{{"NIF", "12345678Z"}, {"NOM", "GARCIA PEREZ JUAN"}, {"SIG", "CL"}, {"VIA", "MAYOR"},
             {"MUN", "BILBAO"}, {"PRO", "BIZKAIA"}, {"CPO", "48001"}};
  for (const auto& [k, v] : declarante) r05[k] = v;
  Campos r06{{"EPI_PAN", "165600"}};
  for (const auto& [k, v] : actividad) r06[k] = v;
  // Tests rely on this order and take R05 as element 2.
  return {registro("R01", r01), registro("R04", {{"REFERENCIA", referencia}}), registro("R05", r05),
          registro("R06", r06)};
}

std::vector<Entrada> Arbol::leerErrores(const std::string& fichero) const {
  std::vector<Entrada> out;
  auto lineas = plat::fs::readLines(fichero);
  if (!lineas) return out;
  for (const auto& l : *lineas) {
    if (plat::Trim(l).empty()) continue;
    auto f = [&](const char* n) { return log_->strFTO_ExtraerCampo(l, n, "", 0, ""); };
    const std::string codigo = plat::Trim(f("CODIGO"));
    // A record with code 000 continues the entry before it, joined with one blank; with no entry
    // before it, it is kept as an entry of its own.
    if (codigo == "000" && !out.empty()) {
      // Pieces are cut at a blank, which the record trims away.
      out.back().descripcion += " " + plat::RTrim(f("DESCRIPCION_ERROR"));
      continue;
    }
    out.push_back({plat::Trim(f("CORRELATIVO")), plat::RTrim(f("REFERENCIA")), codigo, plat::Trim(f("TIPO_ERROR")),
                   plat::RTrim(f("DESCRIPCION_ERROR"))});
  }
  // A continuation with a blank description leaves the joining blank at the end, so the whole text
  // is trimmed once more.
  for (auto& e : out) e.descripcion = plat::RTrim(e.descripcion);
  return out;
}

Ejecucion ejecutar(const std::string& programa, const std::vector<std::string>& argumentos,
                   const std::string& carpetaTrabajo, const std::vector<std::string>& guion,
                   const std::vector<std::pair<std::string, std::string>>& entorno) {
  Ejecucion e;
  const std::string script = plat::fs::join(carpetaTrabajo, "guion.txt");
  const std::string log = plat::fs::join(carpetaTrabajo, "cajas.log");
  const std::string err = plat::fs::join(carpetaTrabajo, "stderr.txt");
  std::string g;
  for (const auto& r : guion) g += r + "\n";
  plat::fs::writeFile(script, g);
  // Without this, a run that shows no box would report those of the run before.
  plat::fs::removeFile(log);
  // The shell enters the folder given as $1, keeps $2 as the file for standard error and replaces
  // itself with the rest, so the status is that of the command. Paths travel as arguments and not
  // inside the script, so blanks and quotes in them do no harm.
  std::vector<std::string> args{"-c",
                                "cd \"$1\" && e=\"$2\" && shift 2 && exec \"$@\" 2>\"$e\"",
                                "sh", plat::toUtf8(carpetaTrabajo), plat::toUtf8(err), "env",
                                "QT_QPA_PLATFORM=offscreen", "ORVANE_BOX_SCRIPT=" + plat::toUtf8(script),
                                "ORVANE_BOX_LOG=" + plat::toUtf8(log)};
  // Added after the fixed variables, because env lets the last assignment of a name win.
  for (const auto& [k, v] : entorno) args.push_back(k + "=" + v);
  args.push_back("timeout");
  args.push_back("60");
  args.push_back(plat::toUtf8(programa));
  for (const auto& a : argumentos) args.push_back(plat::toUtf8(a));
  e.estado = plat::sys::runAndWait("/bin/sh", args);
  e.error = plat::fs::readFile(err).value_or("");
  if (auto lineas = plat::fs::readLines(log))
    for (const auto& l : *lineas) {
      // Cuts at every tab and keeps empty pieces, so a box without text does not shift the fields
      // after it. The resize makes p[0] to p[4] exist even on a short line.
      std::vector<std::string> p;
      size_t i = 0;
      for (;;) {
        size_t t = l.find('\t', i);
        p.push_back(l.substr(i, t == std::string::npos ? std::string::npos : t - i));
        if (t == std::string::npos) break;
        i = t + 1;
      }
      p.resize(6);
      e.cajas.push_back({plat::fromUtf8(p[0]), plat::fromUtf8(p[1]), p[2], p[3], p[4]});
    }
  return e;
}

std::string parametros(const std::string& ruta, const std::map<std::string, std::string>& claves) {
  // Starts from an empty file, so keys of an earlier request do not remain among the new ones.
  plat::fs::writeFile(ruta, "");
  for (const auto& [k, v] : claves) plat::ini::write("Parametros", k, v, ruta);
  return ruta;
}

std::vector<std::string> codigos(const std::vector<Entrada>& e) {
  std::vector<std::string> out;
  for (const auto& x : e) out.push_back(x.codigo);
  return out;
}

std::vector<std::string> titulos(const std::vector<Caja>& c) {
  std::vector<std::string> out;
  for (const auto& x : c) out.push_back(x.titulo);
  return out;
}

unsigned modo(const std::string& ruta) {
  struct stat st {};
  // A file that cannot be examined gives 0, the same as a file with no permissions at all.
  if (::stat(plat::fs::native(ruta).c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

void Quelvar::SetUp() {
  plat::testing::Test::SetUp();
  arbol = std::make_unique<Arbol>(tmp.file("ZIVEDI"));
  plat::fs::makeDirectories(tmp.file("peticion"));
  fdatos = tmp.file("peticion/KRO0001.TMP");
  fini = tmp.file("peticion/KRO0002.TMP");
  ferrores = tmp.file("peticion/KRO0003.TMP");
  pdf = tmp.file("salida/declaracion.pdf");
  plat::fs::makeDirectories(tmp.file("salida"));
}

void Quelvar::TearDown() {
  // The tree goes before the base fixture is taken down, the reverse of SetUp.
  arbol.reset();
  plat::testing::Test::TearDown();
}

std::string Quelvar::estado() const { return tmp.file("state/orvane/ZIVEDI"); }

std::string Quelvar::peticion(const Lineas& datos, std::map<std::string, std::string> claves) {
  plat::fs::writeFile(fdatos, fichero(datos));
  plat::fs::writeFile(ferrores, "");
  std::map<std::string, std::string> c{{"FICHERODATOS", fdatos}, {"FICHEROERRORES", ferrores},
                                       {"COPIASINTERESADO", "1"}, {"COPIASADMINISTRACION", "1"},
                                       {"IMPRESORA", "PDF:" + pdf}, {"ProgramaAyuda", "S"}, {"IDIOMA", "C"}};
  // The test's keys go in last and replace the defaults, so a test names only what it changes.
  for (auto& [k, v] : claves) c[k] = v;
  return parametros(fini, c);
}

Ejecucion Quelvar::correr(const std::vector<std::string>& argumentos, const std::vector<std::string>& guion) {
  // Points the program's state at the temporary folder, where estado() looks for it, and so keeps
  // runs away from the user's own.
  return ejecutar(arbol->programa(), argumentos, tmp.path(), guion,
                  {{"XDG_STATE_HOME", plat::toUtf8(tmp.file("state"))}});
}

}  // namespace quelvar_test
