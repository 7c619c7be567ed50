/*
 * Copies one side's state out of the simulation on each Update: first the action points, then the
 * monsters. The points are kept both as a fraction and as a whole number, and the event follows
 * the whole number only. The two list getters filter the same monster list and return new vectors
 * in team order.
 */
#include "battle/control/BattleTeam.h"

#include "battle/control/ATBMonsterInfo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "simulation/facade/SovoAILibInterface.h"

void BattleTeam::SetActionPtsCurrent(float points) {
  m_ActionPtsCurrent = points;
  // The cast drops the fraction: going from 3.2 to 3.9 stays at 3 and raises nothing, while
  // reaching 4.0 raises 4.
  const auto whole = static_cast<int32_t>(points);
  if (whole == m_ActionPtsCurrentInt) return;
  m_ActionPtsCurrentInt = whole;
  OnActionPtsChanged.Raise(whole);
}

void BattleTeam::Reset() {
  m_MonsterInfos.clear();
  m_ActionPtsCurrent = 0;
  m_ActionPtsCurrentInt = 0;
}

void BattleTeam::Update() {
  // Without a simulation context the points keep their last value, but the monsters are still
  // mirrored.
  if (AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull()) {
    const AILib::SovoAILibInterface::ActionPoints pools =
        AILib::SovoAILibInterface::Instance().GetATBActionPoint(context);
    SetActionPtsCurrent(m_IsAlly ? pools.offenseActionPoint.floatValue()
                                 : pools.defenseActionPoint.floatValue());
  }
  // The loop walks a copy, so a Mirror call that leads to a change of the team's list cannot
  // invalidate it.
  const std::vector<engine::Ref<ATBMonsterInfo>> infos = m_MonsterInfos;
  for (const engine::Ref<ATBMonsterInfo>& info : infos)
    if (info) info->Mirror();
}

std::vector<engine::Ref<ATBMonsterInfo>> BattleTeam::GetLivingMonsters() const {
  std::vector<engine::Ref<ATBMonsterInfo>> living;
  for (const engine::Ref<ATBMonsterInfo>& info : m_MonsterInfos)
    if (info && info->CurrentHP() > 0) living.push_back(info);
  return living;
}

std::vector<engine::Ref<ATBMonsterInfo>> BattleTeam::GetCinematicallyLivingMonsters() const {
  std::vector<engine::Ref<ATBMonsterInfo>> living;
  for (const engine::Ref<ATBMonsterInfo>& info : m_MonsterInfos)
    if (info && !info->IsCinematicallyDead()) living.push_back(info);
  return living;
}
