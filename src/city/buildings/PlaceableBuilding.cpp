/*
 * Keeps one wrapper per building object in a static map keyed by the object's address, and turns a
 * free stage position into a cell-aligned local one. GetInstanceForBuildingObj makes or reuses the
 * entry; DestroyInstanceForBuildingObj drops it, and references handed out earlier are dead from
 * then on. SetStagePos takes the footprint from the simulation agent to choose the alignment on x
 * and z.
 */
#include "city/buildings/PlaceableBuilding.h"

#include <cmath>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kHalfCell = 0.5f;

bool IsOdd(float cells) {
  return static_cast<int32_t>(cells) % 2 != 0;
}

}  // namespace

PlaceableBuilding::PlaceableBuilding(engine::SceneObject& buildingObj)
    : ColorableObject(buildingObj), m_AIAgent(buildingObj.GetComponent<SovoAILibOstraAgent>()) {}

PlaceableBuilding& PlaceableBuilding::GetInstanceForBuildingObj(engine::SceneObject& buildingObj) {
  auto found = s_InstancesMap.find(&buildingObj);
  // A wrapper whose object went is stale: a new object may have been made at the same address.
  if (found != s_InstancesMap.end() && found->second->obj() != &buildingObj) {
    s_InstancesMap.erase(found);
    found = s_InstancesMap.end();
  }
  if (found == s_InstancesMap.end())
    found = s_InstancesMap.emplace(&buildingObj, std::make_unique<PlaceableBuilding>(buildingObj)).first;
  return *found->second;
}

void PlaceableBuilding::DestroyInstanceForBuildingObj(engine::SceneObject& buildingObj) {
  auto found = s_InstancesMap.find(&buildingObj);
  if (found == s_InstancesMap.end()) return;
  found->second->Destroy();
  s_InstancesMap.erase(found);
}

void PlaceableBuilding::Destroy() {
  ColorableObject::Destroy();
  m_AIAgent = nullptr;
}

engine::Vec3 PlaceableBuilding::Size() const {
  // Zero counts as even, so an object without an agent is set on whole cells.
  if (!m_AIAgent) return {0, 0, 0};
  const auto& input = m_AIAgent->AIParam().m_Info.m_InputParam;
  return {static_cast<float>(input.m_SizeX), input.m_SizeY.floatValue(), static_cast<float>(input.m_SizeZ)};
}

void PlaceableBuilding::SetStagePos(engine::Vec3 pos) {
  m_StagePos = pos;
  engine::SceneObject* object = obj();
  if (!object) return;
  const engine::Vec3 size = Size();
  // A 3 by 2 footprint at (4.7, 0, 6.2) goes to (4.5, 0, 6), while m_StagePos keeps the unrounded
  // values.
  object->SetLocalPosition({std::trunc(pos.x) + (IsOdd(size.x) ? kHalfCell : 0), std::trunc(pos.y),
                            std::trunc(pos.z) + (IsOdd(size.z) ? kHalfCell : 0)});
}
