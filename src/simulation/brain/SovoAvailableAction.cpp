/*
 * Loads action parameters through the host's callback, works out skill cooldowns from turn counts,
 * and extends an action list with the follow-ups its entries name. The callback must be installed
 * before the first entry is built.
 */
#include "simulation/brain/SovoAvailableAction.h"

#include "simulation/battle/SovoConstants.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace AILib {

SovoAvailableActionData::SovoAvailableActionData(int32_t id, int32_t level, SovoFloat weight)
    : m_Weight(weight) {
  const auto& read = SovoAILibInterface::Instance().AILibATBActionParamReadHandler();
  SovoDebug::Assert(static_cast<bool>(read), "no action callback installed");
  m_ActionParam = std::make_shared<CATBActionParam>(read(id, level));
}

bool SovoAvailableActionData::IsCoolDownReady(int32_t monsterTurnsCount) const {
  return monsterTurnsCount <= 1 || !SovoConstants::SKILL_COOLDOWN_ENABLED() ||
         monsterTurnsCount - m_TurnsCount > m_ActionParam->m_ATBActionParam.m_ExtraSkillParam.m_CoolDown;
}

// With a cooldown of 2 and a choice in turn 3, turn 5 leaves 3 + 2 - 5 + 1 = 1 and is not ready,
// while turn 6 leaves 0 and is.
bool SovoAvailableActionData::IsCoolDownReady(int32_t monsterTurnsCount, int32_t& leftCoolDown) const {
  leftCoolDown =
      m_TurnsCount + m_ActionParam->m_ATBActionParam.m_ExtraSkillParam.m_CoolDown - monsterTurnsCount + 1;
  return IsCoolDownReady(monsterTurnsCount);
}

SovoAvailableActionData* SovoAvailableActionList::GetData(int32_t actionId) {
  for (SovoAvailableActionData& data : m_List) {
    if (data.ActionParam()->m_ATBActionParam.m_BasicActionParam.m_ActionId == actionId) return &data;
  }
  return nullptr;
}

const SovoAvailableActionData* SovoAvailableActionList::GetData(int32_t actionId) const {
  return const_cast<SovoAvailableActionList*>(this)->GetData(actionId);
}

// Count() is read anew each round, so appended follow-ups are visited too.
void SovoAvailableActionList::AddNext() {
  for (int32_t i = 0; i < Count(); ++i)
    AddNext(i);
}

void SovoAvailableActionList::AddNext(int32_t index) {
  // An index survives the reallocation that Add may cause; a reference into the list would not.
  int32_t current = index;
  while (true) {
    SovoDebug::Assert(Count() < kMaxEntries, "recursive");
    const int32_t next = Item(current).ActionParam()->m_ATBActionParam.m_BasicActionParam.m_NextActionId;
    // An id already listed ends the chain, which also stops cycles such as A to B to A.
    if (next == 0 || Contains(next)) return;
    Add(SovoAvailableActionData(next, 0, SovoFloat::ZERO));
    current = Count() - 1;
  }
}

}  // namespace AILib
