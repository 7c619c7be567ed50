/*
 * Keeps the first screen size and turns a fraction of its height into a new rendering resolution.
 * Init records the size in a static field, and ChangeResolutionByPercent scales that recorded
 * height, so repeated calls do not compound. The width comes from the screen's current aspect
 * ratio, not from the recorded width.
 */
#include "app/shell/ResolutionManager.h"

#include <fmt/format.h>

#include "engine/graphics/Screen.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "foundation/DebugUtils.h"
#include "ui/ScreenWrapper.h"

namespace {

float ScreenAspect() {
  int height = engine::Screen::Height();
  return height > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

}  // namespace

ResolutionManager& ResolutionManager::Instance() {
  static ResolutionManager instance;
  return instance;
}

void ResolutionManager::Init() {
  aspectRatio = ScreenAspect();
  std::string model = "unknown";
  if (engine::Services::Installed().device) model = engine::Services::GetDevice().Model();
  DebugUtils::Log(fmt::format("Device model: {}, device name: {}, resolution: {}x{}, aspect ratio: {}", model,
                              model, engine::Screen::Width(), engine::Screen::Height(), aspectRatio));
  // The field starts at -1, so a later Init leaves the recorded size alone.
  if (defaultResolution.x <= 0) {
    defaultResolution = {static_cast<float>(ScreenWrapper::width()),
                         static_cast<float>(ScreenWrapper::height())};
    DebugUtils::Log(
        fmt::format("Setting Default Resolution to ({}, {})", defaultResolution.x, defaultResolution.y));
  }
}

void ResolutionManager::ChangeResolutionByPercent(float percent) {
  // The floor and the Full HD cap apply after scaling: half of 2400 is 1200 and becomes 1080,
  // while a quarter of 1080 is 270 and becomes 360.
  int height = static_cast<int>(defaultResolution.y * percent);
  if (height < kMinHeight) {
    height = kMinHeight;
  } else if (height > kFullHdHeight && height <= kFullHdCapUpTo) {
    height = kFullHdHeight;
  }
  aspectRatio = ScreenAspect();
  int width = static_cast<int>(aspectRatio * static_cast<float>(height));
  DebugUtils::Log(fmt::format("ChangeResolutionByPercent = {}({},{})", percent, width, height));
  ScreenWrapper::overrideResolution(width, height);
}

bool ResolutionManager::isAspectRatio(float aspectRatio, float targetRatio) {
  return targetRatio - kAspectTolerance < aspectRatio && aspectRatio < targetRatio + kAspectTolerance;
}

void ResolutionManager::updateAspectRatio() {
  aspectRatio = ScreenAspect();
}
