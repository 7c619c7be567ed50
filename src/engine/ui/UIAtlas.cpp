#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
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
  // The next page's blank pixels, made on a worker thread once the last page is three quarters full (see
  // BlankPixels).
  std::future<std::vector<uint8_t>> spare;
  std::map<const Texture*, TextureEntry> textures;
  std::unordered_map<std::string, std::optional<AtlasPlace>> texts;
  std::unordered_map<std::string, float> widths;
  uint64_t generation = 0;
};

State& Atlas() {
  static State state;
  return state;
}

// A page's pixels, clear but for the bottom left ones, which stay white: plain quads sample them, so they
// batch with everything else. A page is 16 MB, and making it costs milliseconds (the memory's first touch
// more than the clearing), too long for the frame that happens to open a page, so the next page's pixels
// are made ahead on a worker thread (see StartSparePage) and only the very first page is made in place.
std::vector<uint8_t> BlankPixels() {
  const size_t side = UIAtlas::kPageSize;
  std::vector<uint8_t> rgba(side * side * 4, 0);
  for (size_t y = 0; y < 4; ++y)
    std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * side * 4), 16, 255);
  return rgba;
}

void StartSparePage() {
  State& state = Atlas();
  if (!state.spare.valid()) state.spare = std::async(std::launch::async, &BlankPixels);
}

Page& NewPage() {
  State& state = Atlas();
  Page page;
  page.texture = std::make_shared<Texture>("UI Atlas " + std::to_string(state.pages.size()));
  Image blank;
  blank.width = blank.height = UIAtlas::kPageSize;
  blank.rgba = state.spare.valid() ? state.spare.get() : BlankPixels();
  page.texture->SetPixels(std::move(blank));
  page.rowX = 4 + kPadding;
  page.rowHeight = 4;
  state.pages.push_back(std::move(page));
  return state.pages.back();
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
  if (page->rowY + page->rowHeight > UIAtlas::kPageSize * 3 / 4) StartSparePage();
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

// White, with the alpha of copies of the text's picture laid over one another at the ring's offsets: one
// minus the share that every copy leaves uncovered, as blending the copies one by one gives. Each copy is
// sampled between pixels as the device's filtering would; its weights are the same for every pixel.
Image OutlinePicture(const Image& text, float width, bool filled, int margin) {
  const float d = width * 0.70710678f;
  const std::array<std::pair<float, float>, 9> offsets = {
      {{-width, 0}, {width, 0}, {0, -width}, {0, width}, {-d, -d}, {d, d}, {-d, d}, {d, -d}, {0, 0}}};
  const size_t copies = filled ? offsets.size() : offsets.size() - 1;
  // The text's alpha with a border of nothing around it: the output's margin and every copy's reach.
  const int border = margin + static_cast<int>(std::ceil(width)) + 2;
  const int shift = border - margin;  // the output's pixel (x, y) is (x + shift, y + shift) in `alpha`
  const int w = text.width + 2 * border, h = text.height + 2 * border;
  std::vector<float> alpha(static_cast<size_t>(w) * h, 0.0f);
  for (int y = 0; y < text.height; ++y) {
    for (int x = 0; x < text.width; ++x) {
      alpha[static_cast<size_t>(y + border) * w + x + border] =
          text.rgba[(static_cast<size_t>(y) * text.width + x) * 4 + 3] / 255.0f;
    }
  }
  struct Tap {
    int dx, dy;  // the top left of the four pixels read, from the output pixel
    float w00, w10, w01, w11;
  };
  std::array<Tap, 9> taps{};
  for (size_t i = 0; i < copies; ++i) {
    // A copy moved by (ox, oy) shows at p what the text has at p - (ox, oy).
    float sx = -offsets[i].first, sy = -offsets[i].second;
    float fx = std::floor(sx), fy = std::floor(sy);
    float tx = sx - fx, ty = sy - fy;
    taps[i] = {static_cast<int>(fx), static_cast<int>(fy), (1 - tx) * (1 - ty),
               tx * (1 - ty),        (1 - tx) * ty,        tx * ty};
  }
  Image out;
  out.width = text.width + 2 * margin;
  out.height = text.height + 2 * margin;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float uncovered = 1;
      for (size_t i = 0; i < copies; ++i) {
        const Tap& t = taps[i];
        const float* row = &alpha[static_cast<size_t>(y + shift + t.dy) * w + x + shift + t.dx];
        uncovered *= 1 - (row[0] * t.w00 + row[1] * t.w10 + row[w] * t.w01 + row[w + 1] * t.w11);
      }
      out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3] =
          static_cast<uint8_t>((1 - uncovered) * 255 + 0.5f);
    }
  }
  return out;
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

std::optional<AtlasPlace> UIAtlas::PlaceTextOutline(std::string_view utf8, int pixelSize, float width,
                                                    bool filled) {
  if (utf8.empty() || pixelSize <= 0) return std::nullopt;
  // A quarter of a pixel is as fine as an outline's width shows.
  width = std::round(std::max(0.0f, width) * 4) / 4;
  State& state = Atlas();
  std::string key = TextKey(utf8, pixelSize) + (filled ? "\nfilled " : "\noutline ") + std::to_string(width);
  auto it = state.texts.find(key);
  if (it != state.texts.end()) return it->second;
  std::optional<AtlasPlace> place;
  if (std::optional<Image> text = RasterizeText(utf8, pixelSize)) {
    const int margin = static_cast<int>(std::ceil(width)) + 1;
    place = Pack(OutlinePicture(*text, width, filled, margin));
    if (place) place->margin = margin;
  }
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
  ++state.generation;
}

uint64_t UIAtlas::Generation() {
  return Atlas().generation;
}

}  // namespace engine
