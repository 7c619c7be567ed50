#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {

class Texture;
struct Image;

// Where a picture sits in one of the canvas's shared atlas pages: the page and the 0..1 rectangle.
struct AtlasPlace {
  std::shared_ptr<Texture> page;
  Vec4 uvRect;    // u, v, width, height
  int width = 0;  // pixels
  int height = 0;
  int baselineFromTop = 0;  // for text: pixels from the top edge to the baseline (estimated)
  int margin = 0;           // for an outline: pixels beyond the text's own picture on every side
};

// Packs the canvas's small pictures (icons, sprites and runs of text) into a few big textures, so that a
// screen of icons with labels is drawn in a handful of draws. Text pictures are made by the platform's
// rasteriser and kept while drawn (see Tend); without one, text is measured by an estimate and not drawn.
class UIAtlas {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kLargestPacked = 512;

  // A texture's pixels in an atlas page; none for render targets, big or empty textures (drawn on their own).
  static std::optional<AtlasPlace> Place(const std::shared_ptr<Texture>& texture);
  // One run of text at a pixel size; none when there is no rasteriser or nothing to show.
  static std::optional<AtlasPlace> PlaceText(std::string_view utf8, int pixelSize);
  // The outline of a run of text, as one picture: what eight copies of the text's picture in one colour,
  // `width` pixels away on a circle (and, when `filled`, the text itself), cover together. One quad of it
  // draws what those copies drew, without their overdraw. `margin` pixels wider than the text on every side.
  static std::optional<AtlasPlace> PlaceTextOutline(std::string_view utf8, int pixelSize, float width,
                                                    bool filled);
  // The width in pixels of a run of text at a pixel size: the rasterised picture's, or an estimate.
  static float MeasureText(std::string_view utf8, int pixelSize);
  // The first page, whose bottom left corner is white: plain quads draw from it.
  static std::shared_ptr<Texture> WhitePage();
  static int PageCount();
  // Drops every page (tests; a change of rasteriser).
  static void Clear();
  // How often the pages were dropped or their pictures moved: a place found before a change of this number
  // is gone.
  static uint64_t Generation();
  // Once a drawn frame, before any canvas builds its part of draw list `list`. Once the last page is three
  // quarters full, the canvases are made to look up again all they draw; on the next frame the room of what
  // none of them asked for (the texts and pictures of closed screens, old counter values) is given back by
  // packing what they did ask for anew in the same pages, when that frees a quarter page or more. Should it
  // free less, the next page's pixels are made ahead, so that opening it costs the frame nothing.
  static void Tend(uint64_t list);
};

}  // namespace engine
