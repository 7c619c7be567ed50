/*
 * Decides when the monsters named by a death trigger are all gone, and creates the units that
 * triggers bring in. Secret units are created at once, while open ones are queued for the
 * cinematics and shown during one pause of the battle.
 */
#include "simulation/brain/SovoTriggerData.h"

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/level/LELoaderManager.h"
#include "simulation/path/SovoPathManager.h"

namespace AILib {

bool SovoTriggerByDeath::SetBrain(SovoContext& context, int32_t pveId, SovoAIBrain*& brain) const {
  if (pveId == 0 || brain) return true;
  brain = context.LEManager().GetPveMonster(pveId);
  return brain != nullptr;
}

// The && stops at the first monster that does not exist yet, so later slots may stay unresolved
// until another call.
bool SovoTriggerByDeath::SetBrains(SovoContext& context) {
  return SetBrain(context, m_DeathPveId1, m_DeathBrain1) && SetBrain(context, m_DeathPveId2, m_DeathBrain2) &&
         SetBrain(context, m_DeathPveId3, m_DeathBrain3);
}

// With all three ids 0 there is nothing to wait for and the answer is true.
bool SovoTriggerByDeath::AllBrainsDestroyed(SovoContext& context) {
  if (!SetBrains(context)) return false;
  for (const SovoAIBrain* brain : {m_DeathBrain1, m_DeathBrain2, m_DeathBrain3}) {
    if (brain && !brain->Destroyed()) return false;
  }
  return true;
}

void SovoTriggerData_WithSpawn::Spawn(SovoContext& context, SovoTriggerData_WithSpawn& record) {
  SpawningInfo& info = record.m_SpawningInfo->m_SpawningInfo;
  if (info.m_TypeAI == eSovoAIType::ATBMonster) {
    const SovoPathManager& paths = context.SovoPathManagerInstance();
    const SovoMapPoint start = paths.GetMapPointFromPosition(info.m_Position, 1, 1);
    const std::optional<SovoMapPoint> free = paths.GetFreeMapPoint(start.x, start.z, 1, 1, 0);
    // The position is rewritten only when the free cell differs, so a unit whose own cell is free
    // keeps its exact position. If no free cell is found, it also stays put. The change goes into
    // the shared record, before CreateAI reads it.
    if (free && (free->x != start.x || free->z != start.z))
      info.m_Position = paths.GetPositionFromMapPoint(free->x, free->z, 1, 1);
  }
  SovoAIBrain& brain = SovoUtility::CreateAI(context, record.m_SpawningInfo);
  LELoaderManager& level = context.LEManager();
  if (info.m_TypeAI == eSovoAIType::Wall) {
    level.AddPveWall(record.m_PveIdToSpawn, record.m_InitHp, dynamic_cast<SovoAIBrain_Wall*>(&brain));
  } else if (info.m_TypeAI == eSovoAIType::ATBMonster) {
    level.AddPveMonster(record.m_PveIdToSpawn, &brain);
  }
}

void SovoTriggerData_WithSpawn::SpawnList(SovoContext& context, SovoAIBrain* triggerBrain,
                                          const SovoUnSpawnedList* list) {
  if (!list || list->empty()) return;
  SovoATBManager& battle = context.SovoATBManagerInstance();
  bool open = false;
  for (size_t index = 0; index < list->size(); ++index) {
    const std::shared_ptr<SovoTriggerData_WithSpawn>& record = (*list)[index];
    if (record->m_LETriggeredStyle == LETriggeredStyle::Secretly) {
      Spawn(context, *record);
    } else {
      battle.CinematicsManager().AddUnSpawnedActorInfo(record);
      open = true;
    }
  }
  // Pausing once after the loop lets a single interlude cover all queued records; a list of only
  // secret ones never pauses.
  if (open) battle.Pause(triggerBrain, eATBInterludeType::SomethingSpawned);
}

// Ignores the style: open records are created at once too.
void SovoTriggerData_WithSpawn::SpawnList(SovoContext& context, const SovoUnSpawnedList& list) {
  for (const std::shared_ptr<SovoTriggerData_WithSpawn>& record : list)
    Spawn(context, *record);
}

}  // namespace AILib
