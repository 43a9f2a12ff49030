#pragma once
// Inputs shared by the DCL tests: each test program names its list of inputs
// up front (for the test names) and makes each one on first use, so a test
// process builds only the data it runs on.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace dcl_samples {

using Bytes = std::vector<std::uint8_t>;

inline Bytes randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes b(size);
  for (auto& c : b) c = static_cast<std::uint8_t>(rng());
  return b;
}

// Short periods exercise overlapping copies; runs around 518 the longest match.
inline Bytes periodsAndRuns() {
  Bytes b;
  for (unsigned period = 1; period <= 9; ++period)
    for (unsigned k = 0; k < 700; ++k) b.push_back(static_cast<std::uint8_t>('a' + k % period));
  for (unsigned run : {517u, 518u, 519u, 520u, 1036u, 1037u}) {
    b.insert(b.end(), run, static_cast<std::uint8_t>(run));
    b.push_back('|');
  }
  return b;
}

// Records that start with padding, apart by runs of the same padding byte,
// at distances either side of each dictionary size: the match behind a run
// must still be found, and never one a byte too far.
inline Bytes recordsBehindRuns() {
  std::mt19937 rng(41);
  Bytes b;
  for (unsigned distance : {40u, 300u, 1023u, 1024u, 1025u, 2047u, 2048u, 2049u, 4095u, 4096u, 4097u}) {
    const auto pad = static_cast<std::uint8_t>(rng() % 2 ? 0 : ' ');
    Bytes record(40, pad);
    for (std::size_t k = 6; k < record.size(); ++k) record[k] = static_cast<std::uint8_t>('A' + rng() % 26);
    for (int copy = 0; copy < 4; ++copy) {
      b.insert(b.end(), record.begin(), record.end());
      b.insert(b.end(), distance - record.size(), pad);
    }
  }
  return b;
}

struct Input {
  const char* name;
  Bytes (*make)();
};

// The data of inputs[index], made once.
inline const Bytes& made(const std::vector<Input>& inputs, std::size_t index) {
  static std::map<const Input*, std::unique_ptr<Bytes>> cache;  // one entry per input
  auto& slot = cache[&inputs.at(index)];
  if (!slot) slot = std::make_unique<Bytes>(inputs[index].make());
  return *slot;
}

}  // namespace dcl_samples
