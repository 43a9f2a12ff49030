// PKWARE DCL implode/explode. The format has fixed code tables, so every
// cost the encoder weighs is exact and known before any data is seen.
#include "platform/dcl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "platform/error.h"

namespace plat::dcl {
namespace {

constexpr unsigned kMaxCodeBits = 13;
constexpr unsigned kMaxMatch = 518;
constexpr unsigned kEndLength = 519;
// A length-2 match carries only 2 low distance bits: 64 codes << 2.
constexpr unsigned kMaxPairDistance = 256;

// Code lengths in runs: high nibble is the repeat count - 1, low nibble the length.
constexpr std::uint8_t kLiteralRuns[] = {
    11,  124, 8,   7,   28,  7,   188, 13,  76,  4,   10,  8,   12,  10,  12,  10,  8,   23,  8,
    9,   7,   6,   7,   8,   7,   6,   55,  8,   23,  24,  12,  11,  7,   9,   11,  12,  6,   7,
    22,  5,   7,   24,  6,   11,  9,   6,   7,   22,  7,   11,  38,  7,   9,   8,   25,  11,  8,
    11,  9,   12,  8,   12,  5,   38,  5,   38,  5,   11,  7,   5,   6,   21,  6,   10,  53,  8,
    7,   24,  10,  27,  44,  253, 253, 253, 252, 252, 252, 13,  12,  45,  12,  45,  12,  61,  12,
    45,  44,  173};
constexpr std::uint8_t kLengthRuns[] = {2, 35, 36, 53, 38, 23};
constexpr std::uint8_t kDistanceRuns[] = {2, 20, 53, 230, 247, 151, 248};

constexpr std::uint16_t kLengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::uint8_t kLengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

template <std::size_t N, std::size_t R>
constexpr std::array<std::uint8_t, N> expandRuns(const std::uint8_t (&runs)[R]) {
  std::array<std::uint8_t, N> lengths{};
  std::size_t symbol = 0;
  for (std::uint8_t run : runs) {
    for (int i = 0; i <= run >> 4; ++i) lengths[symbol++] = run & 15;
  }
  if (symbol != N) throw "code table does not cover its alphabet";
  return lengths;
}

constexpr auto kLiteralLengths = expandRuns<256>(kLiteralRuns);
constexpr auto kLengthLengths = expandRuns<16>(kLengthRuns);
constexpr auto kDistanceLengths = expandRuns<64>(kDistanceRuns);

template <std::size_t N>
constexpr bool isComplete(const std::array<std::uint8_t, N>& lengths) {
  std::uint32_t kraft = 0;
  for (auto len : lengths) kraft += 1u << (kMaxCodeBits - len);
  return kraft == 1u << kMaxCodeBits;
}
// Complete codes mean any bit pattern decodes, so the decoder needs no "bad code" path.
static_assert(isComplete(kLiteralLengths) && isComplete(kLengthLengths) && isComplete(kDistanceLengths));

struct Code {
  std::uint16_t bits;  // in stream order, ready to be written least significant bit first
  std::uint8_t len;
};

// Canonical codes, stored complemented and most significant bit first.
template <std::size_t N>
constexpr std::array<Code, N> makeCodes(const std::array<std::uint8_t, N>& lengths) {
  unsigned count[kMaxCodeBits + 1] = {};
  for (auto len : lengths) ++count[len];
  unsigned next[kMaxCodeBits + 1] = {};
  unsigned code = 0;
  for (unsigned len = 1; len <= kMaxCodeBits; ++len) {
    code = (code + count[len - 1]) << 1;
    next[len] = code;
  }
  std::array<Code, N> codes{};
  for (std::size_t s = 0; s < N; ++s) {
    unsigned len = lengths[s];
    unsigned c = ~next[len]++ & ((1u << len) - 1);
    unsigned reversed = 0;
    for (unsigned b = 0; b < len; ++b) reversed |= ((c >> b) & 1) << (len - 1 - b);
    codes[s] = {static_cast<std::uint16_t>(reversed), static_cast<std::uint8_t>(len)};
  }
  return codes;
}

constexpr auto kLiteralCodes = makeCodes(kLiteralLengths);
constexpr auto kLengthCodes = makeCodes(kLengthLengths);
constexpr auto kDistanceCodes = makeCodes(kDistanceLengths);

// Decoding tables indexed by the next `Bits` stream bits: symbol | length << 8.
template <unsigned Bits, std::size_t N>
constexpr std::array<std::uint16_t, 1u << Bits> makeDecodeTable(const std::array<Code, N>& codes) {
  std::array<std::uint16_t, 1u << Bits> table{};
  for (std::size_t s = 0; s < N; ++s) {
    for (unsigned high = 0; high < (1u << (Bits - codes[s].len)); ++high)
      table[codes[s].bits | high << codes[s].len] = static_cast<std::uint16_t>(s | codes[s].len << 8);
  }
  return table;
}

constexpr unsigned kLiteralPeek = 13, kLengthPeek = 7, kDistancePeek = 8;
constexpr auto kLiteralDecode = makeDecodeTable<kLiteralPeek>(kLiteralCodes);
constexpr auto kLengthDecode = makeDecodeTable<kLengthPeek>(kLengthCodes);
constexpr auto kDistanceDecode = makeDecodeTable<kDistancePeek>(kDistanceCodes);

struct Token {
  std::uint32_t bits;
  std::uint8_t len;
};

// Flag bit, length code and extra bits of every match length, end marker included.
constexpr std::array<Token, kEndLength + 1> makeLengthTokens() {
  std::array<Token, kEndLength + 1> tokens{};
  for (unsigned s = 0; s < 16; ++s) {
    for (unsigned extra = 0; extra < (1u << kLengthExtra[s]); ++extra) {
      unsigned length = kLengthBase[s] + extra;
      if (length > kEndLength) continue;
      Code c = kLengthCodes[s];
      tokens[length] = {1u | unsigned(c.bits) << 1 | extra << (1 + c.len),
                        static_cast<std::uint8_t>(1 + c.len + kLengthExtra[s])};
    }
  }
  return tokens;
}
constexpr auto kLengthTokens = makeLengthTokens();
constexpr auto kLengthBits = [] {
  std::array<std::uint8_t, kEndLength + 1> bits{};
  for (unsigned len = 0; len <= kEndLength; ++len) bits[len] = kLengthTokens[len].len;
  return bits;
}();

// Flag bit and code of every literal, in each literal coding.
constexpr auto kAsciiLiterals = [] {
  std::array<Token, 256> t{};
  for (unsigned c = 0; c < 256; ++c)
    t[c] = {unsigned(kLiteralCodes[c].bits) << 1, static_cast<std::uint8_t>(kLiteralCodes[c].len + 1)};
  return t;
}();
constexpr auto kBinaryLiterals = [] {
  std::array<Token, 256> t{};
  for (unsigned c = 0; c < 256; ++c) t[c] = {c << 1, 9};
  return t;
}();
// The whole cost of a pair, by its distance code.
constexpr auto kPairCosts = [] {
  std::array<std::uint8_t, 64> t{};
  for (unsigned d = 0; d < 64; ++d) t[d] = static_cast<std::uint8_t>(kLengthTokens[2].len + kDistanceCodes[d].len + 2);
  return t;
}();

inline std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

inline void store32(std::uint8_t* p, std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}

class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : p_(out) {}
  // n <= 32; the caller's buffer keeps 4 spare bytes past the last whole byte.
  void put(std::uint32_t bits, unsigned n) {
    acc_ |= std::uint64_t(bits) << count_;
    count_ += n;
    if (count_ >= 32) {
      store32(p_, static_cast<std::uint32_t>(acc_));
      p_ += 4;
      acc_ >>= 32;
      count_ -= 32;
    }
  }
  std::uint8_t* finish() {
    for (; count_ > 0; count_ = count_ > 8 ? count_ - 8 : 0) {
      *p_++ = static_cast<std::uint8_t>(acc_);
      acc_ >>= 8;
    }
    return p_;
  }
  std::uint8_t* at() const { return p_; }
  // The whole bytes written since `from` go to the sink; writing restarts at `from`.
  void drain(std::uint8_t* from, const Sink& out) {
    if (p_ > from) out(from, static_cast<std::size_t>(p_ - from));
    p_ = from;
  }

 private:
  std::uint8_t* p_;
  std::uint64_t acc_ = 0;
  unsigned count_ = 0;
};

unsigned distanceBitsFor(unsigned dictionarySize) {
  switch (dictionarySize) {
    case 1024: return 4;
    case 2048: return 5;
    case 4096: return 6;
  }
  plat::raise(err::kInvalidCall, "dcl: dictionary size must be 1024, 2048 or 4096");
}

struct Match {
  unsigned len = 0;
  unsigned dist = 0;
};

class Encoder {
 public:
  Encoder(Literals literals, unsigned dictionarySize)
      : ascii_(literals == Literals::Ascii), dictSize_(dictionarySize),
        lowBits_(distanceBitsFor(dictionarySize)) {
  }

  void run(const Source& in, const Sink& out);

 private:
  // Chain depth and "long enough" length: past these, searching buys almost
  // nothing. A match of 20 is taken at once: weighing every position inside
  // such matches (records repeating their fixed parts) cost five times the
  // time for a stream no smaller. Where the match one back goes on past
  // kGoodLength, its rest is carried and the chain only skimmed. The 3-byte
  // table is wide enough that its collisions hide few of the short matches
  // StormLib finds.
  static constexpr unsigned kChainDepth = 16;
  static constexpr unsigned kNiceLength = 20;
  static constexpr unsigned kGoodLength = 8;
  static constexpr unsigned kGoodDepth = 2;
  static constexpr unsigned kWindowMask = 4095;
  static constexpr unsigned kPairBits = 16;
  static constexpr unsigned kHash3Bits = 16;
  static constexpr unsigned kHash4Bits = 14;
  static constexpr std::size_t kBlock = 4096;
  // The input passes through a buffer of its own: a block is coded once a
  // whole match of look-ahead follows it, and the two windows before it stay,
  // so every position weighs the same matches the whole input would offer and
  // slots older than those windows are out of reach either way. Shifts are
  // whole windows, so the chain table's slots keep their positions.
  static constexpr std::size_t kHistory = 2 * (kWindowMask + 1);
  static constexpr std::size_t kAhead = kBlock + kMaxMatch + 8;
  static constexpr std::size_t kInput = kHistory + (std::size_t{1} << 20) + kAhead;
  // Coded bytes go to the sink in pieces of about this size; a block codes
  // to at most 14 bits a byte.
  static constexpr std::size_t kOutput = std::size_t{1} << 16;
  static constexpr std::size_t kOutputRoom = kOutput + (kBlock + kMaxMatch) * 14 / 8 + 64;

  // Nearest occurrence of each pair and 3-byte string (the cheapest distance for
  // lengths 2 and 3), and chains over 4-byte strings for the longer matches.
  // Positions are kept modulo 2^32 and every candidate is checked against the
  // data, so a stale slot or a hash collision costs a comparison, never a
  // wrong match. The tables (592 KiB) outlive the call: a slot holds base +
  // position, and a base is never 0, so a slot written before this call's
  // base is out of reach exactly like a freshly zeroed one, and output never
  // depends on earlier calls.
  struct Tables {
    std::uint32_t pair[1u << kPairBits];
    std::uint32_t head3[1u << kHash3Bits];
    std::uint32_t head4[1u << kHash4Bits];
    std::uint32_t prev[kWindowMask + 1];
  };
  struct Scratch {
    Tables t{};
    std::uint32_t next = 1;  // base of the next call
    std::vector<std::uint32_t> cost;
    std::vector<std::uint32_t> step;
    std::vector<std::uint32_t> path;
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> output;
  };
  static Scratch& scratch() {
    static thread_local std::unique_ptr<Scratch> s;
    if (!s) s = std::make_unique<Scratch>();
    return *s;
  }

  // Bytes i..i+3, the first in the low bits.
  std::uint32_t read32(std::size_t i) const {
    std::uint32_t v;
    std::memcpy(&v, s_ + i, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
  }
  unsigned read16(std::size_t i) const {
    std::uint16_t v;
    std::memcpy(&v, s_ + i, 2);
    return v;
  }
  // A pair needs no hash: the table has a slot for each.
  unsigned hash2(std::size_t i) const { return read16(i); }
  unsigned hash3(std::size_t i) const { return ((read32(i) << 8) * 2654435761u) >> (32 - kHash3Bits); }
  unsigned hash4(std::size_t i) const { return (read32(i) * 2654435761u) >> (32 - kHash4Bits); }

  // Inside a run of one byte the chain keeps only the run's start, so it
  // reaches past long runs (zero padding) to the matches behind them.
  bool inRun(std::size_t i) const {
    if (i == 0) return false;
    const std::uint32_t v = read32(i - 1);
    return ((v ^ (v << 8)) & 0xFFFFFF00u) == 0;
  }

  void insert(std::size_t i) {
    const auto pos = static_cast<std::uint32_t>(i) + base_;
    if (i + 1 >= n_) return;
    t_->pair[hash2(i)] = pos;
    if (i + 2 >= n_) return;
    t_->head3[hash3(i)] = pos;
    if (i + 3 >= n_ || inRun(i)) return;
    unsigned h = hash4(i);
    t_->prev[i & kWindowMask] = t_->head4[h];
    t_->head4[h] = pos;
  }

  unsigned matchLength(std::size_t a, std::size_t b, unsigned max) const {
    unsigned len = 0;
    while (len + 8 <= max) {
      std::uint64_t x = load64(s_ + a + len) ^ load64(s_ + b + len);
      if (x) return len + (std::countr_zero(x) >> 3);
      len += 8;
    }
    while (len < max && s_[a + len] == s_[b + len]) ++len;
    return len;
  }

  // Matches of 3 or more at i, and the distance of a pair (0 if none).
  unsigned matches(std::size_t i, Match* found, unsigned& pairDistance);

  void literal(BitWriter& w, std::uint8_t c) const { w.put(literal_[c].bits, literal_[c].len); }
  unsigned literalCost(std::uint8_t c) const { return literal_[c].len; }

  void match(BitWriter& w, const Match& m) const {
    const Token& t = kLengthTokens[m.len];
    w.put(t.bits, t.len);
    unsigned low = m.len == 2 ? 2 : lowBits_;
    unsigned d = m.dist - 1;
    const Code& c = kDistanceCodes[d >> low];
    w.put(c.bits | (d & ((1u << low) - 1)) << c.len, c.len + low);
  }

  const std::uint8_t* s_ = nullptr;
  std::size_t n_ = 0;
  bool ascii_;
  unsigned dictSize_;
  unsigned lowBits_;
  const Token* literal_ = ascii_ ? kAsciiLiterals.data() : kBinaryLiterals.data();
  Tables* t_ = nullptr;
  std::uint32_t base_ = 0;
  // The longest match at carryAt_ - 1, one shorter.
  std::size_t carryAt_ = 0;
  Match carry_;
};

// Every useful match at i: the nearest candidate for each new best length, so
// lengths and distances both increase. Returns how many were stored; i joins
// the tables on the way (each slot is read, then takes i).
unsigned Encoder::matches(std::size_t i, Match* found, unsigned& pairDistance) {
  pairDistance = 0;
  const std::size_t avail = n_ - i;
  if (avail < 2) return 0;
  // Locals: the compiler cannot tell the tables' slots from the members.
  const std::uint8_t* const s = s_;
  Tables& t = *t_;
  const auto pos = static_cast<std::uint32_t>(i) + base_;
  // A stored position is usable when 1 <= pos - stored <= reach: unsigned
  // wrap turns anything else, a stale slot included, into a large number.
  const unsigned farthest = i < dictSize_ ? static_cast<unsigned>(i) : dictSize_;
  const unsigned pairReach = std::min(farthest, kMaxPairDistance);
  const Match carry = carryAt_ == i ? carry_ : Match{};
  unsigned count = 0;
  std::uint32_t& pairSlot = t.pair[hash2(i)];
  unsigned d = pos - pairSlot;
  pairSlot = pos;
  // Without a branch: whether the pair is there is as good as random.
  d = d - 1 < pairReach ? d : 0;
  pairDistance = read16(i - d) == read16(i) ? d : 0;
  if (avail < 3) return count;

  const unsigned max = static_cast<unsigned>(std::min<std::size_t>(avail, kMaxMatch));
  const std::uint32_t head = read32(i);
  unsigned best = 2;
  std::uint32_t& slot3 = t.head3[hash3(i)];
  d = pos - slot3;
  slot3 = pos;
  bool done = false;
  if (d - 1 < farthest && ((read32(i - d) ^ head) & 0xFFFFFF) == 0) {
    best = matchLength(i - d, i, max);
    found[count++] = {best, d};
    done = best >= kNiceLength || best == max;
  }
  if (avail < 4) return count;

  std::uint32_t& slot4 = t.head4[(head * 2654435761u) >> (32 - kHash4Bits)];
  d = pos - slot4;
  if (!inRun(i)) {
    t.prev[i & kWindowMask] = slot4;
    slot4 = pos;
  }
  if (done) return count;
  // No 3 bytes in reach, no 4 either (but for the rare hash collision). A
  // real chain only moves further back; anything else is a recycled slot.
  // Inside a long match the chain is only skimmed: its rest is carried.
  const unsigned depth0 = count == 0 ? 0 : carry.len >= kGoodLength ? kGoodDepth : kChainDepth;
  for (unsigned depth = depth0, last = 0; d - 1 < farthest && d > last && depth > 0; --depth) {
    const std::size_t c = i - d;
    if (s[c + best] == s[i + best]) {
      const unsigned len = matchLength(c, i, max);
      if (len > best) {
        best = len;
        found[count++] = {len, d};
        if (len >= kNiceLength || len == max) break;
      }
    }
    last = d;
    d = pos - t.prev[c & kWindowMask];
  }
  if (carry.len >= 3 && carry.len > best) {
    // The rest of the match one back, at its distance: it makes every
    // nearer, shorter candidate of 3 or more redundant.
    while (count > 0 && found[count - 1].dist >= carry.dist) --count;
    found[count++] = carry;
  }
  carryAt_ = i + 1;
  if (count == 0) {
    carry_ = {};
    return 0;
  }
  carry_ = {found[count - 1].len - 1, found[count - 1].dist};
  return count;
}

void Encoder::run(const Source& in, const Sink& out) {
  Scratch& scratch = Encoder::scratch();
  if (scratch.next >= 0x80000000u) {
    // Far from wrapping, so a long input needs no fresh tables for a while.
    std::memset(&scratch.t, 0, sizeof scratch.t);
    scratch.next = 1;
  }
  t_ = &scratch.t;
  base_ = scratch.next;
  std::vector<std::uint8_t>& buffer = scratch.input;
  buffer.resize(kInput);
  s_ = buffer.data();
  n_ = 0;
  bool eof = false;
  // Tops the look-ahead up; dropped bytes lie beyond both windows.
  auto fill = [&](std::size_t& start) {
    if (eof || n_ - start >= kAhead) return;
    if (start > kHistory) {
      const std::size_t shift = (start - kHistory) & ~std::size_t{kWindowMask};
      std::memmove(buffer.data(), buffer.data() + shift, n_ - shift);
      n_ -= shift;
      start -= shift;
      carryAt_ = carryAt_ > shift ? carryAt_ - shift : 0;
      if (base_ >= std::uint32_t(-1) - kInput - shift) {
        // Positions would wrap: fresh tables (the windows lose their slots).
        std::memset(&scratch.t, 0, sizeof scratch.t);
        base_ = 1;
      } else {
        base_ += static_cast<std::uint32_t>(shift);
      }
    }
    while (!eof && n_ < buffer.size()) {
      const std::size_t got = in(buffer.data() + n_, buffer.size() - n_);
      if (got == 0) eof = true;
      n_ += std::min(got, buffer.size() - n_);
    }
  };

  std::vector<std::uint8_t>& coded = scratch.output;
  coded.resize(kOutputRoom);
  coded[0] = ascii_ ? 1 : 0;
  coded[1] = static_cast<std::uint8_t>(lowBits_);
  BitWriter w(coded.data() + 2);

  // Shortest path over each block: node j is "first j bytes of the block coded";
  // the step into it is packed as length | distance << 10.
  constexpr std::uint32_t kInfinity = ~0u;
  constexpr std::size_t kNodes = kBlock + kMaxMatch + 1;
  if (scratch.cost.size() < kNodes) {
    scratch.cost.resize(kNodes);
    scratch.step.resize(kNodes);
    scratch.path.resize(kBlock + 1);
  }
  std::uint32_t* const cost = scratch.cost.data();
  std::uint32_t* const step = scratch.step.data();
  std::uint32_t* const path = scratch.path.data();
  Match found[kChainDepth + 3];

  std::size_t start = 0;
  fill(start);
  while (start < n_) {
    const std::size_t limit = std::min(n_ - start, kBlock);
    // Nodes are set to infinity only once an edge can reach them, a few at a
    // time: a block cut short by a long match touches only what it reached.
    std::size_t reached = 0;
    cost[0] = 0;
    std::size_t j = 0;
    Match forced;
    for (; j < limit; ++j) {
      const std::size_t i = start + j;
      const std::uint32_t here = cost[j];
      unsigned pairDistance;
      const unsigned count = matches(i, found, pairDistance);
      if (count && found[count - 1].len >= kNiceLength) {
        forced = found[count - 1];
        break;
      }
      const std::size_t to = j + (count ? found[count - 1].len : 2);
      if (to > reached) {
        const std::size_t upTo = std::min(std::max(to, reached + 32), kNodes - 1);
        for (std::size_t k = reached + 1; k <= upTo; ++k) cost[k] = kInfinity;
        reached = upTo;
      }
      auto relax = [&](std::size_t node, std::uint32_t c, std::uint32_t packed) {
        if (c < cost[node]) {
          cost[node] = c;
          step[node] = packed;
        }
      };
      relax(j + 1, here + literalCost(s_[i]), 1);
      // Length 2 only reaches 256 back, so it comes from the pair entry or not at all.
      const std::uint32_t pairCost = here + kPairCosts[((pairDistance - 1) >> 2) & 63];
      relax(j + 2, pairDistance ? pairCost : kInfinity, 2 | pairDistance << 10);
      for (unsigned k = 0, len = 3; k < count; ++k) {
        const Match m = found[k];
        const std::uint32_t base = here + lowBits_ + kDistanceCodes[(m.dist - 1) >> lowBits_].len;
        for (; len <= m.len; ++len) relax(j + len, base + kLengthBits[len], len | m.dist << 10);
      }
    }

    std::size_t steps = 0;
    for (std::size_t k = j; k > 0; k -= step[k] & 1023) path[steps++] = step[k];
    std::size_t at = start;
    while (steps > 0) {
      const std::uint32_t p = path[--steps];
      const unsigned len = p & 1023;
      if (len == 1)
        literal(w, s_[at]);
      else
        match(w, {len, p >> 10});
      at += len;
    }
    start += j;
    if (forced.len) {
      match(w, forced);
      for (std::size_t k = start + 1; k < start + forced.len; ++k) insert(k);
      start += forced.len;
    }
    if (static_cast<std::size_t>(w.at() - coded.data()) >= kOutput) w.drain(coded.data(), out);
    fill(start);
  }
  const Token& end = kLengthTokens[kEndLength];
  w.put(end.bits, end.len);
  w.finish();
  w.drain(coded.data(), out);
  scratch.next = base_ + static_cast<std::uint32_t>(n_);
}

// Bits from a source, through a buffer topped up whenever fewer than 8 bytes
// are left in it.
class BitReader {
 public:
  explicit BitReader(const Source& in) : in_(in), buffer_(std::size_t{1} << 16) {
    p_ = end_ = buffer_.data();
    topUp();
  }

  std::size_t size() const { return static_cast<std::size_t>(end_ - p_); }
  const std::uint8_t* data() const { return p_; }
  void skip(std::size_t n) { p_ += n; }

  // Leaves at least 56 valid bits unless the input runs out; bits past count() are junk.
  void refill() {
    if (end_ - p_ < 8) topUp();
    if (end_ - p_ >= 8) {
      buf_ |= load64(p_) << count_;
      p_ += (63 - count_) >> 3;
      count_ |= 56;
    } else {
      while (count_ <= 56 && p_ < end_) {
        buf_ |= std::uint64_t(*p_++) << count_;
        count_ += 8;
      }
    }
  }
  std::uint64_t bits() const { return buf_; }
  unsigned count() const { return count_; }
  void drop(unsigned n) {
    buf_ >>= n;
    count_ -= n;
  }

 private:
  void topUp() {
    if (eof_) return;
    const std::size_t left = size();
    std::memmove(buffer_.data(), p_, left);
    p_ = buffer_.data();
    end_ = p_ + left;
    std::uint8_t* const last = buffer_.data() + buffer_.size();
    while (!eof_ && end_ < last) {
      const std::size_t room = static_cast<std::size_t>(last - end_);
      const std::size_t got = in_(end_, room);
      if (got == 0) eof_ = true;
      end_ += std::min(got, room);
    }
  }

  const Source& in_;
  std::vector<std::uint8_t> buffer_;
  std::uint8_t* p_;
  std::uint8_t* end_;
  bool eof_ = false;
  std::uint64_t buf_ = 0;
  unsigned count_ = 0;
};

Source sourceOf(std::span<const std::uint8_t> input, std::size_t& at) {
  return [input, &at](std::uint8_t* buffer, std::size_t n) {
    const std::size_t k = std::min(n, input.size() - at);
    if (k) std::memcpy(buffer, input.data() + at, k);
    at += k;
    return k;
  };
}

}  // namespace

std::vector<std::uint8_t> implode(std::span<const std::uint8_t> input, Literals literals,
                                  unsigned dictionarySize) {
  std::vector<std::uint8_t> out;
  std::size_t at = 0;
  implode(
      sourceOf(input, at), [&](const std::uint8_t* data, std::size_t n) { out.insert(out.end(), data, data + n); },
      literals, dictionarySize);
  return out;
}

void implode(const Source& in, const Sink& out, Literals literals, unsigned dictionarySize) {
  Encoder(literals, dictionarySize).run(in, out);
}

int explode(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& output, std::size_t maxOutput) {
  output.clear();
  // Grown by doubling up to the caller's maximum, never past it: a small
  // stream that expands enormously costs no more than the output accepted.
  output.reserve(std::min(std::clamp<std::size_t>(input.size() * 4, 4096, std::size_t{1} << 26), maxOutput));
  std::size_t at = 0;
  return explode(
      sourceOf(input, at),
      [&](const std::uint8_t* data, std::size_t n) {
        if (output.capacity() - output.size() < n)
          output.reserve(std::max(output.size() + n, std::min(output.capacity() * 2, maxOutput)));
        output.insert(output.end(), data, data + n);
      },
      maxOutput);
}

int explode(const Source& in, const Sink& out, std::size_t maxOutput) {
  BitReader r(in);
  if (r.size() >= 1 && r.data()[0] > 1) return kBadHeader;
  if (r.size() >= 2 && (r.data()[1] < 4 || r.data()[1] > 6)) return kBadHeader;
  if (r.size() < 2) return kTruncated;
  const bool ascii = r.data()[0] == 1;
  const unsigned lowBits = r.data()[1];
  r.skip(2);

  // The output is made in a window that keeps the farthest distance a copy
  // may reach back, plus room for one whole match (and copy overrun).
  constexpr std::size_t kReach = 4096;
  constexpr std::size_t kSlack = kMaxMatch + 16;
  constexpr std::size_t kWindow = std::size_t{1} << 16;
  std::vector<std::uint8_t> window(kWindow + kSlack);
  std::size_t pos = 0;   // in the window
  std::size_t done = 0;  // handed to the sink before the window's first byte
  int status = kOk;

  for (;;) {
    if (pos > kWindow) {
      out(window.data(), pos - kReach);
      std::memmove(window.data(), window.data() + pos - kReach, kReach);
      done += pos - kReach;
      pos = kReach;
    }
    r.refill();
    const std::uint64_t b = r.bits();
    if (!(b & 1)) {
      unsigned need, symbol;
      if (ascii) {
        unsigned e = kLiteralDecode[(b >> 1) & ((1u << kLiteralPeek) - 1)];
        symbol = e & 0xFF;
        need = 1 + (e >> 8);
      } else {
        symbol = (b >> 1) & 0xFF;
        need = 9;
      }
      if (need > r.count()) { status = kTruncated; break; }
      if (done + pos == maxOutput) { status = kTooLarge; break; }
      r.drop(need);
      window[pos++] = static_cast<std::uint8_t>(symbol);
      continue;
    }

    unsigned e = kLengthDecode[(b >> 1) & ((1u << kLengthPeek) - 1)];
    unsigned symbol = e & 0xFF;
    unsigned used = 1 + (e >> 8);
    unsigned len = kLengthBase[symbol] + unsigned((b >> used) & ((1u << kLengthExtra[symbol]) - 1));
    used += kLengthExtra[symbol];
    if (len == kEndLength) {
      if (used > r.count()) status = kTruncated;
      break;
    }
    unsigned low = len == 2 ? 2 : lowBits;
    e = kDistanceDecode[(b >> used) & ((1u << kDistancePeek) - 1)];
    used += e >> 8;
    std::size_t dist = ((e & 0xFF) << low | unsigned((b >> used) & ((1u << low) - 1))) + 1;
    used += low;
    if (used > r.count()) { status = kTruncated; break; }
    r.drop(used);
    if (dist > done + pos) { status = kBadData; break; }
    if (len > maxOutput - (done + pos)) { status = kTooLarge; break; }

    std::uint8_t* to = window.data() + pos;
    const std::uint8_t* from = to - dist;
    if (dist >= 8) {
      // Chunks never read bytes the same chunk writes; the overrun lands in the slack.
      for (unsigned k = 0; k < len; k += 8) std::memcpy(to + k, from + k, 8);
    } else if (dist == 1) {
      std::memset(to, *from, len);
    } else {
      for (unsigned k = 0; k < len; ++k) to[k] = from[k];
    }
    pos += len;
  }
  if (pos) out(window.data(), pos);
  return status;
}

}  // namespace plat::dcl
