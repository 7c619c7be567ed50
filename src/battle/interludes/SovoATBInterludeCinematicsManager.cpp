/*
 * Keeps the client's stack of interlude cinematics in step with the simulation's interlude stack.
 * Each update reads the simulated top type and depth; an unchanged type just updates the top
 * object, while a changed one may exit the old top and enter a new one. Subscribers hear of an end
 * after the old object has exited and of a start after the new one is on the stack. It also
 * remembers the last monster that killed another.
 */
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"

#include <algorithm>

#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "simulation/facade/SovoAILibInterface.h"

std::unique_ptr<SovoATBInterludeCinematics> SovoATBInterludeCinematicsManager::GenerateCinematics(
    AILib::eATBInterludeType type) {
  using T = AILib::eATBInterludeType;
  switch (type) {
    case T::Protector:
      return std::make_unique<SovoATBInterludeCinematics_Protector>();
    case T::AOESkill:
      return std::make_unique<SovoATBInterludeCinematics_AOESkill>();
    case T::RegularAction:
      return std::make_unique<SovoATBInterludeCinematics_RegularAction>();
    case T::MBAttack:
      return std::make_unique<SovoATBInterludeCinematics_MBAttack>();
    case T::Resurrect:
      return std::make_unique<SovoATBInterludeCinematics_Resurrect>();
    case T::SomethingSpawned:
      return std::make_unique<SovoATBInterludeCinematics_SomethingSpawned>();
    // Types without a class of their own get the base behaviour, which is highlighting; the type
    // is passed along so that the stack can still be compared with the simulation.
    default:
      return std::make_unique<SovoATBInterludeCinematics>(type);
  }
}

void SovoATBInterludeCinematicsManager::Update() {
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  // Without a context the stack is left as it is, and nothing is exited or announced.
  if (!context) return;
  const AILib::SovoAILibInterface::InterludeType simulated =
      AILib::SovoAILibInterface::Instance().GetATBInterludeType(context);
  Sync(static_cast<AILib::eATBInterludeType>(simulated.interludeType), simulated.interludeStackCount);
}

void SovoATBInterludeCinematicsManager::Sync(AILib::eATBInterludeType type, int32_t depth) {
  if (type == CurInterludeType()) {
    if (SovoATBInterludeCinematics* top = CurrentCinematics()) top->UpdateCinematics();
    return;
  }
  // Depth tells a replacement from a nesting. With one cinematics here, a new type at depth 1
  // replaces it, while at depth 2 the old one stays underneath. A negative depth is treated as 0.
  if (!m_CurCinematics.empty() && m_CurCinematics.size() >= static_cast<size_t>(std::max(0, depth))) {
    // Taken off the stack before its exit runs, so the exit and the end subscribers no longer see
    // it as current; the local pointer keeps it alive until both are done.
    std::unique_ptr<SovoATBInterludeCinematics> top = std::move(m_CurCinematics.back());
    m_CurCinematics.pop_back();
    top->ExitCinematics();
    InterludeEndCallBack.Raise(top->InterludeType());
  }
  if (type == AILib::eATBInterludeType::None) return;
  std::unique_ptr<SovoATBInterludeCinematics> made = GenerateCinematics(type);
  // Entered before it is pushed: during the entry the current cinematics is still the one below,
  // or none.
  made->EnterCinematics();
  m_CurCinematics.push_back(std::move(made));
  // The actor is fetched only when someone listens.
  if (!InterludeStartCallBack.Empty()) {
    if (AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull())
      AILib::SovoAILibInterface::Instance().GetATBInterludeActorParam(context, m_MainActorParam);
    InterludeStartCallBack.Raise(type, m_MainActorParam);
  }
}

SovoATBInterludeCinematics* SovoATBInterludeCinematicsManager::CurrentCinematics() const {
  return m_CurCinematics.empty() ? nullptr : m_CurCinematics.back().get();
}

AILib::eATBInterludeType SovoATBInterludeCinematicsManager::CurInterludeType() const {
  const SovoATBInterludeCinematics* top = CurrentCinematics();
  return top ? top->InterludeType() : AILib::eATBInterludeType::None;
}

SovoAILibOstraAgent_ATBMonster* SovoATBInterludeCinematicsManager::LastMonsterKiller() const {
  return m_LastMonsterKiller.Get();
}

void SovoATBInterludeCinematicsManager::SetLastMonsterKiller(SovoAILibOstraAgent_ATBMonster* killer) {
  m_LastMonsterKiller = killer;
  // The flag is separate because the reference turns null when the killer's object goes; passing
  // null resets both.
  m_HasLastMonsterKiller = killer != nullptr;
}
