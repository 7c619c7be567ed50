#pragma once

#include <cstdint>
#include <string_view>

#include "simulation/core/SovoSingleton.h"

// The scene layers the client's cameras, rays and highlights use, looked up once by name. A layer the
// engine lacks has the index -1 and the mask of bit 31.
class SovoLayerManager : public AILib::SovoSingleton<SovoLayerManager> {
 public:
  SovoLayerManager();

  int CityLayer() const { return m_City.index; }
  int CityLayerMask() const { return m_City.mask; }
  int BuildingLayer() const { return m_Building.index; }
  int BuildingLayerMask() const { return m_Building.mask; }
  int HighLightedBuildingLayer() const { return m_HighLightedBuilding.index; }
  int HighLightedBuildingLayerMask() const { return m_HighLightedBuilding.mask; }
  int WallLayer() const { return m_Wall.index; }
  int WallLayerMask() const { return m_Wall.mask; }
  int UnitLayer() const { return m_Unit.index; }
  int UnitLayerMask() const { return m_Unit.mask; }
  int RoadLayer() const { return m_Road.index; }
  int RoadLayerMask() const { return m_Road.mask; }
  int DeployLayer() const { return m_Deploy.index; }
  int DeployLayerMask() const { return m_Deploy.mask; }
  int MiniMapLayer() const { return m_MiniMap.index; }
  int MiniMapLayerMask() const { return m_MiniMap.mask; }
  int AoeOutlineLayer() const { return m_AoeOutline.index; }
  int AoeOutlineLayerMask() const { return m_AoeOutline.mask; }
  int UI3DLayer() const { return m_UI3D.index; }
  int UI3DLayerMask() const { return m_UI3D.mask; }
  int OverlayUILayer() const { return m_OverlayUI.index; }
  int OverlayUILayerMask() const { return m_OverlayUI.mask; }
  int HighLightedUnitLayer() const { return m_HighLightedUnit.index; }
  int HighLightedUnitLayerMask() const { return m_HighLightedUnit.mask; }
  int VehicleLayer() const { return m_Vehicle.index; }
  int VehicleLayerMask() const { return m_Vehicle.mask; }

  struct Layer {
    int index = -1;
    int mask = 0;
  };
  // The index and mask of a named layer; the mask's shift wraps at 32 as a shift count does.
  static Layer Lookup(std::string_view name);

 private:
  Layer m_City, m_Building, m_HighLightedBuilding, m_Wall, m_Unit, m_Road, m_Deploy, m_MiniMap, m_AoeOutline,
      m_UI3D, m_OverlayUI, m_HighLightedUnit, m_Vehicle;
};
