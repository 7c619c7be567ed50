#include "ui/ScreenWrapper.h"

#include <fmt/format.h>

#include "engine/graphics/Screen.h"
#include "foundation/DebugUtils.h"

int32_t ScreenWrapper::width() {
  return overrideWidth >= 1 ? overrideWidth : engine::Screen::Width();
}

int32_t ScreenWrapper::height() {
  return overrideHeight >= 1 ? overrideHeight : engine::Screen::Height();
}

void ScreenWrapper::overrideResolution(int32_t width, int32_t height) {
  DebugUtils::Log(fmt::format("Overriding resolution to {} x {}", width, height));
  overrideWidth = width;
  overrideHeight = height;
  engine::Screen::SetResolution(width, height, true);
}
