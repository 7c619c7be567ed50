/*
 * Every method here starts by converting the host's context object, and the file keeps no state of
 * its own. The answers come from the map, region, location and wall managers or the brain database
 * of that context, except for a region lookup and one fixed answer that use nothing from it. Most
 * methods pass their arguments straight on. Move does more: it changes the map and a brain
 * together and has to keep the two in step. The wall queries add their own filtering, clamping or
 * type check before they answer.
 */
#include <cmath>

#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/math/SovoCell.h"

// The city-grid and wall operations of the facade: moving buildings and asking the grids questions.
namespace AILib {

namespace {

// Stands in for the object id in the free-point search, whose facade callers supply no id.
constexpr int32_t kFreePointObjectId = -1000;

}  // namespace

// Moves a unit so that its lowest corner lies on cell (tx, tz), with rSizeX by rSizeZ as its new
// size. Only buildings and turrets go through the map, which can refuse the move; for other types
// the brain is updated without asking it. On refusal the method returns before the brain's size or
// position is touched.
bool SovoAILibInterface::Move(SovoContextObject* contextObj, int32_t id, int32_t tx, int32_t tz,
                              int32_t rSizeX, int32_t rSizeZ) {
  SovoContext& context = SovoContext::Convert(contextObj);
  SovoAIBrain* brain = context.SovoAIDatabaseInstance().GetBrain(id);
  SovoDebug::Assert(brain != nullptr, "brain != null");
  const SovoVector2 position = brain->Position();
  // A brain stores its centre, while the map works with corner cells, so half the size is
  // subtracted. A building 3 cells wide centred at 11.5 has its corner at 11.5 - 1.5 = 10. This
  // must be worked out before the setters below overwrite the old size and position.
  const int64_t cornerX = SovoCellOf(position.x - SovoWhole(brain->SizeX()) / 2.0f);
  const int64_t cornerZ = SovoCellOf(position.z - SovoWhole(brain->SizeZ()) / 2.0f);
  if (brain->AIType() == eSovoAIType::Building || brain->AIType() == eSovoAIType::Turret) {
    // The map receives both the old rectangle and the new one.
    if (!context.SovoMapManagerInstance().MoveObjOnMap(id, cornerX, cornerZ, brain->SizeX(), brain->SizeZ(),
                                                       tx, tz, rSizeX, rSizeZ))
      return false;
  }
  brain->SetSizeX(rSizeX);
  brain->SetSizeZ(rSizeZ);
  // Turns the corner back into a centre, using the new size: tx = 5 with rSizeX = 4 gives x = 7,
  // and with rSizeX = 3 gives 6.5. The next move derives its old corner from this value, so both
  // formulas must stay inverse to each other.
  brain->SetPosition(
      SovoVector2(SovoWhole(tx) + SovoWhole(rSizeX) / 2.0f, SovoWhole(tz) + SovoWhole(rSizeZ) / 2.0f));
  return true;
}

// The vector is handed on by reference; a caller that needs a snapshot has to copy it.
const std::vector<int32_t>& SovoAILibInterface::GetMapInfo(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoMapManagerInstance().GetMapInfo();
}

std::optional<SovoMapPoint> SovoAILibInterface::GetFreeMapPoint(SovoContextObject* contextObj, int32_t xStart,
                                                                int32_t zStart, int32_t sizeX,
                                                                int32_t sizeZ) {
  return SovoContext::Convert(contextObj)
      .SovoMapManagerInstance()
      .GetFreeMapPoint(xStart, zStart, sizeX, sizeZ, kFreePointObjectId);
}

bool SovoAILibInterface::IsMapEmptyArea(SovoContextObject* contextObj, int32_t mapId, int32_t x, int32_t z,
                                        int32_t sizeX, int32_t sizeZ) {
  return SovoContext::Convert(contextObj).SovoMapManagerInstance().IsMapEmptyArea(mapId, x, z, sizeX, sizeZ);
}

// The last two arguments are fixed at 0, so callers of the facade cannot vary them.
bool SovoAILibInterface::IsOutsideOfMap(SovoContextObject* contextObj, int32_t x, int32_t z, int32_t xSize,
                                        int32_t zSize) {
  return SovoContext::Convert(contextObj)
      .SovoMapManagerInstance()
      .IsAreaOutsideAllowedArea(x, z, xSize, zSize, 0, 0);
}

std::vector<int32_t> SovoAILibInterface::GetResBuildingIdsInArea(SovoContextObject* contextObj, int32_t x,
                                                                 int32_t z, int32_t sizeX, int32_t sizeZ,
                                                                 int32_t affectedBid) {
  SovoContext& context = SovoContext::Convert(contextObj);
  return context.SovoMapManagerInstance().GetResBuildingIdsInArea(context, x, z, sizeX, sizeZ, affectedBid);
}

SovoMapManager::MovePos SovoAILibInterface::GetMovePos(SovoContextObject* contextObj, int32_t brainId,
                                                       float touchX, float touchZ, int32_t sizeX,
                                                       int32_t sizeZ) {
  return SovoContext::Convert(contextObj)
      .SovoMapManagerInstance()
      .GetObjMovePos(brainId, touchX, touchZ, sizeX, sizeZ);
}

std::vector<int32_t> SovoAILibInterface::FindBesideRoad(SovoContextObject* contextObj, int32_t x, int32_t z,
                                                        int32_t sizeX, int32_t sizeZ, int32_t sizeL) {
  return SovoContext::Convert(contextObj).SovoMapManagerInstance().FindBesideRoad(x, z, sizeX, sizeZ, sizeL);
}

bool SovoAILibInterface::IsFacingRoad(SovoContextObject* contextObj, int32_t facing, int32_t x, int32_t z,
                                      int32_t sizeX, int32_t sizeZ, int32_t sizeL) {
  return SovoContext::Convert(contextObj)
      .SovoMapManagerInstance()
      .IsFacingRoad(facing, x, z, sizeX, sizeZ, sizeL);
}

void SovoAILibInterface::SetInitUnlockInfo(SovoContextObject* contextObj,
                                           const std::vector<int32_t>& unlockIdxs) {
  SovoContext::Convert(contextObj).SovoRegionManagerInstance().SetInitUnlockInfo(unlockIdxs);
}

void SovoAILibInterface::UnlockRegion(SovoContextObject* contextObj, int32_t idx) {
  SovoContext::Convert(contextObj).SovoRegionManagerInstance().UnlockRegion(idx);
}

int32_t SovoAILibInterface::GetRegionIdx(SovoContextObject* contextObj, float x, float z) {
  SovoContext::Convert(contextObj);
  // A static function of the coordinates, so the index does not depend on which regions this
  // context has unlocked.
  return SovoRegionManager::GetRegionIdx(x, z);
}

// The region manager's number is passed through unchanged; it is not a bool.
int32_t SovoAILibInterface::IsUnlockAllowed(SovoContextObject* contextObj, int32_t idx) {
  return SovoContext::Convert(contextObj).SovoRegionManagerInstance().IsUnlockAllowed(idx);
}

int32_t SovoAILibInterface::GetUnlockRegionNum(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoRegionManagerInstance().GetUnlockedRegionNum();
}

// True if at least one wall that is not destroyed is registered at the position. A null list means
// no and ends the query early. The whole list may have to be scanned, since a destroyed wall or a
// building of another type can come before a standing wall.
bool SovoAILibInterface::IsPointInWall(SovoContextObject* contextObj, SovoVector2 cityGridPosition) {
  const auto* brains =
      SovoContext::Convert(contextObj).SovoLocationManagerInstance().GetBuilding(cityGridPosition);
  if (!brains) return false;
  for (const SovoAIBrain* brain : *brains) {
    if (brain->AIType() == eSovoAIType::Wall && !brain->Destroyed()) return true;
  }
  return false;
}

bool SovoAILibInterface::IsMapSpaceAllConnected(SovoContextObject* contextObj) {
  return SovoContext::Convert(contextObj).SovoWallManagerInstance().IsSpaceAllConnected();
}

// Both points are clamped to the battle grid before the wall manager sees them, so the answer
// concerns the clamped points.
bool SovoAILibInterface::IsConnected(SovoContextObject* contextObj, SovoVector2 battleGridPos1,
                                     SovoVector2 battleGridPos2) {
  SovoContext& context = SovoContext::Convert(contextObj);
  return context.SovoWallManagerInstance().IsConnected(SovoUtility::ClampBattleGrid(context, battleGridPos1),
                                                       SovoUtility::ClampBattleGrid(context, battleGridPos2));
}

// Asks about a position and one particular wall. The position goes to the wall manager as given;
// only the overload for two points clamps.
bool SovoAILibInterface::IsConnected(SovoContextObject* contextObj, SovoVector2 monsterBattleGridPos,
                                     int32_t wallId) {
  SovoContext& context = SovoContext::Convert(contextObj);
  // The cast gives null for a brain of another class and also for a null brain, so the one
  // assertion below covers both cases.
  auto* wall = dynamic_cast<SovoAIBrain_Wall*>(context.SovoAIDatabaseInstance().GetBrain(wallId));
  SovoDebug::Assert(wall != nullptr, "not a wall brain: " + std::to_string(wallId));
  return context.SovoWallManagerInstance().IsConnected(monsterBattleGridPos, *wall);
}

// The answer is true for every building; the id is left unnamed because it is not read.
bool SovoAILibInterface::IsBuildingInBattleField(SovoContextObject* contextObj, int32_t) {
  SovoContext::Convert(contextObj);
  return true;
}

}  // namespace AILib
