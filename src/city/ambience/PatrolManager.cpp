#include "city/ambience/PatrolManager.h"

#include <algorithm>
#include <string>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/PreviewSpawn.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleStatsManager.h"
#include "city/ambience/PatrolHandler.h"
#include "city/scene/CityManager.h"
#include "city/scene/RegionManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"

namespace {

// Each patrol's object is named by its place in the team, so it is found by what it is.
constexpr const char* kPatrolName = "Patrol";

}  // namespace

PatrolManager* PatrolManager::Instance() {
  static PatrolManager* made = DataManagerBase::Make<PatrolManager>();  // lives for the whole run
  return made;
}

void PatrolManager::Reset() {
  DestroyPatrol();
}

int32_t PatrolManager::ConvertRegionIdx2BlockIdx(int32_t regionIdx) {
  return regionIdx / REGION_NUM_X * BLOCK_NUM_X + regionIdx % REGION_NUM_X + BLOCK_NUM_X + 1;
}

std::vector<int32_t> PatrolManager::EmptyBlocksOf(const std::vector<int32_t>& unlockedRegions) {
  std::vector<int32_t> unlocked;
  for (int32_t region : unlockedRegions)
    unlocked.push_back(ConvertRegionIdx2BlockIdx(region));
  auto contains = [](const std::vector<int32_t>& list, int32_t block) {
    return std::find(list.begin(), list.end(), block) != list.end();
  };
  std::vector<int32_t> empty;
  for (int32_t block : unlocked) {
    const int32_t column = block % BLOCK_NUM_X;
    const int32_t row = block / BLOCK_NUM_X;
    for (const auto& [dc, dr] : SurroundArray) {
      const int32_t c = column + dc;
      const int32_t r = row + dr;
      // The ring's right column lies under the highway's side of the map.
      if (!InGrid(c, r) || c == BLOCK_NUM_X - 1) continue;
      const int32_t neighbour = r * BLOCK_NUM_X + c;
      if (contains(empty, neighbour) || contains(unlocked, neighbour)) continue;
      empty.push_back(neighbour);
    }
  }
  return empty;
}

void PatrolManager::CalcEmptyBlocks() {
  RegionManager* regions = RegionManager::Instance();
  m_EmptyBlocks = EmptyBlocksOf(regions ? regions->CurUnlockInfo() : std::vector<int32_t>{});
}

void PatrolManager::ParseDataForOtherCity(const std::vector<int32_t>& list) {
  m_MonsterIds.clear();
  m_MonsterDataForVisist = list;
  for (size_t i = 0; i + 2 < list.size(); i += 3)
    m_MonsterIds.push_back(list[i]);
}

void PatrolManager::DestroyPatrol() {
  const bool simulated = SovoOstraLibInterface::Instance().ContextObjOrNull() != nullptr;
  for (engine::Ref<PatrolHandler>& patrol : m_PatrolMonsters) {
    if (!patrol) continue;
    engine::SceneObject& object = patrol->Object();
    if (simulated && patrol->Agent())
      SovoAILibOstraAgent::DeleteAI(&object);
    else
      engine::DestroyImmediate(object);
  }
  m_PatrolMonsters.clear();
  m_EmptyBlocks.clear();
}

void PatrolManager::Enable(bool enable) {
  if (!TutorialManager::Instance()->AllFinished()) return;
  DestroyPatrol();
  if (!enable) return;
  // The city on screen decides, not the game's mode: that moves on as soon as the player leaves for a battle
  // or a replay, while this city still runs to the end of its frame, and a reply may come in once the player
  // is in a battle or a replay, whose simulation must take no patrols.
  const CityManager* city = CityManager::Instance();
  const eGameMode mode = city ? city->SceneMode() : Bootstrap::sCurrentMode;
  if (mode != eGameMode::Building && mode != eGameMode::Visit) return;
  const bool ownCity = mode == eGameMode::Building;
  if (const RegionManager* regions = RegionManager::Instance())
    m_EmptyBlocks = EmptyBlocksOf(ownCity ? regions->MyUnlockInfo() : regions->OtherUnlockInfo());
  // Nothing unlocked leaves no land to walk on, so there is no patrol.
  if (m_EmptyBlocks.empty()) return;
  if (ownCity) {
    m_MonsterIds.clear();
    if (const auto& team = MonsterInfoLibrary::instance().GetDefMonsters())
      for (const auto& monster : *team)
        m_MonsterIds.push_back(monster.Id);
  }
  if (!SovoOstraLibInterface::Instance().ContextObjOrNull()) {
    DebugUtils::Warning("Patrols: no simulation to make the monsters in");
    return;
  }
  for (size_t i = 0; i < m_MonsterIds.size(); ++i) {
    const float readiness = SovoRandom::instance().Float(0, kMaxReadiness);
    engine::SceneObject* object =
        SovoAILibOstraAgent::CreateAI(PreviewSpawningInfo(m_MonsterIds[i], readiness));
    if (!object) continue;
    object->SetName(kPatrolName + std::to_string(i));
    object->SetActive(true);
    auto* agent = object->GetComponent<SovoAILibOstraAgent>();
    if (!agent) continue;
    PatrolHandler& patrol = object->AddComponent<PatrolHandler>();
    patrol.Init(*agent);
    m_PatrolMonsters.emplace_back(&patrol);
    if (!ownCity && 3 * i + 2 < m_MonsterDataForVisist.size())
      patrol.ShowStat(m_MonsterDataForVisist[3 * i + 1], m_MonsterDataForVisist[3 * i + 2]);
  }
  if (ownCity && BattleStatsManager::instance().DefWinMedals >= 1 && !m_PatrolMonsters.empty()) {
    const int pick = SovoRandom::instance().Int(0, static_cast<int>(m_PatrolMonsters.size()));
    m_PatrolMonsters.at(static_cast<size_t>(pick))->ShowCollectIcon();
  }
}
