#include "engine/graphics/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A display that reports no density is taken for a phone whose shorter side has this many dots an inch
// for every 720 pixels: the size of a quarter-inch finger then keeps its share of the screen at any
// resolution, as the canvases keep theirs.
constexpr float kPhoneDpiPer720 = 96;
constexpr float kPhoneShorterSide = 720;
constexpr float kLeastRenderScale = 0.25f;

int s_WindowWidth = 1280;
int s_WindowHeight = 720;
float s_Dpi = 0;  // 0: none reported
float s_RenderScale = 1;
int s_Width = 1280;
int s_Height = 720;

}  // namespace

int Screen::Width() {
  return s_Width;
}
int Screen::Height() {
  return s_Height;
}
float Screen::Dpi() {
  if (s_Dpi > 0) return s_Dpi;
  return kPhoneDpiPer720 * static_cast<float>(std::min(s_Width, s_Height)) / kPhoneShorterSide;
}
float Screen::RenderScale() {
  return s_RenderScale;
}
int Screen::WindowWidth() {
  return s_WindowWidth;
}
int Screen::WindowHeight() {
  return s_WindowHeight;
}

void Screen::SetResolution(int width, int height, bool) {
  if (width <= 0 || height <= 0) return;
  // The height decides, so a wider or narrower request does not stretch the picture.
  float scale = static_cast<float>(height) / static_cast<float>(std::max(1, s_WindowHeight));
  s_RenderScale = std::clamp(scale, kLeastRenderScale, 1.0f);
  Refresh();
}

void Screen::SetWindowPixels(int width, int height) {
  s_WindowWidth = std::max(1, width);
  s_WindowHeight = std::max(1, height);
  Refresh();
}

void Screen::SetDpi(float dpi) {
  s_Dpi = dpi > 0 && std::isfinite(dpi) ? dpi : 0;
}

void Screen::Refresh() {
  s_Width = std::max(1, static_cast<int>(std::lround(s_WindowWidth * s_RenderScale)));
  s_Height = std::max(1, static_cast<int>(std::lround(s_WindowHeight * s_RenderScale)));
}

}  // namespace engine
