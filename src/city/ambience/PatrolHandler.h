#pragma once

#include <cstdint>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "simulation/brain/SovoAIEnums.h"

class ScreenHandler_FeedbackUI;
class ScreenHandler_MonsterStatUI;
class SovoAILibOstraAgent;

TORV_ENUM(ePatrolState, int32_t, None = 0, Walking = 1, Idle = 2, Showoff = 3);

// Walks one defence monster over the patrol blocks round the city, block to neighbouring block, with a
// pause now and then; a tap makes it show off for a moment. It carries the medal bubble of defence wins in
// the own city and the level-and-stars bubble in a visited one, and closes both when it goes.
class PatrolHandler : public engine::Component {
 public:
  static constexpr float BACK_CHANCE = 0.2f;
  static constexpr float IDLE_CHANCE = 0.3f;
  static constexpr float MONSTER_SPEED = 2.0f;
  static constexpr float kShowoffSeconds = 2.0f;
  static constexpr float kIdleSeconds = 2.5f;
  // The consumable id of medals, which the fly-in icon shows.
  static constexpr int kMedalResId = 66;
  // Where the fly-in icon starts, over the monster's feet.
  static constexpr float kFlyIconLift = 2.2f;
  static constexpr float kBubbleCloseSeconds = 1.0f;
  // Patrols walk at a stroll: their model's animations play slower than in battle.
  static constexpr float kAnimatorSpeed = 0.7f;

  // A point of the block at least one unit inside it, on the ground.
  static engine::Vec3 GetRandomPos(int32_t block);
  // The side neighbours of `cur` (above, right, below, left) that are patrol blocks; `last` is left out
  // when others remain.
  static std::vector<int32_t> NextBlockCandidates(int32_t cur, int32_t last,
                                                  const std::vector<int32_t>& empty);
  // The block of the next walk: now and then back to `last`, else a random candidate; a block with no patrol
  // block beside it keeps the monster inside it, walking to another point of its own.
  static int32_t GetNextBlock(int32_t cur, int32_t last, const std::vector<int32_t>& empty);

  void Init(SovoAILibOstraAgent& agent);
  void OnClicked();
  void ShowCollectIcon();
  void CollectIconClicked();
  void ShowStat(int32_t level, int32_t star);

  ePatrolState CurState() const { return m_CurState; }
  int32_t CurBlock() const { return m_CurBlock; }
  int32_t LastBlock() const { return m_LastBlock; }
  SovoAILibOstraAgent* Agent() const;
  ScreenHandler_FeedbackUI* IconUI() const;
  ScreenHandler_MonsterStatUI* StatUI() const;
  // The point the current walk heads for.
  engine::Vec3 Target() const { return m_Target; }

  void OnFrame() override;
  void OnDestroy() override;

 private:
  void SetState(ePatrolState state);
  void StartWalk();
  void CallbackComplete();
  void PreviewState(AILib::eSovoAIState first, AILib::eSovoAIState second, AILib::eSovoAIState third);
  engine::Task CloseCollectIcon();

  ePatrolState m_LastState = ePatrolState::None;
  ePatrolState m_CurState = ePatrolState::None;
  engine::Ref<SovoAILibOstraAgent> m_Agent;
  int32_t m_LastBlock = -1;
  int32_t m_CurBlock = -1;
  float m_Timer = 0;
  engine::Vec3 m_Target;
  engine::TweenPtr m_Walk;
  engine::Ref<ScreenHandler_FeedbackUI> m_IconUIHandler;
  engine::Ref<ScreenHandler_MonsterStatUI> m_StatUIHandler;
  // The model, and its animator with it, arrives with the unit's first steps, after the patrol is made.
  bool m_AnimatorPaced = false;
};
