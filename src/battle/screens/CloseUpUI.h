#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/templates/Fields.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class RectTransform;
class SceneObject;
class UIImage;
}  // namespace engine
class ATBMonsterInfo;
class BattleMonsterSlot;
class CanvasGroupRevealer;
class PlayerSlotBase;
class SovoGradient;

// The overlay of a battle's opening close-up: while the close-up camera flies over the field it shows who
// attacks and who defends, with each side's monsters as small panels sliding in from the edges, the two
// players of a raid, a black mask and cinema bars, and at the end a start flash or a boss's entrance. The
// close-up's own timeline drives the slides and fades (see CloseUpCue); the battle manager opens the
// overlay and closes it when the close-up ends.
class CloseUpUI : public ScreenHandlerUI5 {
 public:
  // How far a half starts outside its place before it slides in.
  static constexpr float kSlideOffset = 400;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kAllyMaskSeconds = 1;
  static constexpr float kEnemyMaskSeconds = 0.3f;
  static constexpr float kBarsSeconds = 0.8f;
  // Where the cinema bars go when they open: out past the top and bottom edges.
  static constexpr float kBarsOpenY = 60;

  // The captions' gradients: light at the top, saturated at the bottom.
  static constexpr engine::Color kBlueLight{180 / 255.0f, 212 / 255.0f, 1, 1};
  static constexpr engine::Color kBlueDeep{27 / 255.0f, 141 / 255.0f, 248 / 255.0f, 1};
  static constexpr engine::Color kRedLight{1, 173 / 255.0f, 173 / 255.0f, 1};
  static constexpr engine::Color kRedDeep{249 / 255.0f, 13 / 255.0f, 13 / 255.0f, 1};

  void Describe(engine::Fields& fields) override;
  bool HandleDeviceBack() override { return false; }

  // Shows the start flash after that many seconds of game time.
  void StartOpenUp(float seconds);
  // Hides the start flash at once and brings in the boss's entrance after that many seconds.
  void StartBossAnima(float seconds);
  // Fills both halves for the battle's banner type: captions, the players of a raid, the monster panels.
  void RefreshUI(int32_t type);

  void AllyTweenIn();
  void EnemyTweenIn();
  void AllyTweenOut();
  void EnemyTweenOut();
  void CloseTopBottomMask();
  void TweeMask(float endAlpha, float seconds, engine::Color color, std::function<void()> onComplete,
                float delay);
  // Puts the right half outside its place, ready to slide in.
  void InitEnemy();
  static void SetTextColor(engine::Label* label, SovoGradient* gradient, const std::string& text, bool blue);

  int32_t AttackDefenseType() const { return m_ATTACK_DEFENSE_TYPE; }

  // --- layout ---
  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<engine::RectTransform> m_AllyRoot;
  engine::Ref<engine::RectTransform> m_EnemyRoot;
  engine::Ref<engine::SceneObject> m_AllySlotRoot;
  engine::Ref<engine::SceneObject> m_EnemySlotRoot;
  engine::Ref<BattleMonsterSlot> m_MonsterSlotBase;
  engine::Ref<engine::SceneObject> m_BlueTarget;
  engine::Ref<engine::SceneObject> m_RedTarget;
  engine::Ref<PlayerSlotBase> m_PlayerSlot;
  engine::Ref<PlayerSlotBase> m_PVPSlot;
  engine::Ref<engine::UIImage> m_Mask;
  engine::Ref<engine::RectTransform> m_TopMask;
  engine::Ref<engine::RectTransform> m_BottomMask;
  engine::Ref<engine::Label> m_LeftText;
  engine::Ref<engine::Label> m_RightText;
  engine::Ref<SovoGradient> m_LeftSovoGradient;
  engine::Ref<SovoGradient> m_RightSovoGradient;
  engine::Ref<engine::SceneObject> m_BattleStart;
  engine::TemplateRef m_BossAnima;

 private:
  void FillSide(engine::SceneObject* root, const std::vector<engine::Ref<ATBMonsterInfo>>& team, bool right);
  engine::Task OpenUpLater(float seconds);
  engine::Task BossAnimaLater(float seconds);

  int32_t m_ATTACK_DEFENSE_TYPE = 0;
  engine::TaskId m_OpenUpTask;
  engine::TaskId m_BossTask;
};
