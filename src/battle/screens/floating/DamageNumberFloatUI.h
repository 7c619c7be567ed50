#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "ui/world/FloatUI.h"

namespace engine {
class CanvasGroup;
class Label;
class SceneObject;
class Tween;
}  // namespace engine
class CanvasGroupRevealer;

// How a number shakes when it shows: the label's holder trembles about its place.
struct ShakeData {
  bool bShake = false;
  float time = 0;
  float XShakeStrenge = 0;
  int32_t vibrato = 0;
  float randomness = 0;
  float delayTime = 0;

  void Describe(engine::Fields& fields);
};

// One floating number over a battle monster: a hit, a heal, a critical, blocked or shielded hit, or the word
// for a side or back attack. It rises, drifts, scales and fades along the layout's curves in game time
// (battle speed and pause count), may shake and pulse its colour, and can show an element advantage icon
// beside the label. It is free for the next hit once all four of its motions have ended.
class DamageNumberFloatUI : public FloatUI {
 public:
  // The height over the ground a number is anchored at, whatever the model's size.
  static constexpr float kAnchorHeight = 2.52f;
  // The side drift holds the label this high while it moves sideways.
  static constexpr float kDriftHeight = 20;

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void Init() override;
  void DoUpdate() override;
  engine::Vec3 GetScreenPosition(engine::Vec3 worldPos) override;

  void ShowForDuration(const AILib::AmmoParam& ammoParam, bool isHeal, int32_t value, bool mIsDefense,
                       float duration);
  void ShowSideBackAttack(const AILib::AmmoParam& ammoParam, float duration);
  void Show(AILib::eSovoDamageType damageType, bool isHeal, bool isDefense);
  void ShowSideAttackSide();
  void ShowAffinityIndicator(AILib::eAffinity attacker, AILib::eAffinity target);
  bool CheckAnimFinish() const { return bPosReady && bScaleReady && bAlphaReady && bShakeReady; }
  void Shake();
  // Hides the number's own panel; bound by the layout, not called by the battle flow.
  void Fade(CanvasGroupRevealer& revealer);
  // Replays every motion, as the development key does.
  void Replay();
  // The colour pulse of a hit with an element advantage or disadvantage.
  void PlayDamageColorTween();

  // +1 when the attacker's element beats the target's, -1 the other way round, else 0.
  static int32_t AffinityRelation(AILib::eAffinity attacker, AILib::eAffinity target);

  float ShownDuration() const { return m_LastDuration; }
  AILib::eSovoAffinityRelation RecordedRelation() const { return m_eSovoAffinityRelationType; }
  bool IsDefense() const { return m_IsDefense; }

  engine::Ref<engine::Label> m_NumberText;
  engine::Ref<engine::Label> m_NumberOutlineText;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  float m_ShowDuration = 0.25f;
  int32_t FontSize = 60;
  engine::Ref<engine::SceneObject> AffinityGuard;
  engine::Ref<engine::SceneObject> AffinityBreak;
  engine::Color m_MissColorOne = engine::Color::White();
  engine::Color m_MissColorTwo = engine::Color::White();
  engine::Color m_MissFriend = engine::Color::White();
  engine::Color m_Shielded = engine::Color::White();
  bool m_IsDefense = false;
  engine::AnimationCurve m_ScaleCurve;
  engine::AnimationCurve m_AlphaCurve;
  engine::AnimationCurve m_PositionYCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve m_PositionXCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool bPosReady = true;
  bool bScaleReady = true;
  bool bAlphaReady = true;
  bool bShakeReady = true;
  ShakeData m_ShakeData;
  bool bDoColor = false;
  engine::Color m_ToColor = engine::Color::White();
  float time = 0;
  AILib::eSovoAffinityRelation m_eSovoAffinityRelationType = AILib::eSovoAffinityRelation::None;
  engine::Color m_AdvantageColor = engine::Color::White();
  engine::Color m_DisadvantageColor = engine::Color::White();
  engine::Color m_AdvantageColorEnemy = engine::Color::White();
  engine::Color m_DisadvantageColorEnemy = engine::Color::White();
  float RelationTime = 0.2f;
  engine::AnimationCurve m_ColorAnimationCurve;
  float AffinityScaleOffset = 0.56f;
  engine::Vec2 AffinityPosOffset{10, -30};

 private:
  // One curve-driven motion: how long it has run, and whether it runs.
  struct Motion {
    bool running = false;
    float elapsed = 0;
  };
  enum class eDrive { eRise, eDrift };

  void ApplyFontSize();
  void StartRise();
  void StartDrift();
  void StartScale();
  void StartFade();
  void StartColorTween();
  void StepMotions(float delta);
  void SetAlpha(float alpha);
  engine::Task PlaceAffinityIcon(int32_t relation);

  Motion m_Position;
  eDrive m_Drive = eDrive::eRise;
  Motion m_Scale;
  Motion m_Alpha;
  engine::Ref<engine::CanvasGroup> m_NumberGroup;
  std::shared_ptr<engine::Tween> m_ColorTween;
  std::shared_ptr<engine::Tween> m_ShakeTween;
  float m_LastDuration = 0;
  uint64_t m_AffinityShow = 0;
};
