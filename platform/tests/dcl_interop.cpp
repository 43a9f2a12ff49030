// Our DCL streams against independent implementations of the format:
// StormLib (implode and explode, both literal codings) and dynamite (explode,
// uncoded literals only). Readers outside the system depend on this.
#include "platform/dcl.h"

#include "dcl_samples.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <libdynamite.h>
}

#include "stormlib.h"

namespace {

using dcl_samples::Bytes;
using dcl_samples::Input;
using dcl_samples::periodsAndRuns;
using dcl_samples::randomBytes;
using plat::dcl::Literals;

// Feeds dynamite its input; `cap` bounds its output, since it keeps writing on a cut stream.
struct Pipe {
  // Keeps a reference to the input, so the caller's buffer must outlive the Pipe. With the default
  // cap of 0, dynamiteWrite refuses every write that isn't empty.
  explicit Pipe(const Bytes& input, std::size_t outputCap = 0) : in(input), cap(outputCap) {}
  // Copies up to `size` more input bytes to buf.
  std::size_t read(void* buf, std::size_t size) {
    // pos never passes in.size(), so the subtraction can't wrap. Once the input is used up n is 0,
    // and that zero is how the reader learns of the end.
    std::size_t n = std::min(size, in.size() - pos);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (n) std::memcpy(buf, in.data() + pos, n);
    pos += n;
    return n;
  }
  const Bytes& in;
  std::size_t pos = 0;
  Bytes out;
  std::size_t cap;
};

// status starts as a failure, so a call that never sets it is caught too. The check has to be
// EXPECT, since ASSERT needs a function that returns void; a failed implode therefore still hands
// its bytes to the caller.
Bytes stormImplode(const Bytes& in, Literals literals, unsigned dictSize) {
  unsigned status = 1;
  Bytes out = stormlib::implode(in, literals, dictSize, &status);
  EXPECT_EQ(status, 0u);
  return out;
}

unsigned int stormExplode(const Bytes& in, Bytes& out) { return stormlib::explode(in, out); }

// The cookie is the address of the Pipe that dynamiteExplode passes in; both callbacks must cast
// it back to that same type.
std::size_t dynamiteRead(void* buf, std::size_t size, void* cookie) {
  return static_cast<Pipe*>(cookie)->read(buf, size);
}

std::size_t dynamiteWrite(void* buf, std::size_t size, void* cookie) {
  auto* p = static_cast<Pipe*>(cookie);
  // Refuses the whole block rather than storing part of it, so out never exceeds cap. With cap 11
  // and 10 bytes held, a 1-byte write fits and a 2-byte write returns 0.
  if (p->out.size() + size > p->cap) return 0;
  auto* b = static_cast<const std::uint8_t*>(buf);
  p->out.insert(p->out.end(), b, b + size);
  return size;
}

// out is replaced whatever the result, so after a failure it holds the bytes accepted until then.
DynamiteResult dynamiteExplode(const Bytes& in, std::size_t cap, Bytes& out) {
  Pipe p(in, cap);
  DynamiteResult r = dynamite_explode(dynamiteRead, dynamiteWrite, &p);
  out = std::move(p.out);
  return r;
}

// The fixed seed and plain remainders, in place of library distributions whose results vary
// between implementations, give the same bytes on every platform.
Bytes text(std::size_t size) {
  // One literal is split after \xF1 because a hex escape swallows every hex digit behind it, and
  // the next letter, a, is one.
  static const char* const kWords[] = {
      "de", "la", "que", "el", "en", "y", "los", "del", "las", "por", "un", "para", "con",
      "declaraci\xF3n", "censal", "contribuyente", "domicilio", "fiscal", "actividad",
      "econ\xF3mica", "r\xE9gimen", "per\xEDodo", "ejercicio", "a\xF1o", "Espa\xF1" "a",
      "retenciones", "ingresos", "modificaci\xF3n", "alta", "baja", "ep\xEDgrafe"};
  std::mt19937 rng(1996);
  std::string s;
  while (s.size() < size) {
    s += kWords[rng() % std::size(kWords)];
    // Of 20 values, 0 ends a sentence, 1 adds a comma, 2 adds a number and the other 17 a space. A
    // draw of 4711 gives " 4711,00 ".
    unsigned r = rng() % 20;
    if (r == 2) {
      s += ' ';
      s += std::to_string(rng() % 100000);
      s += ",00 ";
    } else {
      s += r == 0 ? ".\r\n" : r == 1 ? ", " : " ";
    }
  }
  // The loop may overshoot by part of a word or number; the cut makes the length exact.
  s.resize(size);
  return Bytes(s.begin(), s.end());
}

// 40-byte records: counter, date, amount, code, flags and zero padding.
Bytes records(std::size_t size) {
  std::mt19937 rng(36);
  Bytes b;
  // Writes the low byte first: put(12000, 4) gives E0 2E 00 00. An n above 8 is fine, as v has
  // become zero by then.
  auto put = [&](std::uint64_t v, int n) {
    for (int k = 0; k < n; ++k, v >>= 8) b.push_back(static_cast<std::uint8_t>(v));
  };
  // The fields add up to 4+4+8+8+4+12 = 40 bytes. day grows by 0 to 2 per record, so neighbouring
  // records differ in few bytes. Reordering the draws would change all the data.
  for (std::uint32_t id = 0, day = 12000; b.size() < size; ++id) {
    put(id, 4);
    put(day += rng() % 3, 4);
    put(rng() % 250000, 8);
    for (int k = 0; k < 8; ++k) b.push_back(static_cast<std::uint8_t>('0' + rng() % 10));
    put(rng() % 2 ? 0xFFFFFFFFu : 0u, 4);
    put(0, 12);
  }
  // 1 << 20 isn't a multiple of 40, so there the last record is cut to 16 bytes.
  b.resize(size);
  return b;
}

// made() keys its cache by the address of an element, so this list must stay static and unchanged
// once built.
const std::vector<Input>& inputs() {
  static const std::vector<Input> all = {
      {"empty", [] { return Bytes{}; }},
      {"one_byte", [] { return Bytes{'A'}; }},
      {"text_1k", [] { return text(1024); }},
      {"text_70k", [] { return text(70000); }},
      {"text_1m", [] { return text(1 << 20); }},
      {"records_70k", [] { return records(70000); }},
      {"records_1m", [] { return records(1 << 20); }},
      {"random_70k", [] { return randomBytes(70000, 5); }},
      {"random_1m", [] { return randomBytes(1 << 20, 6); }},
      {"zeros_100k", [] { return Bytes(100000, 0); }},
      {"periods_and_runs", [] { return periodsAndRuns(); }},
      {"records_behind_runs", [] { return dcl_samples::recordsBehindRuns(); }},
  };
  return all;
}

const Bytes& inputData(std::size_t index) { return dcl_samples::made(inputs(), index); }

using Param = std::tuple<std::size_t, Literals, unsigned>;

// Test names must be unique and use only letters, digits and underscores, which binds the names in
// inputs() too. An example is text_1k_ascii_1024.
std::string paramName(const ::testing::TestParamInfo<Param>& info) {
  return std::string(inputs()[std::get<0>(info.param)].name) +
         (std::get<1>(info.param) == Literals::Ascii ? "_ascii_" : "_binary_") +
         std::to_string(std::get<2>(info.param));
}

class DclInterop : public ::testing::TestWithParam<Param> {
 protected:
  const Bytes& in() const { return inputData(std::get<0>(GetParam())); }
  Literals literals() const { return std::get<1>(GetParam()); }
  unsigned dictSize() const { return std::get<2>(GetParam()); }
};

// Our own round trip comes first, so a broken stream stops here and a later failure points to a
// disagreement with StormLib.
TEST_P(DclInterop, StormLibExtractsOurStream) {
  Bytes packed = plat::dcl::implode(in(), literals(), dictSize());
  Bytes out;
  ASSERT_EQ(plat::dcl::explode(packed, out), plat::dcl::kOk);
  ASSERT_TRUE(out == in());
  // StormLib's explode refuses any stream of four bytes or fewer.
  if (packed.size() <= 4) GTEST_SKIP() << "StormLib cannot read a " << packed.size() << "-byte stream";
  ASSERT_EQ(stormExplode(packed, out), 0u);
  EXPECT_EQ(out.size(), in().size());
  EXPECT_TRUE(out == in());
}

// The size check must be fatal, because the next line indexes packed.
TEST_P(DclInterop, WeExtractStormLibsStream) {
  Bytes packed = stormImplode(in(), literals(), dictSize());
  ASSERT_GE(packed.size(), 2u);
  EXPECT_EQ(packed[0], static_cast<std::uint8_t>(literals()));
  Bytes out;
  ASSERT_EQ(plat::dcl::explode(packed, out), plat::dcl::kOk);
  EXPECT_EQ(out.size(), in().size());
  EXPECT_TRUE(out == in());
}

// An encoder that misses matches can pass both extraction tests and still fail here.
TEST_P(DclInterop, OurStreamIsNeverLargerThanStormLibs) {
  EXPECT_LE(plat::dcl::implode(in(), literals(), dictSize()).size(),
            stormImplode(in(), literals(), dictSize()).size());
}

// The range follows inputs().size(), so a new input joins every test here: 12 inputs, 2 codings
// and 3 sizes make 72 cases per test.
INSTANTIATE_TEST_SUITE_P(All, DclInterop,
                         ::testing::Combine(::testing::Range<std::size_t>(0, inputs().size()),
                                            ::testing::Values(Literals::Ascii, Literals::Binary),
                                            ::testing::Values(1024u, 2048u, 4096u)),
                         paramName);

// dynamite reads uncoded literals only.
class DclDynamite : public DclInterop {};

// The cap lies one byte above the expected size, so a write is refused only when the output would
// run at least two bytes over.
TEST_P(DclDynamite, ExtractsOurBinaryStream) {
  Bytes packed = plat::dcl::implode(in(), literals(), dictSize());
  Bytes out;
  ASSERT_EQ(dynamiteExplode(packed, in().size() + 1, out), DYNAMITE_SUCCESS);
  EXPECT_EQ(out.size(), in().size());
  EXPECT_TRUE(out == in());
}

INSTANTIATE_TEST_SUITE_P(All, DclDynamite,
                         ::testing::Combine(::testing::Range<std::size_t>(0, inputs().size()),
                                            ::testing::Values(Literals::Binary),
                                            ::testing::Values(1024u, 2048u, 4096u)),
                         paramName);

// Small inputs leave an encoder no choices: the streams must be StormLib's, bit for bit.
TEST(DclInterop, SmallInputsGiveStormLibsExactStream) {
  // The empty string makes an empty range, so the stream for no data at all is compared as well.
  for (const char* s : {"", "A", "AB", "AIAIAIAIAIAIA", "abcabcabcabc"}) {
    Bytes in(s, s + std::strlen(s));
    for (Literals literals : {Literals::Ascii, Literals::Binary})
      for (unsigned dict : {1024u, 2048u, 4096u})
        EXPECT_TRUE(plat::dcl::implode(in, literals, dict) == stormImplode(in, literals, dict))
            << '"' << s << "\" " << int(literals) << " " << dict;
  }
}

}  // namespace
