/*
 * Resolves fixed layer names to index and mask pairs once, at construction; the getters then
 * return the stored pairs without asking the engine again.
 */
#include "foundation/SovoLayerManager.h"

#include "engine/scene/Layers.h"

SovoLayerManager::SovoLayerManager()
    : m_City(Lookup("cityLayer")),
      m_Building(Lookup("buildingLayer")),
      m_HighLightedBuilding(Lookup("highLightedBuildingLayer")),
      m_Wall(Lookup("wallLayer")),
      m_Unit(Lookup("unitLayer")),
      m_Road(Lookup("roadLayer")),
      m_Deploy(Lookup("deploy")),
      m_MiniMap(Lookup("minimapLayer")),
      m_AoeOutline(Lookup("aoeoutlineLayer")),
      m_UI3D(Lookup("3DInUILayer")),
      m_OverlayUI(Lookup("overlayUILayer")),
      m_HighLightedUnit(Lookup("highLightedUnitLayer")),
      m_Vehicle(Lookup("vehicleLayer")) {}

SovoLayerManager::Layer SovoLayerManager::Lookup(std::string_view name) {
  int index = engine::LayerIndex(name);
  // Going through unsigned keeps the shift count within 0 to 31 even for a negative index: 8 gives
  // mask 256.
  return {index, static_cast<int>(1u << (static_cast<unsigned>(index) & 31u))};
}
