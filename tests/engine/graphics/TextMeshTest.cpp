// Text in the world: lines broken at "\n" are drawn one under another, each centred and each as high as
// the character size, so a bubble's wrapped words keep their size.

#include <gtest/gtest.h>

#include "engine/graphics/Texture.h"
#include "engine/graphics/WorldRenderers.h"

namespace engine {
namespace {

// Each character a 10 x pixelSize block of white; an empty text has no picture.
std::optional<Image> Blocks(std::string_view utf8, int pixelSize) {
  if (utf8.empty()) return std::nullopt;
  Image image;
  image.width = static_cast<int>(utf8.size()) * 10;
  image.height = pixelSize;
  image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 255);
  return image;
}

class TextMeshTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallTextRasterizer(&Blocks); }
  void TearDown() override { InstallTextRasterizer(nullptr); }
};

TEST_F(TextMeshTest, LinesStackCentredAndEachKeepsTheLineHeight) {
  constexpr int kLine = TextMesh::kPixelHeight;
  std::optional<Image> one = TextMesh::RasterizeLines("abcd");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->width, 40);
  EXPECT_EQ(one->height, kLine);

  std::optional<Image> three = TextMesh::RasterizeLines("abcd\nab\n\nabc");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->width, 40) << "as wide as the widest line";
  EXPECT_EQ(three->height, 4 * kLine) << "an empty line keeps its place";
  // The n-th line from the top, as a picture's rows count from the bottom up.
  auto alpha = [&](int x, int line) { return three->Pixel(x, (3 - line) * kLine + kLine / 2).a; };
  EXPECT_EQ(alpha(0, 0), 255) << "the first line is at the top and fills the width";
  EXPECT_EQ(alpha(5, 1), 0) << "the short second line is centred";
  EXPECT_EQ(alpha(20, 1), 255);
  EXPECT_EQ(alpha(20, 2), 0) << "the empty third line is clear";
  EXPECT_EQ(alpha(5, 3), 255) << "the last line is at the bottom";
  EXPECT_EQ(alpha(39, 3), 0);
}

TEST_F(TextMeshTest, WithoutARasterizerOrWordsThereIsNoPicture) {
  EXPECT_FALSE(TextMesh::RasterizeLines(""));
  EXPECT_FALSE(TextMesh::RasterizeLines("\n"));
  InstallTextRasterizer(nullptr);
  EXPECT_FALSE(TextMesh::RasterizeLines("ab\ncd"));
}

}  // namespace
}  // namespace engine
