#pragma once
// Paired timing: ours and its anchor run alternately inside one benchmark
// loop (the order swapped every round), so drift on a shared machine hits
// both alike. Reports the medians of both and the median of the per-round
// ratios as counters ours_us, anchor_us and ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

namespace detail {
// The rounds: each side gives its time (negative when it failed, which ends
// the benchmark with `failure` as its error), the order swapped every round;
// counters ours_<unit>, anchor_<unit> and ratio.
template <class Ours, class Anchor, class Prepare>
void alternate(benchmark::State& state, const std::string& anchorName, const char* unit, const char* failure,
               Ours&& ours, Anchor&& anchor, Prepare&& prepare) {
  std::vector<double> o, a, r;
  bool anchorFirst = false;
  for (auto _ : state) {
    prepare();
    double to, ta;
    if (anchorFirst) {
      ta = anchor();
      to = ours();
    } else {
      to = ours();
      ta = anchor();
    }
    anchorFirst = !anchorFirst;
    if (to < 0 || ta < 0) {
      state.SkipWithError(failure);
      return;
    }
    o.push_back(to);
    a.push_back(ta);
    r.push_back(to / ta);
  }
  state.counters[std::string("ours_") + unit] = median(o);
  state.counters[std::string("anchor_") + unit] = median(a);
  state.counters["ratio"] = median(r);
  state.SetLabel("paired with " + anchorName + ", alternating");
}
}  // namespace detail

// Each round times `batch` calls of each side; the figures are per call.
// The label names the anchor, so the output says what each ratio is against.
// `prepare` runs before each round outside both timings (fresh inputs for
// both sides); the benchmark's own time column includes it.
template <class Ours, class Anchor, class Prepare>
void paired(benchmark::State& state, const std::string& anchorName, int batch, Ours&& ours,
            Anchor&& anchor, Prepare&& prepare) {
  using Clock = std::chrono::steady_clock;
  auto timed = [batch](auto& f) {
    auto t0 = Clock::now();
    for (int k = 0; k < batch; ++k) f();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / batch;
  };
  detail::alternate(
      state, anchorName, "us", "", [&] { return timed(ours); }, [&] { return timed(anchor); }, prepare);
}

template <class Ours, class Anchor>
void paired(benchmark::State& state, const std::string& anchorName, int batch, Ours&& ours,
            Anchor&& anchor) {
  paired(state, anchorName, batch, std::forward<Ours>(ours), std::forward<Anchor>(anchor), [] {});
}

// The same when each side times itself (a part of what it runs): each call
// returns its time in milliseconds, negative when it failed, which ends the
// benchmark with `failure` as its error.
template <class Ours, class Anchor>
void pairedTimes(benchmark::State& state, const std::string& anchorName, const char* failure, Ours&& ours,
                 Anchor&& anchor) {
  detail::alternate(state, anchorName, "ms", failure, ours, anchor, [] {});
}

template <class Ours, class Anchor>
void paired(benchmark::State& state, int batch, Ours&& ours, Anchor&& anchor) {
  paired(state, "its anchor", batch, std::forward<Ours>(ours), std::forward<Anchor>(anchor));
}

}  // namespace bench
