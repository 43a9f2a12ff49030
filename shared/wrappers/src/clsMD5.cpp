#include "wrappers/clsMD5.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr std::uint32_t kInit[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
constexpr std::int32_t kLengthLimit = 1 << 28;  // 2^28 bytes: 2^31 bits

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

inline std::uint32_t rotl(std::uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

}  // namespace

clsMD5::clsMD5() { MD5Init(); }

std::string clsMD5::strError() const {
  if (error_ == 0) return "";
  std::string text;
  plat::silently([&] { text = plat::errorDescription(error_); });
  return text;
}

std::string clsMD5::RegisterA() const { return std::to_string(static_cast<std::int32_t>(state_[0])); }
std::string clsMD5::RegisterB() const { return std::to_string(static_cast<std::int32_t>(state_[1])); }
std::string clsMD5::RegisterC() const { return std::to_string(static_cast<std::int32_t>(state_[2])); }
std::string clsMD5::RegisterD() const { return std::to_string(static_cast<std::int32_t>(state_[3])); }

void clsMD5::MD5Init() {
  count_ = 0;
  std::memcpy(state_, kInit, sizeof state_);
}

void clsMD5::transform(const std::uint8_t* block) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i)
    m[i] = block[4 * i] | (block[4 * i + 1] << 8) | (block[4 * i + 2] << 16) |
           (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    std::uint32_t t = d;
    d = c;
    c = b;
    b = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
    a = t;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

// Adds bytes to the message; the caller has checked the counter.
void clsMD5::take(const std::uint8_t* data, size_t n) {
  size_t have = static_cast<std::uint32_t>(count_) % 64;
  count_ += static_cast<std::int32_t>(n);
  while (n > 0) {
    size_t part = std::min(n, 64 - have);
    std::memcpy(buffer_ + have, data, part);
    have += part;
    data += part;
    n -= part;
    if (have == 64) {
      transform(buffer_);
      have = 0;
    }
  }
}

void clsMD5::MD5Update(std::int32_t InputLen, std::span<const std::uint8_t> InputBuffer) {
  if (InputLen < 0) plat::raise(plat::err::kInvalidCall);
  if (static_cast<size_t>(InputLen) > InputBuffer.size()) plat::raise(plat::err::kSubscript);
  if (InputLen > INT32_MAX - count_) plat::raise(plat::err::kOverflow);
  take(InputBuffer.data(), static_cast<size_t>(InputLen));
}

void clsMD5::MD5Final() {
  if (count_ >= kLengthLimit) plat::raise(plat::err::kOverflow);
  std::uint32_t bits = static_cast<std::uint32_t>(count_) * 8u;
  std::uint8_t pad[72] = {0x80};
  size_t have = static_cast<std::uint32_t>(count_) % 64;
  size_t fill = have < 56 ? 56 - have : 120 - have;
  std::uint8_t length[8] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24),
                            0, 0, 0, 0};
  std::int32_t kept = count_;
  take(pad, fill);
  take(length, 8);
  count_ = kept;
}

std::string clsMD5::GetValues() const {
  std::string out;
  char hex[3];
  for (std::uint32_t w : state_)
    for (int i = 0; i < 4; ++i) {
      std::snprintf(hex, sizeof hex, "%02X", (w >> (8 * i)) & 0xFF);
      out += hex;
    }
  return out;
}

std::string clsMD5::DigestStrToHexStr(const std::string& SourceString) {
  // A system text holds one byte per character: every character has its code.
  MD5Init();
  if (SourceString.size() > static_cast<size_t>(INT32_MAX)) plat::raise(plat::err::kOverflow);
  MD5Update(static_cast<std::int32_t>(SourceString.size()),
            {reinterpret_cast<const std::uint8_t*>(SourceString.data()), SourceString.size()});
  MD5Final();
  return GetValues();
}

std::string clsMD5::DigestFileToHexStr(const std::string& FileName, std::int32_t p_lngLongitudMarca,
                                       const std::optional<std::string>& p_strClave) {
  error_ = 0;
  marca_.clear();
  // Each failing step leaves its code; the last one is what the caller sees.
  auto fail = [&](long code) { error_ = static_cast<std::int16_t>(code); };

  std::ifstream file;
  bool open = false;
  if (!plat::fs::exists(FileName)) {
    fail(plat::err::kFileNotFound);
  } else if (plat::fs::isDirectory(FileName)) {
    fail(plat::err::kPathFileAccess);
  } else {
    file.open(plat::fs::native(FileName), std::ios::binary);
    if (file) open = true;
    else fail(plat::err::kPermissionDenied);
  }

  MD5Init();
  std::int64_t keyBytes = 0;
  if (p_strClave) {
    std::uint8_t block[64];
    for (size_t i = 0; i < 64; ++i) {
      // The low byte of the character's 16-bit code, as the Windows toolkit took it.
      unsigned char ch = i < p_strClave->size() ? static_cast<unsigned char>((*p_strClave)[i]) : ' ';
      block[i] = static_cast<std::uint8_t>(plat::cp1252ToUnicode(ch) & 0xFF);
    }
    take(block, 64);
    keyBytes = 64;
  }

  std::int64_t length = 0;
  if (open) {
    auto size = plat::fs::fileSize(FileName);
    if (size) length = static_cast<std::int64_t>(*size);
    else fail(plat::err::kPathFileAccess);
  } else {
    fail(plat::err::kBadFileName);
  }
  std::int64_t mark = p_lngLongitudMarca;
  std::int64_t n = length - mark;
  if (!open) {
    fail(plat::err::kBadFileName);
  } else if (n > 0 && keyBytes + n >= kLengthLimit) {
    // Too long for the counter: the final step fails, so spare the reading.
    fail(plat::err::kOverflow);
  } else if (n > 0) {
    std::uint8_t block[64];
    std::int64_t left = n;
    while (left > 0) {
      auto want = static_cast<std::streamsize>(std::min<std::int64_t>(64, left));
      file.read(reinterpret_cast<char*>(block), want);
      if (file.gcount() != want) {
        fail(plat::err::kPathFileAccess);
        break;
      }
      take(block, static_cast<size_t>(want));
      left -= want;
    }
  }
  try {
    MD5Final();
  } catch (const plat::Error& e) {
    fail(e.number());
  }

  if (mark > 0) {
    std::string text;
    if (!open) {
      fail(plat::err::kBadFileName);
    } else if (n < 0) {
      fail(63);  // the mark would start before the first byte
    } else {
      file.clear();
      file.seekg(n);
      char bytes[64];
      auto want = static_cast<std::streamsize>(std::min<std::int64_t>(64, mark));
      file.read(bytes, want);
      text.assign(bytes, static_cast<size_t>(file.gcount()));
      if (mark > 64) fail(plat::err::kSubscript);
      if (text.size() < 3) fail(plat::err::kInvalidCall);
      else marca_ = text.substr(1, text.size() - 3);
    }
  } else if (mark < 0) {
    fail(plat::err::kInvalidCall);
  }
  return GetValues();
}

std::int32_t clsMD5::LongLeftRotate(std::int32_t& value, std::int32_t& bits) {
  bits = bits % 32;
  if (bits >= 1) {
    auto u = static_cast<std::uint32_t>(value);
    u = (u << bits) | (u >> (32 - bits));
    value = static_cast<std::int32_t>(u);
  }
  return value;
}
