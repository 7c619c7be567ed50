/*
 * Makes sprites that cover a whole texture and turns a sprite's pixel rectangle into texture
 * coordinates.
 */
#include "engine/graphics/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name.empty() && texture ? texture->Name() : std::move(name);
  if (texture)
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->texture = std::move(texture);
  return sprite;
}

Vec4 Sprite::UVRect() const {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // Gives two corners, not a corner and a size: rect {64, 0, 64, 32} in a 128 x 64 texture becomes
  // {0.5, 0, 1, 0.5}.
  return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

}  // namespace engine
