// Our DCL codec against StormLib's, same inputs, same run, timed in pairs
// (paired.h): ours_us, anchor_us and ratio per benchmark.
#include "platform/dcl.h"

#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "../tests/stormlib.h"
#include "paired.h"
#include "platform/database.h"
#include "platform/files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using plat::dcl::Literals;

constexpr std::size_t kInputSize = 1 << 20;

Bytes stormImplode(std::span<const std::uint8_t> in, Literals literals, unsigned dictSize) {
  return stormlib::implode(in, literals, dictSize);
}

Bytes stormExplode(std::span<const std::uint8_t> in, std::size_t expected) {
  Bytes out;
  stormlib::explode(in, out, expected);
  return out;
}

// Spanish-like prose: common words, a tax vocabulary and syllable-built words
// drawn with a Zipf-like skew, plus the amounts and dates of a form letter.
Bytes spanishText() {
  static const char* const kWords[] = {
      "de", "la", "que", "el", "en", "y", "a", "los", "del", "se", "las", "por", "un", "para",
      "con", "no", "una", "su", "al", "lo", "como", "m\xE1s", "pero", "sus", "le", "ya", "o",
      "este", "porque", "esta", "entre", "cuando", "muy", "sin", "sobre", "tambi\xE9n", "hasta",
      "donde", "desde", "todo", "durante", "todos", "seg\xFAn", "contribuyente", "declaraci\xF3n",
      "censal", "actividad", "econ\xF3mica", "impuesto", "hacienda", "domicilio", "fiscal",
      "r\xE9gimen", "retenciones", "ingresos", "modificaci\xF3n", "alta", "baja", "sociedad",
      "empresario", "profesional", "obligaciones", "trimestral", "per\xEDodo", "ejercicio",
      "valor", "a\xF1" "adido", "ep\xEDgrafe", "local", "municipio", "provincia", "representante",
      "n\xFAmero", "identificaci\xF3n", "solicitud", "agencia", "tributaria", "recargo",
      "equivalencia", "estimaci\xF3n", "directa", "objetiva", "simplificada", "opci\xF3n",
      "renuncia", "comunicaci\xF3n", "datos", "personales", "entidad", "residente", "Espa\xF1" "a",
      "pagos", "fraccionados", "rendimientos", "capital", "inmobiliario", "arrendamiento",
      "c\xF3" "digo", "postal", "tel\xE9" "fono", "fecha", "efectos", "anterior", "siguiente"};
  static const char* const kSyllables[] = {
      "a", "ba", "ca", "ci\xF3n", "co", "cu", "da", "de", "di", "do", "e", "en", "es", "ga", "gi",
      "i", "la", "le", "li", "lo", "lla", "ma", "me", "men", "mi", "mo", "na", "ne", "ni", "no",
      "\xF1o", "o", "pa", "pe", "pi", "po", "que", "ra", "re", "ri", "ro", "sa", "se", "si", "so",
      "ta", "te", "tes", "ti", "to", "tra", "tu", "u", "va", "ve", "vi", "za", "zo", "bre", "cia"};
  std::mt19937 rng(20030301);
  std::vector<std::string> vocabulary(std::begin(kWords), std::end(kWords));
  while (vocabulary.size() < 3000) {
    std::string w;
    for (unsigned k = 2 + rng() % 3; k > 0; --k) w += kSyllables[rng() % std::size(kSyllables)];
    vocabulary.push_back(w);
  }
  auto pick = [&]() -> const std::string& {
    // Log-uniform rank: word k comes up about 1/k as often as the first.
    double u = (rng() & 0xFFFFFF) / double(0x1000000);
    auto k = static_cast<std::size_t>(std::pow(double(vocabulary.size()), u)) - 1;
    return vocabulary[std::min(k, vocabulary.size() - 1)];
  };
  std::string text;
  text.reserve(kInputSize + 256);
  bool capital = true;
  while (text.size() < kInputSize) {
    std::string w = pick();
    if (capital && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
    capital = false;
    text += w;
    unsigned r = rng() % 100;
    if (r < 6) {
      text += ", ";
    } else if (r < 9) {
      text += ". ";
      capital = true;
    } else if (r < 10) {
      text += ".\r\n";
      capital = true;
    } else if (r < 12) {
      text += ' ';
      text += std::to_string(rng() % 100000);
      text += ',';
      text += std::to_string(10 + rng() % 90);
      text += " euros ";
    } else if (r < 13) {
      text += ' ';
      text += std::to_string(1 + rng() % 28);
      text += '/';
      text += std::to_string(1 + rng() % 12);
      text += '/';
      text += std::to_string(1995 + rng() % 10);
      text += ' ';
    } else {
      text += ' ';
    }
  }
  text.resize(kInputSize);
  return Bytes(text.begin(), text.end());
}

// Fixed-size records: counters, dates, small amounts, codes and padding.
Bytes binaryRecords() {
  std::mt19937 rng(1303);
  Bytes out;
  out.reserve(kInputSize);
  std::uint32_t id = 1000, day = 12000;
  auto put = [&](std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i, v >>= 8) out.push_back(static_cast<std::uint8_t>(v));
  };
  while (out.size() < kInputSize) {
    put(id++, 4);
    day += rng() % 3;
    put(day, 4);
    put(rng() % 250000, 8);
    put(rng() % 4, 2);
    put(0x4000 | (rng() % 16), 2);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>('0' + rng() % 10));
    out.push_back(static_cast<std::uint8_t>('A' + rng() % 23));
    put(0, 3);
    float f = static_cast<float>(rng() % 2100) / 100.0f;
    std::uint32_t fb;
    std::memcpy(&fb, &f, 4);
    put(fb, 4);
    put(0, 12);
    put(rng() % 2 ? 0xFFFFFFFFu : 0u, 4);
    put(0x20202020u, 4);
    put(0, 4);
  }
  out.resize(kInputSize);
  return out;
}

// The print module's barcode payload: 900 bytes of declaration records.
Bytes payload900() {
  std::string text;
  for (int i = 0; text.size() < 900; ++i)
    text += "R0" + std::to_string(i % 9) + "036 12345678Z DECLARANTE " + std::to_string(i * 37 % 1000) + "\r\n";
  text.resize(900);
  return Bytes(text.begin(), text.end());
}

// What a backup compresses: the installed user database, filled with
// declarants the way the backup benchmark fills it, read as a file.
Bytes userDatabase() {
  char pattern[] = "/tmp/dcl-bench-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string file = folder + "/Orvane_BDE.MDB";
  if (!plat::fs::copyFile(std::string(DCL_BENCH_PROGRAM_DIR) + "/Orvane_BDE.MDB", file)) return {};
  {
    auto db = plat::db::Database::open(file, false, false);
    db->execute("BEGIN");
    unsigned x = 12345;
    for (int i = 0; plat::fs::fileSize(file).value_or(0) < kInputSize || i % 1000 != 0; ++i) {
      x = x * 1103515245u + 12345u;
      const std::string k = std::to_string(x % 100000000u) + std::to_string(i);
      db->execute("INSERT INTO DECLARANTES (NIF, REP_LEGAL, RES_ESP, COD_PRO, TIPO_G, SOL_NIF_TIPO) VALUES ('" + k +
                  "', 'Representante " + k + " de la calle " + std::to_string(x % 977) + " n\xFAmero " +
                  std::to_string(i) + "', 'S', " + std::to_string(i % 50) + ", 'G" + std::to_string(x % 9) +
                  "', 'Sociedad limitada de " + std::to_string(x % 31337) + "')");
    }
    db->execute("COMMIT");
  }
  const std::string bytes = plat::fs::readFile(file).value_or("");
  plat::fs::removeFile(file + "-lock");
  plat::fs::removeFile(file);
  rmdir(folder.c_str());
  return Bytes(bytes.begin(), bytes.end());
}

enum Kind { kText, kRecords, kPayload, kProse, kDatabase, kInstalledDatabase };

const Bytes& input(Kind kind) {
  switch (kind) {
    case kText: {
      static const Bytes text = spanishText();
      return text;
    }
    case kRecords: {
      static const Bytes binary = binaryRecords();
      return binary;
    }
    case kPayload: {
      static const Bytes payload = payload900();
      return payload;
    }
    case kProse: {
      static const Bytes prose(input(kText).begin(), input(kText).begin() + 900);
      return prose;
    }
    case kDatabase: {
      static const Bytes database = userDatabase();
      return database;
    }
    case kInstalledDatabase: {
      static const Bytes installed = [] {
        const std::string b =
            plat::fs::readFile(std::string(DCL_BENCH_PROGRAM_DIR) + "/Orvane_BDE.MDB").value_or("");
        return Bytes(b.begin(), b.end());
      }();
      return installed;
    }
  }
  std::abort();
}

// Calls per timed sample: enough that the clock's own cost disappears.
int batchFor(const Bytes& in) { return in.size() < 65536 ? 64 : 1; }

void implodeBench(benchmark::State& state, Kind kind, Literals literals) {
  const Bytes& in = input(kind);
  if (in.empty()) {
    state.SkipWithError("no input (the program folder's user database?)");
    return;
  }
  // Our stream must extract to the input and never be larger than StormLib's.
  const Bytes ours = plat::dcl::implode(in, literals, 4096);
  const Bytes storm = stormImplode(in, literals, 4096);
  Bytes back;
  if (plat::dcl::explode(ours, back) != 0 || back != in) {
    state.SkipWithError("our stream does not extract to the input");
    return;
  }
  if (ours.size() > storm.size()) {
    state.SkipWithError("our stream is larger than StormLib's");
    return;
  }
  bench::paired(
      state, "StormLib", batchFor(in),
      [&] {
        Bytes out = plat::dcl::implode(in, literals, 4096);
        benchmark::DoNotOptimize(out.data());
      },
      [&] {
        Bytes out = stormImplode(in, literals, 4096);
        benchmark::DoNotOptimize(out.data());
      });
  state.counters["in_bytes"] = static_cast<double>(in.size());
  state.counters["ours_bytes"] = static_cast<double>(ours.size());
  state.counters["anchor_bytes"] = static_cast<double>(storm.size());
}

void explodeBench(benchmark::State& state, Kind kind, Literals literals) {
  const Bytes& in = input(kind);
  if (in.empty()) {
    state.SkipWithError("no input (the program folder's user database?)");
    return;
  }
  // Both decoders read the same (StormLib-made) stream.
  const Bytes packed = stormImplode(in, literals, 4096);
  Bytes check;
  if (plat::dcl::explode(packed, check) != 0 || check != in || stormExplode(packed, in.size()) != in) {
    state.SkipWithError("explode does not give back the input");
    return;
  }
  bench::paired(
      state, "StormLib", batchFor(in),
      [&] {
        Bytes out;
        plat::dcl::explode(packed, out);
        benchmark::DoNotOptimize(out.data());
      },
      [&] {
        Bytes out = stormExplode(packed, in.size());
        benchmark::DoNotOptimize(out.data());
      });
  state.counters["in_bytes"] = static_cast<double>(packed.size());
}

#define DCL_BENCH(fn, name, kind, lit) \
  BENCHMARK_CAPTURE(fn, name, kind, lit)->Unit(benchmark::kMicrosecond)

DCL_BENCH(implodeBench, payload900_ascii, kPayload, Literals::Ascii);
DCL_BENCH(implodeBench, prose900_ascii, kProse, Literals::Ascii);
DCL_BENCH(implodeBench, user_database_ascii, kDatabase, Literals::Ascii);
DCL_BENCH(implodeBench, installed_database_ascii, kInstalledDatabase, Literals::Ascii);
DCL_BENCH(implodeBench, text_ascii, kText, Literals::Ascii);
DCL_BENCH(implodeBench, text_binary, kText, Literals::Binary);
DCL_BENCH(implodeBench, records_ascii, kRecords, Literals::Ascii);
DCL_BENCH(implodeBench, records_binary, kRecords, Literals::Binary);

DCL_BENCH(explodeBench, payload900_ascii, kPayload, Literals::Ascii);
DCL_BENCH(explodeBench, prose900_ascii, kProse, Literals::Ascii);
DCL_BENCH(explodeBench, user_database_ascii, kDatabase, Literals::Ascii);
DCL_BENCH(explodeBench, text_ascii, kText, Literals::Ascii);
DCL_BENCH(explodeBench, text_binary, kText, Literals::Binary);
DCL_BENCH(explodeBench, records_ascii, kRecords, Literals::Ascii);
DCL_BENCH(explodeBench, records_binary, kRecords, Literals::Binary);

}  // namespace
