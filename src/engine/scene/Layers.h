#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The scene's layers, by index. Cameras draw and rays hit by a mask of these.
inline constexpr std::string_view kLayerNames[] = {
    "Default",
    "UI",
    "cityLayer",
    "buildingLayer",
    "highLightedBuildingLayer",
    "wallLayer",
    "unitLayer",
    "roadLayer",
    "deploy",
    "minimapLayer",
    "aoeoutlineLayer",
    "3DInUILayer",
    "overlayUILayer",
    "highLightedUnitLayer",
    "vehicleLayer",
    "monsterPreview",
};
inline constexpr int kLayerCount = static_cast<int>(std::size(kLayerNames));
inline constexpr int kDefaultLayer = 0;
inline constexpr int kUiLayer = 1;

// The index of a named layer, or -1.
int LayerIndex(std::string_view name);
// The name of a layer index, or empty.
std::string_view LayerName(int index);
constexpr uint32_t LayerMask(int index) {
  return index >= 0 && index < 32 ? 1u << index : 0u;
}
inline constexpr uint32_t kAllLayers = 0xffffffffu;

}  // namespace engine
