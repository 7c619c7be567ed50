/*
 * Looks layer names up by linear search in the table, and indices by a bounds check.
 */
#include "engine/scene/Layers.h"

namespace engine {

int LayerIndex(std::string_view name) {
  for (int i = 0; i < kLayerCount; ++i) {
    if (kLayerNames[i] == name) return i;
  }
  return -1;
}

std::string_view LayerName(int index) {
  return index >= 0 && index < kLayerCount ? kLayerNames[index] : "";
}

}  // namespace engine
