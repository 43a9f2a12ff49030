// The general library's validators and text procedures, each paired with the
// plain C++ that does the same work on the same input.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "general/General.h"
#include "general/clsValFecha.h"
#include "general/clsValNIF.h"
#include "paired.h"

namespace {

// Each round times this many calls of each side.
constexpr int kVeces = 100;

// The check letter of the number the NIF holds (X, Y, Z standing for 0, 1, 2).
bool letraCorrecta(const std::string& nif) {
  std::string n = nif.substr(0, 8);
  if (n[0] == 'X' || n[0] == 'Y' || n[0] == 'Z') n[0] = static_cast<char>('0' + (n[0] - 'X'));
  long v = 0;
  auto r = std::from_chars(n.data(), n.data() + n.size(), v);
  return r.ec == std::errc{} && "TRWAGMYFPDXBNJZSQVHLCKE"[v % 23] == nif[8];
}

void BM_ValNIF(benchmark::State& state) {
  const char* values[] = {"12345678Z", "B1234567D", "X1234567L", "Y1234567X"};
  size_t k = 0, j = 0;
  bench::paired(
      state, "a plain check letter of the same NIFs", kVeces,
      [&] {
        clsValNIF v;
        v.strValor(values[k++ % 4]);
        benchmark::DoNotOptimize(v.booVal_Correcto());
      },
      [&] { benchmark::DoNotOptimize(letraCorrecta(values[j++ % 4])); });
}
BENCHMARK(BM_ValNIF)->Unit(benchmark::kMicrosecond);

// The date read, checked (leap years included) and written back.
std::string fechaPlana(const std::string& f) {
  int d = 0, m = 0, a = 0;
  std::from_chars(f.data(), f.data() + 2, d);
  std::from_chars(f.data() + 3, f.data() + 5, m);
  std::from_chars(f.data() + 6, f.data() + 10, a);
  static constexpr std::array<int, 12> dias{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bisiesto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  if (m < 1 || m > 12 || d < 1 || d > dias[static_cast<size_t>(m - 1)] + (m == 2 && bisiesto)) return {};
  return f.substr(0, 2) + "/" + f.substr(3, 2) + "/" + f.substr(6, 4);
}

void BM_ValFecha(benchmark::State& state) {
  bench::paired(
      state, "a plain parse, check and format of the same date", kVeces,
      [&] {
        clsValFecha f;
        f.strValor("29/02/2004");
        benchmark::DoNotOptimize(f.strFechaS_ddmmaaaa());
      },
      [&] { benchmark::DoNotOptimize(fechaPlana("29/02/2004")); });
}
BENCHMARK(BM_ValFecha)->Unit(benchmark::kMicrosecond);

void BM_Trocear(benchmark::State& state) {
  std::string line;
  for (int k = 0; k < 200; ++k) line += "CAMPO" + std::to_string(k) + "|";
  std::vector<std::string> pieces, planos;
  bench::paired(
      state, "std::string::find splitting into a std::vector", 1,
      [&] { benchmark::DoNotOptimize(General::intTrocear(line, "|", pieces)); },
      [&] {
        planos.clear();
        for (size_t i = 0;;) {
          const size_t f = line.find('|', i);
          planos.push_back(line.substr(i, f == std::string::npos ? std::string::npos : f - i));
          if (f == std::string::npos) break;
          i = f + 1;
        }
        benchmark::DoNotOptimize(planos.data());
      });
}
BENCHMARK(BM_Trocear)->Unit(benchmark::kMicrosecond);

void BM_AnsiToOem(benchmark::State& state) {
  std::string line(512, 'x');
  for (size_t k = 0; k < line.size(); k += 7) line[k] = '\xF1';  // ñ
  // The anchor's table holds our own answer for every byte.
  std::array<char, 256> tabla{};
  for (int c = 0; c < 256; ++c) tabla[static_cast<size_t>(c)] = General::strAnsiToOem(std::string(1, static_cast<char>(c)))[0];
  std::string salida;
  bench::paired(
      state, "a 256-byte table applied to the same line", 1,
      [&] { benchmark::DoNotOptimize(General::strAnsiToOem(line)); },
      [&] {
        salida.resize(line.size());
        for (size_t i = 0; i < line.size(); ++i) salida[i] = tabla[static_cast<unsigned char>(line[i])];
        benchmark::DoNotOptimize(salida.data());
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_AnsiToOem)->Unit(benchmark::kMicrosecond);

}  // namespace
