#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

// A rectangle of a texture (usually of an atlas) with its pivot and, for nine-slice images, its border.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Vec4 rect;                  // x, y, width, height in pixels from the texture's bottom left
  Vec2 pivot{0.5f, 0.5f};     // 0..1 of the rectangle
  Vec4 border;                // left, bottom, right, top in pixels
  float pixelsPerUnit = 100;  // for sprites in the world
  // On canvases: the sprite's pixels a canvas unit (2 for art drawn at twice its size), which sizes its
  // border and its natural size in units. 0 draws each sprite pixel as one screen pixel.
  float unitPixels = 0;

  // A sprite showing the whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, std::string name = {});
  // Texture coordinates of the rectangle's corners, 0..1.
  Vec4 UVRect() const;
};

}  // namespace engine
