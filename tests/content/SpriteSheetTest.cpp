// Contact sheets of the game's pictures: every building icon, monster portrait and splash, battle icon,
// item and city bubble, laid out in a labelled grid and written for people to look at
// (build/shots/sprites-<folder>.png, or into $TORV_SHOT_DIR). Each picture must decode, show a drawing
// rather than an empty or one-colour square, and differ from every other picture of its sheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/TownShot.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/graphics/Texture.h"
#include "platform/ImageCodec.h"
#include "platform/TextRaster.h"
#include "support/SourceTree.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr int kCell = 136;     // pixels a cell of the sheet, the picture and its name under it
constexpr int kPicture = 112;  // the picture's box inside a cell, the size of a slot on a 1280 screen
constexpr int kColumns = 10;
constexpr int kLabelPixels = 14;
constexpr int kThumb = 16;  // the side of the small copy two pictures are compared by
// The least mean difference of two thumbnails, in levels of 255: a copy or a recoloured copy falls under it,
// while one family of buildings (the labs, the shops) that shares a shape but not its roof and sign passes.
constexpr double kLeastDifference = 1.5;

using testsupport::SourceDir;

using testsupport::ReadFile;

struct Picture {
  std::string name;
  Image pixels;  // the sprite's rectangle, rows from the bottom up
};

Picture Decode(const fs::path& file) {
  std::string name = file.stem().string();
  std::shared_ptr<Sprite> sprite = SpriteLibrary::FromSvg(name, ReadFile(file));
  const Image& all = sprite->texture->Pixels();
  Picture picture{name, {}};
  int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
  picture.pixels.width = static_cast<int>(sprite->rect.z);
  picture.pixels.height = static_cast<int>(sprite->rect.w);
  picture.pixels.rgba.resize(static_cast<size_t>(picture.pixels.width) * picture.pixels.height * 4);
  for (int y = 0; y < picture.pixels.height; ++y) {
    for (int x = 0; x < picture.pixels.width; ++x) {
      Color32 c = all.Pixel(x0 + x, y0 + y);
      uint8_t* out = &picture.pixels.rgba[(static_cast<size_t>(y) * picture.pixels.width + x) * 4];
      out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    }
  }
  return picture;
}

std::vector<Picture> Folder(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "content" / "sprites" / folder))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<Picture> pictures;
  for (const fs::path& file : files)
    pictures.push_back(Decode(file));
  return pictures;
}

// Averages a picture down to a small square over the sheet's cream, for comparing two pictures.
std::vector<int> Thumb(const Image& image) {
  std::vector<int> sums(kThumb * kThumb * 3, 0), counts(kThumb * kThumb, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int cell = (y * kThumb / image.height) * kThumb + x * kThumb / image.width;
      Color32 c = image.Pixel(x, y);
      int back[3] = {0xFF, 0xF6, 0xE3};
      int rgb[3] = {c.r, c.g, c.b};
      for (int i = 0; i < 3; ++i)
        sums[cell * 3 + i] += (rgb[i] * c.a + back[i] * (255 - c.a)) / 255;
      ++counts[cell];
    }
  }
  for (int cell = 0; cell < kThumb * kThumb; ++cell)
    for (int i = 0; i < 3; ++i)
      sums[cell * 3 + i] /= std::max(counts[cell], 1);
  return sums;
}

double Difference(const std::vector<int>& a, const std::vector<int>& b) {
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i)
    total += std::abs(a[i] - b[i]);
  return total / static_cast<double>(a.size());
}

// Copies `image` scaled to fit `box` pixels, centred at (cx, cy) of the sheet, blending over what is there.
void Blit(Image& sheet, const Image& image, int cx, int cy, int box) {
  float scale = std::min(static_cast<float>(box) / image.width, static_cast<float>(box) / image.height);
  int w = std::max(1, static_cast<int>(image.width * scale)),
      h = std::max(1, static_cast<int>(image.height * scale));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sx = std::min(image.width - 1, static_cast<int>(x / scale));
      int sy = std::min(image.height - 1, static_cast<int>(y / scale));
      int dx = cx - w / 2 + x, dy = cy - h / 2 + y;
      if (dx < 0 || dy < 0 || dx >= sheet.width || dy >= sheet.height) continue;
      Color32 c = image.Pixel(sx, sy);
      uint8_t* out = &sheet.rgba[(static_cast<size_t>(dy) * sheet.width + dx) * 4];
      int src[3] = {c.r, c.g, c.b};
      for (int i = 0; i < 3; ++i)
        out[i] = static_cast<uint8_t>((src[i] * c.a + out[i] * (255 - c.a)) / 255);
    }
  }
}

// Navy glyphs from the white text picture the platform draws.
void Caption(Image& sheet, const std::string& text, int cx, int cy) {
  std::optional<Image> words = RasterizeText(text, kLabelPixels);
  if (!words || words->Empty()) return;
  Image ink = *words;
  for (size_t i = 0; i < ink.rgba.size(); i += 4)
    ink.rgba[i] = 0x27, ink.rgba[i + 1] = 0x36, ink.rgba[i + 2] = 0x5B;
  Blit(sheet, ink, cx, cy, std::min(kCell - 4, std::max(ink.width, ink.height)));
}

Image Sheet(const std::vector<Picture>& pictures) {
  int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
  Image sheet;
  sheet.width = kColumns * kCell;
  sheet.height = rows * kCell;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0xFF);
  for (size_t i = 0; i < sheet.rgba.size(); i += 4)
    sheet.rgba[i] = 0xFF, sheet.rgba[i + 1] = 0xF6, sheet.rgba[i + 2] = 0xE3;
  for (size_t i = 0; i < pictures.size(); ++i) {
    int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    int left = column * kCell, top = sheet.height - row * kCell;  // rows count from the bottom
    Blit(sheet, pictures[i].pixels, left + kCell / 2, top - 6 - kPicture / 2, kPicture);
    Caption(sheet, pictures[i].name, left + kCell / 2, top - kCell + 9);
  }
  return sheet;
}

using townshot::Save;

class SpriteSheet : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    platform::InstallImageCodec();
    platform::InstallTextRaster();
  }
};

TEST_P(SpriteSheet, EveryPictureIsADrawingOfItsOwn) {
  std::vector<Picture> pictures = Folder(GetParam());
  ASSERT_FALSE(pictures.empty());
  std::vector<std::vector<int>> thumbs;
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    ASSERT_FALSE(picture.pixels.Empty());
    // A drawing covers a good part of its square with several colours, and is not one flat colour.
    int covered = 0;
    std::set<uint32_t> colours;
    for (size_t i = 0; i < picture.pixels.rgba.size(); i += 4) {
      if (picture.pixels.rgba[i + 3] < 128) continue;
      ++covered;
      colours.insert(uint32_t(picture.pixels.rgba[i] >> 4) << 8 |
                     uint32_t(picture.pixels.rgba[i + 1] >> 4) << 4 |
                     uint32_t(picture.pixels.rgba[i + 2] >> 4));
    }
    size_t area = picture.pixels.rgba.size() / 4;
    EXPECT_GT(covered, static_cast<int>(area / 5)) << "the drawing fills too little of its square";
    EXPECT_GE(colours.size(), 6u) << "too few colours for a drawing";
    thumbs.push_back(Thumb(picture.pixels));
  }
  for (size_t a = 0; a < pictures.size(); ++a)
    for (size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_GT(Difference(thumbs[a], thumbs[b]), kLeastDifference)
          << pictures[a].name << " looks like " << pictures[b].name;
  Save(Sheet(pictures), std::string("sprites-") + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Folders, SpriteSheet,
                         ::testing::Values("buildings", "monsters", "battle", "items", "city"));

}  // namespace
