/*
 * Applies a building's influence to its surroundings, over a rectangular area, along road paths,
 * or both. One table integer carries the two kinds: the path bits give PathType() and the
 * remaining bits become m_AoeType. OnInit and GoToNormal load the level row before they register a
 * generator, because registration reads the area size from that row. A changed transform takes the
 * building out of both managers and, with road access, enters it again. Selecting and dragging
 * paint the other registered buildings, and HideAoeEffect puts them back to normal.
 */
#include "city/buildings/kinds/BuffHanlder.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <algorithm>

#include "app/modes/Bootstrap.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingPathEffect.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/economy/BuffTable.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/PathBuffManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/GlobalObjs.h"

// Masking with All drops any area type stored in the same integer. With no table data the answer
// is None, so the path branches in the other methods skip themselves.
eBuildingPathType BuffHanlder::PathType() const {
  if (!CommonData()) return eBuildingPathType::None;
  return static_cast<eBuildingPathType>(CommonData()->AoeType & static_cast<int>(eBuildingPathType::All));
}

// The result refers to the member itself, which the next call clears and AddPathBuffReceiver or
// RemovePathBuffReceiver edits, so a caller that needs a stable list has to copy it. A building
// with no path kind gets an empty list.
const std::vector<int32_t>& BuffHanlder::PathReceiverUIds() {
  m_PathReceiverUIds.clear();
  const eBuildingPathType type = PathType();
  if (type == eBuildingPathType::None) return m_PathReceiverUIds;
  const CityObjData& data = Data();
  // The query that follows passes only the uid and path type, so the position and orientation have
  // to go in through this call first.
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

// Reads the house's own flag for the area type. A type without a case counts as not met, and
// NeedTint then treats the house as lacking it.
bool HasNeed(const HouseHandler& house, eBuildingAoeType type) {
  switch (type) {
    case eBuildingAoeType::FireProtection:
      return house.HasFireProtection();
    case eBuildingAoeType::Safety:
      return house.HasSafety();
    case eBuildingAoeType::Pollution:
      return house.HasPollution();
    case eBuildingAoeType::Education:
      return house.HasEducation();
    case eBuildingAoeType::Health:
      return house.HasHealth();
    default:
      return false;
  }
}

bool Contains(const std::vector<int32_t>& list, int32_t uid) {
  return std::find(list.begin(), list.end(), uid) != list.end();
}

// The cast gives null for a building that does not take buff icons, so callers test the result
// before using it.
IBuffReceiver* ReceiverOf(int32_t uid) {
  return dynamic_cast<IBuffReceiver*>(BuildingHandlerManager::instance().GetHandler(uid));
}

}  // namespace

bool BuffHanlder::TintsHousesByNeed(eBuildingAoeType type) {
  // Fire protection, safety, both at once, pollution; education; health.
  const auto value = static_cast<int32_t>(type);
  // The range test leans on the enum's numbering: a new type placed between FireProtection and
  // Pollution would be tinted by need as well.
  return (value >= static_cast<int32_t>(eBuildingAoeType::FireProtection) &&
          value <= static_cast<int32_t>(eBuildingAoeType::Pollution)) ||
         type == eBuildingAoeType::Education || type == eBuildingAoeType::Health;
}

void BuffHanlder::OnInit() {
  BuildingHandler::OnInit();
  const int32_t tableType = CommonData() ? CommonData()->AoeType : 0;
  m_AoeType = static_cast<eBuildingAoeType>(tableType & ~kPathBits);
  // A building with neither an area nor a path kind stops here, without loading a level row or
  // registering anything.
  if ((tableType & ~kPathBits) <= 0 && PathType() == eBuildingPathType::None) return;
  // The row that applies: a building not yet unveiled after an upgrade still works at its old level, and a
  // new one is read at level 1.
  int32_t level = Level();
  const eBuildingState state = BuildingState();
  bool isNew = false;
  // First construction (Building at level 0) and a finished first build still waiting to be
  // unveiled (ReadyToNormal at level 1) both count as new. They read row 1 for the preview, but
  // their area stays unregistered until GoToNormal.
  if (state == eBuildingState::Init || (state == eBuildingState::Building && level == 0) ||
      (state == eBuildingState::ReadyToNormal && level == 1)) {
    level = 1;
    isNew = true;
  } else if (state == eBuildingState::ReadyToNormal && level >= 2) {
    // The level has already gone up while the building waits to be unveiled: at level 3 it works
    // with row 2 here, and GoToNormal loads row 3.
    level -= 1;
  }
  UpdateLevelData(level);
  // Only production supplies go to factories; any other type, None included, is set to look for
  // houses.
  m_AoeReceiverBId = m_AoeType == eBuildingAoeType::ProductionSupplies ? kFactoryId : kHouseId;
  // An existing building under upgrade passes this test, so its area keeps working at the old
  // size.
  if (!isNew && m_AoeType != eBuildingAoeType::None && ConnectToRoad()) AddAoeGenerator();
  if (PathType() != eBuildingPathType::None && state == eBuildingState::Normal && ConnectToRoad())
    PathBuffManager::Instance().AddGenerator(UId());
}

void BuffHanlder::GoToNormal() {
  BuildingHandler::GoToNormal();
  // Has to come before AddAoeGenerator, which passes CurAoeSize() and would otherwise register the
  // area of the previous level.
  UpdateLevelData(Level());
  // The grid keeps each uid once a cell, so a grown area only adds its new cells.
  if (m_AoeType != eBuildingAoeType::None && ConnectToRoad()) AddAoeGenerator();
  if (PathType() != eBuildingPathType::None && ConnectToRoad() && Level() == 1)
    PathBuffManager::Instance().AddGenerator(UId());
}

// Position, rotation and size are read at the moment of the call, so the transform and the level
// row must be up to date. Callers check the area type and the road access themselves.
void BuffHanlder::AddAoeGenerator() {
  AoeBuffManager::Instance().AddGenerator(UId(), m_AoeType, MyTransform().LocalPosition(), CurAoeSize());
}

void BuffHanlder::CancelBuilding() {
  BuildingHandler::CancelBuilding();
  // Below level 1 the cancelled building was never completed, so its preview goes with it.
  // Cancelling an upgrade leaves the preview as it is.
  if (Level() < 1) HideAoeEffect();
}

void BuffHanlder::RemoveBuilding() {
  BuildingHandler::RemoveBuilding();
  // The tints and icons sit on other buildings and would outlast this one if they were not cleared
  // here.
  HideAoeEffect();
  if (m_AoeType != eBuildingAoeType::None) AoeBuffManager::Instance().RemoveGenerator(UId(), m_AoeType);
  if (PathType() != eBuildingPathType::None) {
    PathBuffManager::Instance().RemoveGenerator(UId());
    // Runs after the removal so that the refresh works on a generator set without this building.
    PathBuffManager::Instance().RefreshReceiver(static_cast<int32_t>(PathType()));
  }
}

void BuffHanlder::OnSetNewTransform() {
  RefreshCityLib();
  RefreshAoeBuffGenerator();
  RefreshPathBuffGenerator();
}

void BuffHanlder::RefreshAoeBuffGenerator() {
  if (Level() < 1 || static_cast<int32_t>(m_AoeType) < 1) return;
  // The grid merges by uid and cell, so adding the new place without removing the old one first
  // would leave this building active in the cells it has left.
  AoeBuffManager::Instance().RemoveGenerator(UId(), m_AoeType);
  m_AoeReceiverUIds.clear();
  if (ConnectToRoad()) AddAoeGenerator();
}

// Without road access the generator is only taken out, so this also serves to switch off a supply
// building that has lost its road.
void BuffHanlder::RefreshPathBuffGenerator() {
  if (PathType() == eBuildingPathType::None) return;
  PathBuffManager::Instance().RemoveGenerator(UId());
  if (ConnectToRoad()) PathBuffManager::Instance().AddGenerator(UId());
}

void BuffHanlder::AddPathBuffReceiver(const BuildingHandler& house) {
  // Extra and repeated houses are dropped silently: with a capacity of 3 and three uids held, a
  // fourth is ignored. At the default capacity of 0 the list already counts as full, so nothing
  // can be added before a level row is loaded.
  if (IsFull() || Contains(m_PathReceiverUIds, house.UId())) return;
  m_PathReceiverUIds.push_back(house.UId());
}

void BuffHanlder::RemovePathBuffReceiver(int32_t uId) {
  std::erase(m_PathReceiverUIds, uId);
}

void BuffHanlder::AddAoeBuffReceiver(int32_t uId) {
  if (!Contains(m_AoeReceiverUIds, uId)) m_AoeReceiverUIds.push_back(uId);
}

void BuffHanlder::RemoveAoeBuffReceiver(int32_t uId) {
  std::erase(m_AoeReceiverUIds, uId);
}

// A missing row keeps the previous values, while a row of a type without an area throws, since
// that means the table does not fit the building.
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
  // The yaw is brought into 0 to 360 before it is split into quarters. A yaw of -90 becomes 270,
  // which is quarter 3, so a 4 by 6 area turns into 6 by 4.
  float yaw = std::fmod(q.EulerAngles().y, 360.0f);
  if (yaw < 0) yaw += 360;
  const int32_t quarter = static_cast<int32_t>(yaw) / 90;
  return quarter % 2 == 1 ? Dimension2D{m_AoeSize.y, m_AoeSize.x} : m_AoeSize;
}

Dimension2D BuffHanlder::CurAoeSize() const {
  return RotAoeSize(MyTransform().LocalRotation());
}

void BuffHanlder::ShowPathLines() {
  BuffEffectManager::Instance().ShowPathEffect(PathType(), UId());
  // OnUpdate restarts the running dots only while this flag is set.
  IsShowPathEffect = true;
}

void BuffHanlder::HidePathLines() {
  BuffEffectManager::Instance().HidePathEffect(eBuildingPathType::None, UId());
  IsShowPathEffect = false;
}

void BuffHanlder::OnSelect() {
  BuildingHandler::OnSelect();
  if (Selected() && Bootstrap::sCurrentMode == eGameMode::Building) {
    if (BuildingType() == eBuildingType::Water) {
      // Water reaches houses only: everything else steps back.
      for (auto& [uid, other] : BuildingHandlerManager::instance().HandlerDic) {
        if (other && other.Get() != this && !dynamic_cast<HouseHandler*>(other.Get()))
          other->SetBuildingColor(false, GREY_COLOR);
      }
    } else if (m_AoeType != eBuildingAoeType::None) {
      // Forced, because a building that has not moved since its last preview would otherwise draw
      // nothing.
      ShowAoeEffect(true);
      if (TintsHousesByNeed(m_AoeType)) BuffEffectManager::Instance().ShowGlobalAoeEffect(m_AoeType, UId());
    }
  }
  if (PathType() != eBuildingPathType::None && Level() > 0) {
    ShowPathLines();
    // The lines are fresh, so a drag that follows starts its resting time from zero.
    m_PathBuffTimer = 0;
  }
}

void BuffHanlder::OnUnSelect() {
  BuildingHandler::OnUnSelect();
  HideAoeEffect();
  if (PathType() != eBuildingPathType::None) HidePathLines();
}

void BuffHanlder::MoveTo(engine::Vec3 objOriPos, engine::Vec3 hitPos, engine::Vec3 deltaHitPos) {
  BuildingHandler::MoveTo(objOriPos, hitPos, deltaHitPos);
  ShowAoeEffect(false);
  CheckPathWhileDragging();
}

// Supply lines need road routes, so a dragged generator redraws them only once it has rested a moment.
void BuffHanlder::CheckPathWhileDragging() {
  if (PathType() == eBuildingPathType::None || Level() <= 0 || BuildingState() == eBuildingState::Init)
    return;
  const engine::Vec3 at = MyTransform().LocalPosition();
  // Time adds up only across calls that find the building on the same spot. With steps of 0.2
  // seconds the third such call reaches 0.6, passes the 0.5 limit and brings the lines back; a
  // move to another spot resets the count and hides them.
  if (at == m_LastCenterPosForPath) {
    m_PathBuffTimer += GetTime().DeltaTime();
  } else {
    m_PathBuffTimer = 0;
    m_LastCenterPosForPath = at;
    HidePathLines();
  }
  // Checking that no lines are showing keeps a resting building from recomputing its routes again
  // and again.
  if (m_PathBuffTimer > SHOW_PATH_BUFF_CD && !BuffEffectManager::Instance().IsPathEffectShowing()) {
    RefreshPathBuffGenerator();
    ShowPathLines();
    m_PathBuffTimer = 0;
  }
}

void BuffHanlder::EndMove() {
  BuildingHandler::EndMove();
  if (PathType() == eBuildingPathType::None || !InFunction()) return;
  // Lines drawn during the drag belong to an earlier spot, so they go first. The generator is then
  // entered at its final place before the new lines are drawn, without the resting time a drag
  // needs.
  HidePathLines();
  RefreshPathBuffGenerator();
  ShowPathLines();
}

void BuffHanlder::ShowAoeEffect(bool forceToShow) {
  const engine::Vec3 at = MyTransform().LocalPosition();
  const auto facing = static_cast<int32_t>(CurOri());
  if (static_cast<int32_t>(m_AoeType) >= 1) {
    // A turn counts as a change even on the same spot, because a 4 by 6 area covers other cells
    // once rotated.
    if (at == m_LastCenterPos && facing == m_LastFacing && !forceToShow) return;
  } else if (!forceToShow) {
    return;
  }
  m_LastCenterPos = at;
  m_LastFacing = facing;

  const Dimension2D size = RotAoeSize(MyTransform().LocalRotation());
  // Half the size is taken off the centre to find the low corner, and the fraction is cut: a
  // centre of 10 and a width of 5 give 7.5, so cell 7.
  const auto cornerX = static_cast<int32_t>(at.x - size.x * 0.5f);
  const auto cornerZ = static_cast<int32_t>(at.z - size.y * 0.5f);
  const std::vector<int32_t> receivers = BuffEffectManager::Instance().ShowAoeEffect(
      m_AoeType, cornerX, cornerZ, size.x, size.y, m_AoeReceiverBId);

  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const bool byNeed = TintsHousesByNeed(m_AoeType);
  for (auto& [uid, other] : registry.HandlerDic) {
    if (!other || uid == UId()) continue;
    if (byNeed) {
      const Tint tint = NeedTint(*other, receivers);
      other->SetBuildingColor(tint.normal, tint.color);
    } else {
      other->SetBuildingColor(false, Contains(receivers, uid) ? GREEN_COLOR : GREY_COLOR);
    }
  }
  // Icons change only where two draws differ, so a building that stays covered is not asked to
  // show its icon again. With {4, 7} last time and {7, 9} now, 9 gets an icon, 4 loses its own and
  // 7 is left alone.
  if (!byNeed) {
    for (int32_t uid : receivers) {
      if (IBuffReceiver* receiver = ReceiverOf(uid); receiver && !Contains(m_LastAoeReceiverUIds, uid))
        receiver->ShowBuffIcon(m_AoeType, m_AoeValue);
    }
    for (int32_t uid : m_LastAoeReceiverUIds) {
      if (IBuffReceiver* receiver = ReceiverOf(uid); receiver && !Contains(receivers, uid))
        receiver->HideBuffIcon();
    }
    // HideAoeEffect goes by this list to take the icons down again.
    m_LastAoeReceiverUIds = receivers;
  }
  GlobalObjs::SetGroundColor(false, GREY_COLOR);
}

// Colours a house by how it fares with the building at the previewed place. For a need, green
// means served and red means unserved or about to lose its only source. Pollution turns this
// round: red marks a house that is or would be polluted, and a house freed by moving its only
// polluter away returns to its normal colour. Anything that is not a house is grey.
BuffHanlder::Tint BuffHanlder::NeedTint(const BuildingHandler& other,
                                        const std::vector<int32_t>& receivers) const {
  const auto* house = dynamic_cast<const HouseHandler*>(&other);
  if (!house) return {false, GREY_COLOR};
  const bool has = HasNeed(*house, m_AoeType);
  const bool inside = Contains(receivers, house->UId());
  const std::vector<int32_t> sources = house->GetAoeGenerators(m_AoeType);
  // Sources of {12} for building 12 mean the house depends on it alone; with {12, 15} another
  // source remains after it moves away.
  const bool onlySource = sources.size() == 1 && sources.front() == UId();
  if (m_AoeType != eBuildingAoeType::Pollution) {
    // Moving the building away takes the buff only from a house it alone covers.
    if (inside) return {false, has || ConnectToRoad() ? GREEN_COLOR : RED_COLOR};
    if (!has) return {false, RED_COLOR};
    return {false, onlySource ? RED_COLOR : GREEN_COLOR};
  }
  const Tint normal{true, kBlack};
  if (inside) return has || ConnectToRoad() ? Tint{false, RED_COLOR} : normal;
  if (!has || onlySource) return normal;
  return {false, RED_COLOR};
}

void BuffHanlder::HideAoeEffect() {
  if (static_cast<int32_t>(m_AoeType) >= 0) {
    BuffEffectManager::Instance().HideAoeEffect();
    BuffEffectManager::Instance().HideGolbalAoeEffect(m_AoeType);
  }
  for (int32_t uid : m_LastAoeReceiverUIds) {
    if (IBuffReceiver* receiver = ReceiverOf(uid)) receiver->HideBuffIcon();
  }
  m_LastAoeReceiverUIds.clear();
  // The preview colours nearly the whole registry and keeps no list of what it touched, so every
  // building is reset.
  for (auto& [uid, other] : BuildingHandlerManager::instance().HandlerDic) {
    if (other) other->SetBuildingColor(true, kBlack);
  }
  GlobalObjs::SetGroundColor(true, kBlack);
}

void BuffHanlder::ClearPointMove() {
  // Lines added after this get a full PointMoveFreq wait before their first restart.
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
    // Only a dot that has reached its end is sent back to the start; one still running finishes
    // and waits for a later round.
    if (line && line->PointMoveEnd) line->ResetMovePoint();
  }
}

TORV_COMPONENT(BuffHanlder);
