// Building, identifying, splitting and verifying records of a 20-field format
// (the third format loaded, so identification tries two others first).
//
// Building and splitting run beside an anchor: a minimal fixed-width
// formatter and splitter written here for the same format, reading the same
// value collections and filling the same kind of collection, timed in pairs
// (paired.h): ours_us, anchor_us, ratio, and ns_per_record of ours. They
// run at 10,000, 100,000 and 1,000,000 records; above 100,000 the value
// collections (about 4 KB each) are reused in turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/box.h"
#include "platform/collection.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "records/procesador.h"
#include "paired.h"

namespace {

constexpr int kRegistros = 100000;  // distinct value collections and records

// Indexed with the field number modulo 10, in step with kLargos, so fields 1 and 11 share an entry
// and field 10 takes entry 0. The switches in valor and camposAncla follow the same order; a
// change here must be made there too.
const char* const kTipos[] = {"TXT", "NUM", "NUM+-", "DEC3+-", "NE+", "NNE+-", "CENT+-", "CENT", "TXT", "NUM"};
// Lengths without prefix and suffix: the NE+ field declares 9 but takes 13 bytes in the record.
const int kLargos[] = {20, 6, 8, 10, 9, 7, 12, 10, 1, 4};

std::string definicion() {
  std::string d;
  for (const char* otro : {"R01", "R02"}) {
    // The type field has the format's own name as its fixed content, which is what tells the three
    // formats apart.
    d += std::string(otro) + "|-|TIPO|TXT|3|" + otro + "|S\r\n";
    d += std::string(otro) + "|1|NIF|TXT|9\r\n";
  }
  d += "R20|-|TIPO|TXT|3|R20|S\r\n";
  // Nineteen fields plus the type field make the twenty. Their counters 1 to 19 become the keys
  // K_1 to K_19 of the value collections.
  for (int i = 1; i <= 19; ++i)
    d += "R20|" + std::to_string(i) + "|C" + std::to_string(i) + "|" + kTipos[i % 10] + "|" +
         std::to_string(kLargos[i % 10]) + "|||Campo|S|OBJ|P" + std::to_string(i) + "\r\n";
  return d;
}

// The value depends on nothing but the field and the record number, so every run measures the same
// data. Numbers are kept short enough for their fields, since a refused value would be written as
// zeros.
std::string valor(int campo, int n) {
  switch (campo % 10) {
    // Field 8 is one byte long, so a text such as T3 is cut to T, which exercises the cutting of
    // texts.
    case 0: case 8: return "T" + std::to_string(n % 7);
    case 1: case 9: return std::to_string(n % 1000);
    // An odd multiple of 997 gives -0, which entero writes with its minus sign: -0000000 in the
    // eight bytes of field 2.
    case 2: case 5: return (n % 2 ? "-" : "") + std::to_string(n % 997);
    case 3: return std::to_string(n % 100) + ".125";
    case 4: return std::to_string(n % 50000);
    case 6: case 7: return std::to_string(n % 100000) + ".5";
  }
  return "";
}

// ---------------------------------------------------------------------------
// The anchor: the same format written out by hand.

enum class Clase { Texto, Entero, EnteroSigno, Decimales3, Centimos, CentimosSigno };

struct CampoAncla {
  Clase clase;
  std::size_t largo;
  // These views point at string literals, which outlive the vector.
  std::string_view prefijo, sufijo;
  // Built once with the layout, so the timed loop does not pay for making key texts.
  std::string clave;
  std::size_t anchura() const { return prefijo.size() + largo + sufijo.size(); }
};

std::vector<CampoAncla> camposAncla() {
  std::vector<CampoAncla> c;
  for (int i = 1; i <= 19; ++i) {
    auto l = static_cast<std::size_t>(kLargos[i % 10]);
    std::string clave = "K_" + std::to_string(i);
    switch (i % 10) {
      case 0: case 8: c.push_back({Clase::Texto, l, "", "", clave}); break;
      case 1: case 9: c.push_back({Clase::Entero, l, "", "", clave}); break;
      case 2: c.push_back({Clase::EnteroSigno, l, "", "", clave}); break;
      case 3: c.push_back({Clase::Decimales3, l, "", "", clave}); break;
      // The plus is part of the prefix here, so the digits themselves are written without a sign;
      // in the next case the sign belongs to the field's length.
      case 4: c.push_back({Clase::Entero, l, "*@+", "#", clave}); break;
      case 5: c.push_back({Clase::EnteroSigno, l, "*&", "#", clave}); break;
      case 6: c.push_back({Clase::CentimosSigno, l, "", "", clave}); break;
      case 7: c.push_back({Clase::Centimos, l, "", "", clave}); break;
    }
  }
  return c;
}

bool digitos(std::string_view s) {
  // True for an empty text as well, which lets an empty value pass the checks below and come out
  // as zeros.
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view sinBlancos(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Appends exactly l bytes. With a sign and length 8, -12 becomes -0000012; a value that is no
// number or is too long becomes zeros with a plus.
void entero(std::string& r, std::string_view v, std::size_t l, bool conSigno) {
  v = sinBlancos(v);
  char signo = '+';
  if (conSigno && !v.empty() && (v[0] == '+' || v[0] == '-')) {
    signo = v[0];
    v.remove_prefix(1);
    if (v.empty()) v = "x";  // a sign alone is no number
  }
  while (v.size() > 1 && v[0] == '0') v.remove_prefix(1);
  // The sign takes one of the l bytes.
  std::size_t cabe = conSigno ? l - 1 : l;
  // After this v is never longer than cabe, so the unsigned subtraction below cannot wrap.
  if (!digitos(v) || v.size() > cabe) v = {}, signo = '+';
  if (conSigno) r += signo;
  r.append(cabe - v.size(), '0');
  r += v;
}

void decimal(std::string& r, std::string_view v, std::size_t l, std::size_t d, bool conSigno, bool conPunto) {
  // Digits left for the whole part, 5 in the first example. The length must cover decimals, sign
  // and point, or this unsigned result wraps.
  std::size_t n = l - d - (conSigno ? 1 : 0) - (conPunto ? 1 : 0);
  char signo = '+';
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) signo = v[0], v.remove_prefix(1);
  std::size_t punto = v.find('.');
  std::string_view e = v.substr(0, punto), f = punto == std::string_view::npos ? "" : v.substr(punto + 1);
  while (e.size() > 1 && e[0] == '0') e.remove_prefix(1);
  while (f.size() > 1 && f.back() == '0') f.remove_suffix(1);
  // Too many decimals refuse the whole value instead of rounding it. Trailing zeros were dropped
  // first, so 1.500 still fits two decimals while 1.125 does not. A minus in an unsigned field is
  // refused as well.
  if (!digitos(e) || !digitos(f) || e.size() > n || f.size() > d || (!conSigno && signo == '-')) e = f = {}, signo = '+';
  if (conSigno) r += signo;
  r.append(n - e.size(), '0');
  r += e;
  if (conPunto) r += '.';
  r += f;
  // Decimals are filled on the right and whole digits on the left, so that .5 becomes 50 cents and
  // not 05.
  r.append(d - f.size(), '0');
}

std::string construirAncla(const std::vector<CampoAncla>& campos, std::size_t largo, const plat::Collection& datos) {
  std::string r;
  // largo serves just to reserve the room at once; the bytes written follow from the fields.
  r.reserve(largo);
  r += "R20";
  for (const auto& c : campos) {
    std::string_view v = datos.Item(c.clave).str();
    r += c.prefijo;
    switch (c.clase) {
      case Clase::Texto: {
        // Blanks go before the cut, so leading ones do not use up the field.
        v = sinBlancos(v).substr(0, c.largo);
        r += v;
        r.append(c.largo - v.size(), ' ');
        break;
      }
      case Clase::Entero: entero(r, v, c.largo, false); break;
      case Clase::EnteroSigno: entero(r, v, c.largo, true); break;
      case Clase::Decimales3: decimal(r, v, c.largo, 3, true, true); break;
      case Clase::Centimos: decimal(r, v, c.largo, 2, false, false); break;
      case Clase::CentimosSigno: decimal(r, v, c.largo, 2, true, false); break;
    }
    r += c.sufijo;
  }
  return r;
}

// Identifies the record among the three formats by its type field and splits
// it into its raw values.
bool separarAncla(const std::vector<CampoAncla>& campos, const std::string& registro, plat::Collection& datos) {
  // Emptied before the type is looked at, so a refused record leaves the collection empty.
  datos.Clear();
  std::string_view tipo = sinBlancos(std::string_view(registro).substr(0, 3));
  for (std::string_view otro : {"R01", "R02"})
    if (plat::equalsNoCase(tipo, otro)) return false;  // not this benchmark's records
  if (!plat::equalsNoCase(tipo, "R20")) return false;
  datos.Add(registro.substr(0, 3));
  std::size_t p = 3;
  for (const auto& c : campos) {
    // Cut with prefix and suffix and added without a key, in field order. A record that ends
    // before a field begins makes substr throw.
    datos.Add(registro.substr(p, c.anchura()));
    p += c.anchura();
  }
  return true;
}

// ---------------------------------------------------------------------------

struct Datos {
  clsProcesadorFicheros p;
  std::vector<CampoAncla> ancla = camposAncla();
  // Starts with the three bytes of the type field; the constructor adds the widths of the other
  // nineteen, which gives 171.
  std::size_t largo = 3;
  std::vector<plat::ColRef> valores;
  // registros[n] is the record built from valores[n].
  std::vector<std::string> registros;
  Datos() {
    // Installed before the formats are loaded, so that a box shown during the preparation is
    // counted and found by the check at the end.
    plat::useBoxRecorder();
    std::string ruta = plat::sys::tempFileName(plat::fs::tempFolder(), "fnd");
    plat::fs::writeFile(ruta, definicion());
    if (!p.booFormatos_Cargar(ruta)) std::abort();
    plat::fs::removeFile(ruta);
    for (const auto& c : ancla) largo += c.anchura();
    plat::ColRef nuestra = plat::Collection::create();
    plat::ColRef suya = plat::Collection::create();
    for (int n = 0; n < kRegistros; ++n) {
      plat::ColRef v = plat::Collection::create();
      for (int i = 1; i <= 19; ++i) v->Add(valor(i, n), "K_" + std::to_string(i));
      valores.push_back(v);
      registros.push_back(p.strMAC_FTO("R20", v));
      // The anchor must write and split exactly what we do.
      if (registros.back().empty() || registros.back() != construirAncla(ancla, largo, *v)) std::abort();
      // The counts are compared first, so the loop below reads positions that exist in both
      // collections.
      if (!p.booFTO_COL(registros.back(), nuestra) || !separarAncla(ancla, registros.back(), *suya) ||
          nuestra->Count() != suya->Count())
        std::abort();
      for (long i = 1; i <= nuestra->Count(); ++i)
        if (nuestra->Item(i) != suya->Item(i)) std::abort();
    }
    if (plat::boxRecorder().count() != 0) std::abort();
  }
};

Datos& datos() {
  // Built on the first call and then shared by all benchmarks. They fetch it before timing starts,
  // so the preparation is not measured.
  static Datos d;
  return d;
}

// Times ours and the anchor over the same records in pairs (paired.h), one
// call of each a round.
template <class Nuestro, class Ancla>
void emparejado(benchmark::State& s, long registros, Nuestro&& nuestro, Ancla&& ancla) {
  bench::paired(s, "a fixed-width formatter and splitter written by hand", 1, nuestro, ancla);
  // bench::paired must have run, since it leaves ours_us. Microseconds times 1000 over the
  // records: 50,000 us for 100,000 records is 500 ns each.
  s.counters["ns_per_record"] = s.counters["ours_us"] * 1e3 / static_cast<double>(registros);
  s.SetItemsProcessed(s.iterations() * registros);
}

void BM_Construir(benchmark::State& s) {
  auto& d = datos();
  const long n = s.range(0);
  // Both result vectors get their size before the timing, so neither side pays for growing them.
  std::vector<std::string> nuestros(static_cast<std::size_t>(n)), suyos(static_cast<std::size_t>(n));
  emparejado(
      s, n,
      [&] {
        for (long i = 0; i < n; ++i) nuestros[i] = d.p.strMAC_FTO("R20", d.valores[i % kRegistros]);
      },
      [&] {
        for (long i = 0; i < n; ++i) suyos[i] = construirAncla(d.ancla, d.largo, *d.valores[i % kRegistros]);
      });
  // Compared after the timing, which also makes use of the texts both sides wrote.
  if (nuestros != suyos) s.SkipWithError("the anchor wrote other records");
}

void BM_IdentificarYSeparar(benchmark::State& s) {
  auto& d = datos();
  const long n = s.range(0);
  std::vector<std::string> registros;
  registros.reserve(static_cast<std::size_t>(n));
  // Beyond 100,000 the records repeat, but as separate copies: at 1,000,000 each text is held ten
  // times.
  for (long i = 0; i < n; ++i) registros.push_back(d.registros[i % kRegistros]);
  plat::ColRef v = plat::Collection::create();
  plat::ColRef w = plat::Collection::create();
  emparejado(
      s, n,
      [&] {
        for (const auto& r : registros) benchmark::DoNotOptimize(d.p.booFTO_COL(r, v));
      },
      [&] {
        for (const auto& r : registros) benchmark::DoNotOptimize(separarAncla(d.ancla, r, *w));
      });
}

void BM_SepararEnTriples(benchmark::State& s) {
  auto& d = datos();
  plat::ColRef v = plat::Collection::create();
  plat::ColRef w = plat::Collection::create();
  emparejado(
      s, kRegistros,
      [&] {
        for (const auto& r : d.registros) benchmark::DoNotOptimize(d.p.booFTO_MAP(r, v));
      },
      [&] {
        // The anchor is the plain split again, so the ratio also contains whatever booFTO_MAP does
        // beyond it.
        for (const auto& r : d.registros) benchmark::DoNotOptimize(separarAncla(d.ancla, r, *w));
      });
}

// Verifying reads every field: against the hand-written split.
void BM_Verificar(benchmark::State& s) {
  auto& d = datos();
  plat::ColRef e = plat::Collection::create();
  plat::ColRef w = plat::Collection::create();
  emparejado(
      s, kRegistros,
      [&] {
        for (const auto& r : d.registros) benchmark::DoNotOptimize(d.p.booFTO_Validar(r, e));
      },
      [&] {
        for (const auto& r : d.registros) benchmark::DoNotOptimize(separarAncla(d.ancla, r, *w));
      });
  // Messages are appended over all rounds, so one check at the end catches a failure in any of
  // them.
  if (e->Count() != 0) s.SkipWithError("verification failed");
}

// One field by name, against the same bytes cut at the field's place.
void BM_ExtraerCampo(benchmark::State& s) {
  auto& d = datos();
  std::size_t desde = 3;
  // Adds up every field but the last: C19 begins at byte 167 and is 4 bytes wide.
  for (std::size_t i = 0; i + 1 < d.ancla.size(); ++i) desde += d.ancla[i].anchura();
  const std::size_t ancho = d.ancla.back().anchura();
  // Both sides are trimmed, so the check holds whether or not the member keeps the blanks. It runs
  // before timing, so a wrong offset is reported and not measured.
  if (plat::Trim(d.p.strFTO_ExtraerCampo(d.registros[0], "C19", "", 0, "")) !=
      plat::Trim(d.registros[0].substr(desde, ancho)))
    return s.SkipWithError("the anchor cuts another field");
  emparejado(
      s, kRegistros,
      [&] {
        // The empty format name makes the member identify the record on each call, so that cost is
        // part of the time.
        for (const auto& r : d.registros) benchmark::DoNotOptimize(d.p.strFTO_ExtraerCampo(r, "C19", "", 0, ""));
      },
      [&] {
        for (const auto& r : d.registros) benchmark::DoNotOptimize(r.substr(desde, ancho));
      });
}

// Fewer iterations as the records grow, to limit the length of a run. The last line has no
// semicolon; the place of use supplies it.
#define PAREADO(f)                                                      \
  BENCHMARK(f)->Arg(10000)->Iterations(21)->Unit(benchmark::kMillisecond); \
  BENCHMARK(f)->Arg(100000)->Iterations(9)->Unit(benchmark::kMillisecond); \
  BENCHMARK(f)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond)

PAREADO(BM_Construir);
PAREADO(BM_IdentificarYSeparar);
BENCHMARK(BM_SepararEnTriples)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verificar)->Iterations(5)->Unit(benchmark::kMillisecond);
// With no fixed iterations, the library chooses how many to run.
BENCHMARK(BM_ExtraerCampo)->Unit(benchmark::kMillisecond);

}  // namespace
