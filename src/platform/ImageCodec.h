#pragma once

#include <optional>

#include "engine/graphics/Texture.h"

struct SDL_Surface;

namespace platform {

// A picture of SDL's (rows from the top) as the engine's (rows from the bottom, RGBA); none when it cannot
// be converted.
std::optional<engine::Image> ImageFromSurface(SDL_Surface* surface);

// Gives the engine PNG and JPEG encoding and picture decoding (PNG, JPEG, SVG) through SDL_image.
void InstallImageCodec();

}  // namespace platform
