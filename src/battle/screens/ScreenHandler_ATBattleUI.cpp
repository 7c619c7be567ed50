/*
 * Ties the battle screen's panels to the running battle and passes calls between them.
 * OnScreenInit prepares buttons, columns and labels from the game mode, the tutorial step and the
 * battle statistics; SyncWithATBattleManager later hands the teams to the columns and the other
 * controllers, and DesyncWithATBattleManager undoes that once. During a battle, column panels
 * report turns here, which opens or hides the controls, while targeting calls are forwarded to the
 * reticles, the timeline and the target panel. Pause, auto play and surrender go on to the
 * simulation. Most parts are optional and tested before use.
 */
#include "battle/screens/ScreenHandler_ATBattleUI.h"

#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleTeam.h"
#include "battle/control/indicators/TargetAnimator.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/screens/BattleControlsUIController.h"
#include "battle/screens/BattleMonsterSlot.h"
#include "battle/screens/BattleTimerCountDisplayer.h"
#include "battle/screens/MonsterController.h"
#include "battle/screens/PainUIController.h"
#include "battle/screens/SelectorController.h"
#include "battle/screens/TargetsPanelUIController.h"
#include "battle/screens/TimelineUIController.h"
#include "battle/screens/floating/DamageNumberController.h"
#include "battle/screens/floating/StatusUIController.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "collection/model/MonActions.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/PrefsManager.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/GlissaTweens.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

TORV_COMPONENT(ScreenHandler_ATBattleUI);
TORV_SCREEN(ScreenHandler_ATBattleUI, "ATBattleUI");

namespace {

constexpr const char* kTargetGreen = "Prefabs/TargetGreen";
constexpr std::string_view kLeaveReplayKey = "Battle_Button_LeaveReplay";
constexpr const char* kTargetRed = "Prefabs/TargetRed";
constexpr int32_t kTutorialAutoCaptionStep = 10;
constexpr int32_t kTutorialNoPlayerInfoStep = 60;
// The same step as kTutorialNoPlayerInfoStep: in step 60 the ally column's player block is hidden
// and the level name comes from kTutorialDefenceLevel. A change to the step has to reach both
// constants.
constexpr int32_t kTutorialDefenceStep = 60;
constexpr const char* kTutorialDefenceLevel = "0_0_0";
constexpr int32_t kTutorialFirstPveStep = 75;
constexpr int32_t kTimelineFrameSubStep = 605;
constexpr int32_t kActionPointArrowSubStep = 607;
constexpr int32_t kLootArrowSubStep = 608;
constexpr int32_t kSkillArrowSubStep = 610;

// The running battle's context; none before a battle was set up.
AILib::SovoContextObject* Context() {
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  // The platform is tested first, so the context is asked for only once the host has one. Callers
  // have to accept null.
  return host.Platform() ? host.ContextObj() : nullptr;
}

bool AllTutorialsFinished() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  // No manager counts as finished. A false result therefore proves that the manager exists, which
  // UpdateTutorialMarks relies on when it dereferences the instance.
  return !tutorial || tutorial->AllFinished();
}

int32_t TutorialStep() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  // Without a manager the finished step stands in, so comparisons with a lesson's step need no
  // null test of their own.
  return tutorial ? tutorial->CurStep() : TutorialManager::kAllFinishedStep;
}

int32_t UserId() {
  return AccountManager::instance().AccountInfo().mUId();
}

void SetBattleTimePaused(bool paused) {
  ATBattleManager* manager = ATBattleManager::instance();
  if (ATBBattleTime* time = manager ? manager->BattleTime() : nullptr) time->SetPaused(paused);
}

std::string Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

}  // namespace

ScreenHandler_ATBattleUI::~ScreenHandler_ATBattleUI() = default;

std::string ScreenHandler_ATBattleUI::AutoKey() {
  // The user id is part of the key, so accounts sharing a device keep separate choices: user 42
  // gets the BATTLE_AUTO text followed by 42.
  return base::Format("{0}{1}", PrefsManager::BATTLE_AUTO, UserId());
}

std::string ScreenHandler_ATBattleUI::SpeedKey() {
  return base::Format("{0}{1}", PrefsManager::BATTLE_SPEED, UserId());
}

void ScreenHandler_ATBattleUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MainPanel", m_MainPanel)
      .Add("m_AllyMonsterPanel", m_AllyMonsterPanel)
      .Add("m_EnemyMonsterPanel", m_EnemyMonsterPanel)
      .Add("m_ControlsPanel", m_ControlsPanel)
      .Add("m_ReticlePanel", m_ReticlePanel)
      .Add("m_AttackDefenseController", m_AttackDefenseController)
      .Add("m_ReticleController", m_ReticleController)
      .Add("m_SelectorController", m_SelectorController)
      .Add("m_BattleTimerCountDisplayController", m_BattleTimerCountDisplayController)
      .Add("m_TimelineUIController", m_TimelineUIController)
      .Add("m_PainController", m_PainController)
      .Add("m_StatusUIController", m_StatusUIController)
      .Add("m_DamageNumberController", m_DamageNumberController)
      .Add("ReplayPanel", ReplayPanel)
      .Add("BtnSurrender", BtnSurrender)
      .Add("BtnBattlePlay", BtnBattlePlay)
      .Add("BtnBattlePause", BtnBattlePause)
      .Add("BtnBattleAuto", BtnBattleAuto)
      .Add("BtnBattleManual", BtnBattleManual)
      .Add("m_BattleSpeedBtn", m_BattleSpeedBtn)
      .Add("TextAutoBattle", TextAutoBattle)
      .Add("m_BattleSpeedText", m_BattleSpeedText)
      .Add("TutorFrameTimeline", TutorFrameTimeline)
      .Add("TutorArrowAp", TutorArrowAp)
      .Add("TutorArrowLoot", TutorArrowLoot)
      .Add("TutorArrowSkill", TutorArrowSkill)
      .Add("m_LevelName", m_LevelName)
      .Add("m_WinningCondition", m_WinningCondition)
      .Add("m_ConditionRoot", m_ConditionRoot)
      .Add("Sublevel", Sublevel)
      .Add("SublevelText", SublevelText)
      .Add("m_affinityCanvas", m_affinityCanvas);
  // The surrender handler is offered as a named action; InitButtons binds the other buttons in
  // code and leaves this one out.
  fields.Action("OnClickSurrenderBtn", this, &ScreenHandler_ATBattleUI::OnClickSurrenderBtn);
}

void ScreenHandler_ATBattleUI::OnScreenInit() {
  ScreenHandlerUI5::OnScreenInit();
  Instance = engine::Ref<ScreenHandler_ATBattleUI>(this);
  // Starts fully transparent; SetAffinityCanvasVisible fades it in when asked.
  if (m_affinityCanvas) m_affinityCanvas->SetAlpha(0);
  CheckLayout();
  InitButtons();

  if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    SetShown(BtnBattleAuto, true);
    SetShown(BtnBattleManual, false);
    // Auto play is allowed unless the check below refuses it. With an empty s_LevelId the check is
    // skipped and it stays allowed.
    m_AutoBattleEnabled = true;
    if (!TorvATBDemo::s_LevelId.empty()) {
      const std::string firstLevel = AILib::SovoAILibInterface::Instance().GetFirstLevelId(Context());
      PVEManager* pve = PVEManager::getInst();
      const TorvProtocol::PassLevelInfo* passed = pve ? pve->GetPassLevelInfobyLevelId(firstLevel) : nullptr;
      // No pass record, or one without a win, refuses auto play. The record looked up is that of
      // the level id GetFirstLevelId returns, not of s_LevelId itself.
      if (!passed || passed->Win == 0) {
        // The button stays on screen, and a tap on it then opens the refusal message in
        // OnClick_BtnBattleAuto.
        UIUtility::ShowRefused(BtnBattleAuto.Get());
        m_AutoBattleEnabled = false;
      }
    }
    // Must follow the decision above: the saved choice is replayed through the button's handler,
    // which would open the refusal message at the start of the battle if auto play were refused.
    if (m_AutoBattleEnabled) InitAIDriven();
    SetShown(BtnBattlePlay, false);
    SetShown(BtnBattlePause, false);
  } else {
    SetShown(BtnBattleAuto, false);
    SetShown(BtnBattleManual, false);
    SetShown(BtnBattlePlay, false);
    SetShown(BtnBattlePause, true);
  }

  m_SpeedControl = std::make_unique<SpeedControl>(m_BattleSpeedText.Get(), kMaxBattleSpeed);

  // Comes after the mode's button setup because it overrides it. Run earlier, the Battle branch
  // would show the auto button again during the tutorial.
  if (!AllTutorialsFinished()) {
    if (TutorialStep() == kTutorialAutoCaptionStep) SetShown(TextAutoBattle, true);
    SetShown(m_BattleSpeedBtn, false);
    SetShown(BtnBattleAuto, false);
    SetShown(BtnBattleManual, false);
  }

  m_BattleControlsUI = engine::Ref<BattleControlsUIController>(
      m_ControlsPanel ? m_ControlsPanel->GetComponent<BattleControlsUIController>() : nullptr);
  if (!m_BattleControlsUI) engine::LogError("m_BattleControlsUI panel missing. Please set in editor.");
  // The target panel belongs to the controls, so it can be taken only after they were found.
  // Without controls it stays unset and the selection calls further down do nothing.
  if (m_BattleControlsUI) m_TargetsPanel = m_BattleControlsUI->m_TargetsUIController;
  if (m_ReticlePanel) m_ReticlePanel->OnClose.Add(this, &ScreenHandler_ATBattleUI::OnReticlePanelClose);
  // The selector's revealer is not a layout field of its own; it is looked up on the selector
  // controller's object. Its closing and the reticle panel's share one handler.
  m_SelectorPanel = engine::Ref<CanvasGroupRevealer>(
      m_SelectorController ? m_SelectorController->GetComponent<CanvasGroupRevealer>() : nullptr);
  if (m_SelectorPanel) m_SelectorPanel->OnClose.Add(this, &ScreenHandler_ATBattleUI::OnReticlePanelClose);
  InitPanelSets();

  if (m_MainPanel) SetPrimaryRevealer(m_MainPanel.Get());
  SetShown(ReplayPanel, false);
  SetShown(BtnSurrender, AllTutorialsFinished());
  // Replaces the button's caption only in a replay, where OnClickSurrenderBtn leaves without
  // asking.
  if (Bootstrap::sCurrentMode == eGameMode::Replay) LabelSurrenderAsLeave();
  SetShown(TutorFrameTimeline, false);
  SetShown(TutorArrowAp, false);
  SetShown(TutorArrowLoot, false);
  SetShown(TutorArrowSkill, false);

  if (m_AttackDefenseController) {
    ATBattleManager* manager = ATBattleManager::instance();
    m_AttackDefenseController->SetData(manager ? int32_t(manager->GetAttackerDefenseType()) : 0);
  }
  if (MenuManagerTorv* menus = MenuManagerTorv::Instance()) {
    // A title screen that is still up is put at full progress, since the battle screen is now
    // initialised.
    if (auto* title = menus->FindMenu<ScreenHandler_TitleUI>();
        title && menus->IsMenuEnabled<ScreenHandler_TitleUI>())
      title->SetProgress(1);
  }
  ShowLevelName();
  ShowSublevel();
}

// Only logs what the layout lacks. Initialisation goes on, so code using these panels has to keep
// its null tests.
void ScreenHandler_ATBattleUI::CheckLayout() {
  auto check = [](bool present, const char* message) {
    if (!present) engine::LogError("{}", message);
  };
  check(bool(m_MainPanel), "Main panel missing. Please set in editor.");
  check(bool(m_AllyMonsterPanel), "m_AllyMonsterPanel panel missing. Please set in editor.");
  check(bool(m_EnemyMonsterPanel), "m_EnemyMonsterPanel panel missing. Please set in editor.");
  check(bool(m_ControlsPanel), "m_ControlsPanel panel missing. Please set in editor.");
  check(bool(m_ReticlePanel), "m_ReticlePanel panel missing. Please set in editor.");
  check(bool(m_ReticleController), "m_ReticleController panel missing. Please set in editor.");
  check(bool(m_StatusUIController), "m_StatusUIController panel missing. Please set in editor.");
  check(bool(m_TimelineUIController), "m_TimelineUIController panel missing. Please set in editor.");
}

void ScreenHandler_ATBattleUI::InitButtons() {
  auto bind = [this](const engine::Ref<engine::SceneObject>& object,
                     void (ScreenHandler_ATBattleUI::*handler)()) {
    // A missing object, or one without a Button, is passed over silently; the screen then works
    // without that control.
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->OnClick.Add(this, handler);
  };
  bind(m_BattleSpeedBtn, &ScreenHandler_ATBattleUI::OnClick_BtnSpeedChange);
  bind(BtnBattlePlay, &ScreenHandler_ATBattleUI::OnClick_BtnBattlePlay);
  bind(BtnBattlePause, &ScreenHandler_ATBattleUI::OnClick_BtnBattlePause);
  bind(BtnBattleAuto, &ScreenHandler_ATBattleUI::OnClick_BtnBattleAuto);
  bind(BtnBattleManual, &ScreenHandler_ATBattleUI::OnClick_BtnBattleManual);
}

void ScreenHandler_ATBattleUI::InitPanelSets() {
  auto find = [](const engine::Ref<CanvasGroupRevealer>& panel) {
    return engine::Ref<MonsterController>(panel ? panel->GetComponent<MonsterController>() : nullptr);
  };
  m_AllyMonsterController = find(m_AllyMonsterPanel);
  m_EnemyMonsterController = find(m_EnemyMonsterPanel);
  // A column whose layout already names its screen keeps it; only an empty link is filled with
  // this one.
  for (const engine::Ref<MonsterController>& set : {m_AllyMonsterController, m_EnemyMonsterController})
    if (set && !set->m_ATBattleUI) set->m_ATBattleUI = engine::Ref<ScreenHandler_ATBattleUI>(this);
  const AccountInfo& me = AccountManager::instance().AccountInfo();
  auto showMe = [&me](MonsterController& set) {
    // An account has no separate alliance flag here, so an empty alliance name means none.
    // Opponent and log records differ: there the optional field being present decides.
    set.RefreshPlayerInfo(me.mNickName(), me.mAllianceName(), me.mAvatar, !me.mAllianceName().empty());
  };
  if (m_AllyMonsterController) {
    m_AllyMonsterController->Init();
    m_AllyMonsterController->SetPlayerInfoVisible(TutorialStep() != kTutorialNoPlayerInfoStep);
  }
  const BattleStatsManager& stats = BattleStatsManager::instance();
  if (Bootstrap::sCurrentMode == eGameMode::Replay) {
    if (m_EnemyMonsterController) {
      m_EnemyMonsterController->Init();
      m_EnemyMonsterController->SetPlayerInfoVisible(true);
    }
    const BattleLogManager* logs = BattleLogManager::Instance();
    // IsDef swaps the two names. When it is true the signed-in player is shown on the enemy column
    // and the log entry's player on the ally column; when it is false, or there is no log manager,
    // it is the other way round.
    const bool fromDefence = logs && logs->IsDef();
    MonsterController* mine = fromDefence ? m_EnemyMonsterController.Get() : m_AllyMonsterController.Get();
    MonsterController* theirs = fromDefence ? m_AllyMonsterController.Get() : m_EnemyMonsterController.Get();
    if (mine) showMe(*mine);
    // The other side is the player of the log entry the replay was opened from.
    if (theirs && logs && logs->SelItem()) {
      const TorvProtocol::BattleLogData& entry = *logs->SelItem();
      theirs->RefreshPlayerInfo(entry.Name.value_or(""), entry.AName.value_or(""), logs->SelItemAvatar,
                                entry.AName.has_value());
    }
    // The live battle's setup must not run for a replay: it would put the signed-in player on the
    // ally column even when the replay shows that player on the other side.
    return;
  }
  if (m_AllyMonsterController) showMe(*m_AllyMonsterController);
  if (!m_EnemyMonsterController) {
    engine::LogError("m_EnemyMonsterPanel has no panel set. Please fix in editor.");
    return;
  }
  m_EnemyMonsterController->Init();
  // Only a Pvp battle has a player to name on the other side. In other battles the block starts
  // hidden, and initPveNpcInfo may show it again during the sync if the level names an NPC.
  if (stats.BattleMode() == eBattleMode::Pvp) {
    const TorvProtocol::OpponentData& opponent = stats.PvpOppData();
    m_EnemyMonsterController->SetPlayerInfoVisible(true);
    m_EnemyMonsterController->RefreshPlayerInfo(opponent.NickName.value_or(""), opponent.AName.value_or(""),
                                                opponent.Avatar.value_or(""), opponent.AName.has_value());
  } else {
    m_EnemyMonsterController->SetPlayerInfoVisible(false);
  }
}

void ScreenHandler_ATBattleUI::OnMainPanelOpen(CanvasGroupRevealer& revealer) {
  ScreenHandlerUI5::OnMainPanelOpen(revealer);
  // The chosen speed is applied when the main panel opens; creating SpeedControl in OnScreenInit
  // comes before that.
  if (m_SpeedControl) m_SpeedControl->SetSpeed();
}

void ScreenHandler_ATBattleUI::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  if (!AllTutorialsFinished()) UpdateTutorialMarks();
}

void ScreenHandler_ATBattleUI::UpdateTutorialMarks() {
  // Dereferenced without a test because OnUpdate calls this only while AllTutorialsFinished is
  // false, which needs a manager.
  TutorialManager& tutorial = *TutorialManager::Instance();
  // A lesson that starts on the player's turn may begin while that turn's controls are already up: the
  // skill lesson's words come as the skill becomes usable, before the turn is announced, and the move
  // lesson after them waits for this same turn. The machine takes the start only when it waits for it.
  ATBattleManager* battle = ATBattleManager::instance();
  if (m_ControlsPanel && m_ControlsPanel->IsShown() && battle && !battle->GetActiveMonsterCtlr().IsEmpty())
    tutorial.TriggerStart(eTutorialStartCond::MyTurn);
  SetShown(TutorFrameTimeline, tutorial.CurSubStep() == kTimelineFrameSubStep);
  SetShown(TutorArrowAp, tutorial.IsInSubStep(kActionPointArrowSubStep));
  // The arrow points at Move until the spot's marker shows; a lesson played again, after a walk cut short,
  // finds the marker of the first try made and hidden.
  bool lootArrow = tutorial.CurSubStep() == kLootArrowSubStep;
  if (lootArrow) {
    ATBattleManager* manager = ATBattleManager::instance();
    const engine::Ref<engine::SceneObject>* marker =
        manager ? &manager->GetActiveMonsterCtlr().MoveRangeIndicatorForTutor : nullptr;
    // The arrow stays while there is no manager, no marker yet, or a marker that is inactive. Only
    // an active marker takes it away.
    lootArrow = !marker || !*marker || !(*marker)->ActiveSelf();
  }
  SetShown(TutorArrowLoot, lootArrow);
  SetShown(TutorArrowSkill, tutorial.IsInSubStep(kSkillArrowSubStep));
}

bool ScreenHandler_ATBattleUI::HandleDeviceBack() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  // With a message box open the key is reported as not handled. Otherwise a second press would ask
  // the surrender question again on top of the first.
  if (menus && menus->IsMenuEnabled<ScreenHandler_MsgBoxUI>()) return false;
  // The key is the surrender button: while that is hidden (the tutorial's battles) it does nothing, and the
  // key goes no further than the battle.
  if (BtnSurrender && BtnSurrender->ActiveSelf()) OnClickSurrenderBtn();
  return true;
}

void ScreenHandler_ATBattleUI::OnDestroy() {
  // Runs before the base class is torn down, while the panels can still be reached. If the battle
  // was already desynced, the m_Synced test makes this call do nothing.
  DesyncWithATBattleManager();
  ScreenHandlerUI5::OnDestroy();
}

void ScreenHandler_ATBattleUI::SyncWithATBattleManager() {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return;
  // Set only once a manager is known, so a sync that found none leaves nothing for
  // DesyncWithATBattleManager to undo.
  m_Synced = true;
  const ATTACK_DEFENSE_TYPE type = manager->GetAttackerDefenseType();
  auto sync = [](const engine::Ref<MonsterController>& set, const std::shared_ptr<BattleTeam>& team) {
    if (set && team) set->SyncWithATBattleManager(team->MonsterInfos());
  };
  // The first battle fills the columns crosswise: the ally column shows the manager's Enemy team
  // and the enemy column its Ally team. It is tested before the range 1 to 5, so the swap wins
  // whatever the type's number. A type matching neither test fills no column.
  if (type == ATTACK_DEFENSE_TYPE::FIRST_BATTLE) {
    sync(m_AllyMonsterController, manager->Enemy());
    sync(m_EnemyMonsterController, manager->Ally());
  } else if (int32_t(type) >= 1 && int32_t(type) <= 5) {
    sync(m_AllyMonsterController, manager->Ally());
    sync(m_EnemyMonsterController, manager->Enemy());
    // Cleared after both columns were synced, and only for the types 1 to 5.
    manager->ClearAllyMonsterInitHpInfo();
  }
  if (m_TimelineUIController) m_TimelineUIController->SyncWithATBattleManager();
  if (m_PainController) m_PainController->SyncWithATBattleManager();
  // Emptied before the loop adds a status for each monster, so a repeated sync starts from none.
  // The duration 0 lets ShowFloatStatus choose the length.
  if (m_StatusUIController) m_StatusUIController->ClearStatusUIs();
  for (const engine::Ref<ATBMonsterInfo>& monster : manager->AllMonInfos())
    ShowFloatStatus(monster, 0);
  if (m_BattleTimerCountDisplayController) m_BattleTimerCountDisplayController->SyncWithATBattleManager();
  if (m_BattleControlsUI) m_BattleControlsUI->SyncWithATBattleManager();
  const int32_t step = TutorialStep();
  // A step equal to one of these lessons comes from a real manager, as TutorialStep otherwise
  // returns the finished step; that is why the instance is used directly. The trigger is sent
  // after the panels were synced.
  if (step == kTutorialAutoCaptionStep || step == kTutorialNoPlayerInfoStep || step == kTutorialFirstPveStep)
    TutorialManager::Instance()->TriggerStart(eTutorialStartCond::BattleStart);
  // Overrides the player blocks set up in InitPanelSets, so it has to come after the screen's
  // initialisation.
  if (type == ATTACK_DEFENSE_TYPE::NOT_CITY_CONQUEST || type == ATTACK_DEFENSE_TYPE::FIRST_BATTLE)
    initPveNpcInfo();
}

void ScreenHandler_ATBattleUI::DesyncWithATBattleManager() {
  // Lets the call be made both explicitly and from OnDestroy, with the work done once for each
  // sync.
  if (!m_Synced) return;
  m_Synced = false;
  if (m_ReticlePanel) m_ReticlePanel->OnClose.Remove(this, &ScreenHandler_ATBattleUI::OnReticlePanelClose);
  if (m_SelectorPanel) m_SelectorPanel->OnClose.Remove(this, &ScreenHandler_ATBattleUI::OnReticlePanelClose);
  if (m_AllyMonsterController) m_AllyMonsterController->DesyncWithATBattleManager();
  if (m_EnemyMonsterController) m_EnemyMonsterController->DesyncWithATBattleManager();
  if (m_StatusUIController) m_StatusUIController->ClearStatusUIs();
  if (m_BattleControlsUI) m_BattleControlsUI->DesyncWithATBattleManager();
  if (m_TimelineUIController) m_TimelineUIController->DesyncWithATBattleManager();
  if (m_PainController) m_PainController->DesyncWithATBattleManager();
  if (m_BattleTimerCountDisplayController) m_BattleTimerCountDisplayController->DesyncWithATBattleManager();
}

void ScreenHandler_ATBattleUI::SetAffinityCanvasVisible(bool visible) {
  if (m_affinityCanvas) engine::FadeTo(*m_affinityCanvas, visible ? 1.0f : 0.0f, kAffinityFadeSeconds);
}

void ScreenHandler_ATBattleUI::ReleaseHpRecoverLock() {
  // Both columns are released, whichever team they show, so the caller need not know about the
  // swap of the first battle.
  if (m_AllyMonsterController) m_AllyMonsterController->ReleaseRecoverLock();
  if (m_EnemyMonsterController) m_EnemyMonsterController->ReleaseRecoverLock();
}

void ScreenHandler_ATBattleUI::ShowFloatStatus(const engine::Ref<ATBMonsterInfo>& monster, float duration) {
  if (!monster || !m_StatusUIController) return;
  // Exactly 0 asks for the default: kDeadStatusSeconds at 0 HP or below, kStatusSeconds above it.
  // Any other value is passed on unchanged.
  if (duration == 0) duration = monster->CurrentHP() <= 0 ? kDeadStatusSeconds : kStatusSeconds;
  m_StatusUIController->ShowStatus(*monster, duration);
}

void ScreenHandler_ATBattleUI::ShowFloatStatus(const engine::Ref<ATBDestructable>& destructable,
                                               float duration) {
  if (!destructable || !m_StatusUIController) return;
  m_StatusUIController->ShowStatus(*destructable, duration == 0 ? kStatusSeconds : duration);
}

void ScreenHandler_ATBattleUI::HideFloatStatus(const engine::Ref<ATBMonsterInfo>& monster) {
  if (monster && m_StatusUIController) m_StatusUIController->HideStatus(*monster);
}

void ScreenHandler_ATBattleUI::HideFloatStatus(const engine::Ref<ATBDestructable>& destructable) {
  if (destructable && m_StatusUIController) m_StatusUIController->HideStatus(*destructable);
}

void ScreenHandler_ATBattleUI::HideAllStatus() {
  if (m_StatusUIController) m_StatusUIController->HideAll();
}

void ScreenHandler_ATBattleUI::HideControls() {
  if (m_ControlsPanel) m_ControlsPanel->HidePanel();
}

void ScreenHandler_ATBattleUI::ShowControls() {
  // A replay takes no input, so its controls stay hidden even when a column reports a turn.
  // Controls already shown are not opened a second time.
  if (Bootstrap::sCurrentMode == eGameMode::Replay || !m_ControlsPanel || m_ControlsPanel->IsShown()) return;
  m_ControlsPanel->ShowPanel();
}

void ScreenHandler_ATBattleUI::ShowTargetsControls(const std::vector<engine::Ref<ATBMonsterInfo>>& targets,
                                                   ATBAction* action) {
  if (!m_BattleControlsUI) return;
  // A combo is chosen from the actions panel: it stands open while the combo's target is picked.
  if (action && action->ActionType() == static_cast<int32_t>(AILib::eATBActionType::Combo) &&
      m_BattleControlsUI->m_ActionsPanel)
    m_BattleControlsUI->m_ActionsPanel->ShowPanel(true);
  m_BattleControlsUI->ShowTargetsControls(targets, true);
}

void ScreenHandler_ATBattleUI::HideTargetsControls() {
  if (m_BattleControlsUI) m_BattleControlsUI->HideTargetsControls();
}

void ScreenHandler_ATBattleUI::RestoreMyTurnControls() {
  // Brings back the skills panel alone; the buttons keep what OnAllyMonsterSelected put on them.
  if (m_BattleControlsUI && m_BattleControlsUI->m_SkillsPanel) m_BattleControlsUI->m_SkillsPanel->ShowPanel();
}

void ScreenHandler_ATBattleUI::DeselectOnTimeline() {
  if (m_TimelineUIController) m_TimelineUIController->UntargetMonInfo();
}

void ScreenHandler_ATBattleUI::SelectOnTimeline(const engine::Ref<ATBMonsterInfo>& monster) {
  if (m_TimelineUIController && monster) m_TimelineUIController->TargetMonInfo(*monster);
}

void ScreenHandler_ATBattleUI::SelectOnScreen(const engine::Ref<ATBMonsterInfo>& monster) {
  if (m_TargetsPanel && monster) m_TargetsPanel->ShowConfirmTargetMonster(*monster);
}

void ScreenHandler_ATBattleUI::SelectOnScreen(engine::Vec3 groundPos) {
  if (m_TargetsPanel) m_TargetsPanel->ShowConfirmTargetGroundPos(groundPos);
}

void ScreenHandler_ATBattleUI::ShowInvalidSelection(engine::Vec3 groundPos) {
  if (m_TargetsPanel) m_TargetsPanel->ShowInvalidPos(groundPos);
}

void ScreenHandler_ATBattleUI::HideConfirmButton() {
  if (m_TargetsPanel) m_TargetsPanel->HideConfirmButton();
}

bool ScreenHandler_ATBattleUI::IsConfirmButtonShown() const {
  return m_TargetsPanel && m_TargetsPanel->IsConfirmShown();
}

void ScreenHandler_ATBattleUI::ReticleOnTarget(engine::SceneObject& target, bool green) {
  // Replays show no targeting marks, neither the panels nor the reticles.
  if (Bootstrap::sCurrentMode == eGameMode::Replay) return;
  if (m_SelectorPanel) m_SelectorPanel->ShowPanel();
  if (m_ReticlePanel) m_ReticlePanel->ShowPanel();
  // The selector and the reticle each keep their own marks, so the target is added to both in the
  // same colour.
  if (m_SelectorController) {
    if (green)
      m_SelectorController->AddGreenTarget(target);
    else
      m_SelectorController->AddRedTarget(target);
  }
  if (m_ReticleController) {
    if (green)
      m_ReticleController->AddGreenTarget(target);
    else
      m_ReticleController->AddRedTarget(target);
  }
}

void ScreenHandler_ATBattleUI::ReticlesOff(bool immediately, const std::vector<engine::SceneObject*>& keep) {
  if (m_SelectorPanel) m_SelectorPanel->HidePanel(immediately);
  if (m_ReticlePanel) m_ReticlePanel->HidePanel(immediately);
  // A gradual hide stops here and does not use keep: the reticles stay while the panels fade, and
  // OnReticlePanelClose disables them when a panel reports that it closed. An immediate hide
  // disables them now, passing on the targets to keep.
  if (!immediately) return;
  if (m_SelectorController) m_SelectorController->DisableAllReticles(&keep);
  if (m_ReticleController) m_ReticleController->DisableAllReticles(&keep);
}

void ScreenHandler_ATBattleUI::OnReticlePanelClose(CanvasGroupRevealer& revealer) {
  (void)revealer;
  // The closing of either panel clears the marks of both controllers, with no exceptions kept.
  if (m_SelectorController) m_SelectorController->DisableAllReticles(nullptr);
  if (m_ReticleController) m_ReticleController->DisableAllReticles(nullptr);
}

void ScreenHandler_ATBattleUI::SelectTarget(engine::SceneObject& target, bool green) {
  auto& markers = green ? m_TargetGreens : m_TargetReds;
  // One marker per target and colour: selecting the same target again changes nothing. The colours
  // have separate maps, so a target can carry a green and a red marker together.
  if (markers.contains(&target)) return;
  SovoStage* stage = SovoStage::Instance();
  engine::SceneObject* marker =
      SovoPrefabLoader::GetPrefab(green ? kTargetGreen : kTargetRed, target.Position(),
                                  engine::Quat::Identity(), stage ? stage->StageTransform() : nullptr);
  // Nothing is stored when no marker could be made, so a later call for the same target tries
  // again.
  if (!marker) return;
  auto* animator = marker->GetComponent<TargetAnimator>();
  // Uses the animator that came with the marker and adds one only if it has none. Either way the
  // marker is tied to its target before it is stored.
  if (!animator) animator = &marker->AddComponent<TargetAnimator>();
  animator->SetTarget(&target);
  markers.insert_or_assign(&target, engine::Ref<TargetAnimator>(animator));
}

namespace {

void ClearMarkers(base::OrderedMap<engine::SceneObject*, engine::Ref<TargetAnimator>>& markers) {
  for (auto& [target, marker] : markers) {
    (void)target;
    // An entry whose marker reference is empty has nothing to destroy and is dropped by the clear
    // below.
    if (!marker) continue;
    // The marker lets go of its target before its object is destroyed. The map is emptied only
    // after the loop, as erasing entries inside it would disturb the iteration.
    marker->SetTarget(nullptr);
    engine::Destroy(marker->Object());
  }
  markers.clear();
}

}  // namespace

void ScreenHandler_ATBattleUI::SelectsOff() {
  GreenTargetsOff();
  RedTargetsOff();
}

void ScreenHandler_ATBattleUI::GreenTargetsOff() {
  ClearMarkers(m_TargetGreens);
}

void ScreenHandler_ATBattleUI::RedTargetsOff() {
  ClearMarkers(m_TargetReds);
}

void ScreenHandler_ATBattleUI::SelectTargetOnShow(const engine::Ref<ATBMonsterInfo>& monster) {
  if (m_BattleControlsUI) m_BattleControlsUI->SelectTargetOnShow(monster);
}

void ScreenHandler_ATBattleUI::SetHPColor(const engine::Ref<ATBMonsterInfo>& monster) {
  if (monster && m_StatusUIController) m_StatusUIController->SetHpColor(*monster);
}

void ScreenHandler_ATBattleUI::AddBuffHint(int32_t buffKind, engine::SceneObject& target) {
  if (m_DamageNumberController)
    m_DamageNumberController->GenerateBuffHint(static_cast<AILib::eSovoBuff>(buffKind), target);
}

void ScreenHandler_ATBattleUI::OnAllyMonsterSelected(BattleMonsterSlot& panel) {
  ATBMonsterInfo* monster = panel.mATBMonsterInfo();
  ATBattleManager* manager = ATBattleManager::instance();
  if (monster && manager && m_BattleControlsUI) {
    // The points come from the monster's own team, not from the column: in the first battle the
    // ally column holds monsters of the manager's Enemy team.
    const std::shared_ptr<BattleTeam>& team = monster->IsAlly() ? manager->Ally() : manager->Enemy();
    const float points = team ? team->ActionPtsCurrent() : 0.0f;
    int32_t i = 0;
    for (const std::shared_ptr<MonAction>& action : monster->Actions()) {
      // An action counts as affordable when the team has at least its cost: with 3 points, a cost
      // of 3 passes and a cost of 4 does not. An empty entry gets false.
      m_BattleControlsUI->SetActionButtonUI(i, action.get(),
                                            action && points >= float(action->ActionPoint()));
      // Advances for empty entries too, so button number i stays matched to entry i of the
      // monster's list.
      ++i;
    }
    i = 0;
    for (const std::shared_ptr<MonSkill>& skill : monster->Skills()) {
      // An empty skill, or one with an id below 1, still updates its button, without a monster and
      // with every flag off. Skipping it would leave the previous monster's skill there.
      if (!skill || skill->ID() < 1) {
        m_BattleControlsUI->SetSkillButtonUI(nullptr, i, skill.get(), false, 0, false);
      } else {
        // Whether a skill can be used is asked of the simulation, which answers for points and
        // cooldown separately; actions above are checked here against the points alone.
        const AILib::SovoAILibInterface::InputCheck check =
            AILib::SovoAILibInterface::Instance().CanInputATBForInterludeActor(Context(), skill->ID());
        m_BattleControlsUI->SetSkillButtonUI(monster, i, skill.get(), check.enoughActionPoint,
                                             check.leftCoolDown, check.coolDownReady);
      }
      ++i;
    }
  }
  // Shown after the buttons were filled, so the panel does not open with the last turn's content.
  // It is reached even when no monster or manager was found.
  ShowControls();
  if (TutorialManager* tutorial = TutorialManager::Instance())
    tutorial->TriggerStart(eTutorialStartCond::MyTurn);
}

void ScreenHandler_ATBattleUI::OnEnemyMonsterSelected(BattleMonsterSlot& panel) {
  (void)panel;
}

void ScreenHandler_ATBattleUI::OnAllyMonsterDeselected(BattleMonsterSlot& panel) {
  (void)panel;
  HideControls();
}

void ScreenHandler_ATBattleUI::OnClick_BtnSpeedChange() {
  if (m_SpeedControl) m_SpeedControl->ChangeSpeed();
}

void ScreenHandler_ATBattleUI::OnClick_BtnBattlePlay() {
  SetShown(BtnBattlePlay, false);
  SetShown(BtnBattlePause, true);
  // Two clocks have to run again: the battle time of the scene and the host of the simulation.
  // Pausing stops the same two, so a change to one handler needs its counterpart in the other.
  SetBattleTimePaused(false);
  SovoOstraLibInterface::Instance().SetPause(false);
}

void ScreenHandler_ATBattleUI::OnClick_BtnBattlePause() {
  SetShown(BtnBattlePause, false);
  SetShown(BtnBattlePlay, true);
  SetBattleTimePaused(true);
  SovoOstraLibInterface::Instance().SetPause(true);
}

void ScreenHandler_ATBattleUI::InitAIDriven() {
  // A saved 1 is replayed as a press of the button, which sets the buttons, the caption and the AI
  // together. Without a saved value the battle starts in manual control.
  if (PrefsManager::getInst()->GetInt(AutoKey()) != 0) OnClick_BtnBattleAuto();
}

void ScreenHandler_ATBattleUI::OnClick_BtnBattleAuto() {
  // A refused press returns before anything changes, so neither the buttons nor the saved choice
  // move.
  if (!m_AutoBattleEnabled) {
    MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText(kAutoRefusedTextIndex));
    return;
  }
  SetShown(TextAutoBattle, true);
  SetShown(BtnBattleAuto, false);
  SetShown(BtnBattleManual, true);
  SetAIDriven(true);
}

void ScreenHandler_ATBattleUI::OnClick_BtnBattleManual() {
  SetShown(BtnBattleAuto, true);
  SetShown(BtnBattleManual, false);
  SetShown(TextAutoBattle, false);
  SetAIDriven(false);
}

void ScreenHandler_ATBattleUI::SetAIDriven(bool driven) {
  // Without a context no brain is switched, but the choice is still saved and InitAIDriven applies
  // it in a later battle.
  if (AILib::SovoContextObject* context = Context()) {
    AILib::SovoAIBrainIterator brains(context, AILib::eSovoAIType::ATBMonster);
    AILib::Param param;
    // GetNext fills param for each brain of the ATBMonster kind. No side is filtered out here; the
    // flag is sent for each brain the iterator yields.
    while (brains.GetNext(param))
      AILib::SovoAILibInterface::Instance().SetAIDriven(context, param.m_Info.m_BrainId, driven);
  }
  PrefsManager::getInst()->SetInt(AutoKey(), driven ? 1 : 0);
}

void ScreenHandler_ATBattleUI::OnClickSurrenderBtn() {
  if (Bootstrap::sCurrentMode == eGameMode::Battle) {
    MsgBox::Instance().OpenMsgBox(
        eMsgStyle::YesNo, Text("Battle_Button_Surrender"), Text("General_ConfirmationMSG_BattleSurrender"),
        [self = engine::Ref<ScreenHandler_ATBattleUI>(this)] {
          if (self) self->OnClickGiveUpBattleYes();
        },
        [self = engine::Ref<ScreenHandler_ATBattleUI>(this)] {
          if (self) self->OnClickGiveUpBattleNo();
        });
  } else if (Bootstrap::sCurrentMode == eGameMode::Replay) {
    // Leaving a replay loses nothing, so it goes straight to the Building mode. In modes other
    // than Battle and Replay the button does nothing.
    if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Building);
  }
}

// A replay has nothing to give up: the same button only leaves it, and says so.
void ScreenHandler_ATBattleUI::LabelSurrenderAsLeave() {
  engine::SceneObject* label = BtnSurrender ? BtnSurrender->Find("Label") : nullptr;
  auto* text = label ? label->GetComponent<engine::Label>() : nullptr;
  if (!text) return;
  // The localising component gets the new key as well as the label getting the text, so the two
  // agree on what is shown.
  if (auto* localised = label->GetComponent<TextLoc>()) localised->newValue(std::string(kLeaveReplayKey));
  text->SetText(Text(kLeaveReplayKey));
}

void ScreenHandler_ATBattleUI::OnClickGiveUpBattleYes() {
  // Only tells the simulation. The screen does not close itself here, and without a context the
  // answer has no effect.
  if (AILib::SovoContextObject* context = Context()) AILib::SovoAILibInterface::Instance().Surrender(context);
}

const ConfigLib::LevelData* ScreenHandler_ATBattleUI::ShownPveLevel() {
  // The tutorial's defence battle plays a level of its own that no campaign choice names: without this the
  // plate would keep the first battle's name, or none after a relaunch.
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && !tutorial->AllFinished() && tutorial->CurStep() == kTutorialDefenceStep)
    return ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType(kTutorialDefenceLevel, false);
  // May be null when no level was chosen; ShowLevelName then blanks both texts.
  return BattleStatsManager::instance().m_CurLevelData;
}

void ScreenHandler_ATBattleUI::ShowLevelName() {
  const BattleStatsManager& stats = BattleStatsManager::instance();
  auto set = [](const engine::Ref<engine::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
  };
  // A Pvp battle shows the opponent's alliance in place of a level name. For a level the
  // condition's key is built with a literal zero, not padding: condition 2 reads
  // "Battle_WinCondition_02", while 10 would read "Battle_WinCondition_010".
  if (stats.BattleMode() == eBattleMode::Pvp) {
    set(m_LevelName, stats.PvpOppData().AName.value_or(""));
    set(m_WinningCondition, Text("Battle_WinCondition_03"));
    SetShown(m_ConditionRoot, false);
  } else if (const ConfigLib::LevelData* level = ShownPveLevel()) {
    set(m_LevelName, Text(level->Name));
    set(m_WinningCondition, Text(base::Format("Battle_WinCondition_0{0}", level->WinCondition)));
    SetShown(m_ConditionRoot, true);
  } else {
    set(m_LevelName, "");
    set(m_WinningCondition, "");
  }
}

void ScreenHandler_ATBattleUI::ShowSublevel() {
  BattleStatsManager& stats = BattleStatsManager::instance();
  if (!Sublevel || !SublevelText || stats.BattleMode() == eBattleMode::Pvp) return;
  PVEManager* pve = PVEManager::getInst();
  const std::string levelId = SovoOstraLibInterface::Instance().CurPveLvId;
  // Without a PVE manager the count is 1, and a level of a single part shows no banner.
  const int32_t count = pve ? pve->GetSublevelNum(levelId) : 1;
  if (count == 1) return;
  const std::vector<std::string> parts = base::Split(levelId, '_');
  int32_t number = 1;
  // The part number is the fourth piece of the id: "1_2_3_2" gives 2. An id with another number of
  // pieces, or a fourth piece that is no number, gives 1.
  if (parts.size() == 4) number = base::ParseNumber<int32_t>(parts[3]).value_or(1);
  // The last number shown is kept in the statistics, not in the screen, so a new screen for the
  // same part does not play the banner again.
  if (number == stats.LastShowSubLevl) return;
  stats.LastShowSubLevl = number;
  Sublevel->Object().SetActive(true);
  // The callback holds a tested reference, as the animation may outlast the screen. When it ends,
  // OnSubLevelEnd turns off the object activated above.
  Sublevel->Play([self = engine::Ref<ScreenHandler_ATBattleUI>(this)] {
    if (self) self->OnSubLevelEnd();
  });
  // Part 2 of 3 reads "2 / 3".
  SublevelText->SetText(base::Format("{0} / {1}", number, count));
}

void ScreenHandler_ATBattleUI::OnSubLevelEnd() {
  if (Sublevel) Sublevel->Object().SetActive(false);
}

void ScreenHandler_ATBattleUI::initPveNpcInfo() {
  const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData;
  // A battle without a chosen level has no NPCs to name, and the blocks stay as InitPanelSets left
  // them.
  if (!level) return;
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  auto show = [&tables](const engine::Ref<MonsterController>& set, int npcId) {
    // An id of 0 or below means that side has no NPC; its block is neither shown nor changed, so
    // an ally column keeps the signed-in player's name.
    if (!set || npcId <= 0) return;
    set->SetPlayerInfoVisible(true);
    set->RefreshNpcInfo(tables.GetNpcDataByID(npcId));
  };
  show(m_AllyMonsterController, level->AllyNpcID);
  show(m_EnemyMonsterController, level->EnemyNpcID);
}
