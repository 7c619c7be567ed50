#include "city/buildings/BuffHanlder.h"

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingPathEffect.h"
#include "city/economy/BuffTable.h"
#include "city/scene/CityObjManager.h"
#include "datatables/BuildingTables.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

eBuildingPathType BuffHanlder::PathType() const {
  if (!CommonData()) return eBuildingPathType::None;
  return static_cast<eBuildingPathType>(CommonData()->AoeType & static_cast<int>(eBuildingPathType::All));
}

const std::vector<int32_t>& BuffHanlder::PathReceiverUIds() {
  m_PathReceiverUIds.clear();
  const eBuildingPathType type = PathType();
  if (type == eBuildingPathType::None) return m_PathReceiverUIds;
  const CityObjData& data = Data();
  CityLib::CityLibUtility::ProcessBuffTable(CityObjManager::Instance().CurCityObjDic(), data.UId, data.Pos.x,
                                            data.Pos.y, static_cast<int32_t>(data.Ori));
  m_PathReceiverUIds =
      CityLib::CityLibUtility::GetBuildingsAffectedFromBuffTable(data.UId, static_cast<int32_t>(type));
  return m_PathReceiverUIds;
}

void BuffHanlder::OnSelect() {
  BuildingHandler::OnSelect();
  // PENDING(buildings): the area preview of a selected generator in the own city, and a water building's
  // grey look on every other building that is not a house
  if (PathType() != eBuildingPathType::None && Level() > 0) {
    BuffEffectManager::Instance().ShowPathEffect(PathType(), UId());
    IsShowPathEffect = true;
  }
}

void BuffHanlder::OnUnSelect() {
  BuildingHandler::OnUnSelect();
  if (PathType() != eBuildingPathType::None) {
    BuffEffectManager::Instance().HidePathEffect(eBuildingPathType::None, UId());
    IsShowPathEffect = false;
  }
}

void BuffHanlder::ClearPointMove() {
  pointMoveTimer = 0;
  CurPathMovePoints.clear();
}

void BuffHanlder::OnUpdate() {
  if (!IsShowPathEffect || Bootstrap::sCurrentMode != eGameMode::Building || CurPathMovePoints.empty())
    return;
  pointMoveTimer += GetTime().DeltaTime();
  if (pointMoveTimer <= PointMoveFreq) return;
  pointMoveTimer = 0;
  for (engine::Ref<BuildingPathEffect>& line : CurPathMovePoints) {
    if (line && line->PointMoveEnd) line->ResetMovePoint();
  }
}

TORV_COMPONENT(BuffHanlder);
