/*
 * Works out which houses a supply building serves from its present spot and colours them.
 * ShowServedHouses runs the buff table, lays the area effect and tints houses through the
 * registry; ServedHousesPreview calls it on a move, a turn or force, and feeds each answer back in
 * as the next call's earlier houses.
 */
#include "city/buildings/kinds/ServedHouses.h"

#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/economy/BuffTable.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/AoeBuffManager.h"
#include "city/scene/BuffEffectManager.h"
#include "city/scene/CityObjManager.h"
#include "engine/scene/SceneObject.h"
#include "render/GlobalObjs.h"

std::vector<int32_t> ShowServedHouses(BuildingHandler& building, eBuildingAoeType type, int32_t receiverBId,
                                      Dimension2D area, int32_t facing,
                                      const std::vector<int32_t>& lastServed) {
  const engine::Vec3 at = building.MyTransform().LocalPosition();
  // The served houses come from the library's propagation with the building at this spot, not from the
  // outline's rectangle.
  const Dimension2D size = building.CurSize();
  // The table is processed for this spot before it is asked for the served houses. The position is
  // the building's centre, so half its size is taken off to get the corner: centre 10.5 and size 3
  // give 9.
  CityLib::CityLibUtility::ProcessBuffTable(CityObjManager::Instance().CurCityObjDic(), building.UId(),
                                            static_cast<int32_t>(at.x - size.x * 0.5f),
                                            static_cast<int32_t>(at.z - size.y * 0.5f), facing);
  std::vector<int32_t> served =
      CityLib::CityLibUtility::GetBuildingsAffectedFromBuffTable(building.UId(), static_cast<int32_t>(type));

  // The effect's corner comes from the area, not the building: centre 10.5 and area 9 give 6.
  BuffEffectManager::Instance().ShowAoeEffect(type, static_cast<int32_t>(at.x - area.x * 0.5f),
                                              static_cast<int32_t>(at.z - area.y * 0.5f), area.x, area.y,
                                              receiverBId);

  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  const auto tint = [&](const std::vector<int32_t>& uids, engine::Color color) {
    for (int32_t uid : uids) {
      const auto found = registry.HouseHandlerDic.find(uid);
      // A uid with no house handler is skipped, as a house from the last preview may be gone by
      // now.
      if (found != registry.HouseHandlerDic.end() && found->second)
        found->second->SetBuildingColor(false, color);
    }
  };
  // Grey goes first so that a house in both lists ends green: {4, 5} before and {5, 6} now leave 4
  // grey, 5 and 6 green.
  tint(lastServed, BuildingHandler::GREY_COLOR);
  tint(served, BuildingHandler::GREEN_COLOR);
  GlobalObjs::SetGroundColor(false, BuildingHandler::GREY_COLOR);
  return served;
}

void ServedHousesPreview::Show(BuildingHandler& building, eBuildingAoeType type, int32_t receiverBId,
                               Dimension2D area, bool force) {
  const engine::Vec3 at = building.MyTransform().LocalPosition();
  const auto facing = static_cast<int32_t>(building.CurOri());
  // A change of type or area alone does not pass this test; it needs force.
  if (at == lastCenter && facing == lastFacing && !force) return;
  lastCenter = at;
  lastFacing = facing;
  served = ShowServedHouses(building, type, receiverBId, area, lastFacing, served);
}
