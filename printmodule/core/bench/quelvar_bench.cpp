// The print module as the main program starts it: a process printing
// declarations onto the installed sheets, into PDF files, from a copy of the
// program folder. Paired with a bare Qt process (hojas_desnudas) that draws
// as many documents of as many pages of the same sheets, the sheets in turn,
// into PDF files. Pages and bytes a page are ours (the files' page objects and
// sizes); declarations_per_s_net leaves out the start-up and end (a run of
// one declaration, timed beforehand, less one declaration).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hojas_desnudas.h"
#include "paired.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "records/procesador.h"

namespace {

namespace stdfs = std::filesystem;
using Lineas = std::vector<std::string>;
using Campos = std::map<std::string, std::string>;

std::string fichero(const Lineas& lineas) {
  std::string s;
  for (const auto& l : lineas) s += l + "\r\n";
  return s;
}

// A copy of the installed print module folder (program, definitions, sheets)
// in a folder of the run's own, and the data records built with its F_ENT.TXT.
class Banco {
 public:
  Banco() {
    std::string plantilla = plat::toUtf8(plat::fs::tempFolder()) + "quelvar_bench_XXXXXX";
    if (!::mkdtemp(plantilla.data())) return;
    raiz_ = plat::fromUtf8(plantilla);
    const std::string instalado = plat::fromUtf8(ORVANE_BENCH_PROGRAM_DIR);
    zivedi_ = plat::fs::join(raiz_, "ZIVEDI");
    std::error_code ec;
    stdfs::copy(plat::fs::native(plat::fs::join(instalado, "ZIVEDI")), plat::fs::native(zivedi_),
                stdfs::copy_options::recursive, ec);
    // The program finds its libraries in lib/ beside ZIVEDI.
    if (!ec) stdfs::create_directory_symlink(plat::fs::native(plat::fs::join(instalado, "lib")),
                                             plat::fs::native(plat::fs::join(raiz_, "lib")), ec);
    salida_ = plat::fs::join(raiz_, "salida");
    plat::fs::makeDirectories(salida_);
    plat::fs::makeDirectories(plat::fs::join(raiz_, "state"));
    ok_ = !ec && ent_.booFormatos_Cargar(plat::fs::join(zivedi_, "_PRN/F_ENT.TXT"));
    for (const auto& l : plat::fs::readLines(plat::fs::join(zivedi_, "_PRN/F_ENT.TXT")).value_or(Lineas{})) {
      const size_t a = l.find('|'), b = l.find('|', a + 1), c = l.find('|', b + 1);
      if (a == std::string::npos || c == std::string::npos) continue;
      orden_[l.substr(0, a)].push_back(l.substr(b + 1, c - b - 1));
    }
    for (const auto& l : plat::fs::readLines(plat::fs::join(zivedi_, "_PRN/DEF_IMP.TXT")).value_or(Lineas{})) {
      if (l.rfind("P@", 0) != 0) continue;
      const size_t a = l.find('@', 2), b = l.find('@', a + 1), c = l.find('@', b + 1);
      if (c != std::string::npos) hojas_.push_back(plat::fs::join(zivedi_, "_WMF/" + l.substr(b + 1, c - b - 1)));
    }
    ok_ = ok_ && !hojas_.empty();
  }
  ~Banco() {
    std::error_code ec;
    if (!raiz_.empty()) stdfs::remove_all(plat::fs::native(raiz_), ec);
  }
  bool ok() const { return ok_; }
  const std::vector<std::string>& hojas() const { return hojas_; }
  const std::string& salida() const { return salida_; }

  // One record: the fields named, the others their defaults.
  std::string registro(const std::string& formato, const Campos& campos = {}) {
    auto valores = plat::Collection::create();
    for (const auto& nombre : orden_[formato]) {
      auto it = campos.find(nombre);
      if (nombre == "TIPO_REG") valores->Add(plat::Variant(formato));
      else valores->Add(it == campos.end() ? plat::Variant() : plat::Variant(it->second));
    }
    return ent_.strCOL_FTO(formato, valores);
  }

  // Declarations that pass every check, with a partner, a participant, an
  // activity and observations: small enough for one barcode block.
  Lineas declaraciones(int n) {
    Lineas out;
    for (int i = 1; i <= n; ++i) {
      for (const auto& l : Lineas{
               registro("R01", {{"NOMBRE_DECLARACION", "DECLARACION 1"}, {"MODELO", "036"}, {"EJERCICIO", "2004"},
                                {"FECHA", "01/02/2004"}, {"HORA", "10:00:00"}}),
               registro("R04", {{"REFERENCIA", "REF-" + std::to_string(i)}}),
               registro("R05", {{"NIF", "12345678Z"}, {"NOM", "GARCIA PEREZ JUAN"}, {"SIG", "CL"}, {"VIA", "MAYOR"},
                                {"MUN", "BILBAO"}, {"PRO", "BIZKAIA"}, {"CPO", "48001"}}),
               registro("R06", {{"EPI_PAN", "165600"}}),
               registro("R12", {{"NIF", "00000000T"}, {"NOM", "SOCIO UNO"}, {"CUOTA_PAR", "05000"}}),
               registro("R13", {{"NIF", "00000001R"}, {"NOM", "PARTICIPE UNO"}, {"CUOTA_PAR", "05000"}}),
               registro("R14", {{"AE_EPI", "165600"}, {"AE_DES", "COMERCIO"}, {"AE_PRO", "BIZKAIA"}}),
               registro("R19", {{"OBSERVACION", "Observaciones de la declaracion " + std::to_string(i)}})})
        out.push_back(l);
    }
    return out;
  }

  // The request's files, the data file holding `datos`.
  void peticion(const Lineas& datos) {
    fdatos_ = plat::fs::join(raiz_, "d.txt");
    ini_ = plat::fs::join(raiz_, "p.ini");
    const std::string errores = plat::fs::join(raiz_, "e.txt");
    bien_ = plat::fs::writeFile(fdatos_, fichero(datos)) && plat::fs::writeFile(errores, "") &&
            plat::fs::writeFile(ini_, "");
    for (const auto& [k, v] : std::map<std::string, std::string>{
             {"FICHERODATOS", fdatos_}, {"FICHEROERRORES", errores}, {"COPIASINTERESADO", "1"},
             {"COPIASADMINISTRACION", "1"}, {"IMPRESORA", "PDF:" + plat::fs::join(salida_, "b.pdf")}, {"IDIOMA", "C"}})
      plat::ini::write("Parametros", k, v, ini_);
  }

  // The print module on the request; false when it did not end well.
  bool quelvar() const {
    if (!bien_) std::fprintf(stderr, "quelvar_bench: the request files were not written\n");
    return bien_ && correr(plat::fs::join(zivedi_, "quelvar"), {ini_});
  }
  // The anchor drawing documents of these pages; its bytes written.
  bool desnudo(const std::string& paginas, double& bytes) const {
    std::vector<std::string> a{salida_, paginas};
    a.insert(a.end(), hojas_.begin(), hojas_.end());
    std::string out;
    if (!correr(plat::fromUtf8(ORVANE_BARE_SHEETS), a, &out)) return false;
    long long n = 0;
    std::from_chars(out.data(), out.data() + out.size(), n);
    bytes = static_cast<double>(n);
    return true;
  }

  // The output's documents: pages of each ("8,8,...") and bytes.
  std::string documentos(long& paginas, double& bytes) const {
    std::string lista;
    paginas = 0;
    bytes = 0;
    auto nombres = plat::fs::listFolder(salida_);
    std::sort(nombres.begin(), nombres.end());
    for (const auto& n : nombres) {
      auto b = plat::fs::readFile(plat::fs::join(salida_, n));
      if (!b) continue;
      const long p = bench::paginasPdf(*b);
      paginas += p;
      bytes += static_cast<double>(b->size());
      lista += (lista.empty() ? "" : ",") + std::to_string(p);
    }
    return lista;
  }
  void vaciar() const {
    for (const auto& n : plat::fs::listFolder(salida_)) plat::fs::removeFile(plat::fs::join(salida_, n));
  }

 private:
  bool correr(const std::string& programa, const std::vector<std::string>& argumentos,
              std::string* salida = nullptr) const {
    std::vector<std::string> a{"-C", plat::toUtf8(raiz_), "QT_QPA_PLATFORM=offscreen",
                               "XDG_STATE_HOME=" + plat::toUtf8(plat::fs::join(raiz_, "state")),
                               // Boxes answered and logged, never waited for.
                               "ORVANE_BOX_SCRIPT=/dev/null",
                               "ORVANE_BOX_LOG=" + plat::toUtf8(plat::fs::join(raiz_, "cajas.log")),
                               plat::toUtf8(programa)};
    for (const auto& x : argumentos) a.push_back(plat::toUtf8(x));
    plat::sys::Limits limites;
    limites.seconds = 600;
    limites.memoryBytes = std::uint64_t{16} << 30;
    limites.fileBytes = std::uint64_t{1} << 30;
    const auto r = plat::sys::runLimited("/usr/bin/env", a, limites);
    if (salida) *salida = r.out;
    const bool bien = r.end == plat::sys::Outcome::End::Exited && r.code == 0;
    if (!bien) {
      const std::string cajas = plat::fs::readFile(plat::fs::join(raiz_, "cajas.log")).value_or("");
      const std::string errores = plat::toUtf8(plat::fs::readFile(plat::fs::join(raiz_, "e.txt")).value_or(""));
      std::fprintf(stderr, "%s ended badly (%d)\n%s%s%s\n", plat::toUtf8(programa).c_str(), r.code, r.err.c_str(),
                   cajas.c_str(), errores.c_str());
    }
    return bien;
  }

  std::string raiz_, zivedi_, salida_, fdatos_, ini_;
  bool ok_ = false, bien_ = false;
  clsProcesadorFicheros ent_;
  std::map<std::string, Lineas> orden_;
  std::vector<std::string> hojas_;
};

// The run of `n` declarations.
void imprimir(benchmark::State& state, int n) {
  Banco b;
  if (!b.ok()) return state.SkipWithError("no copy of the installed print module");
  b.peticion(b.declaraciones(n));
  // A first run gives the documents the anchor draws.
  if (!b.quelvar()) return state.SkipWithError("quelvar failed");
  long paginas = 0;
  double bytes = 0, bytesAncla = 0;
  const std::string documentos = b.documentos(paginas, bytes);
  b.vaciar();
  if (paginas == 0) return state.SkipWithError("quelvar printed nothing");
  // A data file without declarations is refused, so the start-up and end
  // are what a run of one declaration takes beyond the others.
  double una = 0;
  if (n > 1) {
    Banco otro;
    otro.peticion(otro.declaraciones(1));
    std::vector<double> t;
    for (int i = 0; i < 3; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      if (!otro.quelvar()) return state.SkipWithError("quelvar failed");
      otro.vaciar();
      t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    una = bench::median(t);
  }
  bool bien = true;
  bench::paired(
      state, "a bare Qt process drawing as many pages of the installed sheets", 1,
      [&] {
        bien = b.quelvar() && bien;
        b.vaciar();
      },
      [&] { bien = b.desnudo(documentos, bytesAncla) && bien; });
  if (!bien) return state.SkipWithError("a run failed");
  const double segundos = state.counters["ours_us"].value / 1e6;
  state.counters["pages"] = static_cast<double>(paginas);
  state.counters["pages_per_s"] = static_cast<double>(paginas) / segundos;
  state.counters["bytes_per_page"] = bytes / static_cast<double>(paginas);
  state.counters["anchor_bytes_per_page"] = bytesAncla / static_cast<double>(paginas);
  state.counters["declarations_per_s"] = n / segundos;
  if (n > 1 && segundos > una) state.counters["declarations_per_s_net"] = (n - 1) / (segundos - una);
}

void BM_Declaraciones(benchmark::State& state) { imprimir(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Declaraciones)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
