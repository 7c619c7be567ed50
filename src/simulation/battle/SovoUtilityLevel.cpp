/*
 * Loads a level through the installed callback and sets up the context for it. The maps, the
 * battle input and a fresh wall manager are put in place before the level loader runs, so the
 * loader works on the new state.
 */
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoWallManager.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/level/LELoaderManager.h"

namespace AILib {

namespace {

constexpr int32_t kDefaultObjectMapSize = 50;
constexpr int32_t kDefaultPathMapSize = 64;
// The object map is the battle map without its margins.
constexpr int32_t kMarginsOfTheObjectMap = 14;

}  // namespace

std::string SovoUtility::BattleInitLevelId(SovoContext& context) {
  return context.SovoAIFlowManagerInstance().GetBattleInitInput().m_LevelID;
}

void SovoUtility::LoadLevel(SovoContext& context, eGameMode gameMode, const std::string& levelId,
                            bool switchDefAtkPosition) {
  const auto& load = SovoAILibInterface::Instance().AILibLoadLevelHandler();
  SovoDebug::Assert(static_cast<bool>(load), "no load-level callback installed");
  const BattleInitInput current = context.SovoAIFlowManagerInstance().GetBattleInitInput();
  const SovoLevelLoadResult level = load(gameMode, levelId, current);
  context.SovoTimeInstance().SetPause(false);
  // The size must be set before any wall is added, because the wall manager reads it once, on its
  // first wall.
  context.Set_ATB_Map_Size(level.mapSize);
  // A size of 0 selects the defaults, which keep the same relation: 64 - 14 = 50.
  const int32_t objectMapSize =
      level.mapSize == 0 ? kDefaultObjectMapSize : level.mapSize - kMarginsOfTheObjectMap;
  context.SovoMapManagerInstance().Init(objectMapSize, objectMapSize);
  const int32_t pathMapSize = level.mapSize == 0 ? kDefaultPathMapSize : level.mapSize;
  context.SovoPathManagerInstance().Init(pathMapSize, pathMapSize);
  context.SovoAIFlowManagerInstance().SetBattleInitInput(level.initInput);
  context.ResetSovoWallManager();
  // With an empty id the wall HP table already held stays in place.
  if (!levelId.empty()) context.LEManager().SetWallHpTable(level.wallHpTable);
  // The table belongs to a local result, so this pointer is valid only until the function returns.
  context.LEManager().LoadLevel(&level.dataTable, levelId, switchDefAtkPosition);
}

}  // namespace AILib
