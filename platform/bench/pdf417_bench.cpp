// PDF417 symbols of a 900-byte payload against bare libzint: ours lays the
// data out (columns, blocks) and encodes each block into its picture; the
// anchor encodes and renders the same symbols (same data, rows, columns,
// security level and Macro PDF417 fields) with one ZBarcode_Encode_and_Buffer
// each. Timed in pairs (paired.h).
#include <benchmark/benchmark.h>
#include <zint.h>

#include <random>
#include <span>
#include <vector>

#include "paired.h"
#include "platform/pdf417.h"

namespace {

using plat::pdf417::Encoder;
using plat::pdf417::Symbol;

std::vector<std::uint8_t> payload(size_t n) {
  std::mt19937 rng(900);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng());
  return v;
}

void configure(Encoder& e, int rows) {
  e.setDimType(0);
  e.setRowCol(rows, 0);
  e.setEccPercent(10);
  e.macroEnable();
}

// Ours: a new encoder each time, nothing remembered from the last run.
std::vector<Symbol> ours(std::span<const std::uint8_t> data, int rows) {
  Encoder e;
  configure(e, rows);
  auto blocks = e.splitBlocks(data);
  std::vector<Symbol> symbols(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i)
    e.encodeBlock(data.subspan(blocks[i].first, blocks[i].second), static_cast<int>(i) + 1,
                  static_cast<int>(blocks.size()), symbols[i]);
  return symbols;
}

struct Layout {
  std::span<const std::uint8_t> bytes;
  int rows, columns, level, index, count;
};

// The anchor: one symbol, encoded and rendered by libzint alone.
zint_symbol* bare(const Layout& l) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = BARCODE_PDF417;
  s->input_mode = DATA_MODE;
  s->option_1 = l.level;
  s->option_2 = l.columns;
  s->option_3 = l.rows;
  s->scale = 0.5f;
  s->whitespace_width = 2;
  s->whitespace_height = 2;
  if (l.count > 1) {
    s->structapp.index = l.index;
    s->structapp.count = l.count;
  }
  ZBarcode_Encode_and_Buffer(s, l.bytes.data(), static_cast<int>(l.bytes.size()), 0);
  return s;
}

void BM_Pdf417(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const auto data = payload(900);
  std::vector<Layout> layouts;
  {
    Encoder e;
    configure(e, rows);
    auto blocks = e.splitBlocks(data);
    auto symbols = ours(data, rows);
    for (size_t i = 0; i < blocks.size(); ++i) {
      layouts.push_back({std::span<const std::uint8_t>(data).subspan(blocks[i].first, blocks[i].second),
                         symbols[i].rows, symbols[i].columns, symbols[i].securityLevel,
                         static_cast<int>(i) + 1, static_cast<int>(blocks.size())});
      // Our picture must be libzint's, pixel for pixel.
      zint_symbol* s = bare(layouts.back());
      bool same = s->bitmap && s->rows == symbols[i].rows && s->bitmap_width == symbols[i].bitmapWidth &&
                  s->bitmap_height == symbols[i].bitmapHeight;
      for (size_t p = 0; same && p < symbols[i].dark.size(); ++p)
        same = (s->bitmap[3 * p] < 128) == (symbols[i].dark[p] != 0);
      ZBarcode_Delete(s);
      if (!same) {
        state.SkipWithError("our picture differs from libzint's");
        return;
      }
    }
  }
  bench::paired(
      state, "bare libzint encoding and rendering the same symbols", 4,
      [&] {
        auto symbols = ours(data, rows);
        benchmark::DoNotOptimize(symbols.data());
      },
      [&] {
        for (const Layout& l : layouts) {
          zint_symbol* s = bare(l);
          benchmark::DoNotOptimize(s->bitmap);
          ZBarcode_Delete(s);
        }
      });
  state.counters["blocks"] = static_cast<double>(layouts.size());
}
// 58 rows: one symbol; 24 rows: the payload takes two Macro PDF417 blocks.
BENCHMARK(BM_Pdf417)->ArgName("rows")->Arg(58)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace
