#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/level/LEData.h"

namespace AILib {

class SovoAIBrain;
class SovoContext;

// Up to three level monsters (0 names none) that must all be dead. A monster is looked up among the level's
// monsters once it exists and kept from then on.
class SovoTriggerByDeath {
 public:
  SovoTriggerByDeath() = default;
  SovoTriggerByDeath(int32_t deathPveId1, int32_t deathPveId2, int32_t deathPveId3)
      : m_DeathPveId1(deathPveId1), m_DeathPveId2(deathPveId2), m_DeathPveId3(deathPveId3) {}

  // True for an empty slot and a slot already found; otherwise whether the monster exists now.
  bool SetBrain(SovoContext& context, int32_t pveId, SovoAIBrain*& brain) const;
  bool SetBrains(SovoContext& context);
  // False while a named monster does not exist yet.
  bool AllBrainsDestroyed(SovoContext& context);
  bool IsDeathTrigger(int32_t pveMonsterId) const {
    return pveMonsterId == m_DeathPveId1 || pveMonsterId == m_DeathPveId2 || pveMonsterId == m_DeathPveId3;
  }

  int32_t m_DeathPveId1 = 0;
  int32_t m_DeathPveId2 = 0;
  int32_t m_DeathPveId3 = 0;
  SovoAIBrain* m_DeathBrain1 = nullptr;
  SovoAIBrain* m_DeathBrain2 = nullptr;
  SovoAIBrain* m_DeathBrain3 = nullptr;
};

// One effect of a trigger; m_WhoTriggered is the brain that set it off, if any, filled when it fires.
class SovoTriggerData {
 public:
  virtual ~SovoTriggerData() = default;
  SovoAIBrain* m_WhoTriggered = nullptr;
};

class SovoTriggerData_WakeUp : public SovoTriggerData {
 public:
  explicit SovoTriggerData_WakeUp(int32_t pveIdToWakeUp) : m_PveIdToWakeUp(pveIdToWakeUp) {}
  int32_t m_PveIdToWakeUp = 0;
};

class SovoTriggerData_WithSpawn;
using SovoUnSpawnedList = std::vector<std::shared_ptr<SovoTriggerData_WithSpawn>>;

// A unit to create when the trigger fires: openly (shown in an interlude) or secretly (at once).
class SovoTriggerData_WithSpawn : public SovoTriggerData {
 public:
  SovoTriggerData_WithSpawn(LETriggeredStyle triggeredSpawnStyle, int32_t pveIdToSpawn, int32_t initHp,
                            CSpawningInfo spInfo)
      : m_LETriggeredStyle(triggeredSpawnStyle),
        m_PveIdToSpawn(pveIdToSpawn),
        m_InitHp(initHp),
        m_SpawningInfo(std::make_shared<CSpawningInfo>(std::move(spInfo))) {}

  // A battle monster moves to the nearest free path cell first; the unit joins the level's walls or
  // monsters under m_PveIdToSpawn.
  static void Spawn(SovoContext& context, SovoTriggerData_WithSpawn& record);
  // Secret records at once, open ones through a spawning interlude with the trigger as main actor.
  static void SpawnList(SovoContext& context, SovoAIBrain* triggerBrain, const SovoUnSpawnedList* list);
  static void SpawnList(SovoContext& context, const SovoUnSpawnedList& list);

  LETriggeredStyle m_LETriggeredStyle = LETriggeredStyle::Openly;
  int32_t m_PveIdToSpawn = 0;
  int32_t m_InitHp = 0;
  std::shared_ptr<CSpawningInfo> m_SpawningInfo;
};

class SovoTriggerData_WithSpawn_Time : public SovoTriggerData_WithSpawn {
 public:
  SovoTriggerData_WithSpawn_Time(LETriggeredStyle triggeredSpawnStyle, int32_t pveIdToSpawn,
                                 CSpawningInfo spInfo, int32_t timeToTrigger)
      : SovoTriggerData_WithSpawn(triggeredSpawnStyle, pveIdToSpawn, 0, std::move(spInfo)),
        m_TimeToTrigger(timeToTrigger) {}
  int32_t m_TimeToTrigger = 0;  // whole seconds of battle time without interludes
};

class SovoTriggerData_WithSpawn_Death : public SovoTriggerData_WithSpawn {
 public:
  SovoTriggerData_WithSpawn_Death(LETriggeredStyle triggeredSpawnStyle, int32_t pveIdToSpawn,
                                  CSpawningInfo spInfo, int32_t deathPveId1, int32_t deathPveId2,
                                  int32_t deathPveId3)
      : SovoTriggerData_WithSpawn(triggeredSpawnStyle, pveIdToSpawn, 0, std::move(spInfo)),
        m_TriggerByDeath(deathPveId1, deathPveId2, deathPveId3) {}
  SovoTriggerByDeath& TriggerByDeath() { return m_TriggerByDeath; }
  SovoTriggerByDeath m_TriggerByDeath;
};

class SovoTriggerData_WallDestroy : public SovoTriggerData {
 public:
  SovoTriggerData_WallDestroy(LETriggeredStyle destroyStyle, int32_t wallPveIdToDestroy, int32_t monsterId1,
                              int32_t monsterId2, int32_t monsterId3)
      : m_LEWallTriggeredDestroyStyle(destroyStyle),
        m_TriggerByDeath(monsterId1, monsterId2, monsterId3),
        m_WallPveIdToDestroy(wallPveIdToDestroy) {}
  LETriggeredStyle TriggeredDestroyStyle() const { return m_LEWallTriggeredDestroyStyle; }
  SovoTriggerByDeath& TriggerByDeath() { return m_TriggerByDeath; }
  int32_t WallPveIdToDestroy() const { return m_WallPveIdToDestroy; }

  LETriggeredStyle m_LEWallTriggeredDestroyStyle = LETriggeredStyle::Openly;
  SovoTriggerByDeath m_TriggerByDeath;
  int32_t m_WallPveIdToDestroy = 0;
};

}  // namespace AILib
