/*
 * Turns action, skill and buff table rows into the parameter records the simulation reads. An
 * action at level 0 comes straight from its own row; a skill starts from the action row inside its
 * level row and then gets its extra block. Loading a skill also records its sounds and hit effect
 * in m_ListActionInfoOutside, the one member changed here. Buffs follow a separate path that joins
 * a list row, shared by all levels, with a level row.
 */
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/TableNumbers.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/buff/SovoBuffEnums.h"

using AILib::ATBActionParam;
using AILib::BuffInputParam;

namespace {

// Only the duration is converted to fixed point; ids, level and effects are copied as they stand.
// The cast does not check that the number is a known buff.
AILib::InnerBuffInfo Buff(const ConfigLib::TableATBActionsListData::InnerBuffInfo& row) {
  return AILib::InnerBuffInfo(static_cast<AILib::eSovoBuff>(row.m_BuffId), row.m_BuffLv, row.m_BuffEffect,
                              row.m_BuffExitEffect, FromTable(row.m_BuffDuration));
}

}  // namespace

ATBActionParam SovoOstraLibInterface::LoadATBActionParam(int32_t actionId, int32_t level) {
  // Zero and negative levels both select the ordinary action row, so no skill row is needed for
  // them and no sounds are recorded.
  if (level < 1) return GetATBActionParam(m_Tables.GetATBActionsListData(actionId));
  return LoadATBSkillParam(actionId, level);
}

ATBActionParam SovoOstraLibInterface::LoadATBSkillParam(int32_t actionId, int32_t level) {
  // The skill row holds what is the same at every level, such as ammunition and sounds. It comes
  // as a pointer and is checked before the level row is looked up.
  const ConfigLib::TableATBSkillsData* skill = m_Tables.GetATBSkillsData(actionId);
  if (!skill) throw std::runtime_error("No skill data for action " + std::to_string(actionId));
  const ConfigLib::TableATBSkillLevelData& levelRow = m_Tables.GetATBSkillLevelData(actionId, level);

  // A skill's level row carries its own action row, so damage, buffs and ranges can change with the level.
  ATBActionParam param = GetATBActionParam(levelRow.m_ActionData);
  // A reference into param, so the writes below land in the returned record. GetATBActionParam
  // leaves this block at its defaults, which is why it is filled afterwards.
  AILib::ATBExtraSkillParam& extra = param.m_ExtraSkillParam;
  // The level is the one asked for, not one read back from the row.
  extra.m_Level = level;
  extra.SetAOERange(FromTable(levelRow.m_AOERange));
  extra.m_AmmoType = static_cast<AILib::eSovoAmmoType>(skill->m_AmmoType);
  extra.m_AmmoConfig = skill->m_AmmoTemplate;
  extra.SetAmmoSpeed(FromTable(skill->m_AmmoSpeed));
  extra.m_AmmoAngle = FromTable(skill->m_AmmoAngle);
  extra.m_AmmoEaseType = static_cast<AILib::eSovoEaseType>(skill->m_AmmoEaseType);
  // Cooldown comes from the level row, so it can differ between levels, and it is copied without
  // the fixed-point conversion its neighbours get.
  extra.m_CoolDown = levelRow.m_CoolDown;
  // The record is keyed by the action type found in the level's action row, not by actionId, so
  // skills that share a type also share one set of sounds. This call must follow the filling of
  // param, which supplies the type.
  AddActionOutsideInfo(*skill, param.m_BasicActionParam.m_ActionType);
  return param;
}

// Static and free of side effects, so it serves both a plain action row and the one embedded in a
// skill level. Scales, ranges and damage figures go through FromTable, ids and action points are
// copied, and enum numbers are cast unchecked.
ATBActionParam SovoOstraLibInterface::GetATBActionParam(const ConfigLib::TableATBActionsListData& row) {
  ATBActionParam param;
  AILib::ATBBasicActionParam& basic = param.m_BasicActionParam;
  basic.m_ActionId = row.m_ActionId;
  basic.m_ActionType = static_cast<AILib::eATBActionType>(row.m_ActionType);
  basic.m_ActionName = row.m_ActionName;
  basic.m_DamageElementType = static_cast<AILib::eSovoDamageElementType>(row.m_DamageElementType);
  basic.m_ActionPoint = row.m_ActionPoint;
  basic.m_TgtAP = FromTable(row.m_TgtAP);
  basic.m_PreparationSpeedScale = FromTable(row.m_PreparationSpeedScale);
  basic.m_DamageScale = FromTable(row.m_DamageScale);
  basic.m_StaminaBreakDamage = FromTable(row.m_StaminaBreakDamage);
  basic.m_ActionReadinessDamage = FromTable(row.m_ActionReadinessDamage);
  basic.m_ActionReadinessBoost = FromTable(row.m_ActionReadinessBoost);
  // All four slots on each side are copied in place whatever their buff id; an unused slot is not
  // filtered out here.
  basic.m_SelfBuff1 = Buff(row.m_SelfBuff1);
  basic.m_SelfBuff2 = Buff(row.m_SelfBuff2);
  basic.m_SelfBuff3 = Buff(row.m_SelfBuff3);
  basic.m_SelfBuff4 = Buff(row.m_SelfBuff4);
  basic.m_TargetBuff1 = Buff(row.m_TargetBuff1);
  basic.m_TargetBuff2 = Buff(row.m_TargetBuff2);
  basic.m_TargetBuff3 = Buff(row.m_TargetBuff3);
  basic.m_TargetBuff4 = Buff(row.m_TargetBuff4);
  basic.m_TargetType = static_cast<AILib::eATBTargetType>(row.m_TargetType);
  basic.m_LifeStealScale = FromTable(row.m_LifeStealScale);
  basic.m_RetreatType = static_cast<AILib::eATBRetreatType>(row.m_RetreatType);
  basic.SetCastRange(FromTable(row.m_CastRange));
  basic.SetCastInnerRange(FromTable(row.m_CastInnerRange));
  // Only the id of the following action is stored; that action is not loaded here.
  basic.m_NextActionId = row.m_NextActionId;
  return param;
}

void SovoOstraLibInterface::AddActionOutsideInfo(const ConfigLib::TableATBSkillsData& row,
                                                 AILib::eATBActionType actionType) {
  if (m_ListActionInfoOutside.contains(actionType)) return;  // the first skill read decides
  // operator[] creates the entry, so the contains test has to come first; otherwise every type
  // would already look recorded.
  _ActionInfoOutside& info = m_ListActionInfoOutside[actionType];
  info.m_StartSound = row.m_StartSound;
  // Delays stay plain floats because they are kept for presentation and do not enter the returned
  // simulation parameters.
  info.m_StartSoundDelay = row.m_StartSoundDelay;
  info.m_LaunchSound = row.m_LaunchSound;
  info.m_LaunchSoundDelay = row.m_LaunchSoundDelay;
  info.m_HitSound = row.m_HitSound;
  info.m_HitSoundDelay = row.m_HitSoundDelay;
  info.m_HitEffect = row.m_HitEffect;
}

// Needs both a list row and a level row for the buff; a missing list row throws before the level
// row is read. In the category mask, bit 31 spreads into the upper half when widened: 0x80000000
// becomes 0xFFFFFFFF80000000, so a test against high bits of the 64-bit value can match.
BuffInputParam SovoOstraLibInterface::LoadBuffParam(AILib::eSovoBuff buff, int32_t level) {
  const int32_t buffId = static_cast<int32_t>(buff);
  const ConfigLib::TableBuffListData* list = m_Tables.GetBuffListData(buffId);
  if (!list) throw std::runtime_error("No buff data for buff " + std::to_string(buffId));
  const ConfigLib::TableBuffData& row = m_Tables.GetBuffData(buffId, level);

  BuffInputParam p;
  // The table stores these flags as numbers, and any nonzero value counts as true.
  p.m_Unique = list->m_Unique != 0;
  p.m_CasterAlive = list->m_CasterAlive != 0;
  p.m_EffectName = list->m_EffectName;
  p.m_EffectDuration = FromTable(list->m_EffectDuration);
  p.m_EffectPaused = list->m_EffectPaused;
  p.m_ExitEffectName = list->m_ExitEffectName;
  p.m_BuffId = buff;
  // The category is a 32-bit mask in the table; the simulation's is 64-bit, sign-extended.
  p.m_BuffCategory =
      static_cast<AILib::eSovoBuffCategory>(static_cast<int64_t>(static_cast<int32_t>(list->m_BuffCategory)));
  p.m_BuffEffect = static_cast<AILib::eSovoBuffEffect>(list->m_BuffEffect);
  // Here the level is taken from the row found, whereas a skill's extra block stores the level
  // requested.
  p.m_Level = row.m_Level;
  p.m_PhysicalDamageTakenScale = FromTable(row.m_DamageTakenScale);
  p.m_MagicalDamageTakenScale = FromTable(row.m_DamageTakenScale);  // one column serves both
  p.m_StaminaBreakDamageTakenScale = FromTable(row.m_StaminaBreakDamageTakenScale);
  p.m_DamageReturnScale = FromTable(row.m_DamageReturnScale);
  p.m_Speed = FromTable(row.m_Speed);
  p.m_Critical = FromTable(row.m_Critical);
  p.m_Agility = FromTable(row.m_Agility);
  p.m_AttackDamage = FromTable(row.m_AttackDamage);
  p.m_ARSpeedScale = FromTable(row.m_ARSpeedScale);
  p.m_APSpeedScale = FromTable(row.m_APSpeedScale);
  p.m_DOTPhysical = FromTable(row.m_DOTPhysical);
  p.m_DOTMagical = FromTable(row.m_DOTMagical);
  p.m_DOTTrue = FromTable(row.m_DOTTrue);
  p.m_DOTLifeStealScale = FromTable(row.m_DOTLifeStealScale);
  p.m_PhysicalDefense = FromTable(row.m_PhysicalDefense);
  p.m_MagicalDefense = FromTable(row.m_MagicalDefense);
  p.m_StaminaBreakSpeedScale = FromTable(row.m_StaminaBreakSpeedScale);
  // A duration in seconds and one in turns are both passed on, with no choice made between them
  // here; the turn count is copied without conversion.
  p.m_DurationSecs = FromTable(row.m_DurationSecs);
  p.m_DurationTurns = row.m_DurationTurns;
  p.m_UpdateInterval = FromTable(row.m_UpdateInverval);
  return p;
}
