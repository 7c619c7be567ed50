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
#include "battle/host/data/SovoPlatform.h"
#include "battle/host/data/TrainerCardForAILib.h"
#include "datatables/MonsterTables.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/math/SovoFloat.h"

class PVELevel;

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

// The one bridge between the game and the simulation: it owns the current tick driver and through it the
// simulation context, installs on every Reset each callback the simulation and the table library call back
// into, turns table rows, level files and a player's progress into the simulation's records, keeps the set-up
// of the level last loaded, and answers the scene agents' look-ups of effects and sounds. What it needs of
// the client (log, bug reports, scene, sound, battle screens) comes through HostServices.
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

  // The game's bridge, over the game's tables; made on first use, it lives for the whole run.
  static SovoOstraLibInterface& Instance();
  // A bridge over other tables (tests, tools). The simulation's callbacks are process-wide: a bridge that
  // installed them takes them away again when it goes.
  explicit SovoOstraLibInterface(ConfigLib::ConfigLibInterface& tables);
  ~SovoOstraLibInterface();
  SovoOstraLibInterface(const SovoOstraLibInterface&) = delete;
  SovoOstraLibInterface& operator=(const SovoOstraLibInterface&) = delete;

  // --- the bridge ---
  // Binds a fresh tick driver: clears the presentation maps, installs every callback and, unless peerType
  // is None, initialises the driver's context with a new seed (the driver is required then); the driver's
  // OnReset comes last. The previous driver and its context are dropped.
  void Reset(AILib::eSovoPeerType peerType, std::unique_ptr<SovoPlatform> platform, bool tutorial);
  SovoPlatform* Platform() const { return m_Platform.get(); }
  // The current driver's context; asking before the first Reset is a caller error and throws.
  AILib::SovoContextObject* ContextObj() const;
  // The same, or null while no driver is bound (another bridge may be running the simulation).
  AILib::SovoContextObject* ContextObjOrNull() const {
    return m_Platform ? m_Platform->ContextObj() : nullptr;
  }
  // Pauses the current driver; nothing without one.
  void SetPause(bool pause);
  bool GetIsReplaying() const;
  // The set-up of the level last loaded, as the battle screens see it (respawn confirmation off).
  AILib::BattleInitInput BattleInitInput() const { return m_BattleInitInput; }
  // Stars 600, defeat all enemies, progression on, a day in the city and 300 s in a battle.
  static AILib::BattleInitInput GetDefaultBattleInitInput(bool city);
  const std::shared_ptr<PVELevel>& GetPVELevel() const { return m_PVELevel; }
  void SetPVELevel(std::shared_ptr<PVELevel> level) { m_PVELevel = std::move(level); }

  // --- data loaders ---
  // The level loader: the level's records, its set-up, wall HP and map size. A battle with a level id takes
  // the level row, or else the sub-level row (which must exist) with the stars of oldInitInput.
  AILib::SovoLevelLoadResult LoadLevel(AILib::eGameMode gameMode, const std::string& levelId,
                                       const AILib::BattleInitInput& oldInitInput);
  // A step script from the config archive; absent, with a logged error, when it is missing.
  std::optional<std::string> LoadConfigFile(const std::string& fileName);
  // A table file's bytes, still enciphered, from the data archive; absent, with a logged error.
  std::optional<std::vector<std::uint8_t>> ReadTableBytes(const std::string& tableName);
  // {"list":[{"Id":..,"Hp":..},..]} as wall id -> HP; anything else gives an empty map. A repeated id keeps
  // its first HP; a member that is no integer of 32 bits reads as 0.
  static std::map<int32_t, int32_t> LoadWallHp(const std::string& text);
  // The decision row's entries with their weights, or absent without a row.
  std::optional<AILib::SovoDecisionParamAnswer> LoadDecisionParam(AILib::eATBActionType actionType,
                                                                  AILib::eDecisionTarget target);
  AILib::SovoConstants::ConstantsFromTable LoadConstants();
  // The three star-condition rows, which must exist.
  AILib::StarConditions LoadStarConfig(int32_t index1, int32_t index2, int32_t index3);
  // Every drop of every group of the reward row, in order; empty without a row. Groups must exist.
  std::vector<AILib::DropProbabilityInfo> LoadDropConfig(int32_t iDropID);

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
  void CalcSetSkill(const std::vector<TrainerCardForAILib>& tcCards);
  // A set-passive text "id:tier" as (passive id, tier); empty pieces between colons do not count, pieces
  // after the second are ignored. Throws std::invalid_argument on anything else.
  static std::pair<int32_t, int32_t> ParseSuitPassiveSkill(const std::string& reqStr);

  // Work space of the stat calculation; it keeps the last calculation's passives until the next one.
  base::OrderedMap<int32_t, AILib::TCPassiveInfo> m_SkillDic;
  std::vector<AILib::TCPassiveInfo> m_SkillSet;

  std::string CurPveLvId;                                        // the level or sub-level last loaded
  float m_StarStatMultiply[5] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f};  // by star count, for the collection's view
  int32_t m_DefenderInitActionPoint = 0;
  int32_t m_AttackerInitActionPoint = 0;
  bool m_SkillCoolDownEnabled = true;

  std::map<int32_t, _MonsterInfoOutSide> m_ListMonsterInfoOutside;
  std::map<AILib::eATBActionType, _ActionInfoOutside> m_ListActionInfoOutside;
  std::string m_DefaultConfigName_Turret = "TurretTest";

 private:
  // The current driver's error log, or the host's log without a driver.
  void LogError(const std::string& text) const;
  void InstallCallbacks();
  void UninstallCallbacks();

  ConfigLib::ConfigLibInterface& m_Tables;
  std::unique_ptr<SovoPlatform> m_Platform;
  AILib::BattleInitInput m_BattleInitInput;
  std::shared_ptr<PVELevel> m_PVELevel;
  bool m_Installed = false;
};
