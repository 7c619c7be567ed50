/*
 * Turns spawning records into live brains and road cells, changing the simulation first and then
 * telling the host. The parameter callback is required, while the two creation callbacks may be
 * absent.
 */
#include "simulation/brain/SovoUtility.h"

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace AILib {

SovoAIBrain& SovoUtility::CreateAI(SovoContext& context, const std::shared_ptr<CSpawningInfo>& info) {
  SovoDebug::Assert(info != nullptr, "no spawning record");
  SovoAILibInterface& facade = SovoAILibInterface::Instance();
  const auto& readParam = facade.AILibBrainParamReadHandler();
  SovoDebug::Assert(static_cast<bool>(readParam), "no brain parameter callback installed");
  const std::string levelId = BattleInitLevelId(context);
  const SpawningInfo record = info->m_SpawningInfo;
  auto param = std::make_shared<CInputParam>(readParam(record, levelId));
  // The record's size replaces the host's only when both sides are set: 3 by 0 leaves both host
  // values in place.
  if (record.m_SizeX != 0 && record.m_SizeZ != 0) {
    param->m_InputParam.m_SizeX = record.m_SizeX;
    param->m_InputParam.m_SizeZ = record.m_SizeZ;
  }
  SovoAIDatabase& database = context.SovoAIDatabaseInstance();
  // The database must own the brain before AddBrain, since its lists hold plain pointers.
  SovoAIBrain& brain = database.Adopt(SovoAIBrain::GenerateBrain(context, param, info));
  database.AddBrain(&brain, info->m_SpawningInfo.m_TypeAI);
  // The host hears of the unit before its first update runs.
  if (const auto& created = facade.AILibCreateOstraAgentHandler())
    created->CallDelegate(brain.SpawningInfo()->m_SpawningInfo);
  brain.Update();
  return brain;
}

void SovoUtility::CreateRoad(SovoContext& context, const RoadSpawningInfo& spawningInfo) {
  // The cell is marked even when no road callback is installed.
  context.SovoMapManagerInstance().AddRoadOnMap(spawningInfo.m_PosX, spawningInfo.m_PosZ, 1, 1);
  if (const auto& created = SovoAILibInterface::Instance().AILibCreateRoadHandler())
    created->CallDelegate(spawningInfo);
}

}  // namespace AILib
