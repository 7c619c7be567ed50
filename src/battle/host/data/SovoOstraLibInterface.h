#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/host/data/TrainerCardForAILib.h"
#include "datatables/MonsterTables.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"

namespace ConfigLib {
class ConfigLibInterface;
struct TableMonsterListData;
struct TableMonsterData;
struct TableATBActionsListData;
struct TableATBSkillsData;
}  // namespace ConfigLib

// A battle monster's nine stats and its passive list.
struct MonsterStatData {
  AILib::SovoFloat Power;
  AILib::SovoFloat Hp;
  AILib::SovoFloat Def;
  AILib::SovoFloat CritRate;
  AILib::SovoFloat CritDmg;
  AILib::SovoFloat MoveSpeed;
  AILib::SovoFloat MoveDuration;
  AILib::SovoFloat ATBSpeed;
  AILib::SovoFloat Agility;
  std::shared_ptr<AILib::TCPassiveInput> PassiveSkills;  // a new list for every calculation
};

// The bridge between the tables and the simulation: what turns table rows and a player's progress into the
// parameters of the units the simulation creates.
class SovoOstraLibInterface {
 public:
  // How a battle monster looks and sounds, recorded once per monster id by the parameter handler.
  struct _MonsterInfoOutSide : ConfigLib::MonsterPresentationData {
    // Stores the colon-separated hit effects of an action, one per attack; action 0 and actions already
    // recorded are left alone.
    void AddEffect(int32_t idWithinType, const std::string& effect);

    std::map<int32_t, std::vector<std::string>> m_HitEffectList;
  };

  // How a skill's action type sounds and what its hit shows, recorded once per action type.
  struct _ActionInfoOutside {
    std::string m_StartSound;
    float m_StartSoundDelay = 0;
    std::string m_LaunchSound;
    float m_LaunchSoundDelay = 0;
    std::string m_HitSound;
    float m_HitSoundDelay = 0;
    std::string m_HitEffect;
  };

  // An effect the agents play, with where and when.
  struct EffectInfo {
    std::string effectName;
    std::string effectPosition;
    float effectDelay = 0;
  };
  struct SoundInfo {
    std::string soundName;  // empty: play nothing
    float delay = 0;
  };

  explicit SovoOstraLibInterface(ConfigLib::ConfigLibInterface& tables);

  // --- actions and buffs ---
  // The simulation's action-parameter read handler: an ordinary action at level 0, a skill at its level.
  AILib::ATBActionParam LoadATBActionParam(int32_t actionId, int32_t level);
  // A skill at a level: the basic block from the action row inside the level row, the extra block from the
  // skill and level rows; records the skill's sounds under its action type once.
  AILib::ATBActionParam LoadATBSkillParam(int32_t actionId, int32_t level);
  // One battle action row; the extra skill block stays zero.
  static AILib::ATBActionParam GetATBActionParam(const ConfigLib::TableATBActionsListData& row);
  // Records a skill row's sounds and hit effect under an action type, unless that type has a record.
  void AddActionOutsideInfo(const ConfigLib::TableATBSkillsData& row, AILib::eATBActionType actionType);
  // The simulation's buff-parameter read handler: the buff list row, then the buff's level row.
  AILib::BuffInputParam LoadBuffParam(AILib::eSovoBuff buff, int32_t level);

  // --- presentation look-ups for the scene agents; absent data answers empty, never throws ---
  std::optional<EffectInfo> GetMonsterBiteDustEffectInfo(int32_t monsterId) const;
  // The effect position of the movement effect; the delay stays 0.
  std::optional<EffectInfo> GetMonsterMovementEffectInfo(int32_t monsterId) const;
  // The hit effect of an attack; an index past the list's end gives its first entry, a negative one nothing.
  std::string GetMonsterHitEffect(int32_t monsterId, int32_t actionId, int32_t attackIndex) const;
  // Combos take the monster's per-hit sounds; every other action type its action record's hit sound.
  SoundInfo GetActionHitSound(AILib::eATBActionType actionType, int32_t monsterIdWithinType,
                              int32_t hitCount) const;
  std::string GetActionHitEffect(AILib::eATBActionType actionType) const;
  // The game has no start or launch sounds: these always answer nothing.
  SoundInfo GetActionStartSound(AILib::eATBActionType actionType, int32_t monsterIdWithinType) const;
  SoundInfo GetActionLaunchSound(AILib::eATBActionType actionType, int32_t monsterIdWithinType,
                                 int32_t hitCount) const;

  // The simulation's brain-parameter read handler: the parameters of the unit a spawning record creates.
  // Unknown unit types are logged and get the zero record with their type; missing rows throw.
  AILib::InputParam LoadParam(AILib::SpawningInfo spawningInfo, const std::string& levelId);
  // A battle monster's parameters from its list row, level row and stats; records its presentation once.
  void LoadMonsterParam(AILib::InputParam& result, int32_t idAI, int32_t level, int32_t stars,
                        int32_t passiveLevel, const std::shared_ptr<AILib::TCSpawningInfo>& tcInfo,
                        const AILib::LabSpawningInfo& labInfo, const AILib::PveMonsterCoef& coefInfo,
                        const std::string& levelId, bool defense);

  // The one formula for a monster's strength: level row plus evolution, lab bonuses, trainer-card stats,
  // passives (own, cards', sets') and their stat effects, then the spawning and level coefficients. Every
  // step is in fixed point; the order of the steps fixes where results truncate, and replays depend on it.
  // Missing rows, short lists and a null card list throw. Not reentrant: it works in m_SkillDic/m_SkillSet.
  MonsterStatData CalcMonsterStatData(const ConfigLib::TableMonsterListData& data,
                                      const ConfigLib::TableMonsterData& lvlData, int32_t stars,
                                      int32_t passiveLv, const std::shared_ptr<AILib::TCSpawningInfo>& tcInfo,
                                      const AILib::LabSpawningInfo& labInfo,
                                      const AILib::PveMonsterCoef& coefInfo, const std::string& levelId,
                                      bool defense);

  // A percentage step on the stat the lab type names (1 Hp, 2 Power, 3 Def, 4 Agility, 5 ATBSpeed,
  // 6 CritRate); other types do nothing.
  static void CalcLabBuff(MonsterStatData& data, const AILib::LabInfo& info);
  // Adds a trainer-card stat (1 Power, 2 Def, 3 Hp, 4 Agility, 5 CritRate), passing through single precision.
  static void CalcTCStat(MonsterStatData& data, int32_t type, AILib::SovoFloat value);
  // The spawning coefficients and, for the defenders of a named level, the level's monster coefficients.
  void CalcMonsterCoef(MonsterStatData& data, const AILib::PveMonsterCoef& coefInfo,
                       const std::string& levelId, bool defense);
  // Rebuilds m_SkillSet from the cards' sets, kind by kind in order of first appearance: two or three cards
  // of one kind unlock its first set passive, four unlock both. Throws on a missing card or passive row, a
  // tier beyond the passive's tier list, or a set-passive text that is not "id:tier".
  void CalcSetSkill(const std::vector<TrainerCardForAILib>& cards);
  // A set-passive text "id:tier" as (passive id, tier); empty pieces between colons do not count, pieces
  // after the second are ignored. Throws std::invalid_argument on anything else.
  static std::pair<int32_t, int32_t> ParseSuitPassiveSkill(const std::string& reqStr);

  // Work space of the stat calculation; it keeps the last calculation's passives until the next one.
  base::OrderedMap<int32_t, AILib::TCPassiveInfo> m_SkillDic;
  std::vector<AILib::TCPassiveInfo> m_SkillSet;

  std::map<int32_t, _MonsterInfoOutSide> m_ListMonsterInfoOutside;
  std::map<AILib::eATBActionType, _ActionInfoOutside> m_ListActionInfoOutside;
  std::string m_DefaultConfigName_Turret = "TurretTest";
  // Where the parameter handler's errors go: the current tick driver's error log.
  std::function<void(const std::string&)> m_LogError;

 private:
  ConfigLib::ConfigLibInterface& m_Tables;
};
