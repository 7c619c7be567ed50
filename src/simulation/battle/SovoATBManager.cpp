/*
 * Runs the part of an active-time battle that the two sides share: action-point pools, buff and
 * readiness clocks, living and dead counts, and the pause held by interludes. Update drives a
 * tick: queued callbacks first, then the clocks, pools and brains if the battle is live, and last
 * the interlude manager. Pause and Unpause pass interludes to that manager and keep m_Paused,
 * which holds back the callback queue as well as the clocks. The monster counts feed ShouldUpdate,
 * so arrivals and deaths must be reported here for the battle to run or stop.
 */
#include "simulation/battle/SovoATBManager.h"
#include "simulation/buff/SovoAIBuffUtility.h"

#include "simulation/battle/SovoAICinematics.h"
#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoCast.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoCell.h"

namespace AILib {

// The interlude manager exists from construction on, because Update and the interlude queries
// dereference it without a null check.
SovoATBManager::SovoATBManager(SovoContext& context)
    : m_Context(context), m_CinematicsManager(std::make_unique<SovoAICinematicsManager>(context)) {}

// Defined here because the header only forward-declares SovoAICinematicsManager, and unique_ptr
// needs the complete type to delete it.
SovoATBManager::~SovoATBManager() = default;

// Index 1 is the defender and 0 the attacker, as in Side(). The constants must be installed first,
// or the pools and speeds become zero. Monster counts, the pause and queued callbacks keep their
// state.
void SovoATBManager::Init() {
  m_ActionPoint[1] = SovoConstants::DEFENDER_INIT_ACTION_POINT();
  m_ActionPointSpeed[1] = SovoConstants::DEFENDER_ACTION_POINT_SPEED();
  m_ActionPoint[0] = SovoConstants::ATTACKER_INIT_ACTION_POINT();
  m_ActionPointSpeed[0] = SovoConstants::ATTACKER_ACTION_POINT_SPEED();
}

void SovoATBManager::Update() {
  // A callback that pauses the battle ends the tick here, so its interlude gets its first manager
  // update on the next tick.
  if (!m_Paused && DoCallBack()) return;
  if (!m_Paused && ShouldUpdate()) {
    // The battle clock moves first, since both following steps read their delta from the same time
    // object.
    m_Context.SovoTimeInstance().UpdateATB();
    UpdateWithBrains();
    UpdateATB();
  }
  // Also reached while paused, which is how a running interlude can progress while the battle
  // clock stands still.
  m_CinematicsManager->Update();
}

bool SovoATBManager::DoCallBack() {
  while (!m_ATBCallbackList.empty()) {
    size_t lowest = 0;
    // The strict comparison lets the earlier entry win a tie: orders 2, 1, 1 run as second, third,
    // first.
    for (size_t i = 1; i < m_ATBCallbackList.size(); ++i) {
      if (m_ATBCallbackList[i].m_Order < m_ATBCallbackList[lowest].m_Order) lowest = i;
    }
    // The callback may push more; they join the end and the one that runs is found again by identity.
    const Action callback = m_ATBCallbackList[lowest].m_Callback;
    // Works on a copy, because a push from inside the callback can reallocate the vector. An empty
    // callback is not called but is still removed below, so it cannot block the queue.
    if (callback) (*callback)();
    for (size_t i = 0; i < m_ATBCallbackList.size(); ++i) {
      if (m_ATBCallbackList[i].m_Callback == callback) {
        m_ATBCallbackList.erase(m_ATBCallbackList.begin() + static_cast<ptrdiff_t>(i));
        break;
      }
    }
    // The entries left over stay queued until an Update that finds the battle running again.
    if (m_Paused) return true;
  }
  return false;
}

// A running callback keeps its slot until it returns, so it counts towards the limit when it posts
// another.
void SovoATBManager::PushATBCallback(SovoATBCallback callback) {
  SovoDebug::Assert(m_ATBCallbackList.size() < static_cast<size_t>(kMaxPendingCallbacks), "cb list");
  m_ATBCallbackList.push_back(std::move(callback));
}

// The battle needs a living attacker. With living defenders and any other win condition it runs
// without asking LevelEnded; under the three conditions below, or once the defenders are gone, it
// runs on until the flow manager reports the end.
bool SovoATBManager::ShouldUpdate() const {
  if (m_Paused || m_MonsterCountAlive[0] < 1) return false;
  const eWinCondition condition = m_Context.SovoAIFlowManagerInstance().WinCondition();
  if (condition == eWinCondition::MonsterReachesCertainLocation ||
      condition == eWinCondition::DestroyCertainObject || condition == eWinCondition::DestroyPortal ||
      m_MonsterCountAlive[1] < 1) {
    return !m_Context.SovoAIFlowManagerInstance().LevelEnded();
  }
  return true;
}

// Runs before UpdateATB, so the stun test there sees buffs whose clocks have already moved this
// tick.
void SovoATBManager::UpdateWithBrains() {
  UpdateBuffClocks(false);
  UpdateBuffClocks(true);
}

// The readiness walk and the buff clocks visit the living battle brains every tick: they walk the battle
// list as the database's iteration does (by position, so a brain added meanwhile is visited too), without a
// handler called through std::function for each brain.
void SovoATBManager::UpdateBuffClocks(bool defenseSide) {
  const SovoFloat delta = m_Context.SovoTimeInstance().DeltaTime_Smooth();
  const SovoAIDatabase::BrainList& brains = m_Context.SovoAIDatabaseInstance().ATBBrains();
  constexpr int32_t kBattleBits = AITypeBits(eSovoAIType::ATB);
  for (size_t b = 0; b < brains.size(); ++b) {
    SovoAIBrain& brain = *brains[b];
    if (!AITypeHasAny(brain.AIType(), kBattleBits) || brain.Destroyed() || brain.Defense() != defenseSide)
      continue;
    // A buff's callback may add to the list: walk by position, taking each buff first.
    const SovoAIBuffList& buffs = *brain.BuffList();
    for (size_t i = 0; i < buffs.size(); ++i) {
      // The copied pointer keeps the buff alive through its own update, even if the list changes
      // meanwhile.
      std::shared_ptr<SovoAIBuff> buff = buffs[i];
      if (buff) buff->UpdateDeltaTime(delta);
    }
  }
}

void SovoATBManager::UpdateATB() {
  const SovoFloat delta = m_Context.SovoTimeInstance().DeltaTime_Smooth();
  // The pools grow before the brains update, so a brain sees this tick's points. No cap applies
  // here: a speed of 0.5 with a delta of 0.02 adds 0.01.
  for (size_t side = 0; side < 2; ++side)
    m_ActionPoint[side] = m_ActionPoint[side] + m_ActionPointSpeed[side] * delta;
  const SovoAIDatabase::BrainList& brains = m_Context.SovoAIDatabaseInstance().ATBBrains();
  constexpr int32_t kBattleBits = AITypeBits(eSovoAIType::ATB);
  for (size_t b = 0; b < brains.size(); ++b) {
    SovoAIBrain& brain = *brains[b];
    if (!AITypeHasAny(brain.AIType(), kBattleBits) || brain.Destroyed()) continue;
    auto* battleBrain = SovoCast<SovoAIBrain_ATB>(&brain);
    // A stunned brain misses only its readiness step; its buff clocks and its side's pool move on.
    const bool stunned = SovoAIBuffUtility::HasSkillBuff(*brain.BuffList(), eSovoBuffCategory::Stunned,
                                                         eSovoBuffType::ActiveSkillBuff);
    if (battleBrain && !stunned) battleBrain->UpdateATB();
  }
}

void SovoATBManager::Pause(SovoAIBrain* mainActor, eATBInterludeType interludeType) {
  if (m_Paused) {
    // A nested pause must come from the actor already in charge, compared by brain id. A missing
    // actor on either side counts as a mismatch.
    const SovoAIBrain* current = m_CinematicsManager->MainActor();
    const bool same = mainActor && current && mainActor->BrainId() == current->BrainId();
    SovoDebug::Assert(same, base::EnumToString(InterludeType()) + "  " + base::EnumToString(interludeType));
  }
  // Set before the interlude starts, so code that the start triggers already sees a paused battle.
  m_Paused = true;
  m_CinematicsManager->StartCinematics(interludeType, mainActor);
}

// Each call ends one interlude, so two nested Pause calls need two Unpause calls before the clocks
// move. Does nothing when the battle is not paused.
void SovoATBManager::Unpause() {
  if (!m_Paused) return;
  m_CinematicsManager->EndCinematics();
  if (!m_CinematicsManager->CurCinematics()) m_Paused = false;
}

// Takes ownership and destroys the previous manager, but leaves m_Paused as it was. The new
// manager must not be null.
void SovoATBManager::SetCinematicsManager(std::unique_ptr<SovoAICinematicsManager> manager) {
  m_CinematicsManager = std::move(manager);
}

eATBInterludeType SovoATBManager::InterludeType() const {
  const SovoAICinematics* current = m_CinematicsManager->CurCinematics();
  return current ? current->InterludeType() : eATBInterludeType::None;
}

int32_t SovoATBManager::InterludeStackCount() const {
  return m_CinematicsManager->StackCount();
}

SovoAIBrain* SovoATBManager::InterludeActor() const {
  return m_CinematicsManager->MainActor();
}

bool SovoATBManager::CanUseActionPoint(SovoFloat amount, bool defenseSide) const {
  return m_ActionPoint[Side(defenseSide)] >= amount;
}

bool SovoATBManager::CanUseActionPoint(const SovoAIBrain& brain, const CATBActionParam& param) const {
  return CanUseActionPoint(SovoWhole(param.m_ATBActionParam.m_BasicActionParam.m_ActionPoint),
                           brain.Defense());
}

// All or nothing: a pool of 2 refuses a cost of 3 and stays at 2. A negative amount raises the
// pool, which AddActionPoint relies on.
bool SovoATBManager::UseActionPoint(SovoFloat amount, bool defenseSide) {
  SovoFloat& pool = m_ActionPoint[Side(defenseSide)];
  if (pool < amount) return false;
  pool -= amount;
  return true;
}

// Clamping the cost at zero keeps a negative cost from turning into a gain in the other overload.
bool SovoATBManager::UseActionPoint(const SovoAIBrain& brain, const CATBActionParam& param) {
  const int32_t cost = param.m_ATBActionParam.m_BasicActionParam.m_ActionPoint;
  return UseActionPoint(cost >= 1 ? SovoWhole(cost) : SovoFloat::ZERO, brain.Defense());
}

// Hands the negative number on as a cost, so the subtraction adds it: -3 on a pool of 2 leaves 5.
bool SovoATBManager::AddActionPoint(int32_t points, bool defenseSide) {
  return UseActionPoint(points < 0 ? SovoWhole(points) : SovoFloat::ZERO, defenseSide);
}

void SovoATBManager::AddMonsterCountAlive(bool defenseSide) {
  m_MonsterCountAlive[Side(defenseSide)] += 1;
}

// Moves one monster from living to dead, so it must have been counted by AddMonsterCountAlive
// before.
void SovoATBManager::AddMonsterCountDead(bool defenseSide) {
  m_MonsterCountAlive[Side(defenseSide)] -= 1;
  m_MonsterCountDead[Side(defenseSide)] += 1;
}

// With no attacker counted as alive, ShouldUpdate holds the battle until the next one is added.
void SovoATBManager::ResetAttackerMonsterCount() {
  m_MonsterCountAlive[0] = 0;
  m_MonsterCountDead[0] = 0;
}

void SovoATBManager::ResetForNextLevel() {
  // Every interlude ends: one left on the stack would keep the next level paused for ever.
  while (m_Paused && m_CinematicsManager->CurCinematics())
    Unpause();
  // Covers a pause without a current interlude, where the loop above stops at once.
  m_Paused = false;
  m_CinematicsManager = std::make_unique<SovoAICinematicsManager>(m_Context);
  // Only the defender's pool is emptied; the attacker's points and both speeds carry over.
  m_ActionPoint[1] = SovoFloat::ZERO;
}

}  // namespace AILib
