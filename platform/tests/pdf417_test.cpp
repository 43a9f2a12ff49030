#include "platform/pdf417.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/files.h"
#include "platform/testing.h"

namespace {

using namespace plat::pdf417;

std::vector<std::uint8_t> randomData(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng());
  return v;
}

std::uint32_t le32(const std::string& s, size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

TEST(Pdf417Level, HighestLevelWithinTheShare) {
  struct Case {
    int codewords, percent, level;
  } cases[] = {
      {720, 10, 5},  // 24 x 30: 64 <= 72 < 128
      {640, 10, 5},  // 64 exactly 10 %
      {639, 10, 4},
      {928, 10, 5},
      {24, 10, 2},   // never below 2
      {3, 10, 2},
      {928, 100, 8},
      {160, 20, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(securityLevel(c.codewords, c.percent), c.level) << c.codewords << " " << c.percent;
}

TEST(Pdf417Settings, RefusesWhatNoSymbolCanHave) {
  Encoder e;
  struct Case {
    int rows, columns, accepted;
  } cases[] = {{3, 0, 1}, {90, 0, 1}, {24, 30, 1}, {2, 0, 0}, {91, 0, 0},
               {24, 31, 0}, {58, 17, 0}, {58, 16, 1}, {24, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(e.setRowCol(c.rows, c.columns) != 0, c.accepted != 0) << c.rows << "x" << c.columns;
  EXPECT_NE(e.setDimType(0), 0);
  EXPECT_EQ(e.setDimType(1), 0);
  EXPECT_NE(e.setEccPercent(10), 0);
  EXPECT_EQ(e.setEccPercent(0), 0);
  EXPECT_EQ(e.setEccPercent(101), 0);
  EXPECT_EQ(e.outputAsDibFile(0x00640002, 0), 0);
  EXPECT_EQ(e.outputAsDibFile(0x00000001, 0), 0);
  EXPECT_EQ(e.outputAsDibFile(0x00640001, 0), 1);
}

class Pdf417Layout : public ::testing::TestWithParam<size_t> {};

TEST_P(Pdf417Layout, UsesTheRowsAskedForAndTheFewestColumns) {
  Encoder e;
  ASSERT_EQ(e.setDimType(0), 1);
  ASSERT_EQ(e.setRowCol(24, 0), 1);
  ASSERT_EQ(e.setEccPercent(10), 1);
  auto data = randomData(GetParam(), 5);
  Symbol s;
  ASSERT_TRUE(e.encodeBlock(data, 1, 1, s));
  EXPECT_EQ(s.rows, 24);
  EXPECT_EQ(s.width, 17 * s.columns + 69);
  EXPECT_EQ(s.securityLevel, securityLevel(24 * s.columns, 10));
  for (int fewer = 1; fewer < s.columns; ++fewer) {
    Encoder narrow;
    narrow.setDimType(0);
    narrow.setRowCol(24, fewer);
    narrow.setEccPercent(10);
    Symbol t;
    EXPECT_FALSE(narrow.encodeBlock(data, 1, 1, t)) << fewer << " columns hold it too";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Pdf417Layout, ::testing::Values(1, 40, 300, 600, 760));

TEST(Pdf417Layout, ABlockTooLargeForTheRowsDoesNotFit) {
  Encoder e;
  e.setDimType(0);
  e.setRowCol(24, 0);
  e.setEccPercent(10);
  Symbol s;
  EXPECT_FALSE(e.encodeBlock(randomData(800, 9), 1, 1, s));
}

TEST(Pdf417Split, BlocksCoverTheDataInOrder) {
  Encoder e;
  e.setDimType(0);
  e.setRowCol(24, 0);
  e.setEccPercent(10);
  auto data = randomData(3000, 11);
  EXPECT_TRUE(e.splitBlocks(data).empty()) << "one block only without Macro PDF417";
  e.macroEnable();
  auto blocks = e.splitBlocks(data);
  ASSERT_GE(blocks.size(), 4u);
  size_t at = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].first, at);
    ASSERT_GT(blocks[i].second, 0u);
    at += blocks[i].second;
    Symbol s;
    EXPECT_TRUE(e.encodeBlock(std::span<const std::uint8_t>(data).subspan(blocks[i].first, blocks[i].second),
                              static_cast<int>(i) + 1, static_cast<int>(blocks.size()), s));
    EXPECT_EQ(s.rows, 24);
  }
  EXPECT_EQ(at, data.size());
}

// Data that libzint codes partly as text and digits: the layout and the
// split points must still be the tightest a real encode allows.
class Pdf417Modes : public ::testing::TestWithParam<const char*> {
 protected:
  std::vector<std::uint8_t> data(size_t n) const {
    std::mt19937 rng(21);
    std::string kind = GetParam();
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) {
      unsigned r = rng() % 10;
      if (kind == "printable") b = static_cast<std::uint8_t>(32 + rng() % 95);
      else if (kind == "digits") b = static_cast<std::uint8_t>(r < 7 ? '0' + rng() % 10 : rng());
      else b = static_cast<std::uint8_t>(r < 3 ? 'a' + rng() % 26 : r < 5 ? ' ' : rng());
    }
    return v;
  }
  static bool fitsAt(std::span<const std::uint8_t> block, int columns, int index, int count) {
    Encoder e;
    e.setDimType(0);
    e.setRowCol(24, columns);
    e.setEccPercent(10);
    Symbol s;
    return e.encodeBlock(block, index, count, s);
  }
};

TEST_P(Pdf417Modes, FewestColumnsAndLongestBlocks) {
  Encoder e;
  e.setDimType(0);
  e.setRowCol(24, 0);
  e.setEccPercent(10);
  for (size_t n : {30, 250, 700}) {
    auto d = data(n);
    Symbol s;
    ASSERT_TRUE(e.encodeBlock(d, 1, 1, s)) << n;
    if (s.columns > 1) { EXPECT_FALSE(fitsAt(d, s.columns - 1, 1, 1)) << n << " bytes fit fewer columns"; }
  }
  e.macroEnable();
  auto d = data(4000);
  auto blocks = e.splitBlocks(d);
  ASSERT_GE(blocks.size(), 2u);
  const int count = static_cast<int>(blocks.size());
  for (int i = 0; i + 1 < count; ++i) {
    auto [at, length] = blocks[static_cast<size_t>(i)];
    std::span<const std::uint8_t> all(d);
    EXPECT_TRUE(fitsAt(all.subspan(at, length), 30, i + 1, count)) << "block " << i + 1;
    EXPECT_FALSE(fitsAt(all.subspan(at, length + 1), 30, i + 1, count)) << "block " << i + 1 << " could take one more byte";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Pdf417Modes, ::testing::Values("printable", "digits", "words"));

class Pdf417Calls : public plat::testing::Test {
 protected:
  void configure(Encoder& e, int rows = 24) {
    ASSERT_EQ(e.setDimType(0), 1);
    ASSERT_EQ(e.setRowCol(rows, 0), 1);
    ASSERT_EQ(e.setEccPercent(10), 1);
  }
};

TEST_F(Pdf417Calls, EncodesBlockAfterBlockAndWritesEachPicture) {
  Encoder e;
  configure(e);
  e.macroEnable();
  e.macroBlockCount(-1);
  auto data = randomData(2000, 3);
  std::string src = tmp.write("datos.bin", std::string(data.begin(), data.end()));
  Record in, out;
  ASSERT_EQ(e.makeFilenameObject(in, 1, src), 1);
  ASSERT_EQ(e.encode(in, 0), 1);
  std::int32_t count = e.queryBlockCount();
  EXPECT_EQ(count, static_cast<std::int32_t>(e.splitBlocks(data).size()));
  e.abort(in);

  ASSERT_EQ(e.makeFilenameObject(in, 1, src), 1);
  ASSERT_EQ(e.outputAsDibFile(0x00640001, 0), 1);
  for (int i = 1; i <= count; ++i) {
    ASSERT_EQ(e.encode(in, 0), i);
    std::string pic = tmp.file("B" + std::to_string(i) + ".TMP");
    ASSERT_EQ(e.makeFilenameObject(out, 2, pic), 1);
    std::int32_t bytes = 0;
    ASSERT_EQ(e.makeImage(out, bytes), 0);
    EXPECT_EQ(plat::fs::fileSize(pic), static_cast<std::uintmax_t>(bytes));
  }
  EXPECT_EQ(e.encode(in, 0), 0);
}

TEST_F(Pdf417Calls, FailuresAnswerTheirStatus) {
  Encoder e;
  Record in, out;
  std::int32_t bytes = 0;
  EXPECT_EQ(e.makeFilenameObject(in, 1, tmp.file("no-existe.bin")), kUnreadable);
  std::string empty = tmp.write("vacio.bin", "");
  ASSERT_EQ(e.makeFilenameObject(in, 1, empty), 1);
  EXPECT_EQ(e.encode(in, 0), kNotReady) << "not configured";
  configure(e);
  EXPECT_EQ(e.encode(in, 0), kNoData);

  auto data = randomData(2000, 1);
  std::string big = tmp.write("grande.bin", std::string(data.begin(), data.end()));
  ASSERT_EQ(e.makeFilenameObject(in, 1, big), 1);
  EXPECT_EQ(e.encode(in, 0), kTooLarge) << "more than one block without Macro PDF417";
  EXPECT_EQ(e.queryBlockCount(), 0);

  e.macroEnable();
  e.macroBlockCount(2);
  ASSERT_EQ(e.makeFilenameObject(in, 1, big), 1);
  EXPECT_EQ(e.encode(in, 0), kTooLarge) << "more blocks than the limit";
  EXPECT_GT(e.queryBlockCount(), 2);

  ASSERT_EQ(e.makeFilenameObject(out, 2, tmp.file("x.bmp")), 1);
  EXPECT_NE(e.makeImage(out, bytes), 0) << "no block encoded";
  EXPECT_FALSE(plat::fs::exists(tmp.file("x.bmp")));
  EXPECT_EQ(e.makeFilenameObject(out, 3, tmp.file("x.bmp")), kNotReady);
}

TEST(Pdf417Bmp, OneBitPictureWithTheModuleResolution) {
  Encoder e;
  e.setDimType(0);
  e.setRowCol(24, 0);
  e.setEccPercent(10);
  Symbol s;
  ASSERT_TRUE(e.encodeBlock(randomData(100, 2), 1, 1, s));
  EXPECT_EQ(s.bitmapWidth, s.width + 4);
  EXPECT_EQ(s.bitmapHeight, 24 * 3 + 4);
  std::string bmp = bmpOf(s, 100);
  ASSERT_GE(bmp.size(), 62u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(le32(bmp, 2), bmp.size());
  EXPECT_EQ(le32(bmp, 10), 62u);
  EXPECT_EQ(le32(bmp, 18), static_cast<std::uint32_t>(s.bitmapWidth));
  EXPECT_EQ(le32(bmp, 22), static_cast<std::uint32_t>(s.bitmapHeight));
  EXPECT_EQ(le32(bmp, 28) & 0xFFFF, 1u);  // bits per pixel
  EXPECT_EQ(le32(bmp, 38), 3937u);        // 100 dpi: a module is 0.254 mm
  EXPECT_EQ(le32(bmp, 42), 3937u);
  const size_t stride = ((s.bitmapWidth + 31) / 32) * 4;
  EXPECT_EQ(bmp.size(), 62 + stride * s.bitmapHeight);
  // Every pixel as the symbol has it (rows bottom-up, 1 = white).
  size_t wrong = 0;
  for (int y = 0; y < s.bitmapHeight; ++y)
    for (int x = 0; x < s.bitmapWidth; ++x) {
      unsigned char byte = static_cast<unsigned char>(bmp[62 + (s.bitmapHeight - 1 - y) * stride + x / 8]);
      bool white = byte & (0x80 >> (x % 8));
      if (white == (s.dark[static_cast<size_t>(y) * s.bitmapWidth + x] != 0)) ++wrong;
    }
  EXPECT_EQ(wrong, 0u);
  // The quiet zone is white.
  for (int x = 0; x < s.bitmapWidth; ++x) EXPECT_EQ(s.dark[x], 0);
}

}  // namespace
