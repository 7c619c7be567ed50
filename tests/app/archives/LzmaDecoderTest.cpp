/*
 * Compresses strings built in the test and decodes them again, checking the decoder's step size,
 * progress, property parsing and failure on short data. Decode carries the main path: the first 5
 * bytes go to SetDecoderProperties, the data past the 13-byte header go to CodeInit, then
 * CodeUpdate runs until Finished and CodeEnd closes. The refusal tests drive the decoder
 * themselves because they expect it to throw. The loops that run until Finished have a cap, so a
 * decoder that never finishes fails the test and does not hang it.
 */
#include "app/archives/LzmaDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/archives/Noise.h"
#include "pack/Archives.h"

namespace {

using archive_test::Noise;

// The LZMA alone header holds 5 property bytes and an 8-byte length, so the coded data begin at
// offset 13.
constexpr size_t kHeader = 13;

// The span points into the string without copying it, so the string must outlive the span. `from`
// must not pass the end: the unsigned subtraction would wrap to a huge length.
std::span<const uint8_t> Bytes(const std::string& text, size_t from = 0) {
  return {reinterpret_cast<const uint8_t*>(text.data()) + from, text.size() - from};
}

// Decodes a whole stream in steps of `step` bytes; the sizes each step handed over go to `steps`.
struct Decoded {
  std::string bytes;
  std::vector<size_t> steps;
  std::vector<float> progress;
};
Decoded Decode(const std::string& stream, uint64_t step, uint64_t declared) {
  Decoded out;
  LzmaDecoder coder;
  coder.SetDecoderProperties(Bytes(stream).first(5));
  size_t before = 0;
  coder.CodeInit(
      Bytes(stream, kHeader), [&](std::span<const uint8_t> b) { out.bytes.append(b.begin(), b.end()); },
      stream.size(), declared);
  for (int i = 0; i < 1000 && !coder.Finished(); ++i) {
    before = out.bytes.size();
    out.progress.push_back(coder.CodeUpdate(step));
    out.steps.push_back(out.bytes.size() - before);
  }
  coder.CodeEnd();
  return out;
}

TEST(LzmaDecoderTest, DecodesInStepsOfAtMostTheBound) {
  // Long runs make long matches: a step counted in symbols would hand over far more than its bound.
  std::string original = Noise(200000, 1) + std::string(700000, 'a') + Noise(150000, 2);
  std::string stream = pack::CompressLzmaAlone(original);
  Decoded decoded = Decode(stream, 330000, original.size());
  EXPECT_EQ(decoded.bytes, original);
  // The 1,050,000 bytes need a fourth step, since three full ones give only 990,000.
  ASSERT_EQ(decoded.steps.size(), 4u);  // 1 byte at the start, then 330,000 a step
  for (size_t s : decoded.steps)
    EXPECT_LE(s, 330000u);
  EXPECT_EQ(decoded.progress.back(), 1.0f);
  for (size_t i = 1; i < decoded.progress.size(); ++i)
    EXPECT_GT(decoded.progress[i], decoded.progress[i - 1]);
}

TEST(LzmaDecoderTest, EmptyAndSmallStreamsEndAtTheFirstStep) {
  for (std::string original : {std::string(), std::string("x"), std::string("a small archive")}) {
    std::string stream = pack::CompressLzmaAlone(original);
    Decoded decoded = Decode(stream, 330000, original.size());
    EXPECT_EQ(decoded.bytes, original);
    EXPECT_LE(decoded.steps.size(), 1u);
  }
  LzmaDecoder coder;
  std::string empty = pack::CompressLzmaAlone("");
  coder.SetDecoderProperties(Bytes(empty).first(5));
  // With nothing to decode the coder is finished straight after CodeInit, and a further update
  // still reports full progress.
  coder.CodeInit(Bytes(empty, kHeader), nullptr, empty.size(), 0);
  EXPECT_TRUE(coder.Finished());
  EXPECT_EQ(coder.CodeUpdate(330000), 1.0f);
}

TEST(LzmaDecoderTest, RefusesBadProperties) {
  struct Case {
    std::vector<uint8_t> properties;
    const char* says;
  };
  // The first byte packs (pb * 5 + lp) * 9 + lc, so 224 is the highest valid value and 225 is the
  // first one refused.
  const std::vector<Case> cases = {
      {{93, 0, 0, 1}, "5 bytes"},
      {{225, 0, 0, 1, 0}, "out of range"},
      {{255, 0, 0, 1, 0}, "out of range"},
      {{93, 0, 0, 0, 0x10}, "over the limit"},  // a 256 MiB dictionary
  };
  for (const Case& c : cases) {
    LzmaDecoder coder;
    try {
      coder.SetDecoderProperties(c.properties);
      ADD_FAILURE() << "accepted " << c.says;
    } catch (const LzmaDecoder::Error& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
  LzmaDecoder coder;
  // 93 unpacks to lc 3, lp 0, pb 2. The dictionary size is little-endian: 0x80 in its third byte
  // is 0x800000, or 8 MiB.
  coder.SetDecoderProperties(std::vector<uint8_t>{93, 0, 0, 0x80, 0});
  EXPECT_EQ(coder.Lc(), 3);
  EXPECT_EQ(coder.Lp(), 0);
  EXPECT_EQ(coder.Pb(), 2);
  EXPECT_EQ(coder.DictionarySize(), 8u << 20);
}

TEST(LzmaDecoderTest, DataThatEndEarlyAreAnErrorNotAnEndlessDecode) {
  std::string original = Noise(100000, 9);
  std::string stream = pack::CompressLzmaAlone(original);
  // Cut data, and data that are whole but declared longer than they are.
  for (auto [data, declared] : {std::pair{stream.substr(0, stream.size() / 2), original.size()},
                                std::pair{stream, original.size() + 10}}) {
    LzmaDecoder coder;
    coder.SetDecoderProperties(Bytes(data).first(5));
    coder.CodeInit(Bytes(data, kHeader), nullptr, data.size(), declared);
    bool failed = false;
    // A hundred steps of 30,000 bytes go far beyond the declared length, so a decode that neither
    // throws nor ends leaves `failed` false.
    for (int i = 0; i < 100 && !failed && !coder.Finished(); ++i) {
      try {
        coder.CodeUpdate(30000);
      } catch (const LzmaDecoder::Error&) {
        failed = true;
      }
    }
    EXPECT_TRUE(failed);
  }
}

}  // namespace
