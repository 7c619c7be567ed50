/*
 * Moves one monster from block to block and runs the two bubbles that can hang over it. Init
 * places it and starts the first walk; after that the end of a walk, the timers in OnFrame and a
 * tap in OnClicked choose the next state, and SetState starts what that state needs. Init reads
 * the empty blocks, so PatrolManager must have filled them by then, and it stores the agent
 * without which PreviewState does nothing.
 */
#include "city/ambience/PatrolHandler.h"

#include <algorithm>

#include "app/sound/SovoSound.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleStatsManager.h"
#include "city/ambience/PatrolManager.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_MonsterStatUI.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/RandomMath.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/MenuManager.h"

namespace {

using AILib::eSovoAIState;

constexpr const char* kMedalIcon = "Medal";
// The same bubble floats over buildings; this name tells a patrol's apart.
constexpr const char* kMedalBubbleName = "PatrolFeedbackUI";
// A side neighbour's row of the neighbour table: above, right, below, left.
constexpr size_t kSideNeighbours[] = {0, 2, 4, 6};

}  // namespace

TORV_COMPONENT(PatrolHandler);

// Blocks are numbered row by row, and the grid starts one block below and left of the world
// origin, hence the subtraction at the end. Block 8 is column 1, row 1: x is drawn between 11 and
// 19 and comes out between 1 and 9, and so does z.
engine::Vec3 PatrolHandler::GetRandomPos(int32_t block) {
  const int32_t column = block % PatrolManager::BLOCK_NUM_X;
  const int32_t row = block / PatrolManager::BLOCK_NUM_X;
  const float left = static_cast<float>(PatrolManager::BLOCK_SIZE_X * column);
  const float bottom = static_cast<float>(PatrolManager::BLOCK_SIZE_Z * row);
  SovoRandom& random = SovoRandom::instance();
  const float x = random.Float(left + 1, left + PatrolManager::BLOCK_SIZE_X - 1);
  const float z = random.Float(bottom + 1, bottom + PatrolManager::BLOCK_SIZE_Z - 1);
  return {x - PatrolManager::BLOCK_SIZE_X, 0, z - PatrolManager::BLOCK_SIZE_Z};
}

std::vector<int32_t> PatrolHandler::NextBlockCandidates(int32_t cur, int32_t last,
                                                        const std::vector<int32_t>& empty) {
  const int32_t column = cur % PatrolManager::BLOCK_NUM_X;
  const int32_t row = cur / PatrolManager::BLOCK_NUM_X;
  std::vector<int32_t> candidates;
  for (size_t side : kSideNeighbours) {
    const auto& [dc, dr] = PatrolManager::SurroundArray.at(side);
    // The grid test has to come before the index is built: right of block 6 lies column 7, which
    // would otherwise turn into block 7, at the start of the next row.
    if (!PatrolManager::InGrid(column + dc, row + dr)) continue;
    const int32_t block = (row + dr) * PatrolManager::BLOCK_NUM_X + column + dc;
    if (std::find(empty.begin(), empty.end(), block) != empty.end()) candidates.push_back(block);
  }
  // With a single candidate `last` stays in the list, so that a dead end can still be left by the
  // way in.
  if (candidates.size() > 1) {
    auto found = std::find(candidates.begin(), candidates.end(), last);
    if (found != candidates.end()) candidates.erase(found);
  }
  return candidates;
}

int32_t PatrolHandler::GetNextBlock(int32_t cur, int32_t last, const std::vector<int32_t>& empty) {
  const std::vector<int32_t> candidates = NextBlockCandidates(cur, last, empty);
  const float r = SovoRandom::instance().Float(0, 1);
  // -1 means no walk has been made yet. Later about one draw in five goes back at once, even where
  // other candidates exist.
  if (last != -1 && r <= BACK_CHANCE) return last;
  if (candidates.empty()) return cur;
  return candidates.at(
      static_cast<size_t>(SovoRandom::instance().Int(0, static_cast<int>(candidates.size()))));
}

SovoAILibOstraAgent* PatrolHandler::Agent() const {
  return m_Agent.Get();
}

ScreenHandler_FeedbackUI* PatrolHandler::IconUI() const {
  return m_IconUIHandler.Get();
}

ScreenHandler_MonsterStatUI* PatrolHandler::StatUI() const {
  return m_StatUIHandler.Get();
}

void PatrolHandler::Init(SovoAILibOstraAgent& agent) {
  m_Agent = &agent;
  const std::vector<int32_t>& empty = PatrolManager::Instance()->EmptyBlocks();
  if (empty.empty()) return;
  m_CurBlock = empty.at(static_cast<size_t>(SovoRandom::instance().Int(0, static_cast<int>(empty.size()))));
  Object().SetPosition(GetRandomPos(m_CurBlock));
  SetState(ePatrolState::Walking);
}

void PatrolHandler::PreviewState(eSovoAIState first, eSovoAIState second, eSovoAIState third) {
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  if (!context || !m_Agent) return;
  AILib::SovoAILibInterface::Instance().PreviewState(context, m_Agent->IdForAILib(), first, second, third);
}

void PatrolHandler::SetState(ePatrolState state) {
  // Asking for the current state does nothing, so a walk or a timer is not started over. Code that
  // wants a second walk straight after the first must pass through None.
  if (state == m_CurState) return;
  m_CurState = state;
  switch (state) {
    case ePatrolState::Walking:
      StartWalk();
      break;
    case ePatrolState::Idle:
      m_Timer = 0;
      PreviewState(eSovoAIState::ATB_Idle_Prepare_To_Ready, eSovoAIState::None, eSovoAIState::None);
      break;
    case ePatrolState::Showoff:
      m_Timer = 0;
      PreviewState(eSovoAIState::ATB_Prepare_To_Ready, eSovoAIState::None, eSovoAIState::None);
      break;
    case ePatrolState::None:
      break;
  }
}

// Heads for a random point of the next block at a steady speed: 10 units at 2 units a second take
// 5 seconds. The block numbers move on as the walk starts, so m_CurBlock names the block the
// monster is heading for.
void PatrolHandler::StartWalk() {
  PreviewState(eSovoAIState::ATB_Ready_Movement, eSovoAIState::ATB_Ready_Movement,
               eSovoAIState::ATB_Ready_Movement);
  const int32_t next = GetNextBlock(m_CurBlock, m_LastBlock, PatrolManager::Instance()->EmptyBlocks());
  m_Target = GetRandomPos(next);
  const engine::Vec3 from = Object().Position();
  const engine::Vec3 way{m_Target.x - from.x, 0, m_Target.z - from.z};
  // The way is flat and is added to the monster's own position, so it turns without tilting; a way
  // of no length has no direction to look in.
  if (way.SqrMagnitude() > 0) Object().LookAt(Object().Position() + way);
  const float seconds = way.Magnitude() / MONSTER_SPEED;
  if (m_Walk) m_Walk->Kill();
  // The walk may outlast this component, so its end goes through a reference that is tested first.
  engine::Ref<PatrolHandler> self(this);
  m_Walk = engine::MoveTo(Object(), m_Target, seconds);
  m_Walk->SetEase(engine::Ease::eLinear).OnComplete([self] {
    if (self) self->CallbackComplete();
  });
  m_LastBlock = m_CurBlock;
  m_CurBlock = next;
}

void PatrolHandler::CallbackComplete() {
  m_Walk = nullptr;
  // SetState ignores a change from Walking to Walking; the step through None is what lets the next
  // walk start. About three walks in ten end in a pause.
  SetState(ePatrolState::None);
  if (SovoRandom::instance().Float(0, 1) <= IDLE_CHANCE)
    SetState(ePatrolState::Idle);
  else
    SetState(ePatrolState::Walking);
}

void PatrolHandler::OnFrame() {
  if (!m_AnimatorPaced) {
    if (auto* animator = Object().GetComponentInChildren<engine::Animator>()) {
      animator->SetSpeed(kAnimatorSpeed);
      m_AnimatorPaced = true;
    }
  }
  if (m_CurState == ePatrolState::Showoff) {
    m_Timer += GetTime().DeltaTime();
    if (m_Timer < kShowoffSeconds) return;
    // SetState is bypassed for a paused walk, because it would choose a new block and drop that
    // walk.
    if (m_LastState == ePatrolState::Walking && m_Walk) {
      // Back on the way it was going, toward the same point.
      m_CurState = ePatrolState::Walking;
      PreviewState(eSovoAIState::ATB_Ready_Movement, eSovoAIState::None, eSovoAIState::None);
      m_Walk->Play();
    } else {
      SetState(ePatrolState::Walking);
    }
  } else if (m_CurState == ePatrolState::Idle) {
    m_Timer += GetTime().DeltaTime();
    if (m_Timer >= kIdleSeconds) SetState(ePatrolState::Walking);
  }
}

void PatrolHandler::OnClicked() {
  // A second tap must not overwrite m_LastState with Showoff, or the paused walk would be replaced
  // by a new one instead of going on.
  if (m_CurState == ePatrolState::Showoff) return;
  m_LastState = m_CurState;
  if (m_CurState == ePatrolState::Walking && m_Walk) m_Walk->Pause();
  SetState(ePatrolState::Showoff);
}

void PatrolHandler::ShowCollectIcon() {
  if (!m_IconUIHandler) {
    auto* made = FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Feedback, &Object());
    m_IconUIHandler = dynamic_cast<ScreenHandler_FeedbackUI*>(made);
    if (!m_IconUIHandler) return;
    m_IconUIHandler->SetIcon(kMedalIcon);
    m_IconUIHandler->Object().SetName(kMedalBubbleName);
  }
  m_IconUIHandler->ShowScreen();
}

void PatrolHandler::CollectIconClicked() {
  BattleStatsManager& stats = BattleStatsManager::instance();
  const int32_t medals = stats.DefWinMedals;
  // The bubble is closing or the medals went with an earlier tap: there is nothing left to claim.
  if (medals < 1) return;
  CurrencyManager* currency = CurrencyManager::Instance();
  currency->SetMedals(currency->Medals() + medals);
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->CreateResFlyIcon(Object().Position() + engine::Vec3{0, kFlyIconLift, 0}, kMedalResId, medals,
                           false);
  // With 5 medals the first tap adds 5 and leaves 0 here, so another tap while the bubble is
  // closing returns at the top.
  stats.DefWinMedals = 0;
  NetworkGame::RequestCollectDefWinMedals();
  SovoSound::Instance().PlaySound(SoundDefine::general_feedback_bubble_001, nullptr, SovoSound::SoundType::UI,
                                  0);
  StartTask(CloseCollectIcon());
}

engine::Task PatrolHandler::CloseCollectIcon() {
  if (m_IconUIHandler) m_IconUIHandler->PlayEffect();
  co_await engine::Seconds(kBubbleCloseSeconds);
  // The bubble can go while the task waits, so the reference is tested again. Emptying it lets
  // ShowCollectIcon make a new bubble later.
  if (m_IconUIHandler) m_IconUIHandler->CloseScreen();
  m_IconUIHandler = nullptr;
}

void PatrolHandler::ShowStat(int32_t level, int32_t star) {
  if (!m_StatUIHandler) {
    auto* made = FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::MonsterStat, &Object());
    m_StatUIHandler = dynamic_cast<ScreenHandler_MonsterStatUI*>(made);
    if (!m_StatUIHandler) return;
  }
  m_StatUIHandler->SetData(level, star);
  m_StatUIHandler->ShowScreen();
}

void PatrolHandler::OnDestroy() {
  if (m_IconUIHandler) m_IconUIHandler->CloseScreen();
  if (m_StatUIHandler) m_StatUIHandler->CloseScreen();
  m_IconUIHandler = nullptr;
  m_StatUIHandler = nullptr;
}
