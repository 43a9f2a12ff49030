// Our DCL codec on its own: round trips, the classic sample stream, and
// damaged streams that must fail cleanly.
#include "platform/dcl.h"

#include "dcl_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"

namespace {

using dcl_samples::Bytes;
using dcl_samples::Input;
using dcl_samples::periodsAndRuns;
using dcl_samples::randomBytes;
using plat::dcl::Literals;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes text(std::size_t size) {
  static const char* const kWords[] = {"de", "la", "declaraci\xF3n", "censal", "contribuyente",
                                       "domicilio", "fiscal", "actividad", "alta", "baja", "en",
                                       "el", "r\xE9gimen", "per\xEDodo", "y", "a\xF1o", "que"};
  std::mt19937 rng(7);
  std::string s;
  while (s.size() < size) {
    s += kWords[rng() % std::size(kWords)];
    s += rng() % 9 ? " " : ".\r\n";
  }
  s.resize(size);
  return bytesOf(s);
}

// 48-byte records: counter, small amount, code, zero padding.
Bytes records(std::size_t size) {
  std::mt19937 rng(11);
  Bytes b;
  for (std::uint32_t id = 0; b.size() < size; ++id) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(id >> (8 * k)));
    std::uint32_t amount = rng() % 100000;
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(amount >> (8 * k)));
    for (int k = 0; k < 8; ++k) b.push_back(static_cast<std::uint8_t>('0' + rng() % 10));
    b.insert(b.end(), 32, 0);
  }
  b.resize(size);
  return b;
}

// A random block repeated: the only matches are exactly `distance` back.
Bytes repeatedBlock(std::size_t distance) {
  Bytes block = randomBytes(distance, static_cast<unsigned>(distance)), b;
  for (int k = 0; k < 3; ++k) b.insert(b.end(), block.begin(), block.end());
  return b;
}

const std::vector<Input>& inputs() {
  static const std::vector<Input> all = {
      {"empty", [] { return Bytes{}; }},
      {"one_byte", [] { return Bytes{'A'}; }},
      {"one_high_byte", [] { return Bytes{0xFF}; }},
      {"two_bytes", [] { return Bytes{'A', 'A'}; }},
      {"text_100", [] { return text(100); }},
      {"text_5k", [] { return text(5000); }},
      {"text_70k", [] { return text(70000); }},
      {"text_1m", [] { return text(1 << 20); }},
      {"records_70k", [] { return records(70000); }},
      {"records_1m", [] { return records(1 << 20); }},
      {"random_70k", [] { return randomBytes(70000, 1); }},
      {"random_1m", [] { return randomBytes(1 << 20, 2); }},
      {"zeros_1m", [] { return Bytes(1 << 20, 0); }},
      {"periods_and_runs", [] { return periodsAndRuns(); }},
      {"records_behind_runs", [] { return dcl_samples::recordsBehindRuns(); }},
      {"block_at_1024", [] { return repeatedBlock(1024); }},
      {"block_at_1025", [] { return repeatedBlock(1025); }},
      {"block_at_2048", [] { return repeatedBlock(2048); }},
      {"block_at_4096", [] { return repeatedBlock(4096); }},
      {"block_at_4097", [] { return repeatedBlock(4097); }},
  };
  return all;
}

const Bytes& inputData(std::size_t index) { return dcl_samples::made(inputs(), index); }

using RoundTripParam = std::tuple<std::size_t, Literals, unsigned>;

class DclRoundTrip : public ::testing::TestWithParam<RoundTripParam> {};

TEST_P(DclRoundTrip, ExplodeGivesBackTheInput) {
  const auto& [index, literals, dictSize] = GetParam();
  const Bytes& in = inputData(index);
  Bytes packed = plat::dcl::implode(in, literals, dictSize);
  ASSERT_GE(packed.size(), 2u);
  EXPECT_EQ(packed[0], static_cast<std::uint8_t>(literals));
  EXPECT_EQ(1u << (packed[1] + 6), dictSize);
  Bytes out;
  ASSERT_EQ(plat::dcl::explode(packed, out), plat::dcl::kOk);
  EXPECT_TRUE(out == in) << "extracted " << out.size() << " bytes of " << in.size();
}

INSTANTIATE_TEST_SUITE_P(
    All, DclRoundTrip,
    ::testing::Combine(::testing::Range<std::size_t>(0, inputs().size()),
                       ::testing::Values(Literals::Ascii, Literals::Binary),
                       ::testing::Values(1024u, 2048u, 4096u)),
    [](const auto& info) {
      return std::string(inputs()[std::get<0>(info.param)].name) +
             (std::get<1>(info.param) == Literals::Ascii ? "_ascii_" : "_binary_") +
             std::to_string(std::get<2>(info.param));
    });

// Output sizes that a codec finding its matches (or not) cannot hide.
TEST(DclImplode, SizeMatchesWhatTheDataAllows) {
  struct Case {
    const char* name;
    Bytes data;
    Literals literals;
    double maxRatio;
  } cases[] = {
      // 518-byte copies at distance 1 cost 3 bytes each.
      {"zeros", Bytes(1 << 20, 0), Literals::Binary, 0.007},
      {"text", text(1 << 20), Literals::Ascii, 0.25},
      {"records", records(1 << 20), Literals::Binary, 0.30},
      // No matches: one flag bit per literal byte, nothing more.
      {"random", randomBytes(1 << 20, 3), Literals::Binary, 9.0 / 8 + 0.0001},
  };
  for (const auto& c : cases) {
    Bytes packed = plat::dcl::implode(c.data, c.literals, 4096);
    EXPECT_LE(static_cast<double>(packed.size()), c.maxRatio * static_cast<double>(c.data.size()))
        << c.name;
  }
}

// The match tables outlive a call: what an earlier call left in them must
// not change the stream.
TEST(DclImplode, StreamDoesNotDependOnEarlierCalls) {
  const Bytes in = text(5000);
  Bytes fresh;
  std::thread([&] { fresh = plat::dcl::implode(in, Literals::Ascii, 4096); }).join();
  for (const Bytes& before : {records(70000), text(70000), randomBytes(3000, 4)}) {
    plat::dcl::implode(before, Literals::Binary, 1024);
    EXPECT_TRUE(plat::dcl::implode(in, Literals::Ascii, 4096) == fresh);
  }
}

// Files go through the codec piece by piece: sources that answer a few bytes
// at a time give the same stream, past every buffer's end, and the stream
// comes back whole the same way.
TEST(DclStream, PiecesGiveTheWholeBuffersStreamAndBackTheInput) {
  Bytes in = records(3 << 20);
  Bytes tail = randomBytes(70000, 9);
  in.insert(in.end(), tail.begin(), tail.end());
  const Bytes whole = plat::dcl::implode(in, Literals::Ascii, 4096);
  auto fuente = [](const Bytes& b, std::size_t& at) {
    return [&b, &at](std::uint8_t* buffer, std::size_t n) {
      const std::size_t k = std::min({n, b.size() - at, std::size_t{997}});
      std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(at), k, buffer);
      at += k;
      return k;
    };
  };
  std::size_t at = 0;
  Bytes packed;
  plat::dcl::implode(fuente(in, at), [&](const std::uint8_t* d, std::size_t n) { packed.insert(packed.end(), d, d + n); },
                     Literals::Ascii, 4096);
  EXPECT_TRUE(packed == whole);
  at = 0;
  Bytes back;
  EXPECT_EQ(plat::dcl::explode(fuente(whole, at), [&](const std::uint8_t* d, std::size_t n) { back.insert(back.end(), d, d + n); }),
            plat::dcl::kOk);
  EXPECT_TRUE(back == in);
  // A sink that stops the work (a comparison that found a difference).
  at = 0;
  std::size_t taken = 0;
  EXPECT_THROW(plat::dcl::explode(fuente(whole, at),
                                  [&](const std::uint8_t*, std::size_t n) {
                                    taken += n;
                                    if (taken > (1u << 20)) throw std::runtime_error("distinto");
                                  }),
               std::runtime_error);
  EXPECT_LT(taken, in.size());
}

TEST(DclImplode, RejectsOtherDictionarySizes) {
  Bytes in = text(100);
  for (unsigned size : {0u, 512u, 1023u, 3000u, 4095u, 8192u}) {
    try {
      plat::dcl::implode(in, Literals::Ascii, size);
      ADD_FAILURE() << size << " accepted";
    } catch (const plat::Error& e) {
      EXPECT_EQ(e.number(), plat::err::kInvalidCall) << size;
    }
  }
}

TEST(DclExplode, ClassicSampleStream) {
  Bytes out;
  ASSERT_EQ(plat::dcl::explode(Bytes{0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F}, out),
            plat::dcl::kOk);
  EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");
}

TEST(DclExplode, ReplacesWhatTheOutputHeld) {
  Bytes out = bytesOf("left over");
  ASSERT_EQ(plat::dcl::explode(plat::dcl::implode(bytesOf("nuevo")), out), plat::dcl::kOk);
  EXPECT_EQ(std::string(out.begin(), out.end()), "nuevo");
}

TEST(DclExplode, IgnoresBytesAfterTheEndMarker) {
  Bytes in = text(3000);
  Bytes packed = plat::dcl::implode(in);
  packed.insert(packed.end(), {0x00, 0xFF, 0x12});
  Bytes out;
  ASSERT_EQ(plat::dcl::explode(packed, out), plat::dcl::kOk);
  EXPECT_TRUE(out == in);
}

// Every proper prefix lacks at least the last bit of the end marker.
TEST(DclExplode, EveryTruncationFailsWithAPrefixOfTheData) {
  const Bytes in = text(6000);
  for (Literals literals : {Literals::Ascii, Literals::Binary}) {
    const Bytes packed = plat::dcl::implode(in, literals, 2048);
    for (std::size_t cut = 0; cut < packed.size(); ++cut) {
      Bytes out;
      int status = plat::dcl::explode(std::span(packed).first(cut), out);
      ASSERT_EQ(status, plat::dcl::kTruncated) << "cut at " << cut;
      ASSERT_LE(out.size(), in.size());
      ASSERT_TRUE(std::equal(out.begin(), out.end(), in.begin())) << "cut at " << cut;
    }
  }
}

TEST(DclExplode, RejectsUnknownHeaders) {
  const Bytes body{0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F};
  const std::pair<std::uint8_t, std::uint8_t> headers[] = {
      {2, 4}, {0xFF, 6}, {0, 0}, {0, 3}, {0, 7}, {1, 0xFF}};
  for (auto [literals, dict] : headers) {
    Bytes stream{literals, dict};
    stream.insert(stream.end(), body.begin(), body.end());
    Bytes out;
    EXPECT_EQ(plat::dcl::explode(stream, out), plat::dcl::kBadHeader)
        << int(literals) << " " << int(dict);
    EXPECT_TRUE(out.empty());
  }
  Bytes out;
  EXPECT_EQ(plat::dcl::explode(Bytes{7}, out), plat::dcl::kBadHeader);
}

// Hand-built streams; bits go least significant first.
class BitStream {
 public:
  BitStream(std::uint8_t literals, std::uint8_t dict) : bytes_{literals, dict} {}
  BitStream& bits(const char* pattern) {  // written in stream order
    for (; *pattern; ++pattern) {
      if (*pattern == ' ') continue;
      if (used_ % 8 == 0) bytes_.push_back(0);
      if (*pattern == '1') bytes_.back() |= static_cast<std::uint8_t>(1u << (used_ % 8));
      ++used_;
    }
    return *this;
  }
  BitStream& literal(std::uint8_t c) {  // uncoded: flag 0, then 8 bits
    std::string p = "0";
    for (int k = 0; k < 8; ++k) p += (c >> k) & 1 ? '1' : '0';
    return bits(p.c_str());
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  unsigned used_ = 0;
};

// Codes in stream order, from the format's tables: length 3 is "11", length 2
// "101"; distance code 0 is "11", 1 is "1011"; the end marker is 1 + 0000000 +
// 11111111.
TEST(DclExplode, RejectsDistancesBeforeTheStart) {
  struct Case {
    const char* name;
    Bytes stream;
    std::size_t extractedBefore;
  } cases[] = {
      {"copy as the first thing", BitStream(0, 4).bits("1 11 11 0000").bits("1 0000000 11111111").bytes(), 0},
      {"distance 2 after one byte",
       BitStream(0, 4).literal('x').bits("1 11 11 1000").bits("1 0000000 11111111").bytes(), 1},
      {"length 2, distance 6 after five bytes",
       BitStream(0, 6).literal('a').literal('b').literal('c').literal('d').literal('e')
           .bits("1 101 1011 10").bits("1 0000000 11111111").bytes(), 5},
  };
  for (const auto& c : cases) {
    Bytes out;
    EXPECT_EQ(plat::dcl::explode(c.stream, out), plat::dcl::kBadData) << c.name;
    EXPECT_EQ(out.size(), c.extractedBefore) << c.name;
  }
  // The same shapes reaching exactly the start are fine.
  Bytes out;
  EXPECT_EQ(plat::dcl::explode(BitStream(0, 4).literal('x').bits("1 11 11 0000")
                                   .bits("1 0000000 11111111").bytes(), out),
            plat::dcl::kOk);
  EXPECT_EQ(std::string(out.begin(), out.end()), "xxxx");
  EXPECT_EQ(plat::dcl::explode(BitStream(0, 6).literal('a').literal('b').literal('c').literal('d')
                                   .literal('e').bits("1 101 1011 00")
                                   .bits("1 0000000 11111111").bytes(), out),
            plat::dcl::kOk);
  EXPECT_EQ(std::string(out.begin(), out.end()), "abcdeab");
}

// A limit at or above the output size changes nothing; below it the literal
// or copy that would pass it stops the extraction, with what came before kept.
TEST(DclExplode, MaximumOutputSize) {
  struct Case {
    const char* name;
    Bytes data;
  } cases[] = {
      {"text", text(5000)},            // literals and short copies
      {"zeros", Bytes(100000, 0)},     // long copies to the end
      {"one_byte", Bytes{'A'}},
      {"empty", Bytes{}},
  };
  for (const auto& c : cases) {
    for (Literals literals : {Literals::Ascii, Literals::Binary}) {
      const Bytes packed = plat::dcl::implode(c.data, literals, 4096);
      const std::size_t n = c.data.size();
      struct Limit {
        const char* name;
        std::size_t value;
        bool fits;
      } limits[] = {{"above", n + 1, true}, {"equal", n, true}, {"below", n - 1, false},
                    {"zero", 0, n == 0}, {"far_above", n * 100 + 1000000, true}};
      for (const auto& l : limits) {
        if (n == 0 && l.value == n - 1) continue;
        SCOPED_TRACE(std::string(c.name) + (literals == Literals::Ascii ? " ascii " : " binary ") + l.name);
        Bytes out = bytesOf("left over");
        int status = plat::dcl::explode(packed, out, l.value);
        if (l.fits) {
          EXPECT_EQ(status, plat::dcl::kOk);
          EXPECT_TRUE(out == c.data);
        } else {
          EXPECT_EQ(status, plat::dcl::kTooLarge);
          EXPECT_LE(out.size(), l.value);
          // Stopped by the token that passes the limit, not before it.
          EXPECT_GT(out.size() + 518, l.value);
          EXPECT_TRUE(std::equal(out.begin(), out.end(), c.data.begin()));
        }
      }
    }
  }
}

// 8 literal zeros (72 bits, so what follows is byte-aligned), then `copies`
// copies of length 518 at distance 1 (3 bytes each with 4096-byte
// dictionary), then the end marker.
Bytes zeroBomb(std::size_t copies) {
  BitStream head(0, 6);
  for (int k = 0; k < 8; ++k) head.literal(0);
  Bytes stream = head.bytes();
  Bytes copy = BitStream(0, 6).bits("1 0000000 01111111 11 000000").bytes();
  Bytes end = BitStream(0, 6).bits("1 0000000 11111111").bytes();
  stream.reserve(stream.size() + copies * 3 + 2);
  for (std::size_t k = 0; k < copies; ++k) stream.insert(stream.end(), copy.begin() + 2, copy.end());
  stream.insert(stream.end(), end.begin() + 2, end.end());
  return stream;
}

TEST(DclExplode, AStreamExpandingFarPastTheLimitStopsWithoutTheWholeOutput) {
  Bytes out;
  ASSERT_EQ(plat::dcl::explode(zeroBomb(10), out), plat::dcl::kOk);
  EXPECT_EQ(out, Bytes(8 + 10 * 518, 0));

  // About 6 MB expanding to 1 GiB.
  const Bytes bomb = zeroBomb(((std::size_t{1} << 30) - 8) / 518);
  constexpr std::size_t kLimit = std::size_t{1} << 20;
  out.clear();
  out.shrink_to_fit();
  EXPECT_EQ(plat::dcl::explode(bomb, out, kLimit), plat::dcl::kTooLarge);
  EXPECT_LE(out.size(), kLimit);
  EXPECT_GT(out.size() + 518, kLimit);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0; }));
  // The buffer never held more than the limit and the copy slack.
  EXPECT_LE(out.capacity(), kLimit + 1024);
}

// Random bytes after a valid header practically never form a whole stream:
// a copy before the start or the end of input comes first.
TEST(DclExplode, RandomBytesFailCleanly) {
  std::mt19937 rng(2003);
  for (int k = 0; k < 3000; ++k) {
    Bytes stream = randomBytes(1 + rng() % 400, rng());
    if (k % 2 == 0 && stream.size() >= 2) {
      stream[0] = static_cast<std::uint8_t>(rng() % 2);
      stream[1] = static_cast<std::uint8_t>(4 + rng() % 3);
    }
    Bytes out;
    EXPECT_NE(plat::dcl::explode(stream, out), plat::dcl::kOk) << "stream " << k;
  }
}

}  // namespace
