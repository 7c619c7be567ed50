#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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
constexpr size_t kMaxMeasured = 20000;
// How full the last page may get before the room of what no canvas draws any more is looked for, and how
// much further it may fill after a look that found too little.
constexpr int kTendAt = UIAtlas::kPageSize * 3 / 4;
constexpr int kTendStep = UIAtlas::kPageSize / 8;
// Moving what is drawn together is worth its frame when it gives back at least this much of a page.
constexpr int64_t kWorthReclaiming = int64_t{UIAtlas::kPageSize} * UIAtlas::kPageSize / 4;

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
  uint64_t used = 0;  // the look-up round it was last asked for in (AtlasState::round)
};

struct TextEntry {
  std::optional<AtlasPlace> place;  // none: nothing to show, or no rasteriser
  uint64_t used = 0;
};

struct AtlasState {
  std::vector<Page> pages;
  // The next page's blank pixels, made on a worker thread once the last page is three quarters full (see
  // BlankPixels).
  std::future<std::vector<uint8_t>> spare;
  std::map<const Texture*, TextureEntry> textures;
  std::unordered_map<std::string, TextEntry> texts;
  std::unordered_map<std::string, float> widths;
  uint64_t generation = 0;
  // Tending (UIAtlas::Tend): every look-up stamps its picture with the round; a round starts when the
  // canvases are made to look everything up again, so what the next frame draws carries the new round.
  uint64_t round = 0;
  std::optional<uint64_t> askedInList;  // the list whose canvases were made to look up again
  uint64_t lastTendedList = 0;
  int tendAt = kTendAt;  // the last page's filled height that sets off a look
  bool packedSinceTend = false;
};

AtlasState& Atlas() {
  static AtlasState state;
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
  AtlasState& state = Atlas();
  if (!state.spare.valid()) state.spare = std::async(std::launch::async, &BlankPixels);
}

Page& NewPage() {
  AtlasState& state = Atlas();
  Page page;
  page.texture = std::make_shared<Texture>("UI Atlas " + std::to_string(state.pages.size()));
  Image blank;
  blank.width = blank.height = UIAtlas::kPageSize;
  blank.rgba = state.spare.valid() ? state.spare.get() : BlankPixels();
  page.texture->SetPixels(std::move(blank));
  page.rowX = 4 + kPadding;
  page.rowHeight = 4;
  state.pages.push_back(std::move(page));
  // With a second page, the first one's room may be had back at once.
  state.tendAt = state.pages.size() > 1 ? 0 : kTendAt;
  return state.pages.back();
}

// Finds room for a picture, opening a page when the last one is full.
std::optional<AtlasPlace> Pack(const Image& image) {
  if (image.Empty() || image.width > UIAtlas::kPageSize || image.height > UIAtlas::kPageSize)
    return std::nullopt;
  AtlasState& state = Atlas();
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
  state.packedSinceTend = true;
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

// The pixels a packed picture takes, with the padding beside and above it.
int64_t PackedArea(const AtlasPlace& place) {
  return int64_t{place.width + kPadding} * (place.height + kPadding);
}

int64_t FilledArea(const AtlasState& state) {
  int64_t area = 0;
  for (const Page& page : state.pages)
    area += int64_t{UIAtlas::kPageSize} * std::min(UIAtlas::kPageSize, page.rowY + page.rowHeight);
  return area;
}

// Packs again, from the first page's corner on, only the pictures looked up since round `since` began, and
// forgets the others: the room of texts and pictures that no canvas draws any more is given back. The pages
// keep their textures (the pixels move inside them), pages left empty at the end go, and the generation
// changes, so that every graphic looks its pictures up again before it is next drawn.
void Compact(uint64_t since) {
  AtlasState& state = Atlas();
  struct Kept {
    AtlasPlace* place;
    Image pixels;
  };
  std::vector<Kept> kept;
  auto keep = [&](AtlasPlace& place) {
    const Image& page = place.page->Pixels();
    const int x0 = static_cast<int>(std::lround(place.uvRect.x * UIAtlas::kPageSize));
    const int y0 = static_cast<int>(std::lround(place.uvRect.y * UIAtlas::kPageSize));
    Image pixels;
    pixels.width = place.width;
    pixels.height = place.height;
    pixels.rgba.resize(static_cast<size_t>(place.width) * place.height * 4);
    for (int y = 0; y < place.height; ++y) {
      std::memcpy(&pixels.rgba[static_cast<size_t>(y) * place.width * 4],
                  &page.rgba[(static_cast<size_t>(y0 + y) * page.width + x0) * 4],
                  static_cast<size_t>(place.width) * 4);
    }
    kept.push_back({&place, std::move(pixels)});
  };
  for (auto it = state.texts.begin(); it != state.texts.end();) {
    if (it->second.used < since) {
      it = state.texts.erase(it);
      continue;
    }
    if (it->second.place) keep(*it->second.place);
    ++it;
  }
  for (auto it = state.textures.begin(); it != state.textures.end();) {
    if (it->second.used < since || it->second.source.expired()) {
      it = state.textures.erase(it);
      continue;
    }
    keep(it->second.place);
    ++it;
  }
  // Tallest first, so that each row is filled by pictures of about its height.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Kept& a, const Kept& b) { return a.pixels.height > b.pixels.height; });

  // Every page clear again but for the white corner, in strips of one reused picture.
  Image clear;
  clear.width = UIAtlas::kPageSize;
  clear.height = 64;
  clear.rgba.assign(static_cast<size_t>(clear.width) * clear.height * 4, 0);
  for (int y = 0; y < 4; ++y)
    std::fill_n(clear.rgba.begin() + static_cast<std::ptrdiff_t>(y) * clear.width * 4, 16, 255);
  Image blank = clear;
  for (int y = 0; y < 4; ++y)
    std::fill_n(blank.rgba.begin() + static_cast<std::ptrdiff_t>(y) * blank.width * 4, 16, 0);
  if (state.pages.empty()) return;
  std::vector<Page> pages = std::move(state.pages);
  state.pages.clear();
  for (Page& page : pages) {
    const int filled = std::min(UIAtlas::kPageSize, page.rowY + page.rowHeight);
    for (int y = 0; y < filled; y += clear.height)
      page.texture->SetRegion(0, y, y == 0 ? clear : blank);
    page.rowX = 4 + kPadding;
    page.rowY = 0;
    page.rowHeight = 4;
  }
  // Pack, page after page, in the same textures.
  size_t at = 0;
  state.pages.push_back(std::move(pages[0]));
  for (Kept& picture : kept) {
    Page* page = &state.pages.back();
    if (page->rowX + picture.pixels.width > UIAtlas::kPageSize) {
      page->rowY += page->rowHeight + kPadding;
      page->rowX = 0;
      page->rowHeight = 0;
    }
    if (page->rowY + picture.pixels.height > UIAtlas::kPageSize) {
      if (++at < pages.size()) {
        state.pages.push_back(std::move(pages[at]));
        page = &state.pages.back();
      } else {
        page = &NewPage();  // rows of another order may, rarely, take a page more
      }
      page->rowY += page->rowHeight + kPadding;
      page->rowX = 0;
      page->rowHeight = 0;
    }
    page->texture->SetRegion(page->rowX, page->rowY, picture.pixels);
    const float size = static_cast<float>(UIAtlas::kPageSize);
    picture.place->page = page->texture;
    picture.place->uvRect = {page->rowX / size, page->rowY / size, picture.pixels.width / size,
                             picture.pixels.height / size};
    page->rowX += picture.pixels.width + kPadding;
    page->rowHeight = std::max(page->rowHeight, picture.pixels.height);
  }
  ++state.generation;
}

}  // namespace

std::optional<AtlasPlace> UIAtlas::Place(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->IsRenderTarget()) return std::nullopt;
  const Image& pixels = texture->Pixels();
  if (pixels.Empty() || pixels.width > kLargestPacked || pixels.height > kLargestPacked) return std::nullopt;
  AtlasState& state = Atlas();
  auto it = state.textures.find(texture.get());
  if (it != state.textures.end() && it->second.source.lock() == texture &&
      it->second.version == texture->Version()) {
    it->second.used = state.round;
    return it->second.place;
  }
  std::optional<AtlasPlace> place = Pack(pixels);
  if (!place) return std::nullopt;
  state.textures[texture.get()] = {texture, texture->Version(), *place, state.round};
  return place;
}

std::optional<AtlasPlace> UIAtlas::PlaceText(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return std::nullopt;
  AtlasState& state = Atlas();
  std::string key = TextKey(utf8, pixelSize);
  auto it = state.texts.find(key);
  if (it != state.texts.end()) {
    it->second.used = state.round;
    return it->second.place;
  }
  std::optional<AtlasPlace> place;
  if (std::optional<Image> picture = RasterizeText(utf8, pixelSize)) place = Pack(*picture);
  state.texts.emplace(std::move(key), TextEntry{place, state.round});
  return place;
}

std::optional<AtlasPlace> UIAtlas::PlaceTextOutline(std::string_view utf8, int pixelSize, float width,
                                                    bool filled) {
  if (utf8.empty() || pixelSize <= 0) return std::nullopt;
  // A quarter of a pixel is as fine as an outline's width shows.
  width = std::round(std::max(0.0f, width) * 4) / 4;
  AtlasState& state = Atlas();
  std::string key = TextKey(utf8, pixelSize) + (filled ? "\nfilled " : "\noutline ") + std::to_string(width);
  auto it = state.texts.find(key);
  if (it != state.texts.end()) {
    it->second.used = state.round;
    return it->second.place;
  }
  std::optional<AtlasPlace> place;
  if (std::optional<Image> text = RasterizeText(utf8, pixelSize)) {
    const int margin = static_cast<int>(std::ceil(width)) + 1;
    place = Pack(OutlinePicture(*text, width, filled, margin));
    if (place) place->margin = margin;
  }
  state.texts.emplace(std::move(key), TextEntry{place, state.round});
  return place;
}

float UIAtlas::MeasureText(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return 0;
  AtlasState& state = Atlas();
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
  AtlasState& state = Atlas();
  state.pages.clear();
  state.textures.clear();
  state.texts.clear();
  state.widths.clear();
  ++state.generation;
  state.askedInList.reset();
  state.tendAt = kTendAt;
}

uint64_t UIAtlas::Generation() {
  return Atlas().generation;
}

void UIAtlas::Tend(uint64_t list) {
  AtlasState& state = Atlas();
  if (list == state.lastTendedList) return;
  state.lastTendedList = list;
  if (state.askedInList && *state.askedInList != list) {
    // The canvases drawn since the round began have looked up all they draw.
    const uint64_t since = state.round;
    state.askedInList.reset();
    int64_t live = 0;
    for (const auto& [key, text] : state.texts) {
      if (text.used >= since && text.place) live += PackedArea(*text.place);
    }
    for (const auto& [key, texture] : state.textures) {
      if (texture.used >= since && !texture.source.expired()) live += PackedArea(texture.place);
    }
    // Rows waste some room, about an eighth for pictures sorted by height.
    const bool worth = FilledArea(state) - live - live / 8 >= kWorthReclaiming;
    if (worth) Compact(since);
    if (state.pages.empty()) return;
    const Page& last = state.pages.back();
    const int filled = last.rowY + last.rowHeight;
    if (worth && state.pages.size() == 1 && filled <= kTendAt) {
      state.spare = {};
      state.tendAt = kTendAt;
    } else {
      // What is drawn fills most of it: a page more will be needed, made ahead of the frame that needs it.
      if (filled > kTendAt) StartSparePage();
      state.tendAt = filled + kTendStep;
    }
    return;
  }
  if (state.pages.empty() || !state.packedSinceTend) return;
  state.packedSinceTend = false;
  const Page& last = state.pages.back();
  if (last.rowY + last.rowHeight <= state.tendAt) return;
  // A new round: every graphic that is drawn next looks its pictures up again and so stamps them.
  ++state.round;
  ++state.generation;
  state.askedInList = list;
}

}  // namespace engine
