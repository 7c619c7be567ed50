#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "base/Utf.h"
#include "engine/graphics/Texture.h"

namespace engine {
namespace {

// Between pictures, so that filtering never bleeds a neighbour in, also from the smaller mip levels a
// picture drawn at half its size or less samples.
constexpr int kPadding = 4;
constexpr float kEstimatedAdvance = 0.55f;
// Texts that change (timers, counters) would fill pages for ever: past this many pages, or this many measured
// texts, everything is dropped and packed again as it is drawn.
constexpr size_t kMaxPages = 3;
constexpr size_t kMaxMeasured =
    20000;  // an average glyph's width per pixel of height, for measuring without a font

// Rows of pictures on one page, each row as high as the tallest picture in it.
struct Page {
  std::shared_ptr<Texture> texture;
  int rowY = 0;
  int rowX = 0;
  int rowHeight = 0;
  bool dirty = false;
};

struct TextureEntry {
  std::weak_ptr<Texture> source;
  uint64_t version = 0;
  AtlasPlace place;
};

struct State {
  std::vector<Page> pages;
  std::map<const Texture*, TextureEntry> textures;
  std::unordered_map<std::string, std::optional<AtlasPlace>> texts;
  std::unordered_map<std::string, float> widths;
};

State& Atlas() {
  static State state;
  return state;
}

Page& NewPage() {
  Page page;
  page.texture = std::make_shared<Texture>("UI Atlas " + std::to_string(Atlas().pages.size()));
  Image blank;
  blank.width = blank.height = UIAtlas::kPageSize;
  blank.rgba.assign(static_cast<size_t>(blank.width) * blank.height * 4, 0);
  // The bottom left pixels stay white: plain quads sample them, so they batch with everything else.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      std::fill_n(blank.rgba.begin() + (static_cast<size_t>(y) * blank.width + x) * 4, 4, uint8_t{255});
    }
  }
  page.texture->SetPixels(std::move(blank));
  page.rowX = 4 + kPadding;
  page.rowHeight = 4;
  Atlas().pages.push_back(std::move(page));
  return Atlas().pages.back();
}

// Finds room for a picture, opening a page when the last one is full.
std::optional<AtlasPlace> Pack(const Image& image) {
  if (image.Empty() || image.width > UIAtlas::kPageSize || image.height > UIAtlas::kPageSize)
    return std::nullopt;
  State& state = Atlas();
  Page* page = state.pages.empty() ? &NewPage() : &state.pages.back();
  if (page->rowX + image.width > UIAtlas::kPageSize) {
    page->rowY += page->rowHeight + kPadding;
    page->rowX = 0;
    page->rowHeight = 0;
  }
  if (page->rowY + image.height > UIAtlas::kPageSize) {
    if (state.pages.size() >= kMaxPages) UIAtlas::Clear();
    page = &NewPage();
    page->rowY += page->rowHeight + kPadding;
    page->rowX = 0;
    page->rowHeight = 0;
  }
  int x = page->rowX;
  int y = page->rowY;
  page->texture->SetRegion(x, y, image);
  page->rowX += image.width + kPadding;
  page->rowHeight = std::max(page->rowHeight, image.height);
  float size = static_cast<float>(UIAtlas::kPageSize);
  AtlasPlace place;
  place.page = page->texture;
  place.uvRect = {x / size, y / size, image.width / size, image.height / size};
  place.width = image.width;
  place.height = image.height;
  return place;
}

std::string TextKey(std::string_view utf8, int pixelSize) {
  std::string key = std::to_string(pixelSize);
  key += '\n';
  key += utf8;
  return key;
}

}  // namespace

std::optional<AtlasPlace> UIAtlas::Place(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->IsRenderTarget()) return std::nullopt;
  const Image& pixels = texture->Pixels();
  if (pixels.Empty() || pixels.width > kLargestPacked || pixels.height > kLargestPacked) return std::nullopt;
  State& state = Atlas();
  auto it = state.textures.find(texture.get());
  if (it != state.textures.end() && it->second.source.lock() == texture &&
      it->second.version == texture->Version()) {
    return it->second.place;
  }
  std::optional<AtlasPlace> place = Pack(pixels);
  if (!place) return std::nullopt;
  state.textures[texture.get()] = {texture, texture->Version(), *place};
  return place;
}

std::optional<AtlasPlace> UIAtlas::PlaceText(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return std::nullopt;
  State& state = Atlas();
  std::string key = TextKey(utf8, pixelSize);
  auto it = state.texts.find(key);
  if (it != state.texts.end()) return it->second;
  std::optional<AtlasPlace> place;
  if (std::optional<Image> picture = RasterizeText(utf8, pixelSize)) place = Pack(*picture);
  state.texts.emplace(std::move(key), place);
  return place;
}

float UIAtlas::MeasureText(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return 0;
  State& state = Atlas();
  std::string key = TextKey(utf8, pixelSize);
  if (auto it = state.widths.find(key); it != state.widths.end()) return it->second;
  float width;
  if (std::optional<AtlasPlace> place = PlaceText(utf8, pixelSize)) {
    width = static_cast<float>(place->width);
  } else {
    width = static_cast<float>(base::Utf8Length(utf8)) * pixelSize * kEstimatedAdvance;
  }
  if (state.widths.size() >= kMaxMeasured) state.widths.clear();
  state.widths.emplace(std::move(key), width);
  return width;
}

std::shared_ptr<Texture> UIAtlas::WhitePage() {
  if (Atlas().pages.empty()) NewPage();
  return Atlas().pages.front().texture;
}

int UIAtlas::PageCount() {
  return static_cast<int>(Atlas().pages.size());
}

void UIAtlas::Clear() {
  State& state = Atlas();
  state.pages.clear();
  state.textures.clear();
  state.texts.clear();
  state.widths.clear();
}

}  // namespace engine
