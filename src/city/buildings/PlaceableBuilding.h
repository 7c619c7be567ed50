#pragma once

#include <map>
#include <memory>

#include "city/scene/ColorableObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class SovoAILibOstraAgent;

// A building's scene object as the placement sees it: its mesh for the red and green placement tints, the
// simulation agent on it, and its spot on the stage. One wrapper an object, made on first request.
class PlaceableBuilding : public ColorableObject {
 public:
  explicit PlaceableBuilding(engine::SceneObject& buildingObj);

  // The wrapper of the object, made and kept on the first request.
  static PlaceableBuilding& GetInstanceForBuildingObj(engine::SceneObject& buildingObj);
  // Puts the object's own material back and forgets its wrapper; an object without one is left alone.
  static void DestroyInstanceForBuildingObj(engine::SceneObject& buildingObj);

  void Destroy();
  SovoAILibOstraAgent* AIAgent() const { return m_AIAgent.Get(); }
  // The footprint in whole cells on x and z, and the simulation's height on y.
  engine::Vec3 Size() const;
  engine::Vec3 StagePos() const { return m_StagePos; }
  // Stores the spot and puts the object there: whole cells, and the middle of a cell on a side whose length
  // is odd.
  void SetStagePos(engine::Vec3 pos);

 private:
  static inline std::map<const engine::SceneObject*, std::unique_ptr<PlaceableBuilding>> s_InstancesMap;

  engine::Ref<SovoAILibOstraAgent> m_AIAgent;
  engine::Vec3 m_StagePos{0, 0, 0};
};
