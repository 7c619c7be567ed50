/*
 * Turns each level record into its effect on the battle: a spawn point, a road, a brain, or an
 * entry in a trigger brain that holds the spawning info for later. Brains that other records refer
 * to are registered with the LELoaderManager under their record id. Monsters and walls look up
 * their areas there, and the lookup throws if the area has not been loaded, so areas must go
 * first. Trigger settings are made through a checked cast to the expected brain kind.
 */
#include "simulation/level/LELoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_Trigger.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/level/LELoaderManager.h"

namespace AILib {

namespace {

// Whole cells toward zero; positions beyond any map are bounded first, and one that is not a number lies
// outside every map.
int32_t WholeCell(float position) {
  // The limit keeps the cast within int32_t. Truncation drops the fraction on both sides of zero,
  // so 12.9 gives 12 and -0.5 gives 0.
  constexpr float kLimit = 2.0e9f;
  // A NaN would pass through the clamp unchanged, and casting it is undefined, so it is handled
  // first.
  if (std::isnan(position)) return static_cast<int32_t>(-kLimit);
  return static_cast<int32_t>(std::clamp(position, -kLimit, kLimit));
}

const LEParamReader& ParamReader() {
  const LEParamReader& readParam = SovoAILibInterface::Instance().AILibBrainParamReadHandler();
  SovoDebug::Assert(static_cast<bool>(readParam), "no brain parameter callback installed");
  return readParam;
}

// Builds a separate CSpawningInfo from the info, so the caller's own record can be a temporary or
// a const local.
SovoAIBrain& Create(SovoContext& context, const SpawningInfo& info) {
  return SovoUtility::CreateAI(context, std::make_shared<CSpawningInfo>(info));
}

// The trigger brain of a kind that a record's unit must be.
template <class Kind>
Kind& Trigger(SovoAIBrain& brain) {
  // The pointer form of dynamic_cast gives null on a mismatch, so the assertion can report it; the
  // reference form would throw std::bad_cast instead.
  auto* trigger = dynamic_cast<Kind*>(&brain);
  SovoDebug::Assert(trigger != nullptr, "a trigger record names a unit of another kind");
  return *trigger;
}

}  // namespace

// Trims blanks by hand because std::from_chars skips none. " +12 " gives 12 and "-3" gives -3,
// while "", "12a" and "+-3" throw.
int32_t LEParseDecimal(const std::optional<std::string>& text) {
  if (!text) throw std::invalid_argument("a building's model variant is missing");
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const char* first = text->data();
  const char* last = first + text->size();
  while (first != last && blank(*first))
    ++first;
  while (last != first && blank(last[-1]))
    --last;
  // std::from_chars takes a minus sign but no plus, so a plus is stepped over here and remembered
  // for the check below.
  const bool plus = first != last && *first == '+';
  if (plus) ++first;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // The error code also covers overflow, as with 3000000000, and end != last catches trailing
  // characters. The last test refuses "+-3", which would otherwise be read as -3 once the plus is
  // gone.
  if (error != std::errc() || end != last || first == last || (plus && *first == '-'))
    throw std::invalid_argument("a building's model variant is not a whole number: \"" + *text + "\"");
  return value;
}

// Spawn point records go to the attackers' list; the defenders get their spots from
// InitSpawnPoint, unless the sides are switched there.
void LELoader_SpawnPoint::Load(SovoContext&, LELoaderManager& manager, LEData_SpawnPoint& data) {
  LELoaderManager::SpawnPointData point;
  point.m_Position =
      SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(SovoVector2(data.m_PosX, data.m_PosZ));
  point.m_Direction = SovoVector2(data.m_DirX, data.m_DirZ);
  point.m_ForCount = data.m_ForCount;
  manager.AddAttackerSpawnPoint(point);
}

void LELoader_Building::Load(SovoContext& context, LELoaderManager& manager, LEData_Building& data) {
  // Roads leave before the variant is parsed, since their data holds flags and may be missing.
  // They are placed on whole cells with a size of 1 by 1, and their level is passed on without the
  // lower bound that buildings get.
  if (data.bid == LEData_Building::kRoadBid) {
    SovoUtility::CreateRoad(context, RoadSpawningInfo(data.uid(), data.level, WholeCell(data.posX),
                                                      WholeCell(data.posZ), 1, 1, data.data.value_or("")));
    return;
  }
  SpawningInfo info;
  // The type field decides between wall and building; bid only becomes the id.
  info.m_TypeAI = data.type == LEData_Building::kWallType ? eSovoAIType::Wall : eSovoAIType::Building;
  info.m_IdAI = data.bid;
  info.m_Level = std::max(data.level, 1);
  info.m_BrainId = -1;
  info.m_IsMine = true;
  info.m_IsDefense = true;
  info.m_UIdOutsideWorld = data.uid();
  // Throws on a missing or malformed variant, before any brain is created for the record.
  info.m_RNum = LEParseDecimal(data.data);
  info.m_Ori = data.ori;
  // The host receives the info as filled so far, so id, level, variant and orientation must be set
  // before this call.
  const auto [sizeX, sizeZ] =
      LEOrientedFootprint(ParamReader()(info, SovoUtility::BattleInitLevelId(context)), data.ori);
  info.m_SizeX = sizeX;
  info.m_SizeZ = sizeZ;
  info.m_Position = SovoVector2(data.posX, data.posZ);
  SovoAIBrain& brain = Create(context, info);
  // A wall among the buildings takes the table's HP and joins neither the level's walls nor a group.
  if (info.m_TypeAI == eSovoAIType::Wall) manager.SetWallHp(brain, 0);
}

void LELoader_AreaTriggerWakeUp::Load(SovoContext& context, LELoaderManager& manager,
                                      LEData_AreaTriggerWakeUp& data) {
  SovoAIBrain& area = Create(context, data.GetSpawningInfo());
  // Registered so that a sleeping monster loaded later can find the area by this id; a second
  // wake-up area with the same id throws.
  manager.AddTriggerAreaWakeUp(data.IDForPVELevel(), area);
  Trigger<SovoAIBrain_ATB_TriggerArea_WakeUp>(area).SetLEAreaTriggerType(data.m_AreaTriggerType);
}

void LELoader_AreaTriggerSpawn::Load(SovoContext& context, LELoaderManager& manager,
                                     LEData_AreaTriggerSpawn& data) {
  SovoAIBrain& area = Create(context, data.GetSpawningInfo());
  // Both monsters and walls look their spawn area up by this id.
  manager.AddTriggerAreaSpawn(data.IDForPVELevel(), area);
  Trigger<SovoAIBrain_ATB_TriggerArea_Spawn>(area).SetLEAreaTriggerType(data.m_AreaTriggerType);
}

void LELoader_AreaTriggerEndGame::Load(SovoContext& context, LELoaderManager&,
                                       LEData_AreaTriggerEndGame& data) {
  // Not registered with the manager, as no monster or wall record refers to an end-game area by
  // id. A missing next level becomes an empty name.
  auto& area = Trigger<SovoAIBrain_ATB_TriggerArea_EndGame>(Create(context, data.GetSpawningInfo()));
  area.NextLevelName(data.m_NextLevel.value_or(std::string()));
  area.SetLEAreaTriggerType(data.m_AreaTriggerType);
}

// Creates the monster at once or hands its info to a trigger brain. Each trigger needs its own
// data as well as the spawn type: TriggerByTime with a duration of 0, for example, falls through
// to the last branch and the monster is created immediately.
void LELoader_Monster::Load(SovoContext& context, LELoaderManager& manager, LEData_Monster& data) {
  const SpawningInfo info = data.GetSpawningInfo();
  const int32_t id = data.IDForPVELevel();
  const bool deathNamed =
      data.m_TriggerMonster1 > 0 || data.m_TriggerMonster2 > 0 || data.m_TriggerMonster3 > 0;
  if (data.m_LEMonsterSpawnType == LEMonsterSpawnType::TriggerByDeath && deathNamed) {
    Trigger<SovoAIBrain_ATB_TriggerDeathSpawn>(manager.DeathTriggerBrain())
        .AddTriggerData(std::make_shared<SovoTriggerData_WithSpawn_Death>(
            LETriggeredStyle::Openly, id, CSpawningInfo(info), data.m_TriggerMonster1, data.m_TriggerMonster2,
            data.m_TriggerMonster3));
    // Enters the id without a brain, so GetPveMonster returns null for it until another
    // AddPveMonster call supplies one.
    manager.AddPveMonster(id, nullptr);
  } else if (data.m_LEMonsterSpawnType == LEMonsterSpawnType::TriggerByTime &&
             data.m_TriggerTimeDuration > 0) {
    Trigger<SovoAIBrain_ATB_TriggerTime>(manager.TimeTriggerBrain())
        .AddTriggerData(std::make_shared<SovoTriggerData_WithSpawn_Time>(
            LETriggeredStyle::Openly, id, CSpawningInfo(info), data.m_TriggerTimeDuration));
    manager.AddPveMonster(id, nullptr);
  } else if (data.m_LEMonsterSpawnType == LEMonsterSpawnType::TriggerByEnteringArea &&
             data.m_TriggerSpawnId > 0) {
    // The lookup throws std::out_of_range if no spawn area with this id was loaded. The 0 stands
    // where a wall passes its HP.
    Trigger<SovoAIBrain_ATB_TriggerArea_Spawn>(manager.GetTriggerAreaSpawn(data.m_TriggerSpawnId))
        .AddTriggerData(std::make_shared<SovoTriggerData_WithSpawn>(LETriggeredStyle::Openly, id, 0,
                                                                    CSpawningInfo(info)));
    manager.AddPveMonster(id, nullptr);
  } else {
    manager.AddPveMonster(id, &Create(context, info));
  }
  // Independent of how the monster spawns: the entry carries the id and not the brain, so it can
  // be added while the monster does not exist yet.
  if (data.m_SleepState != eSleepState::Awake && data.m_TriggerWakeUpId > 0) {
    Trigger<SovoAIBrain_ATB_TriggerArea_WakeUp>(manager.GetTriggerAreaWakeUp(data.m_TriggerWakeUpId))
        .AddTriggerData(std::make_shared<SovoTriggerData_WakeUp>(id));
  }
}

void LELoader_Wall::Load(SovoContext& context, LELoaderManager& manager, LEData_Wall& data) {
  // Made before the branch because both paths need it: one creates the wall from it, the other
  // stores it in the area's trigger data.
  const SpawningInfo info = data.GetSpawningInfo(SovoUtility::BattleInitLevelId(context), ParamReader());
  const int32_t id = data.IDForPVELevel();
  // Stays null for a wall that an area brings in later.
  SovoAIBrain_Wall* wall = nullptr;
  if (data.m_LEWallSpawnType == LEWallSpawnType::TriggerByEnteringArea && data.m_TriggerSpawnId >= 1) {
    // The editor's HP travels with the trigger data, because AddPveWall sets no HP when it is
    // given a null wall.
    Trigger<SovoAIBrain_ATB_TriggerArea_Spawn>(manager.GetTriggerAreaSpawn(data.m_TriggerSpawnId))
        .AddTriggerData(std::make_shared<SovoTriggerData_WithSpawn>(data.m_LEWallTriggeredSpawnStyle, id,
                                                                    data.hp, CSpawningInfo(info)));
  } else {
    wall = dynamic_cast<SovoAIBrain_Wall*>(&Create(context, info));
    SovoDebug::Assert(wall != nullptr, "a wall record made no wall");
  }
  manager.AddPveWall(id, data.hp, wall);
  // One nonzero id is enough; all three are passed on as they stand, zeros included. The entry
  // names the wall by id, so it also works for one not created yet.
  if (data.m_DestroyTriggerMonsterPveId1 != 0 || data.m_DestroyTriggerMonsterPveId2 != 0 ||
      data.m_DestroyTriggerMonsterPveId3 != 0) {
    Trigger<SovoAIBrain_ATB_TriggerWallDestroy>(manager.WallDestroyBrain())
        .AddTriggerData(std::make_shared<SovoTriggerData_WallDestroy>(
            data.m_LEWallTriggeredDestroyStyle, id, data.m_DestroyTriggerMonsterPveId1,
            data.m_DestroyTriggerMonsterPveId2, data.m_DestroyTriggerMonsterPveId3));
  }
}

}  // namespace AILib
