// Building the city's scene from its records, placement questions, and the debug overlay of the
// simulation's object map.

#include <cmath>

#include "app/modes/Bootstrap.h"
#include "app/scenes/LevelManager.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleStatsManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityManager.h"
#include "city/scene/CityObjManager.h"

#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/scene/RegionManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr int kTutorialOwnCityBattleStep = 60;
constexpr const char* kDefaultGround = "Ground";
constexpr float kMapLabelSize = 0.4f;
constexpr float kMapLabelHeight = 0.1f;

// Gives null while the host has no platform. The callers here take that as having no simulation:
// they place nothing, show nothing and answer that no area is free.
AILib::SovoContextObject* Context() {
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  return host.Platform() ? host.ContextObj() : nullptr;
}

// Only a single player or the host of a multiplayer game spawns walls and buildings from the
// records. Other peer types, and a null context, get false.
bool PlacesUnits(AILib::SovoContextObject* context) {
  if (!context) return false;
  AILib::eSovoPeerType peer = AILib::SovoAILibInterface::Instance().GetPeerType(context);
  return peer == AILib::eSovoPeerType::SinglePlayer || peer == AILib::eSovoPeerType::MultiPlayerHost;
}

}  // namespace

// The order matters: the map of the battle is settled first, ConstructObjs then builds from it,
// the tint needs the handlers that step creates, and the ground comes last.
void CityObjManager::BornCity() {
  const eGameMode mode = Bootstrap::sCurrentMode;
  // Raids and event battles fight on the map the last parse left (a raid's target city).
  const BattleStatsManager& battle = BattleStatsManager::instance();
  if (mode == eGameMode::Battle && battle.BattleMode() == eBattleMode::Pve) {
    if (TutorialManager::Instance()->CurStep() == kTutorialOwnCityBattleStep) {
      // Both pointers now share one map, so a change to a record through either shows in the
      // other. The unlock info is handed over as well, so that the regions match the city on show.
      m_OtherCityObjDic = m_MyCityObjDic;  // the scripted battle is fought in the player's own city
      RegionManager::Instance()->SetUnlockInfo(RegionManager::Instance()->MyUnlockInfo());
    } else {
      // A fresh map drops what an earlier visit or raid left. ConstructObjs then stops at its
      // check for an empty map, so no record of that city is built into the level.
      m_OtherCityObjDic = std::make_shared<CityObjDic>();
      if (const std::string& levelId = battle.PveLevelId(); !levelId.empty()) {
        try {
          const ConfigLib::LevelData* level =
              ConfigLib::ConfigLibInterface::Instance().GetPveLevelData(levelId);
          // Thrown only to reach the handler below, which logs a missing row like any other
          // failure. The battle setup still goes on, and LevelName keeps its former value.
          if (!level) throw std::runtime_error("no such level");
          LevelName = level->File;
        } catch (const std::exception& error) {
          DebugUtils::Error("Failed to load PVE Level: areaId=" + std::to_string(battle.PveAreaId()) +
                            " levelIdx=" + levelId + " errorMsg=" + error.what());
        }
      }
    }
  }
  if (mode == eGameMode::Building) {
    BuildingHandlerManager::instance().RefreshAllBuff(false);
    BuildingHandlerManager::instance().CalcMaxFeedbackBubble();
    CalcMaxConstructions();
  }
  ConstructObjs();
  if (mode == eGameMode::Battle) {
    for (auto& [uid, handler] : BuildingHandlerManager::instance().HandlerDic) {
      if (handler) handler->SetBuildingColor(true, BuildingHandler::kBlack);
    }
  }
  LoadGround();
}

// The name starts as the default and gives way only in a battle whose level names a ground of its
// own.
void CityObjManager::LoadGround() {
  std::string name = kDefaultGround;
  if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    const std::shared_ptr<PVELevel>& level = SovoOstraLibInterface::Instance().GetPVELevel();
    if (level && !level->GroundPrefab().empty()) name = level->GroundPrefab();
  }
  TorvATBDemo* driver = TorvATBDemo::Instance();
  // With no battle driver nothing keeps hold of the ground, so it is loaded without the comparison
  // and clean-up below.
  if (!driver) {
    LevelManager::Instance().LoadGroundPrefab(name);
    return;
  }
  // The next wave of a level on the same ground keeps the ground that is there.
  if (driver->GroundPrefabObj() && driver->GroundPrefabName() == name) return;
  // The old ground goes before its successor is loaded, or both would stand in the scene. Object
  // and name are stored together because the check above compares both on the next call.
  if (engine::SceneObject* old = driver->GroundPrefabObj()) engine::Scene::Current().Destroy(*old);
  driver->SetGroundPrefabObj(LevelManager::Instance().LoadGroundPrefab(name));
  driver->SetGroundPrefabName(name);
}

// Counts the construction companies in the own city whose state is Normal; one in another state
// adds no builder.
void CityObjManager::CalcMaxConstructions() {
  if (!InBuildingMode()) return;
  int32_t builders = 0;
  for (const auto& [uid, data] : *m_MyCityObjDic) {
    if (data->BId == static_cast<int32_t>(eBuildingID::ConstructionCompany) &&
        data->CurState == eBuildingState::Normal)
      ++builders;
  }
  CityStatsManager* stats = CityStatsManager::getInst();
  stats->SetConstructionMax(builders);
  // Reads the maximum back instead of using the count, because the setter clamps it: with no
  // company the count is 0, the stored maximum 1 and the idle number 1 too.
  stats->SetConstructionIdle(stats->ConstructionMax());
}

void CityObjManager::ConstructObjs() {
  // The current map is switched before anything is built, since the steps below work on its
  // records.
  m_CityObjDic = InBuildingMode() ? m_MyCityObjDic : m_OtherCityObjDic;
  if (!m_CityObjDic || m_CityObjDic->empty()) return;
  // The uids are copied so that the loops do not walk the map itself while objects are being made.
  // Each record is looked up again, and one that has gone is skipped.
  std::vector<int32_t> uids;
  uids.reserve(m_CityObjDic->size());
  for (const auto& [uid, data] : *m_CityObjDic)
    uids.push_back(uid);
  // The limit counts all records, not just roads: an own city with 100 makes its roads at once,
  // one with 101 hands them to a task. Another city's roads are made at once whatever its size.
  if (!InBuildingMode() || uids.size() < kDelayedRoadsFrom) {
    CreateRoad(uids);
  } else if (CityManager* driver = CityManager::Instance()) {
    driver->StartTask(driver->DelayedCreateRoads(uids));
  }
  AILib::SovoContextObject* context = Context();
  for (int32_t uid : uids) {
    // Checked after the road step, so a peer that places no units still gets its roads.
    if (!PlacesUnits(context)) break;
    std::shared_ptr<CityObjData> data = GetCityObjData(uid);
    if (!data) continue;
    if (data->BuildingType == eBuildingType::Wall) {
      CreateWall(*data);
    } else if (data->BId != static_cast<int32_t>(eBuildingID::Road)) {
      CreateAIBuildingByData(data);
    }
  }
}

void CityObjManager::CreateRoad(const std::vector<int32_t>& uids) {
  for (int32_t uid : uids) {
    std::shared_ptr<CityObjData> data = GetCityObjData(uid);
    if (data && data->BId == static_cast<int32_t>(eBuildingID::Road)) CreateRoadByData(*data);
  }
  // The tiles are rebuilt once after the last road, not per road, because a tile's look depends on
  // its neighbours.
  SovoRoadManager::instance().ReConstructAll(true);
}

void CityObjManager::CreateRoadByData(CityObjData& data) {
  // The size from the table is written to the record even if the road is skipped further down.
  // Without a row the record keeps the size it has.
  if (const ConfigLib::BuildingCommonData* row =
          ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(data.BId))
    data.Size = Dimension2D(row->Size.x, row->Size.y);
  AILib::SovoContextObject* context = Context();
  if (!context) return;
  // A record without a road text would leave a road on the simulation's map with no tile over it.
  if (!::RoadFlag::IsRoadText(data.Var)) {
    DebugUtils::Error("Road " + std::to_string(data.UId) + " with \"" + data.Var +
                      "\" is skipped: not a road text");
    return;
  }
  AILib::SovoAILibInterface::Instance().CreateRoad(
      context, AILib::RoadSpawningInfo(data.UId, data.Level, data.Pos.x, data.Pos.y, data.Size.x, data.Size.y,
                                       data.Var));
}

// Size and logic type are copied from the table into the record first, because the handler is made
// from that record. Without a row the record's own values stand.
BuildingHandler* CityObjManager::CreateAIBuildingByData(const std::shared_ptr<CityObjData>& data) {
  if (const ConfigLib::BuildingCommonData* row =
          ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(data->BId)) {
    data->Size = Dimension2D(row->Size.x, row->Size.y);
    data->BuildingType = static_cast<eBuildingType>(row->LogicType);
  }
  RegisterUId(data->UId);
  return BuildingHandlerManager::instance().CreateBuildingByData(data, true);
}

void CityObjManager::CreateWall(CityObjData& data) {
  const ConfigLib::TableWallData* wall = ConfigLib::ConfigLibInterface::Instance().GetWallData(data.BId);
  // Without its row the simulation cannot make the wall.
  if (!wall || !Context()) return;
  // Stored unturned, as the table has it. WallFootprint reads this size, so it has to be set
  // before the call.
  data.Size = Dimension2D(wall->m_SizeX, wall->m_SizeZ);
  const Dimension2D footprint = WallFootprint(data);
  AILib::SpawningInfo spawn;
  spawn.m_TypeAI = AILib::eSovoAIType::Wall;
  spawn.m_IdAI = data.BId;
  spawn.m_Level = 1;
  spawn.m_Ori = static_cast<int32_t>(data.Ori);
  // Pos is the corner with the lowest x and z, while the simulation is given the centre. A 3 x 1
  // wall at 10, 20 facing South covers 1 x 3 cells, so its centre is 10.5, 21.5; dividing by a
  // float keeps the half cells.
  spawn.m_Position = AILib::SovoVector2(data.Pos.x + footprint.x / 2.0f, data.Pos.y + footprint.y / 2.0f);
  if (engine::SceneObject* agent = SovoAILibOstraAgent::CreateAI(spawn))
    agent->SetRotation(Facing2Quat(data.Ori));
}

Dimension2D CityObjManager::WallFootprint(const CityObjData& data) {
  const bool turned = data.Ori == eFacing::South || data.Ori == eFacing::North;
  return turned ? Dimension2D(data.Size.y, data.Size.x) : data.Size;
}

bool CityObjManager::IsFreeAreaToPlace(engine::Vec3 center, Dimension2D footprint, int32_t mapId) const {
  AILib::SovoContextObject* context = Context();
  if (!context) return false;
  // Goes from the centre back to the lowest corner: a centre of 10.5 with a width of 3 gives 9.
  // Rounding absorbs small float errors, where a plain cast would turn 8.999 into 8.
  const int32_t x = static_cast<int32_t>(std::lround(center.x - footprint.x * 0.5f));
  const int32_t z = static_cast<int32_t>(std::lround(center.z - footprint.y * 0.5f));
  return AILib::SovoAILibInterface::Instance().IsMapEmptyArea(context, mapId, x, z, footprint.x, footprint.y);
}

// --- debug overlay
// ------------------------------------------------------------------------------------------

void CityObjManager::ShowMapInfo() {
  // Each call flips the overlay. Switching off only hides the labels, so that the next switch-on
  // can use them again.
  m_MapInfoEnable = !m_MapInfoEnable;
  if (!m_MapInfoEnable) {
    for (engine::Ref<engine::TextMesh>& label : m_MapLabels) {
      if (label) label->Object().SetActive(false);
    }
    return;
  }
  AILib::SovoContextObject* context = Context();
  if (!m_MapRoot && context) {
    engine::Scene& scene = engine::Scene::Current();
    engine::SceneObject& root = scene.Create("MapRoot");
    m_MapRoot = &root;
    // RefreshMapInfo takes a label's index as its cell number, so labels of an earlier root must
    // not stay in front of the new ones.
    m_MapLabels.clear();
    const std::vector<int32_t>& cells = AILib::SovoAILibInterface::Instance().GetMapInfo(context);
    // The map comes as a flat list of a square grid, so its side is the root of its length: 2500
    // cells give 50.
    const int32_t side = static_cast<int32_t>(std::lround(std::sqrt(static_cast<float>(cells.size()))));
    // The outer loop runs along x and the inner along z, which puts the label of cell i, j at
    // index i * side + j. With a side of 50, label 52 belongs to cell 1, 2 and stands at 1.5, 2.5.
    for (int32_t i = 0; i < side; ++i) {
      for (int32_t j = 0; j < side; ++j) {
        engine::SceneObject& cell = scene.Create("MapTxt", &root);
        cell.SetLocalPosition({i + 0.5f, kMapLabelHeight, j + 0.5f});
        cell.SetLocalEulerAngles({90, 0, 0});
        auto& label = cell.AddComponent<engine::TextMesh>();
        label.SetCharacterSize(kMapLabelSize);
        m_MapLabels.emplace_back(&label);
      }
    }
  }
  RefreshMapInfo();
}

void CityObjManager::RefreshMapInfo() {
  if (!m_MapInfoEnable) return;
  AILib::SovoContextObject* context = Context();
  if (!context) return;
  AILib::SovoAILibInterface& sim = AILib::SovoAILibInterface::Instance();
  const std::vector<int32_t>& cells = sim.GetMapInfo(context);
  const int32_t side = static_cast<int32_t>(std::lround(std::sqrt(static_cast<float>(cells.size()))));
  for (size_t n = 0; n < m_MapLabels.size(); ++n) {
    engine::TextMesh* label = m_MapLabels[n].Get();
    if (!label) continue;
    const engine::Vec3 at = label->Object().Position();
    // The region is found from the label's position in the world, not from its index.
    const int32_t region = sim.GetRegionIdx(context, at.x, at.z);
    if (region < 0) continue;  // outside the regions: the label keeps its last state
    const bool unlocked = sim.IsUnlockAllowed(context, region) == RegionManager::kUnlocked;
    label->Object().SetActive(unlocked);
    // Hidden labels need no text, and an empty map must not reach the division by side below.
    if (!unlocked || side <= 0) continue;
    const int32_t i = static_cast<int32_t>(n) / side, j = static_cast<int32_t>(n) % side;
    const int32_t value = cells.at(static_cast<size_t>(i * side + j));
    label->SetText(value == kRoadMarker ? "X" : std::to_string(value));
  }
}
