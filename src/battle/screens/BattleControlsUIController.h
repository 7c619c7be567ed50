#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class ATBAction;
class ATBMonsterInfo;
class ButtonBorder;
class CanvasGroupRevealer;
class GlissaScale;
class MonAction;
class MonSkill;
class TargetsPanelUIController;

// The turn controls of the battle screen for the monster whose turn it is: two action buttons, two skill
// buttons, a border under the chosen one and a box that names the chosen action and says what to tap. A
// skill that cannot be used is covered; one in cooldown shows the turns it still needs.
class BattleControlsUIController : public engine::Component {
 public:
  static constexpr int32_t kButtonCount = 2;

  // One button's parts, looked up by name below the button.
  struct ButtonRef {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Label> cost;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UIImage> cooldown;
    ATBAction* action = nullptr;
    engine::Ref<engine::UIImage> cover;
    engine::Ref<engine::Label> cooldownText;
  };

  ~BattleControlsUIController() override;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  void SyncWithATBattleManager();
  void DesyncWithATBattleManager();
  void SetActionButtonUI(int32_t index, ATBAction* action, bool enabled);
  void SetSkillButtonUI(ATBMonsterInfo* monster, int32_t index, ATBAction* skill, bool enoughPoints,
                        int32_t turnsLeft, bool cooldownReady);
  void ShowTargetsControls(const std::vector<engine::Ref<ATBMonsterInfo>>& targets, bool showCancel);
  void HideTargetsControls();
  void SelectTargetOnShow(const engine::Ref<ATBMonsterInfo>& monster);
  void OnActionClicked(engine::Ref<ATBMonsterInfo> monster, ATBAction* action, int32_t targetId);
  void ShowActionInfo(ATBAction& action);
  void UpdateSelectedBorder(ATBAction* action);
  void TurnOffParticleSystems(CanvasGroupRevealer& revealer);

  void OnAction0Click();
  void OnAction1Click();
  void OnAction2Click();
  void OnAction3Click();
  void OnSkill0Click();
  void OnSkill1Click();

  const std::vector<engine::Ref<GlissaScale>>& GlissaScaleList();
  void SetTweenScaleEnableByIndex(int32_t index) { (void)index; }

  // The cost as shown: a negative cost (a gain) reads "(+)" and the amount.
  static std::string CostText(int32_t cost);
  // The instruction's text key for a target type.
  static std::string InstructionKey(int32_t targetType);

  const ButtonRef& ActionRef(int32_t i) const { return m_ActionRefs.at(size_t(i)); }
  const ButtonRef& SkillRef(int32_t i) const { return m_SkillRefs.at(size_t(i)); }

  // --- layout ---
  engine::Ref<CanvasGroupRevealer> m_SkillsPanel;
  engine::Ref<CanvasGroupRevealer> m_ActionsPanel;
  engine::Ref<TargetsPanelUIController> m_TargetsUIController;
  engine::Ref<ButtonBorder> m_SelectedButtonBorder;
  engine::Ref<engine::Label> ActionInfoTitle;
  engine::Ref<engine::Label> ActionInfoText;
  engine::Ref<engine::UIImage> ActionInfoIcon;
  engine::Ref<CanvasGroupRevealer> ActionInfo;

 private:
  void LookUpButtons(const engine::Ref<CanvasGroupRevealer>& panel, const char* name,
                     std::array<ButtonRef, kButtonCount>& refs, bool skills);
  void FillCommon(ButtonRef& ref, ATBAction& action);

  std::array<ButtonRef, kButtonCount> m_ActionRefs;
  std::array<ButtonRef, kButtonCount> m_SkillRefs;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  std::vector<engine::Ref<GlissaScale>> m_glissaScaleList;
  bool m_ScaleListBuilt = false;
  bool m_Synced = false;
};
