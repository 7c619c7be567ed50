/*
 * Checks base::ZlibCompress and base::ZlibInflate as a pair: what one packs the other must give
 * back, and a damaged, cut, extended or too large stream must throw ZlibError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/Zlib.h"

namespace {

// Each piece carries the length so far as its number, so the text compresses well without being
// one repeated block. The last piece is cut to give exactly `size` bytes; 0 gives an empty string.
std::string Sample(size_t size) {
  std::string text;
  while (text.size() < size)
    text += "{\"o\":12,\"r\":0,\"d\":{\"gold\":" + std::to_string(text.size()) + "}},";
  text.resize(size);
  return text;
}

TEST(Zlib, RoundTripsAsAZlibStream) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{1000}, size_t{300000}}) {
    const std::string input = Sample(size);
    const std::string packed = base::ZlibCompress(input);
    // Two header bytes and a four-byte checksum are there even for empty input.
    ASSERT_GE(packed.size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78);  // deflate, 32 KB window
    // For example 0x78 0x9C is 30876, which is 31 * 996.
    EXPECT_EQ((static_cast<unsigned char>(packed[0]) * 256 + static_cast<unsigned char>(packed[1])) % 31, 0);
    EXPECT_EQ(base::ZlibInflate(packed), input);
  }
  EXPECT_EQ(base::ZlibInflate(base::ZlibCompress(Sample(5000), 9)), Sample(5000));
  EXPECT_EQ(base::ZlibInflate(base::ZlibCompress(Sample(5000), 0)), Sample(5000));
}

TEST(Zlib, RefusesDamagedTruncatedAndOversizedStreams) {
  const std::string input = Sample(100000);
  const std::string packed = base::ZlibCompress(input);
  EXPECT_THROW(base::ZlibInflate(""), base::ZlibError);
  EXPECT_THROW(base::ZlibInflate("not a stream"), base::ZlibError);
  EXPECT_THROW(base::ZlibInflate(packed.substr(0, packed.size() / 2)), base::ZlibError);
  EXPECT_THROW(base::ZlibInflate(packed.substr(0, packed.size() - 1)), base::ZlibError);  // no checksum
  std::string flipped = packed;
  // The last byte belongs to the checksum, so the data itself still inflates.
  flipped[flipped.size() - 1] ^= 1;
  EXPECT_THROW(base::ZlibInflate(flipped), base::ZlibError);
  EXPECT_THROW(base::ZlibInflate(packed + "x"), base::ZlibError);
  // The bound is inclusive: 99999 refuses this 100000-byte text and 100000 lets it through.
  EXPECT_THROW(base::ZlibInflate(packed, input.size() - 1), base::ZlibError);
  EXPECT_EQ(base::ZlibInflate(packed, input.size()), input);
  EXPECT_EQ(base::ZlibInflate(packed, SIZE_MAX), input);  // no bound at all
  EXPECT_EQ(base::ZlibInflate(base::ZlibCompress(""), 0), "");
  // A small bomb: a megabyte of zeros stays far under its bound only if the bound is enforced.
  const std::string bomb = base::ZlibCompress(std::string(1 << 20, '\0'));
  EXPECT_THROW(base::ZlibInflate(bomb, 4096), base::ZlibError);
  EXPECT_THROW(base::ZlibCompress("x", 12), base::ZlibError);
}

}  // namespace
