#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoForward.h"
#include "simulation/math/SovoFloat.h"
#include "simulation/math/SovoVector2.h"

// The records that cross the facade in either direction: what the host supplies when it creates a unit or
// answers a table callback, and what the library reports back. They are plain values, copied; Param,
// TCSpawningInfo and TCPassiveInput are shared objects, and the C... holders let several owners of the
// library share one copy of a record.
namespace AILib {

TORV_ENUM(eSovoSkillType, int32_t, None = 0, SkillOnTarget = 1, SkillOnPosition = 2,
          SkillOnTargetOrPosition = 3, SkillImmediately = 4, SkillOnDirection = 5, Count = 6);

TORV_ENUM(eReasonDefeated, int32_t, None = 0, NoTime = 1, AllMonsterKilled = 2, Surrender = 3, Count = 4);

// The trainer cards a unit carries.
class TCSpawningInfo {
 public:
  struct StatInfo {
    StatInfo() = default;
    StatInfo(int32_t t, SovoFloat v, SovoFloat g) : Type(t), Value(v), Grow(g) {}
    std::string ToString() const;

    int32_t Type = 0;
    SovoFloat Value;
    SovoFloat Grow;
  };

  struct TCInfo {
    TCInfo() = default;
    TCInfo(int32_t id, int32_t passiveSkillId, int32_t passiveSkillLv, bool passiveSkillEnabled, int32_t star,
           int32_t exp, StatInfo statInfo1, StatInfo statInfo2, StatInfo statInfo3);
    std::string ToString() const;

    int32_t Id = 0;
    int32_t PassiveSkillId = 0;
    int32_t PassiveSkillLv = 0;
    bool PassiveSkillEnabled = false;
    int32_t Star = 0;
    int32_t Exp = 0;
    StatInfo StatInfo1;
    StatInfo StatInfo2;
    StatInfo StatInfo3;
  };

  // Appends a copy of the card; a card of id 0 is no card and is ignored.
  void AddOneTc(const TCInfo& tcInfo);
  int TCCount() const { return static_cast<int>(TCInfos.size()); }
  const std::vector<TCInfo>& TCList() const { return TCInfos; }
  std::string ToString() const;

  std::vector<TCInfo> TCInfos;
};

struct LabInfo {
  int32_t m_Type = 0;  // 0 for no bonus
  SovoFloat m_Value;
};

// Up to three lab bonuses.
struct LabSpawningInfo {
  LabSpawningInfo() = default;
  // Pairs of (type, value); the type is rounded to a whole number. Pairs beyond the third are ignored.
  explicit LabSpawningInfo(const std::vector<SovoFloat>& list);

  int LabCount() const;
  // index 0 .. 2 fills m_Info1 .. m_Info3; other indexes throw std::out_of_range.
  void Set(int index, int32_t type, SovoFloat value);

  LabInfo m_Info1;
  LabInfo m_Info2;
  LabInfo m_Info3;
};

// Scaling coefficients of a level's monsters.
struct PveMonsterCoef {
  PveMonsterCoef() = default;
  // Every coefficient is 1.0 unless the list has an element for it.
  explicit PveMonsterCoef(const std::vector<SovoFloat>& list);

  void SetValue(int index, SovoFloat value, const std::vector<SovoFloat>& coefs);

  SovoFloat AttackCoef;
  SovoFloat DefCoef;
  SovoFloat HpCoef;
  SovoFloat CriticalRateCoef;
  SovoFloat MovementDurationCoef;
  SovoFloat ATBSpeedCoef;
  SovoFloat AgilityCoef;
};

// How to create one unit.
struct SpawningInfo {
  SpawningInfo() = default;
  SpawningInfo(SovoVector2 position, SovoVector2 direction, eSovoAIType typeAI, int32_t idAI, int32_t level,
               int32_t brainId, bool isMine, bool isDefense, SovoFloat initialActionReadinessPoint,
               int32_t ori, int32_t sizeX, int32_t sizeZ, int32_t rNum, int32_t stars, int32_t skillOneLvl,
               int32_t skillTwoLvl, int32_t passiveSkillLvl, std::shared_ptr<TCSpawningInfo> tcInfo,
               const std::vector<SovoFloat>& labList, const std::vector<SovoFloat>& coefList,
               int32_t uIdOutsideWorld, int32_t awakenLevel, eSleepState sleepState, int32_t dropId);

  SovoVector2 m_Position;
  SovoVector2 m_Direction;
  eSovoAIType m_TypeAI{};
  int32_t m_IdAI = 0;
  int32_t m_Level = 0;
  int32_t m_Stars = 0;
  int32_t m_BrainId = 0;  // 0 lets the library assign one
  bool m_IsMine = false;
  bool m_IsDefense = false;
  SovoFloat m_InitialActionReadinessPoint;
  int32_t m_RNum = 0;
  int32_t m_SizeX = 0;
  int32_t m_SizeZ = 0;
  int32_t m_SkillOneLvl = 0;
  int32_t m_SkillTwoLvl = 0;
  int32_t m_PassiveSkillLvl = 0;
  int32_t m_UIdOutsideWorld = 0;
  int32_t m_AwakenLevel = 0;
  int32_t m_Ori = 0;
  int32_t m_DropID = 0;  // -1 for none
  eSleepState m_SleepState = eSleepState::Awake;
  std::shared_ptr<TCSpawningInfo> m_TCInfo;
  LabSpawningInfo m_LabInfo;
  PveMonsterCoef m_PveMonsterCoef;
  std::shared_ptr<LEData> m_LEData;
};

struct TCPassiveInfo {
  TCPassiveInfo() = default;
  TCPassiveInfo(eSovoBuff id, SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3,
                SovoFloat param4)
      : m_Id(id), m_Value(value), m_Param1(param1), m_Param2(param2), m_Param3(param3), m_Param4(param4) {}

  eSovoBuff m_Id{};
  SovoFloat m_Value;
  SovoFloat m_Param1;
  SovoFloat m_Param2;
  SovoFloat m_Param3;
  SovoFloat m_Param4;
};

// The passive skills that trainer cards give a unit.
class TCPassiveInput {
 public:
  void AddPassiveInfo(const TCPassiveInfo& info);
  const std::vector<TCPassiveInfo>& InfoList() const { return m_Info; }

  std::vector<TCPassiveInfo> m_Info;
};

// A unit's parameters, as the host's parameter callback returns them. Ranges and speeds are set in city
// units and kept in battle units.
struct InputParam {
  struct ATB {
    SovoFloat RetreatDistance() const { return m_RetreatDistance; }
    void SetRetreatDistance(SovoFloat cityValue);

    SovoFloat m_ATBSpeed;
    SovoFloat m_MovementDuration;
    SovoFloat m_RetreatDistance;
  };

  SovoFloat AttackRange() const { return m_AttackRange; }
  void SetAttackRange(SovoFloat cityValue);
  SovoFloat MovementSpeed() const { return m_MovementSpeed; }
  void SetMovementSpeed(SovoFloat cityValue);
  SovoFloat AmmoSpeed() const { return m_AmmoSpeed; }
  void SetAmmoSpeed(SovoFloat cityValue);

  int32_t m_AIClassType = 0;
  eSovoAIType m_AIType{};
  SovoFloat m_MaxHP;
  std::string m_StepConfigFileName;  // empty for none
  std::string m_Icon;
  SovoFloat m_AttackDamage;
  SovoFloat m_AttackRange;
  SovoFloat m_CriticalRate;
  SovoFloat m_CriticalDmg;
  eAffinity m_Affinity{};
  int32_t m_ActionId1 = 0;
  SovoFloat m_ActionWeight1;
  int32_t m_ActionId2 = 0;
  SovoFloat m_ActionWeight2;
  int32_t m_ActionId3 = 0;
  SovoFloat m_ActionWeight3;
  int32_t m_ActionId4 = 0;
  SovoFloat m_ActionWeight4;
  int32_t m_SkillId1 = 0;
  SovoFloat m_SkillWeight1;
  int32_t m_SkillId2 = 0;
  SovoFloat m_SkillWeight2;
  int32_t m_SizeX = 0;
  int32_t m_SizeZ = 0;
  SovoFloat m_SizeY;
  SovoFloat m_MovementSpeed;
  SovoFloat m_TimePerAttack;
  int32_t m_InnerVisionScale = 0;
  int32_t m_OuterVisionScale = 0;
  eSovoAmmoType m_AmmoType{};
  std::string m_AmmoConfig;
  SovoFloat m_AmmoSpeed;
  eSovoEaseType m_AmmoEaseType{};
  SovoFloat m_AmmoAngle;
  eSovoDamageElementType m_DamageElementType{};
  SovoFloat m_PhysicalDefense;
  SovoFloat m_MagicalDefense;
  SovoFloat m_Agility;
  int32_t m_PassiveId = 0;
  std::shared_ptr<TCPassiveInput> m_PassiveSkills;
  ATB m_ATB;
};

// A buff that an action puts on the actor or the target.
struct InnerBuffInfo {
  InnerBuffInfo() = default;
  InnerBuffInfo(eSovoBuff buffId, int32_t buffLv, std::string buffEffect, std::string buffExitEffect,
                SovoFloat buffDuration)
      : m_BuffId(buffId),
        m_BuffLv(buffLv),
        m_BuffEffect(std::move(buffEffect)),
        m_BuffExitEffect(std::move(buffExitEffect)),
        m_BuffDuration(buffDuration) {}

  eSovoBuff m_BuffId{};
  int32_t m_BuffLv = 0;
  std::string m_BuffEffect;
  std::string m_BuffExitEffect;
  SovoFloat m_BuffDuration;
};

struct ATBBasicActionParam {
  bool IsActionEndsWithReady() const { return m_PreparationSpeedScale != SovoFloat::ZERO; }
  // index 0 .. 3; any other index fails an assertion.
  const InnerBuffInfo& GetTargetBuff(int index) const;
  const InnerBuffInfo& GetSelfBuff(int index) const;

  SovoFloat CastRange() const { return m_CastRange; }
  void SetCastRange(SovoFloat cityValue);
  SovoFloat CastInnerRange() const { return m_CastInnerRange; }
  void SetCastInnerRange(SovoFloat cityValue);

  int32_t m_ActionId = 0;
  eATBActionType m_ActionType = eATBActionType::None;
  std::string m_ActionName;
  eSovoDamageElementType m_DamageElementType = eSovoDamageElementType::None;
  int32_t m_ActionPoint = 0;
  SovoFloat m_TgtAP;
  SovoFloat m_PreparationSpeedScale;
  SovoFloat m_DamageScale;
  SovoFloat m_StaminaBreakDamage;
  SovoFloat m_ActionReadinessDamage;
  SovoFloat m_ActionReadinessBoost;
  InnerBuffInfo m_SelfBuff1;
  InnerBuffInfo m_SelfBuff2;
  InnerBuffInfo m_SelfBuff3;
  InnerBuffInfo m_SelfBuff4;
  InnerBuffInfo m_TargetBuff1;
  InnerBuffInfo m_TargetBuff2;
  InnerBuffInfo m_TargetBuff3;
  InnerBuffInfo m_TargetBuff4;
  eATBTargetType m_TargetType = eATBTargetType::SelfCenteredAOE;
  SovoFloat m_LifeStealScale;
  eATBRetreatType m_RetreatType = eATBRetreatType::None;
  SovoFloat m_CastRange;
  SovoFloat m_CastInnerRange;
  int32_t m_NextActionId = 0;  // 0 for none
};

struct ATBExtraSkillParam {
  SovoFloat AOERange() const { return m_AOERange; }
  // A positive city value is converted; a value of 0 or below is a battle-unit range given negated.
  void SetAOERange(SovoFloat value);
  SovoFloat AmmoSpeed() const { return m_AmmoSpeed; }
  void SetAmmoSpeed(SovoFloat cityValue);

  int32_t m_Level = 0;  // above 0 for a skill
  SovoFloat m_AOERange;
  SovoFloat m_DamageScale2;
  eSovoAmmoType m_AmmoType{};
  std::string m_AmmoConfig;
  SovoFloat m_AmmoSpeed;
  SovoFloat m_AmmoAngle;
  eSovoEaseType m_AmmoEaseType{};
  int32_t m_CoolDown = 0;  // turns
};

// One action or skill, as the action callback returns it.
struct ATBActionParam {
  bool IsSkill() const { return m_ExtraSkillParam.m_Level > 0; }

  ATBBasicActionParam m_BasicActionParam;
  ATBExtraSkillParam m_ExtraSkillParam;
};

struct CATBActionParam;

// One projectile or hit.
struct AmmoParam {
  // The action inside m_ActionParamObj, or an all-zero record without one.
  ATBActionParam ATBActionParamStruct() const;

  eSovoAmmoType m_AmmoType{};
  std::string m_AmmoConfig;
  SovoFloat m_BaseDamage;
  SovoFloat m_BaseDamageScale;
  SovoFloat m_Width;
  SovoFloat m_Length;
  SovoFloat m_Duration;
  SovoFloat m_Speed;
  SovoFloat m_Angle;
  eSovoEaseType m_EaseType{};
  eSovoDamageType m_DamageType = eSovoDamageType::None;
  eSovoDamageElementType m_DamageElementType = eSovoDamageElementType::None;
  eDamageDirection m_DamageDirection = eDamageDirection::None;
  eSovoAffinityRelation m_affinityRelation = eSovoAffinityRelation::None;
  int32_t m_HitCount = 0;
  int32_t m_AttackIndex = 0;
  int32_t m_NextActionId = 0;
  SovoAgentHandle m_SourceAgent;
  SovoAgentHandle m_TargetAgent;
  eSovoAmmoPos m_AmmoPosType{};
  SovoVector2 m_AmmoSourcePos;
  SovoVector2 m_AmmoDir;
  int32_t m_FirstActionId = 0;
  int32_t m_ParentBrainId = 0;
  std::shared_ptr<CATBActionParam> m_ActionParamObj;
};

// A buff's parameters, as the buff callback returns them.
struct BuffInputParam {
  bool IsTurnBased() const { return m_DurationTurns > 0; }
  bool IsTimeBased() const { return m_DurationSecs > SovoFloat::ZERO; }

  bool m_Unique = false;
  bool m_CasterAlive = false;
  std::string m_EffectName;
  SovoFloat m_EffectDuration;
  bool m_EffectPaused = false;
  std::string m_ExitEffectName;
  eSovoBuff m_BuffId{};
  eSovoBuffCategory m_BuffCategory{};
  eSovoBuffEffect m_BuffEffect{};
  int32_t m_Level = 0;
  SovoFloat m_PhysicalDamageTakenScale;
  SovoFloat m_MagicalDamageTakenScale;
  SovoFloat m_StaminaBreakDamageTakenScale;
  SovoFloat m_DamageReturnScale;
  SovoFloat m_Speed;
  SovoFloat m_Critical;
  SovoFloat m_Agility;
  SovoFloat m_AttackDamage;
  SovoFloat m_ARSpeedScale;
  SovoFloat m_APSpeedScale;
  SovoFloat m_DOTPhysical;
  SovoFloat m_DOTMagical;
  SovoFloat m_DOTTrue;
  SovoFloat m_DOTLifeStealScale;
  SovoFloat m_PhysicalDefense;
  SovoFloat m_MagicalDefense;
  SovoFloat m_StaminaBreakSpeedScale;
  SovoFloat m_DurationSecs;
  int32_t m_DurationTurns = 0;
  SovoFloat m_UpdateInterval;
};

// A buff as reported to the host.
struct BuffParam {
  struct ActiveSkillBuffParam {
    SovoFloat m_ATBTimeElapsed;
    SovoFloat m_DurationExtend;
    int32_t m_TurnsCount = 0;
    BuffInputParam m_InputParam;
  };
  struct PassiveSkillBuffParam {
    SovoFloat m_BuffValue;
  };

  // "BuffParam," then the buff's name, "," and the enabled flag.
  std::string ToString() const;

  int32_t m_UniqueId = 0;
  eSovoBuff m_BuffId{};
  eSovoBuffType m_BuffType{};
  eSovoBuffCategory m_BuffCategory{};
  bool m_Enabled = false;
  ActiveSkillBuffParam m_ActiveSkillBuffParam;
  PassiveSkillBuffParam m_PassiveSkillBuffParam;
};

struct DecisionParam {
  DecisionParam() = default;
  DecisionParam(std::string entry, SovoFloat weight) : m_Entry(std::move(entry)), m_Weight(weight) {}

  std::string m_Entry;
  SovoFloat m_Weight;
};

// What a brain reports of itself (its FillParam); a shared object.
class Param {
 public:
  struct ATBInfo {
    int32_t m_TargetId = 0;
    SovoFloat m_ActionReadinessPoint;
    bool m_WaitingForInput = false;
    int32_t m_CurActionId = 0;
    eATBActionType m_CurActionType = eATBActionType::None;
    SovoFloat m_MovementDuration;
    int32_t m_TurnsCount = 0;
    int32_t m_TurnsCountSkill1 = 0;
    int32_t m_TurnsCountSkill2 = 0;
    SovoFloat m_DecisionTimer;
    SovoVector2 m_TargetSpot;
  };
  struct Info {
    InputParam m_InputParam;
    int32_t m_BrainId = 0;
    eSovoAIBrain m_BrainType{};
    eSovoAIState m_State{};
    eSovoAITask m_Task{};
    int32_t m_StateUpdateAICount = 0;  // ticks the current state has run
    int32_t m_StateStepIndex = 0;
    int32_t m_StateStepCount = 0;
    int32_t m_Level = 0;
    SovoFloat m_HP;
    bool m_Defense = false;
    SovoVector2 m_Position;
    SovoVector2 m_Direction;
    bool m_AIPaused = false;
    SovoFloat m_TimeScale;
    SovoAgentHandle m_AgentObject;
    ATBInfo m_ATBInfo;
  };

  Info m_Info;
};

// Declared for the host; the library neither fills nor reads it.
struct SkillParam {
  std::string m_Name;
  eSovoSkillType m_Type = eSovoSkillType::None;
  SovoFloat m_CastRange;
  SovoFloat m_CDLeft;
};

// One road cell.
struct RoadSpawningInfo {
  RoadSpawningInfo() = default;
  RoadSpawningInfo(int32_t uid, int32_t level, int32_t posX, int32_t posY, int32_t sizeX, int32_t sizeY,
                   std::string flag)
      : m_Uid(uid),
        m_Level(level),
        m_PosX(posX),
        m_PosZ(posY),
        m_SizeX(sizeX),
        m_SizeZ(sizeY),
        m_Flag(std::move(flag)) {}

  int32_t m_Uid = 0;
  int32_t m_Level = 0;
  int32_t m_PosX = 0;
  int32_t m_PosZ = 0;
  int32_t m_SizeX = 0;
  int32_t m_SizeZ = 0;
  std::string m_Flag;  // the road's connection flags
};

struct StarConditionParam {
  bool m_Success = false;
  int32_t m_Index = 0;
  eStarCondition m_Condition{};
  int32_t m_Param = 0;
  bool m_EndOfBattle = false;
};

struct StarConditions {
  int SuccessStarCount() const;

  StarConditionParam m_ConditionParam1;
  StarConditionParam m_ConditionParam2;
  StarConditionParam m_ConditionParam3;
};

// A battle's set-up, as the load-level callback returns it.
struct BattleInitInput {
  BattleInitInput() = default;
  // A respawn needs confirming exactly in a battle with a level id.
  BattleInitInput(int32_t star1, int32_t star2, int32_t star3, eWinCondition winCondition, int32_t param1,
                  int32_t param2, int32_t param3, int32_t param4, int32_t param5, bool progressionEnabled,
                  std::string levelId, std::string nextLevel, int32_t durationSeconds, int32_t hpRecovery);

  int32_t m_Star1 = 0;
  int32_t m_Star2 = 0;
  int32_t m_Star3 = 0;
  eWinCondition m_WinCondition{};
  int32_t m_WinConditionParam1 = 0;
  int32_t m_WinConditionParam2 = 0;
  int32_t m_WinConditionParam3 = 0;
  int32_t m_WinConditionParam4 = 0;
  int32_t m_WinConditionParam5 = 0;
  bool m_ProgressionEnabled = false;
  std::string m_LevelID;
  std::string m_NextLevel;
  int32_t m_DurationSeconds = 0;
  int32_t m_HpRecovery = 0;  // per cent of maximum HP restored between levels
  bool m_NeedConfirmRespawn = false;
};

struct DropItemInfo {
  int32_t DropItemType = 0;
  int32_t ItemID = 0;
  int32_t ItemCount = 0;
  int32_t ItemQuality = 0;
};

struct DropProbabilityInfo {
  int32_t DropItemType = 0;
  int32_t ItemID = 0;
  int32_t DropProbability = 0;
  int32_t MinNum = 0;
  int32_t MaxNum = 0;
  int32_t ItemQuality = 0;
};

struct GameResult {
  bool m_GameEnded = false;
  bool m_LevelEnded = false;
  bool m_Win = false;
  StarConditions m_StarConditions;
  SovoFloat m_TimeLeft;
  int64_t m_ResultKey = 0;
  eReasonDefeated m_ReasonDefeated = eReasonDefeated::None;
  BattleInitInput m_InitInput;
  std::vector<DropItemInfo> m_dropItems;
};

// Holders through which owners inside the library share one copy of a record. Creating one copies the record.
struct CSpawningInfo {
  CSpawningInfo() = default;
  explicit CSpawningInfo(const SpawningInfo& info) : m_SpawningInfo(info) {}
  SpawningInfo m_SpawningInfo;
};

struct CInputParam {
  CInputParam() = default;
  explicit CInputParam(const InputParam& param) : m_InputParam(param) {}
  InputParam m_InputParam;
};

struct CAmmoParam {
  CAmmoParam() = default;
  explicit CAmmoParam(const AmmoParam& param) : m_AmmoParam(param) {}
  AmmoParam m_AmmoParam;
};

// One action's parameters as brains, tasks, states and projectiles share them, with the count of effects the
// action has taken and the count that completes it.
struct CATBActionParam {
  CATBActionParam() = default;
  explicit CATBActionParam(const ATBActionParam& param) : m_ATBActionParam(param) {}
  ATBActionParam m_ATBActionParam;
  int32_t m_UpdateAICount = 0;
  int32_t m_UpdateAICountToReach = 1;
};

}  // namespace AILib
