#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/control/ATBattleManager.h"
#include "battle/screens/AttackDefenseController.h"
#include "battle/screens/SpeedControl.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace ConfigLib {
struct LevelData;
}
namespace engine {
class CanvasGroup;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class ATBAction;
class ATBDestructable;
class ATBMonsterInfo;
class BattleControlsUIController;
class BattleMonsterSlot;
class BattleTimerCountDisplayer;
class CanvasGroupRevealer;
class DamageNumberController;
class GlissaAlpha;
class MonsterController;
class PainUIController;
class ReticleController;
class SelectorController;
class StatusUIController;
class TargetAnimator;
class TargetsPanelUIController;
class TimelineUIController;

// The battle HUD: one screen that owns every battle widget and is the one door through which the battle
// manager talks to them. It holds both columns of monster panels, the turn controls with their target
// panel, the readiness timeline, the timer, the selector rings and world target markers, the banner, the
// level's name and win condition, the sub-level indicator, and the auto, speed, play/pause and surrender
// buttons with their stored settings. Battles and replays differ in which buttons exist and in what
// surrender does.
class ScreenHandler_ATBattleUI : public ScreenHandlerUI5 {
 public:
  // The screen that was set up last. It goes null by itself when that screen is destroyed, so a screen
  // destroyed and made again in the same frame never leaves a dangling pointer behind.
  static inline engine::Ref<ScreenHandler_ATBattleUI> Instance;

  static constexpr int32_t kMaxBattleSpeed = 2;
  static constexpr float kAffinityFadeSeconds = 0.2f;
  static constexpr float kStatusSeconds = 3;
  static constexpr float kDeadStatusSeconds = 1;
  // The popup's text when auto battle is refused on a level never won.
  static constexpr int32_t kAutoRefusedTextIndex = 229;

  ~ScreenHandler_ATBattleUI() override;

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnMainPanelOpen(CanvasGroupRevealer& revealer) override;
  void OnUpdate() override;
  bool HandleDeviceBack() override;
  void OnDestroy() override;

  // --- called by the battle manager ---
  void SyncWithATBattleManager();
  void DesyncWithATBattleManager();
  void SetAffinityCanvasVisible(bool visible);
  void ReleaseHpRecoverLock();
  // A duration of 0 asks for the default: 3 s, or 1 s for a monster with no HP left.
  void ShowFloatStatus(const engine::Ref<ATBMonsterInfo>& monster, float duration);
  void ShowFloatStatus(const engine::Ref<ATBDestructable>& destructable, float duration);
  void HideFloatStatus(const engine::Ref<ATBMonsterInfo>& monster);
  void HideFloatStatus(const engine::Ref<ATBDestructable>& destructable);
  void HideAllStatus();
  void HideControls();
  void ShowTargetsControls(const std::vector<engine::Ref<ATBMonsterInfo>>& targets, ATBAction* action);
  void HideTargetsControls();
  void RestoreMyTurnControls();
  void DeselectOnTimeline();
  void SelectOnTimeline(const engine::Ref<ATBMonsterInfo>& monster);
  void SelectOnScreen(const engine::Ref<ATBMonsterInfo>& monster);
  void SelectOnScreen(engine::Vec3 groundPos);
  void ShowInvalidSelection(engine::Vec3 groundPos);
  void HideConfirmButton();
  bool IsConfirmButtonShown() const;
  void ReticleOnTarget(engine::SceneObject& target, bool green);
  void ReticlesOff(bool immediately, const std::vector<engine::SceneObject*>& keep);
  // The world target markers' templates ("Prefabs/TargetGreen", "Prefabs/TargetRed") load on first use.
  void SelectTarget(engine::SceneObject& target, bool green);
  void SelectsOff();
  void GreenTargetsOff();
  void RedTargetsOff();
  void SelectTargetOnShow(const engine::Ref<ATBMonsterInfo>& monster);
  void SetHPColor(const engine::Ref<ATBMonsterInfo>& monster);
  void AddBuffHint(int32_t buffKind, engine::SceneObject& target);

  // --- called by the panel sets and the controls ---
  void OnAllyMonsterSelected(BattleMonsterSlot& panel);
  void OnEnemyMonsterSelected(BattleMonsterSlot& panel);
  void OnAllyMonsterDeselected(BattleMonsterSlot& panel);
  void ShowControls();

  // --- buttons ---
  void OnClick_BtnSpeedChange();
  void OnClick_BtnBattlePlay();
  void OnClick_BtnBattlePause();
  void OnClick_BtnBattleAuto();
  void OnClick_BtnBattleManual();
  void OnClickSurrenderBtn();
  void OnClickGiveUpBattleYes();
  void LabelSurrenderAsLeave();
  void OnClickGiveUpBattleNo() {}

  // --- auto battle ---
  void InitAIDriven();
  void SetAIDriven(bool driven);
  bool AutoBattleEnabled() const { return m_AutoBattleEnabled; }
  SpeedControl* GetSpeedControl() const { return m_SpeedControl.get(); }

  // The stored settings' keys: the name followed by the signed-in user's id.
  static std::string AutoKey();
  static std::string SpeedKey();

  void ShowSublevel();
  void OnSubLevelEnd();

  // --- layout ---
  engine::Ref<CanvasGroupRevealer> m_MainPanel;
  engine::Ref<CanvasGroupRevealer> m_AllyMonsterPanel;
  engine::Ref<CanvasGroupRevealer> m_EnemyMonsterPanel;
  engine::Ref<CanvasGroupRevealer> m_ControlsPanel;
  engine::Ref<CanvasGroupRevealer> m_ReticlePanel;
  engine::Ref<AttackDefenseController> m_AttackDefenseController;
  engine::Ref<ReticleController> m_ReticleController;
  engine::Ref<SelectorController> m_SelectorController;
  engine::Ref<BattleTimerCountDisplayer> m_BattleTimerCountDisplayController;
  engine::Ref<TimelineUIController> m_TimelineUIController;
  engine::Ref<PainUIController> m_PainController;
  engine::Ref<StatusUIController> m_StatusUIController;
  engine::Ref<DamageNumberController> m_DamageNumberController;
  engine::Ref<engine::SceneObject> ReplayPanel;
  engine::Ref<engine::SceneObject> BtnSurrender;
  engine::Ref<engine::SceneObject> BtnBattlePlay;
  engine::Ref<engine::SceneObject> BtnBattlePause;
  engine::Ref<engine::SceneObject> BtnBattleAuto;
  engine::Ref<engine::SceneObject> BtnBattleManual;
  engine::Ref<engine::SceneObject> m_BattleSpeedBtn;
  engine::Ref<engine::SceneObject> TextAutoBattle;
  engine::Ref<engine::Label> m_BattleSpeedText;
  engine::Ref<engine::SceneObject> TutorFrameTimeline;
  engine::Ref<engine::SceneObject> TutorArrowAp;
  engine::Ref<engine::SceneObject> TutorArrowLoot;
  engine::Ref<engine::SceneObject> TutorArrowSkill;
  engine::Ref<engine::Label> m_LevelName;
  engine::Ref<engine::Label> m_WinningCondition;
  engine::Ref<engine::SceneObject> m_ConditionRoot;
  engine::Ref<GlissaAlpha> Sublevel;
  engine::Ref<engine::Label> SublevelText;
  engine::Ref<engine::CanvasGroup> m_affinityCanvas;

  // --- run-time state ---
  float DamageTextSize = 1.0f;
  engine::Ref<BattleControlsUIController> m_BattleControlsUI;
  engine::Ref<TargetsPanelUIController> m_TargetsPanel;
  engine::Ref<MonsterController> m_AllyMonsterController;
  engine::Ref<MonsterController> m_EnemyMonsterController;
  engine::Ref<CanvasGroupRevealer> m_SelectorPanel;
  // The world target markers on show, one per target and colour.
  base::OrderedMap<engine::SceneObject*, engine::Ref<TargetAnimator>> m_TargetGreens;
  base::OrderedMap<engine::SceneObject*, engine::Ref<TargetAnimator>> m_TargetReds;

 private:
  void CheckLayout();
  void InitButtons();
  void InitPanelSets();
  // The level whose name and winning condition the top plate shows in a campaign battle.
  static const ConfigLib::LevelData* ShownPveLevel();
  void ShowLevelName();
  void initPveNpcInfo();
  void OnReticlePanelClose(CanvasGroupRevealer& revealer);
  void UpdateTutorialMarks();

  std::unique_ptr<SpeedControl> m_SpeedControl;
  bool m_AutoBattleEnabled = false;
  bool m_Synced = false;
};
