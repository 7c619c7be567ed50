#pragma once

namespace platform {

// Gives the engine PNG and JPEG encoding and picture decoding (PNG, JPEG, SVG) through SDL_image.
void InstallImageCodec();

}  // namespace platform
