/*
 * Keeps a record for each object of a city, keyed by uid, and carries changes between the server's
 * strings, these records and the road grid. There is one map for the player's own city and one for
 * another's; m_CityObjDic points to the map in use, and the general look-ups go through it.
 * ParseCityObjDataFromServer replaces the map in use, so it has to run before
 * ParseUpgradeTimeFromServer, which finds its records there. Afterwards the road callbacks keep
 * the records in step with the grid.
 */
#include "city/scene/CityObjManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/economy/CityLibUtility.h"
#include "city/economy/CityStrings.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "simulation/facade/SovoAILibInterface.h"

// Both maps exist from the start, so methods that read the own map need no null check.
// m_CityObjDic is not set here, which is why its users test it.
CityObjManager::CityObjManager()
    : m_MyCityObjDic(std::make_shared<CityObjDic>()), m_OtherCityObjDic(std::make_shared<CityObjDic>()) {}

// Asks for the game-wide mode, not the mode a running scene was made for.
bool CityObjManager::InBuildingMode() const {
  return Bootstrap::sCurrentMode == eGameMode::Building;
}

// --- look-ups and bookkeeping ------------------------------------------------------------------------------

std::shared_ptr<CityObjData> CityObjManager::GetOrCreateCityObjDataForUId(int32_t uid) {
  // The returned record is shared with the map, so what the caller fills in is seen by later
  // look-ups. A new one has only its uid set.
  if (std::shared_ptr<CityObjData> found = GetCityObjData(uid)) return found;
  auto made = std::make_shared<CityObjData>();
  made->UId = uid;
  AddCityObjData(made);
  return made;
}

std::shared_ptr<CityObjData> CityObjManager::GetCityObjData(int32_t uid) {
  if (!m_CityObjDic) return nullptr;
  auto found = m_CityObjDic->find(uid);
  return found == m_CityObjDic->end() ? nullptr : found->second;
}

void CityObjManager::AddCityObjData(std::shared_ptr<CityObjData> data) {
  if (!m_CityObjDic) m_CityObjDic = std::make_shared<CityObjDic>();
  // The first record of a uid wins: a second one is dropped without a message, and the existing
  // one is not updated.
  if (m_CityObjDic->contains(data->UId)) return;
  RegisterUId(data->UId);
  // std::move is only a cast here, so reading the uid in the same call is sound whatever the order
  // of the arguments.
  m_CityObjDic->emplace(data->UId, std::move(data));
}

void CityObjManager::RemoveCityObjData(int32_t uid) {
  if (uid < 1) {
    DebugUtils::Error("Error RemoveCityObjdata: uid is not set!");
    return;
  }
  DebugUtils::Log("Remove cityobjdata with uid = " + std::to_string(uid));
  if (m_CityObjDic) m_CityObjDic->erase(uid);
}

// The mark only rises. Removing a record does not lower it, so a number once registered stays
// below or at the mark.
void CityObjManager::RegisterUId(int32_t uid) {
  if (uid > m_MaxCityObjUId) m_MaxCityObjUId = uid;
}

// Reads the own map even during a visit, so the answer is about the player's own city. Without a
// city hall the level counts as 1.
int32_t CityObjManager::GetCityHallLevel() const {
  for (const auto& [uid, data] : *m_MyCityObjDic) {
    if (data->BId == static_cast<int32_t>(eBuildingID::City_Hall)) return data->Level;
  }
  return 1;
}

int32_t CityObjManager::GetMaxResearchLabLv() const {
  // Without a lab the result is 0, unlike the city hall's 1.
  int32_t highest = 0;
  for (const auto& [uid, data] : *m_MyCityObjDic) {
    if (data->BId == static_cast<int32_t>(eBuildingID::RuneResearchLab) && data->Level > highest)
      highest = data->Level;
  }
  return highest;
}

engine::Quat CityObjManager::Facing2Quat(eFacing facing) {
  // A facing of 1 gives no turn, 2 gives 90 degrees and 4 gives 270, all about the vertical axis.
  return engine::Quat::Euler({0, (static_cast<float>(facing) - 1) * 90.0f, 0});
}

// --- server input
// --------------------------------------------------------------------------------------------

std::shared_ptr<CityObjData> CityObjManager::ParseBuildingString(const std::string& text) {
  return std::make_shared<CityObjData>(citystrings::BuildingString(text));
}

// The whole list is read into fresh maps that replace the old ones only once every string has been read: a
// bad string leaves the city as it was instead of half filled, and its error still reaches the caller.
void CityObjManager::ParseCityObjDataFromServer(
    const std::optional<std::vector<TorvProtocol::Text>>& buildings) {
  // A missing or empty list means no news, not an empty city: the present records stay.
  if (!buildings || buildings->empty()) return;
  const bool own = InBuildingMode();
  auto parsed = std::make_shared<CityObjDic>();
  for (const TorvProtocol::Text& text : *buildings) {
    std::shared_ptr<CityObjData> data = ParseBuildingString(text.value_or(""));
    if (parsed->contains(data->UId))
      throw std::invalid_argument("Building uid " + std::to_string(data->UId) + " is listed twice");
    parsed->emplace(data->UId, std::move(data));
  }
  // Loading the own city drops the visited one. A visit leaves the own map alone, so the look-ups
  // on it go on answering for the player.
  if (own) {
    m_MyCityObjDic = parsed;
    m_OtherCityObjDic = std::make_shared<CityObjDic>();
  } else {
    m_OtherCityObjDic = parsed;
  }
  // The same map under a second pointer, not a copy: a change made through one is seen through the
  // other.
  m_CityObjDic = parsed;
}

namespace {

// More than the next level's construction time has passed since the record's start, in milliseconds, as a
// building's frame counts it.
bool ConstructionOver(const CityObjData& data) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  // At level 3 of 10 the row for level 4 is read; at level 10 the clamp keeps the row for 10. The
  // check for top < 1 must come before the clamp, whose bounds would otherwise be reversed.
  const int32_t top = tables.GetBuildingMaxLevel(data.BId);
  const ConfigLib::BuildingLevelData* next =
      top < 1 ? nullptr : tables.GetTableBuildingLevelData(data.BId, std::clamp(data.Level + 1, 1, top));
  // With an UpgradeTime of 60, exactly 60000 ms is not yet over and 60001 is. The product is
  // 64-bit because 32 bits would overflow beyond 2147483 s, about 24 days.
  return next && GameTime::GetEscapedTime(data.StateStartTime) > int64_t{next->UpgradeTime} * 1000;
}

}  // namespace

void CityObjManager::ParseUpgradeTimeFromServer(
    const std::optional<std::vector<TorvProtocol::Text>>& entries) {
  if (!entries) return;
  for (const TorvProtocol::Text& entry : *entries) {
    const std::string text = entry.value_or("");
    const citystrings::ConstructionEntry read = citystrings::ReadConstructionEntry(text);
    std::shared_ptr<CityObjData> data = GetCityObjData(read.uid);
    // An entry for an unknown uid is skipped before its time is looked at, so it raises no error
    // even if the time is missing.
    if (!data) continue;
    if (!read.startMs) throw std::invalid_argument("Construction entry \"" + text + "\" has no time");
    data->CurState = eBuildingState::Building;
    // Has to be set before ConstructionOver, which measures from it.
    data->StateStartTime = *read.startMs;
    // A construction whose time is already over is read finished, as the city's first frame would finish it,
    // so that the city's first computation counts it at its next level, as the server already does.
    if (ConstructionOver(*data)) BuildingHandlerManager::FinishConstructionRecord(*data);
  }
}

void CityObjManager::ParseListDataFromServer(const std::optional<std::vector<int32_t>>& list) {
  if (!list) return;
  // Goes to the own map whatever city is in use.
  CityLib::CityLibUtility::CopyIntListInfoToCityObj(*m_MyCityObjDic, *list);
}

// --- road callbacks
// -------------------------------------------------------------------------------------------

bool CityObjManager::RoadFlag::ConnectsAnything() const {
  // A text of "0100" connects and "0000" does not; an empty text counts as unconnected too.
  for (char c : text) {
    if (c != '0') return true;
  }
  return false;
}

void CityObjManager::BindRoadCallbacks() {
  // Copies the grid's own RoadFlag into the nested type of the same name, so the callbacks below
  // do not depend on the cell after the call.
  auto record = [](const ::RoadFlag& cell) {
    return RoadFlag{.uid = cell.UId(),
                    .x = cell.X(),
                    .y = cell.Y(),
                    .roadLevel = cell.RoadLevel(),
                    .text = cell.ToString()};
  };
  SovoRoadManager::instance().SetDrawRoadCallBack(
      [this, record](const ::RoadFlag& cell) { CallbackCreateRoad(record(cell)); },
      [this, record](SovoRoad& tile) {
        CallbackChangeRoad(record(SovoRoadManager::instance().GetRoadFlag(tile)));
      },
      [this] { return NextCityObjUId(); });
}

void CityObjManager::CallbackCreateRoad(const RoadFlag& flag) {
  if (flag.uid < 1) {
    DebugUtils::Error("Attempting to add building with no Uid.");
    return;
  }
  std::shared_ptr<CityObjData> data = GetOrCreateCityObjDataForUId(flag.uid);
  data->Pos = Dimension2D(flag.x, flag.y);
  // A road's facing and size are fixed; how it links to its neighbours is held in Var.
  data->Ori = eFacing::East;
  data->BId = static_cast<int32_t>(eBuildingID::Road);
  data->Level = flag.roadLevel;
  data->Size = Dimension2D(1, 1);
  data->Var = flag.text;
}

void CityObjManager::CallbackChangeRoad(const RoadFlag& flag) {
  if (!flag.ConnectsAnything()) {
    SovoRoadManager& roads = SovoRoadManager::instance();
    // The uid is compared because the cell may by now hold a different road, which must not be
    // destroyed.
    if (SovoRoad* tile = roads.GetRoadByGridPos(flag.x, flag.y); tile && tile->uniqueId() == flag.uid)
      roads.DestroyRoadInstance(*tile);
    if (m_CityObjDic) m_CityObjDic->erase(flag.uid);
    return;
  }
  std::shared_ptr<CityObjData> data = GetCityObjData(flag.uid);
  // A change never creates a record; that is left to CallbackCreateRoad.
  if (!data) return;
  data->Level = flag.roadLevel;
  data->Var = flag.text;
}

void CityObjManager::CreateRoadHandler(int32_t uid, int32_t level, int32_t x, int32_t z, int32_t sizeX,
                                       int32_t sizeZ, const std::string& flag) {
  SovoRoadManager::instance().CreateRoad(uid, level, x, z, sizeX, sizeZ, flag);
  // Raises the mark to at least this uid, so that it covers roads made from existing records as
  // well as new ones.
  RegisterUId(uid);
}
