#include "city/buildings/BuffHanlder.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingPathEffect.h"
#include "city/economy/BuffTable.h"
#include "city/scene/CityObjManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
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

namespace {

constexpr int32_t kPathBits = static_cast<int32_t>(eBuildingPathType::All);
constexpr int32_t kHouseId = 2;
constexpr int32_t kFactoryId = 3;

}  // namespace

void BuffHanlder::OnInit() {
  BuildingHandler::OnInit();
  const int32_t tableType = CommonData() ? CommonData()->AoeType : 0;
  m_AoeType = static_cast<eBuildingAoeType>(tableType & ~kPathBits);
  if ((tableType & ~kPathBits) <= 0 && PathType() == eBuildingPathType::None) return;
  // The row that applies: a building not yet unveiled after an upgrade still works at its old level, and a
  // new one is read at level 1.
  int32_t level = Level();
  const eBuildingState state = BuildingState();
  if (state == eBuildingState::Init || (state == eBuildingState::Building && level == 0)) {
    level = 1;
  } else if (state == eBuildingState::ReadyToNormal && level >= 2) {
    level -= 1;
  }
  UpdateLevelData(level);
  m_AoeReceiverBId = m_AoeType == eBuildingAoeType::ProductionSupplies ? kFactoryId : kHouseId;
  // PENDING(buildings): a working generator facing a road registers with the area-buff grid, and a
  // functioning water or power building with the supply paths
}

void BuffHanlder::GoToNormal() {
  BuildingHandler::GoToNormal();
  UpdateLevelData(Level());
  // PENDING(buildings): the unveiled generator registers with the area-buff grid and the supply paths
}

void BuffHanlder::UpdateLevelData(int32_t level) {
  if (level < 1) return;
  const ConfigLib::BuildingLevelData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(BId(), level);
  if (!row) return;
  const auto* buff = dynamic_cast<const ConfigLib::AoeBuffLevelData*>(row);
  if (!buff) throw std::runtime_error("the level row of building " + std::to_string(BId()) + " has no area");
  m_AoeSize = Dimension2D{buff->AoeSize.x, buff->AoeSize.y};
  m_AoeValue = buff->AoeValue;
  PathCapacity = buff->Capacity;
}

Dimension2D BuffHanlder::RotAoeSize(engine::Quat q) const {
  float yaw = std::fmod(q.EulerAngles().y, 360.0f);
  if (yaw < 0) yaw += 360;
  const int32_t quarter = static_cast<int32_t>(yaw) / 90;
  return quarter % 2 == 1 ? Dimension2D{m_AoeSize.y, m_AoeSize.x} : m_AoeSize;
}

Dimension2D BuffHanlder::CurAoeSize() const {
  return RotAoeSize(MyTransform().LocalRotation());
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
