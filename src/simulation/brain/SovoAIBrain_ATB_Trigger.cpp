/*
 * Decides when the concrete trigger kinds fire and what they do once fired. A waiting state polls
 * ShouldTrigger for one record at a time, and the fired records come back later as a list to
 * TriggerActionInATBCallback. There they spawn units, destroy walls, wake monsters or report the
 * end of the level. Conditions read the battle clock, recorded deaths, monster positions or, for
 * the wake-up kind, a remembered attacker.
 */
#include "simulation/brain/SovoAIBrain_ATB_Trigger.h"

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoTime.h"
#include "simulation/level/LELoaderManager.h"

namespace AILib {

// --- time

bool SovoAIBrain_ATB_TriggerTime::ShouldTrigger(SovoAIBrain*& whoTriggered,
                                                SovoTriggerData_WithSpawn_Time& record) {
  // No brain causes a timed firing, so the record's m_WhoTriggered becomes null.
  whoTriggered = nullptr;
  // Polls may step over the exact moment, hence >=: with m_TimeToTrigger 30, a poll at 29.9 waits
  // and one at 30.2 fires.
  return Context().SovoTimeInstance().Time_ATBUnpaused() >= SovoWhole(record.m_TimeToTrigger);
}

namespace {

// SpawnList takes a list of base-class records, and a vector of derived pointers does not convert
// to that by itself. The pointers are copied one by one, so the records stay shared; a null list
// gives an empty one.
template <class T>
SovoUnSpawnedList SpawnRecords(const std::vector<std::shared_ptr<T>>* list) {
  SovoUnSpawnedList records;
  if (list) records.assign(list->begin(), list->end());
  return records;
}

}  // namespace

void SovoAIBrain_ATB_TriggerTime::TriggerActionInATBCallback(const RecordList* list) {
  const SovoUnSpawnedList records = SpawnRecords(list);
  SovoTriggerData_WithSpawn::SpawnList(Context(), this, &records);
}

// --- death spawn

bool SovoAIBrain_ATB_TriggerDeathSpawn::ShouldTrigger(SovoAIBrain*& whoTriggered,
                                                      SovoTriggerData_WithSpawn_Death& record) {
  whoTriggered = nullptr;
  return record.TriggerByDeath().AllBrainsDestroyed(Context());
}

void SovoAIBrain_ATB_TriggerDeathSpawn::TriggerActionInATBCallback(const RecordList* list) {
  const SovoUnSpawnedList records = SpawnRecords(list);
  SovoTriggerData_WithSpawn::SpawnList(Context(), this, &records);
}

// Matches a monster id against the death conditions of one list; a list not yet created counts as
// holding no match.
bool SovoAIBrain_ATB_TriggerDeathSpawn::InList(const RecordList* list, int32_t pveMonsterId) {
  if (!list) return false;
  for (const Record& record : *list) {
    if (record->TriggerByDeath().IsDeathTrigger(pveMonsterId)) return true;
  }
  return false;
}

// --- wall destroy

bool SovoAIBrain_ATB_TriggerWallDestroy::ShouldTrigger(SovoAIBrain*& whoTriggered,
                                                       SovoTriggerData_WallDestroy& record) {
  whoTriggered = nullptr;
  return record.TriggerByDeath().AllBrainsDestroyed(Context());
}

// Secret walls go at once, while the others share one interlude: the first found becomes its main
// actor and later ones support it. If A, B (secret) and C fire in one poll, they arrive as C, B,
// A, so C leads, B vanishes and A supports.
void SovoAIBrain_ATB_TriggerWallDestroy::TriggerActionInATBCallback(const RecordList* list) {
  if (!list) return;
  SovoContext& context = Context();
  SovoATBManager& battle = context.SovoATBManagerInstance();
  SovoAIBrain* mainActor = nullptr;
  for (const Record& record : *list) {
    SovoAIBrain_Wall* wall = context.LEManager().GetPveWall(record->WallPveIdToDestroy());
    // A wall the level cannot find is skipped, and the remaining records are still handled.
    if (!wall) continue;
    if (record->TriggeredDestroyStyle() == LETriggeredStyle::Secretly) {
      SovoUtility::DestroyWallBrain(*wall);
    } else if (!mainActor) {
      mainActor = wall;
    } else {
      battle.CinematicsManager().AddSupportingActor(wall);
    }
  }
  // Requested after the loop, when the supporting actors are already registered. If no wall needed
  // showing, the battle is not paused.
  if (mainActor) battle.Pause(mainActor, eATBInterludeType::SomethingDestroyed);
}

// --- area spawn

void SovoAIBrain_ATB_TriggerArea_Spawn::TriggerActionInATBCallback(const RecordList* list) {
  // The record type here is already the one SpawnList expects, so no converted copy is needed.
  SovoTriggerData_WithSpawn::SpawnList(Context(), this, list);
}

// --- wake-up

bool SovoAIBrain_ATB_TriggerArea_WakeUp::ShouldTrigger(SovoAIBrain*& whoTriggered,
                                                       SovoTriggerData_WakeUp& record) {
  // A remembered hit overrides the area test and names the attacker as the cause, wherever the
  // monsters stand.
  if (m_Attacker) {
    whoTriggered = m_Attacker;
    return true;
  }
  return SovoAIBrain_ATB_TriggerArea::ShouldTrigger(whoTriggered, record);
}

void SovoAIBrain_ATB_TriggerArea_WakeUp::OnDefenderMonsterBeingHit(SovoAIBrain* attacker,
                                                                   SovoAIBrain* victim) {
  // The cast gives null for a null victim or one of another kind, and such hits are ignored.
  const auto* monster = dynamic_cast<const SovoAIBrain_ATB_Monster*>(victim);
  if (!monster || !m_ListToTrigger) return;
  // Searches waiting records only, so a hit on a monster whose record has already fired changes
  // nothing.
  for (const Record& record : *m_ListToTrigger) {
    if (record->m_PveIdToWakeUp == monster->PveMonsterId()) {
      m_Attacker = attacker;
      return;
    }
  }
}

void SovoAIBrain_ATB_TriggerArea_WakeUp::TriggerActionInATBCallback(const RecordList* list) {
  if (!list) return;
  LELoaderManager& level = Context().LEManager();
  for (const Record& record : *list) {
    auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(level.GetPveMonster(record->m_PveIdToWakeUp));
    // A record whose monster cannot be found is dropped, since fired records do not return to the
    // waiting list.
    if (!monster) continue;
    monster->WakeUp();
    if (monster->IsMine()) monster->SetEndTaskFlag();
  }
}

// --- end game

SovoAIBrain_ATB_TriggerArea_EndGame::SovoAIBrain_ATB_TriggerArea_EndGame(
    SovoContext& context, SovoAIStateStepFilePtr stateSteps, std::shared_ptr<CInputParam> param,
    std::shared_ptr<CSpawningInfo> spawningInfo)
    : SovoAIBrain_ATB_TriggerArea(context, std::move(stateSteps), std::move(param), std::move(spawningInfo)) {
  // Polling stops early on an empty list, so without this plain record the area would not be
  // tested. It carries no data of its own and is used up by the first firing.
  AddTriggerData(std::make_shared<SovoTriggerData>());
}

void SovoAIBrain_ATB_TriggerArea_EndGame::TriggerActionInATBCallback(const RecordList*) {
  // m_NextLevelName is read at this moment, so it has to be set before the callback runs.
  Context().SovoAIFlowManagerInstance().Check(SovoAIFlowManager::CheckType::EndGameTriggered,
                                              m_NextLevelName);
}

}  // namespace AILib
