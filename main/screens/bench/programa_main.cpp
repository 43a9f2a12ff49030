// The screens' benchmarks end their scenarios before main returns.
#include <benchmark/benchmark.h>

#include "programa_bench.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  bench_pantallas::Terminar();
  benchmark::Shutdown();
  return 0;
}
