/*
 * Tells the presentation side which effects and sounds belong to a monster or an action, and with
 * what delay. The answers come from two maps on the bridge. LoadMonsterParam fills the monster map
 * and Reset empties both, so a monster is known here only after its parameters have been loaded.
 * The lookups change nothing, and an unknown id gives an empty result, not an exception.
 */
#include "battle/host/data/SovoOstraLibInterface.h"
#include "simulation/battle/SovoBattleEnums.h"

using AILib::eATBActionType;

std::optional<SovoOstraLibInterface::EffectInfo> SovoOstraLibInterface::GetMonsterBiteDustEffectInfo(
    int32_t monsterId) const {
  auto found = m_ListMonsterInfoOutside.find(monsterId);
  if (found == m_ListMonsterInfoOutside.end()) return std::nullopt;
  const _MonsterInfoOutSide& info = found->second;
  return EffectInfo{info.m_BiteDustEffect, info.m_BiteDustEffectPosition, info.m_BiteDustEffectDelay};
}

std::optional<SovoOstraLibInterface::EffectInfo> SovoOstraLibInterface::GetMonsterMovementEffectInfo(
    int32_t monsterId) const {
  auto found = m_ListMonsterInfoOutside.find(monsterId);
  if (found == m_ListMonsterInfoOutside.end()) return std::nullopt;
  // Movement effects are reported with a delay of zero.
  return EffectInfo{found->second.m_MovementEffect, found->second.m_MovementEffectPosition, 0};
}

// An index past the end falls back to the first effect: with two effects, indexes 0 and 1 pick
// their own and 2 gives the first again. A negative index gives an empty string.
std::string SovoOstraLibInterface::GetMonsterHitEffect(int32_t monsterId, int32_t actionId,
                                                       int32_t attackIndex) const {
  auto monster = m_ListMonsterInfoOutside.find(monsterId);
  if (monster == m_ListMonsterInfoOutside.end() || attackIndex < 0) return {};
  auto effects = monster->second.m_HitEffectList.find(actionId);
  if (effects == monster->second.m_HitEffectList.end() || effects->second.empty()) return {};
  const std::vector<std::string>& list = effects->second;
  const size_t index = static_cast<size_t>(attackIndex);
  return index < list.size() ? list[index] : list.front();
}

// Only the two combo types take their sound from the monster, picked by hit. Other types use the
// action's single sound and ignore the monster and the hit count.
SovoOstraLibInterface::SoundInfo SovoOstraLibInterface::GetActionHitSound(eATBActionType actionType,
                                                                          int32_t monsterIdWithinType,
                                                                          int32_t hitCount) const {
  if (actionType == eATBActionType::Combo || actionType == eATBActionType::Combo2x) {
    auto monster = m_ListMonsterInfoOutside.find(monsterIdWithinType);
    if (monster == m_ListMonsterInfoOutside.end() || hitCount < 0) return {};
    const bool first = actionType == eATBActionType::Combo;
    const auto& names = first ? monster->second.m_ComboHitSound1 : monster->second.m_ComboHitSound2;
    const auto& delays =
        first ? monster->second.m_ComboHitSoundDelay1 : monster->second.m_ComboHitSoundDelay2;
    const size_t hit = static_cast<size_t>(hitCount);
    // Unlike the hit effects, hits past the end of the list get no sound.
    if (hit >= names.size()) return {};
    // The delay list may be shorter than the names: with three names and two delays, hit 2 plays
    // the third name with delay 0.
    return {names[hit], hit < delays.size() ? delays[hit] : 0.0f};
  }
  auto action = m_ListActionInfoOutside.find(actionType);
  if (action == m_ListActionInfoOutside.end()) return {};
  return {action->second.m_HitSound, action->second.m_HitSoundDelay};
}

std::string SovoOstraLibInterface::GetActionHitEffect(eATBActionType actionType) const {
  auto action = m_ListActionInfoOutside.find(actionType);
  return action == m_ListActionInfoOutside.end() ? std::string() : action->second.m_HitEffect;
}

SovoOstraLibInterface::SoundInfo SovoOstraLibInterface::GetActionStartSound(eATBActionType, int32_t) const {
  return {};
}

SovoOstraLibInterface::SoundInfo SovoOstraLibInterface::GetActionLaunchSound(eATBActionType, int32_t,
                                                                             int32_t) const {
  return {};
}
