#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"

// The records of a campaign level: spawn points, buildings and roads, trigger areas, monsters and walls, one
// record a placed unit. The client's level reader fills them from a level file, where each record is one
// JSON object whose members are named exactly as the fields below, and hands them to the simulation grouped
// by kind; the level loader turns them into brains. Positions and lengths are city-grid units, converted to
// fixed point as every plain number is (x 4000 in single precision, truncated).
namespace AILib {

// The record kinds, with the header that marks each in the level file: "s:", "b:", "u:", "t:", "te:", "m:"
// and "w:". The level data handed in is keyed by these numbers.
TORV_ENUM(eLEDataType, int32_t, SpawnPoint = 0, Building = 1, AreaTriggerWakeUp = 2, AreaTriggerSpawn = 3,
          AreaTriggerEndGame = 4, Monster = 5, Wall = 6);

TORV_ENUM(LESpawnPointForCount, int32_t, _1 = 0, _2 = 1);
// Any fires when one attacking monster is inside, All when every living one is.
TORV_ENUM(LEAreaTriggerType, int32_t, Any = 0, All = 1);
TORV_ENUM(LEMonsterSpawnType, int32_t, Default = 0, TriggerByEnteringArea = 1, TriggerByTime = 2,
          TriggerByDeath = 3);
TORV_ENUM(LEWallSpawnType, int32_t, Default = 0, TriggerByEnteringArea = 1);
// Openly: the event is shown as an interlude; Secretly: it happens without one.
TORV_ENUM(LETriggeredStyle, int32_t, Openly = 0, Secretly = 1);

// The level data: each kind's records in file order; a kind without records has no entry.
using LELevelData = std::map<int32_t, std::vector<std::shared_ptr<LEData>>>;

// What asks the host for a unit's parameters: the spawning record so far and the level id.
using LEParamReader = std::function<InputParam(const SpawningInfo& spawningInfo, const std::string& levelId)>;

// Every record has an id within its kind, by which records of that kind are named by others.
class LEData : public std::enable_shared_from_this<LEData> {
 public:
  virtual ~LEData() = default;
  virtual eLEDataType DataType() const = 0;

  int32_t IDForPVELevel() const { return m_IdForPveLevel; }
  void SetIDForPVELevel(int32_t id) { m_IdForPveLevel = id; }

  // Each field under its key in the level file, bases first.
  template <class Visitor>
  void Fields(Visitor& field) {
    field("m_IdForPveLevel", m_IdForPveLevel);
  }

  int32_t m_IdForPveLevel = 0;
};

class LEData_SpawnPoint final : public LEData {
 public:
  static constexpr eLEDataType kDataType = eLEDataType::SpawnPoint;
  eLEDataType DataType() const override { return kDataType; }

  // Each field under its key in the level file, bases first.
  template <class Visitor>
  void Fields(Visitor& field) {
    LEData::Fields(field);
    field("m_PosX", m_PosX);
    field("m_PosZ", m_PosZ);
    field("m_DirX", m_DirX);
    field("m_DirZ", m_DirZ);
    field("m_ForCount", m_ForCount);
  }

  float m_PosX = 0.0f;
  float m_PosZ = 0.0f;
  // The facing, used as it stands: neither normalised nor converted between grids.
  float m_DirX = 0.0f;
  float m_DirZ = 0.0f;
  LESpawnPointForCount m_ForCount = LESpawnPointForCount::_1;
};

// A road cell (bid 100), a building, or a wall (type 4).
class LEData_Building final : public LEData {
 public:
  static constexpr int32_t kRoadBid = 100;
  static constexpr int32_t kWallType = 4;

  static constexpr eLEDataType kDataType = eLEDataType::Building;
  eLEDataType DataType() const override { return kDataType; }
  int32_t uid() const { return m_IdForPveLevel; }

  // Each field under its key in the level file, bases first.
  template <class Visitor>
  void Fields(Visitor& field) {
    LEData::Fields(field);
    field("bid", bid);
    field("type", type);
    field("level", level);
    field("posX", posX);
    field("posZ", posZ);
    field("ori", ori);
    field("data", data);
  }

  int32_t bid = 0;
  int32_t type = 0;
  int32_t level = 0;  // below 1 counts as 1
  float posX = 0.0f;
  float posZ = 0.0f;
  int32_t ori = 0;
  // A road's direction flags, or a building's model variant as a decimal number.
  std::optional<std::string> data;
};

// A rectangle centred on a point that fires when attacking monsters enter it.
class LEData_AreaTrigger : public LEData {
 public:
  virtual eSovoAIType GetSovoAIType() const = 0;
  // Position in city-grid units, sizes in hundredths of a cell.
  SpawningInfo GetSpawningInfo();

  // Each field under its key in the level file, bases first.
  template <class Visitor>
  void Fields(Visitor& field) {
    LEData::Fields(field);
    field("m_PosX", m_PosX);
    field("m_PosZ", m_PosZ);
    field("m_LengthX", m_LengthX);
    field("m_LengthZ", m_LengthZ);
    field("m_AreaTriggerType", m_AreaTriggerType);
  }

  float m_PosX = 0.0f;
  float m_PosZ = 0.0f;
  float m_LengthX = 0.0f;
  float m_LengthZ = 0.0f;
  LEAreaTriggerType m_AreaTriggerType = LEAreaTriggerType::Any;
};

class LEData_AreaTriggerSpawn final : public LEData_AreaTrigger {
 public:
  static constexpr eLEDataType kDataType = eLEDataType::AreaTriggerSpawn;
  eLEDataType DataType() const override { return kDataType; }
  eSovoAIType GetSovoAIType() const override;
};

class LEData_AreaTriggerEndGame final : public LEData_AreaTrigger {
 public:
  static constexpr eLEDataType kDataType = eLEDataType::AreaTriggerEndGame;
  eLEDataType DataType() const override { return kDataType; }
  eSovoAIType GetSovoAIType() const override;

  // Each field under its key in the level file, bases first.
  template <class Visitor>
  void Fields(Visitor& field) {
    LEData_AreaTrigger::Fields(field);
    field("m_NextLevel", m_NextLevel);
  }

  std::optional<std::string> m_NextLevel;  // the level that follows when the area fires
};

class LEData_AreaTriggerWakeUp final : public LEData_AreaTrigger {
 public:
  static constexpr eLEDataType kDataType = eLEDataType::AreaTriggerWakeUp;
  eLEDataType DataType() const override { return kDataType; }
  eSovoAIType GetSovoAIType() const override;
};

class LEData_Monster final : public LEData {
 public:
  static constexpr eLEDataType kDataType = eLEDataType::Monster;
  eLEDataType DataType() const override { return kDataType; }
  // Position on the battle grid; the record itself rides along for the client's camera and agents.
  SpawningInfo GetSpawningInfo();

  // Each field under its key in the level file, bases first.
  template <class Visitor>
  void Fields(Visitor& field) {
    LEData::Fields(field);
    field("m_PosX", m_PosX);
    field("m_PosZ", m_PosZ);
    field("m_DirX", m_DirX);
    field("m_DirZ", m_DirZ);
    field("m_Level", m_Level);
    field("m_Star", m_Star);
    field("m_SkillOneLevel", m_SkillOneLevel);
    field("m_SkillTwoLevel", m_SkillTwoLevel);
    field("m_PassiveSkillLevel", m_PassiveSkillLevel);
    field("m_AwakenLevel", m_AwakenLevel);
    field("m_SleepState", m_SleepState);
    field("m_TCList", m_TCList);
    field("m_AttackCoef", m_AttackCoef);
    field("m_DefenseCoef", m_DefenseCoef);
    field("m_HPCoef", m_HPCoef);
    field("m_CriticalRateCoef", m_CriticalRateCoef);
    field("m_MovementDurationCoef", m_MovementDurationCoef);
    field("m_ATBSpeedCoef", m_ATBSpeedCoef);
    field("m_AgilityCoef", m_AgilityCoef);
    field("m_CamInitAngle", m_CamInitAngle);
    field("m_DropID", m_DropID);
    field("m_LEMonsterSpawnType", m_LEMonsterSpawnType);
    field("m_TriggerSpawnId", m_TriggerSpawnId);
    field("m_TriggerTimeDuration", m_TriggerTimeDuration);
    field("m_TriggerMonster1", m_TriggerMonster1);
    field("m_TriggerMonster2", m_TriggerMonster2);
    field("m_TriggerMonster3", m_TriggerMonster3);
    field("m_TriggerWakeUpId", m_TriggerWakeUpId);
    field("m_MonsterId", m_MonsterId);
    field("m_Icon", m_Icon);
  }

  float m_PosX = 0.0f;
  float m_PosZ = 0.0f;
  float m_DirX = 0.0f;
  float m_DirZ = 0.0f;
  int32_t m_Level = 1;
  int32_t m_Star = 4;
  int32_t m_SkillOneLevel = 1;
  int32_t m_SkillTwoLevel = 1;
  int32_t m_PassiveSkillLevel = 1;
  int32_t m_AwakenLevel = 0;
  eSleepState m_SleepState = eSleepState::Awake;
  std::optional<std::vector<TCSpawningInfo::TCInfo>> m_TCList;
  float m_AttackCoef = 1.0f;
  float m_DefenseCoef = 1.0f;
  float m_HPCoef = 1.0f;
  float m_CriticalRateCoef = 1.0f;
  float m_MovementDurationCoef = 1.0f;
  float m_ATBSpeedCoef = 1.0f;
  float m_AgilityCoef = 1.0f;
  float m_CamInitAngle = -1.0f;  // the battle camera's angle when the monster comes in
  int32_t m_DropID = 0;
  LEMonsterSpawnType m_LEMonsterSpawnType = LEMonsterSpawnType::Default;
  int32_t m_TriggerSpawnId = 0;       // the spawn area ("t:") that brings it in
  int32_t m_TriggerTimeDuration = 0;  // whole seconds of unpaused battle time
  int32_t m_TriggerMonster1 = 0;      // monsters ("m:") whose deaths bring it in; 0 for none
  int32_t m_TriggerMonster2 = 0;
  int32_t m_TriggerMonster3 = 0;
  int32_t m_TriggerWakeUpId = 0;  // the wake-up area ("u:") that wakes it
  int32_t m_MonsterId = 0;
  int32_t m_Icon = 0;
};

class LEData_Wall final : public LEData {
 public:
  static constexpr eLEDataType kDataType = eLEDataType::Wall;
  eLEDataType DataType() const override { return kDataType; }
  int32_t uid() const { return m_IdForPveLevel; }
  // Position in city-grid units; the footprint comes from the host's parameters for the wall, axes swapped
  // unless the orientation is odd. Asks the host through readParam with the level id.
  SpawningInfo GetSpawningInfo(const std::string& levelId, const LEParamReader& readParam);

  // Each field under its key in the level file, bases first.
  template <class Visitor>
  void Fields(Visitor& field) {
    LEData::Fields(field);
    field("bid", bid);
    field("posX", posX);
    field("posZ", posZ);
    field("ori", ori);
    field("group", group);
    field("hp", hp);
    field("m_LEWallTriggeredDestroyStyle", m_LEWallTriggeredDestroyStyle);
    field("m_DestroyTriggerMonsterPveId1", m_DestroyTriggerMonsterPveId1);
    field("m_DestroyTriggerMonsterPveId2", m_DestroyTriggerMonsterPveId2);
    field("m_DestroyTriggerMonsterPveId3", m_DestroyTriggerMonsterPveId3);
    field("m_LEWallSpawnType", m_LEWallSpawnType);
    field("m_LEWallTriggeredSpawnStyle", m_LEWallTriggeredSpawnStyle);
    field("m_TriggerSpawnId", m_TriggerSpawnId);
  }

  int32_t bid = 0;  // the wall type; key of the level's wall HP table
  float posX = 0.0f;
  float posZ = 0.0f;
  int32_t ori = 0;
  int32_t group = 0;  // 0 or less: in no group
  int32_t hp = 0;     // 1 or more overrides every other HP
  LETriggeredStyle m_LEWallTriggeredDestroyStyle = LETriggeredStyle::Openly;
  int32_t m_DestroyTriggerMonsterPveId1 = 0;  // monsters whose deaths destroy the wall; 0 for none
  int32_t m_DestroyTriggerMonsterPveId2 = 0;
  int32_t m_DestroyTriggerMonsterPveId3 = 0;
  LEWallSpawnType m_LEWallSpawnType = LEWallSpawnType::Default;
  LETriggeredStyle m_LEWallTriggeredSpawnStyle = LETriggeredStyle::Openly;
  int32_t m_TriggerSpawnId = 0;
};

// The keys of a monster record's trainer cards, and of each card's three stat entries (objects with a "Type";
// their value and growth are not in the level file and stay 0).
template <class Visitor>
void LECardFields(TCSpawningInfo::TCInfo& card, Visitor& field) {
  field("Id", card.Id);
  field("PassiveSkillId", card.PassiveSkillId);
  field("PassiveSkillLv", card.PassiveSkillLv);
  field("PassiveSkillEnabled", card.PassiveSkillEnabled);
  field("Star", card.Star);
  field("Exp", card.Exp);
  field("StatInfo1", card.StatInfo1);
  field("StatInfo2", card.StatInfo2);
  field("StatInfo3", card.StatInfo3);
}
template <class Visitor>
void LEStatFields(TCSpawningInfo::StatInfo& stat, Visitor& field) {
  field("Type", stat.Type);
}

// The footprint a unit placed with an orientation takes: the parameters' sizes for odd orientations, swapped
// for even and negative ones.
std::pair<int32_t, int32_t> LEOrientedFootprint(const InputParam& param, int32_t ori);

}  // namespace AILib
