#include "battle/control/ATBattleManager.h"

#include "app/dialogue/DialogueHandler.h"
#include "app/modes/Bootstrap.h"
#include "app/scenes/TransitionScreenUI.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleStatsManager.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"

namespace {

constexpr int32_t kTutorialFirstBattleStep = 10;
constexpr int32_t kTutorialDefenseStep = 60;
// The defence tutorial looks at the town from the other side.
constexpr int32_t kDefenseTutorialAngle = 180;
// Walls and wall groups with an id within their type from here on are scenery, not targets.
constexpr int32_t kFirstSceneryWallId = 1000;

AILib::SovoContextObject* Context() {
  return SovoOstraLibInterface::Instance().ContextObj();
}
AILib::SovoAILibInterface& Facade() {
  return AILib::SovoAILibInterface::Instance();
}

// The agent on a monster info's object; the info sits on the agent's object.
SovoAILibOstraAgent* AgentOf(const engine::Ref<ATBMonsterInfo>& info) {
  return info ? info->GetComponent<SovoAILibOstraAgent>() : nullptr;
}

std::string NameOf(const engine::Ref<ATBMonsterInfo>& info) {
  // PENDING(battle monsters): ATBMonsterInfo::Name, the attribute name with its suffix letter
  return info ? info->Object().Name() : std::string("none");
}

bool IsDialogueOpen() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus && menus->FindMenu<DialogueHandler>() != nullptr;
}

}  // namespace

ATBattleManager::ATBattleManager() : m_ActiveMonsterCtlr(std::make_unique<::ActiveMonsterController>()) {}

ATBattleManager::~ATBattleManager() = default;

void ATBattleManager::ReleaseInstance() {
  if (ATBattleManager* manager = Instance()) engine::Destroy(*manager);
}

void ATBattleManager::OnCreate() {
  MonoSingleton<ATBattleManager>::OnCreate();
}

void ATBattleManager::OnFirstFrame() {
  StartStep();
}

void ATBattleManager::OnDestroy() {
  DestroySystems();
  if (m_BattleCamObject) engine::Destroy(*m_BattleCamObject);
  MonoSingleton<ATBattleManager>::OnDestroy();
}

void ATBattleManager::Init() {
  // PENDING(battle time): ATBattleTicker::instance, so that the battle ticker exists
}

void ATBattleManager::StartStep() {
  // PENDING(battle time): m_BattleTime = a new ATBBattleTime, not paused, speed 1, time scale 1, its unscaled
  // time the engine's unscaled clock now
  // PENDING(battle camera): when there is no camera yet, instantiate "Prefabs/ATBattleCamera" and hold its
  // ATBattleCamera in m_BattleCam and its object in m_BattleCamObject
  SubscribeController();
  // PENDING(battle monsters): m_Ally = a new BattleTeam with its ally flag set, m_Enemy = one without
  m_Teams = {m_Ally, m_Enemy};
  m_Counter = 0;
  // PENDING(battle interludes): ShowSkill to the interlude manager's InterludeStartCallBack and HideSkill to
  // its InterludeEndCallBack
}

void ATBattleManager::SubscribeController() {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  controller.OnTurnEnded.Add(this, &ATBattleManager::OnActiveMonsterDone);
  controller.OnActionSelected.Add(this, &ATBattleManager::OnActiveMonsterActionSelected);
  controller.OnAwaitingTargetForAction.Add(this, &ATBattleManager::OnActiveMonsterAwaitingTargetForAction);
  controller.OnEndAwaitingTargetForAction.Add(this,
                                              &ATBattleManager::OnActiveMonsterEndAwaitingTargetForAction);
}

void ATBattleManager::DestroySystems() {
  m_ActiveMonsterCtlr->RemoveAllEventListeners();
  // PENDING(battle interludes): unsubscribe ShowSkill and HideSkill from the interlude manager
  // PENDING(battle HUD): ScreenHandler_ATBattleUI::DesyncWithATBattleManager when the HUD is open
  // PENDING(battle monsters): drop every subscriber of each monster info's ten events, BattleTeam::Reset on
  // both teams, and every subscriber of each destructable's OnHPChanged
  m_Destructables.clear();
  // PENDING(battle HUD): close ScreenHandler_ATBattleUI through the screen manager
  m_BattleTime.reset();
}

void ATBattleManager::Reset(bool resetCloseUpCam) {
  DestroySystems();
  StartStep();
  m_MonstersSynced = false;
  SyncWithAILib(resetCloseUpCam);
  // PENDING(battle camera): InitAndSyncATBattleUI(false) when !resetCloseUpCam, the HUD back at once without
  // the win-condition briefing
}

bool ATBattleManager::SyncWithAILib(bool resetCloseUpCam) {
  if (m_MonstersSynced) return false;
  // PENDING(battle monsters): BattleTeam::Reset on both teams
  AILib::SovoAIBrainIterator monsters(Context(), AILib::eSovoAIType::ATBMonster);
  while (monsters.GetNext(m_Param)) {
    if (m_Param.m_Info.m_State == AILib::eSovoAIState::Destroyed) continue;
    if (auto* agent = SovoAILibOstraAgent::FromHandle(m_Param.m_Info.m_AgentObject)) {
      ATBMonsterInfo* info = agent->GetComponent<ATBMonsterInfo>();
      // PENDING(battle monsters): an info already there drops every subscriber of its ten events, and its
      // ModelStateController subscribes to it again, since the drop takes the model's handlers too
      if (!info) info = &agent->Object().AddComponent<ATBMonsterInfo>();
      // PENDING(battle monsters): append info to m_Enemy when m_Info.m_Defense, else to m_Ally
      (void)info;
    }
    m_MonstersSynced = true;
  }
  const auto wallMask = static_cast<AILib::eSovoAIType>(static_cast<int32_t>(AILib::eSovoAIType::Wall) |
                                                        static_cast<int32_t>(AILib::eSovoAIType::WallGroup));
  AILib::SovoAIBrainIterator walls(Context(), wallMask);
  while (walls.GetNext(m_Param)) {
    if (m_Param.m_Info.m_State == AILib::eSovoAIState::Destroyed) continue;
    auto* agent = SovoAILibOstraAgent::FromHandle(m_Param.m_Info.m_AgentObject);
    if (!agent || agent->IdWithinAIType() >= kFirstSceneryWallId) continue;
    // PENDING(battle monsters): take or add the agent's ATBDestructable, subscribe OnDestructableHPChanged
    // to its OnHPChanged and append it to m_Destructables
  }
  if (m_MonstersSynced) {
    if (TransitionScreenUI* transition = TransitionScreenUI::Instance())
      transition->FinishLoadingProgressDelayed();
    if (engine::Scene::Current().ActiveSceneName() == "torv_city") {
      const eGameMode mode = Bootstrap::sCurrentMode;
      if (mode == eGameMode::Battle || mode == eGameMode::Replay) {
        // PENDING(battle camera): the opening choice when resetCloseUpCam, then BattleCameraDefulSet on
        // ATBattleCamera::CamController at the first enemy
        (void)resetCloseUpCam;
      }
    } else {
      // PENDING(battle camera): CloseUpCamController's clear
    }
  }
  // PENDING(battle monsters): for every monster info, ATBattleCamera::OnMonBuffAdded and OnMonStatusChanged
  // to OnBuffAdded, OnMonHPChanged to OnHPChanged, OnMonsterAnimActionStart to OnActiveAnimStarted
  m_IsBattleOver = false;
  return m_MonstersSynced;
}

bool ATBattleManager::CheckMonstersSynced() {
  if (m_MonstersSynced) return true;
  if (Bootstrap::sCurrentMode == eGameMode::Replay) {
    ++m_Counter;
    if (m_Counter < 2) return false;
  }
  SyncWithAILib(true);
  return false;
}

void ATBattleManager::OnFrame() {
  // Nothing to mirror before the host has a simulation.
  if (!Context()) return;
  if (!CheckMonstersSynced() || IsDialogueOpen()) return;
  if (!m_IsBattleOver) {
    // PENDING(battle monsters): BattleTeam::Update on m_Ally, then on m_Enemy
    UpdateActiveMonsterController();
    CheckBattleOver();
  }
  CheckReplayOver();
  if (!m_IsBattleOver) {
    // PENDING(battle time): unscaled delta = frame delta / battle time scale; unscaled time += that delta
  }
  if (m_TimeUntilTargetConfirmed > 0) {
    m_TimeUntilTargetConfirmed -= GetTime().UnscaledDeltaTime();
    if (m_TimeUntilTargetConfirmed <= 0) {
      m_TimeUntilTargetConfirmed = 0;
      OnConfirmClicked();
    }
  }
}

void ATBattleManager::UpdateActiveMonsterController() {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (SovoOstraLibInterface::Instance().GetIsReplaying()) return;
  if (Facade().GetATBInterludeActorParam(Context(), m_Param)) {
    const int32_t brainId = m_Param.m_Info.m_BrainId;
    engine::Ref<ATBMonsterInfo> info;
    if (!Facade().GetIsAIDriven(Context(), brainId) && !m_Param.m_Info.m_Defense &&
        m_Param.m_Info.m_ATBInfo.m_WaitingForInput)
      info = GetMonInfoForBrainId(brainId);
    if (info) {
      if (controller.IsEmpty()) {
        controller.SetActiveMonsterInfo(info);
        // PENDING(battle HUD): ShowFloatStatus(info, 9999), then SelectTarget on the info's model transform,
        // green when the info IsAlly
      } else if (controller.MonsterInfo() != info) {
        engine::LogError("ActiveMonsterController seems to be out of sync with AILib! {} != {}",
                         NameOf(controller.MonsterInfo()), NameOf(info));
      }
    }
  } else if (!controller.IsEmpty()) {
    controller.UnsetActiveMonsterInfo();
    // PENDING(battle HUD): HideControls when the HUD is open
  }
  if (!controller.IsEmpty() && controller.ActionSelected()) controller.Update();
}

void ATBattleManager::OnActiveMonsterActionSelected(engine::Ref<ATBMonsterInfo> monInfo, ATBAction* action,
                                                    int32_t targetId) {
  SovoAILibOstraAgent* agent = AgentOf(monInfo);
  if (!agent || !action || agent->AIParam().m_Info.m_Defense) return;
  Facade().InputATBForInterludeActor(Context(), action->ID(), targetId,
                                     m_ActiveMonsterCtlr->LastTouchedBattleGridPos());
  // PENDING(battle HUD): HideControls
}

void ATBattleManager::OnActiveMonsterDone(engine::Ref<ATBMonsterInfo> monInfo) {
  engine::LogInfo("OnActiveMonsterDone {}", NameOf(monInfo));
  // A confirmation still counting down belongs to the turn that just ended.
  m_TimeUntilTargetConfirmed = 0;
  // PENDING(battle HUD): SelectsOff, then ShowFloatStatus(monInfo, 1)
}

void ATBattleManager::CheckBattleOver() {
  if (m_IsBattleOver) return;
  // PENDING(battle monsters): with living allies (BattleTeam::GetLivingMonsters), go on only when
  // CheckWinConditions; with none, go on regardless. Until teams exist no ally is known to live.
  if (!CheckWinConditions(0)) return;
  if (SovoOstraLibInterface::Instance().BattleInitInput().m_NeedConfirmRespawn) return;
  // PENDING(battle interludes): SovoATBInterludeCinematicsManager::LastMonsterKiller is known
  const bool lastKillerKnown = false;
  if (!lastKillerKnown) return;
  ClearAllDropEffect();
  // PENDING(battle camera): deactivate the battle camera's object
  // PENDING(battle HUD): HideScreen without animation when the HUD is open
  m_IsBattleOver = true;
}

bool ATBattleManager::CheckWinConditions(int32_t) {
  AILib::GameResult result;
  if (!Facade().GetGameResultInfo(Context(), result)) return false;
  return result.m_GameEnded || result.m_LevelEnded;
}

void ATBattleManager::CheckReplayOver() {
  if (Bootstrap::sCurrentMode != eGameMode::Replay || !Facade().HasReplayStreamReachedEnd(Context())) return;
  // PENDING(battle HUD): close ScreenHandler_ATBattleUI
  // PENDING(battle screens): when no ScreenHandler_ReplayResultUI is open, create and show it, log
  // "Replay stream ended but game result not ended!!!" when the game result has not ended, and RefreshUI it
}

std::vector<engine::Ref<ATBMonsterInfo>> ATBattleManager::AllMonInfos() const {
  // PENDING(battle monsters): the ally team's infos in team order, then the enemy's
  return {};
}

ScreenHandler_ATBattleUI* ATBattleManager::ATBattleUI() const {
  // PENDING(battle HUD): the open ScreenHandler_ATBattleUI through MenuManagerTorv
  return nullptr;
}

engine::Ref<ATBMonsterInfo> ATBattleManager::GetMonInfoForBrainId(int32_t brainId) const {
  for (const engine::Ref<ATBMonsterInfo>& info : AllMonInfos()) {
    SovoAILibOstraAgent* agent = AgentOf(info);
    if (agent && agent->IdForAILib() == brainId) return info;
  }
  return {};
}

MonStatusFloatUI* ATBattleManager::GetMonHpUIById(int32_t) const {
  // PENDING(battle HUD): the MonStatusFloatUI of that monster in the HUD's status controller map
  return nullptr;
}

engine::Ref<ATBMonsterInfo> ATBattleManager::GetMonsterInfoByIndex(BattleTeam_TYPE side,
                                                                   int32_t index) const {
  if (side != BattleTeam_TYPE::ALLY && side != BattleTeam_TYPE::ENEMY) return {};
  // PENDING(battle monsters): the info of that side's BattleTeam at index, none past its count
  (void)index;
  return {};
}

engine::Ref<ATBMonsterInfo> ATBattleManager::GetAllyMonsterInfoByIndex(int32_t index) const {
  return GetMonsterInfoByIndex(BattleTeam_TYPE::ALLY, index);
}

engine::Ref<ATBMonsterInfo> ATBattleManager::GetEnemyMonsterInfoByIndex(int32_t index) const {
  return GetMonsterInfoByIndex(BattleTeam_TYPE::ENEMY, index);
}

engine::Vec3 ATBattleManager::GetAgentPosByIndex(BattleTeam_TYPE side, int32_t index, int32_t height) const {
  SovoAILibOstraAgent* agent = AgentOf(GetMonsterInfoByIndex(side, index));
  if (!agent) return {};
  AILib::Param param;
  if (!Facade().GetParam(Context(), agent->IdForAILib(), param)) return {};
  return GetAgentPosByParam(param, height);
}

engine::Vec3 ATBattleManager::GetAgentPosByParam(const AILib::Param& param, int32_t height) {
  using AILib::SovoConstants;
  const AILib::SovoVector2 city =
      SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(param.m_Info.m_Position);
  return {city.x.floatValue(), static_cast<float>(height), city.z.floatValue()};
}

ATTACK_DEFENSE_TYPE ATBattleManager::GetAttackerDefenseType() const {
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    if (tutorial->CurStep() == kTutorialFirstBattleStep) return ATTACK_DEFENSE_TYPE::FIRST_BATTLE;
    if (tutorial->CurStep() == kTutorialDefenseStep) return ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE;
  }
  if (const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData)
    return static_cast<ATTACK_DEFENSE_TYPE>(level->BattleType);
  return ATTACK_DEFENSE_TYPE::PLAYER_ATTACK;
}

int32_t ATBattleManager::GetBattleCameraAngle() const {
  const std::string& levelId = SovoOstraLibInterface::Instance().CurPveLvId;
  if (!levelId.empty()) {
    if (const ConfigLib::LevelData* level =
            ConfigLib::ConfigLibInterface::Instance().GetPveLevelData(levelId))
      return level->m_Angle;
    // PENDING(battle driver): the m_Angle of the sub-level of TorvATBDemo's level id, when it has one
  }
  if (const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData)
    return level->m_Angle;
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial && tutorial->CurStep() == kTutorialDefenseStep ? kDefenseTutorialAngle : 0;
}

void ATBattleManager::SetCurTurnATBMonsterInfo(const engine::Ref<ATBMonsterInfo>& info) {
  // PENDING(battle HUD): SetHPColor for that monster when the HUD is open
  curTurnATBMonsterInfo = info;
}

void ATBattleManager::RegisterDropEffect(engine::SceneObject& _go) {
  m_DropItemEffect.emplace_back(&_go);
}

void ATBattleManager::ClearAllDropEffect() {
  for (const engine::Ref<engine::SceneObject>& effect : m_DropItemEffect)
    if (effect) engine::Destroy(*effect);
}

void ATBattleManager::RecordHpBeforeRecover() {
  m_dicHpBeforeSubLvRecover = {};
  // PENDING(battle monsters): every ally info's Id to its CurrentHP
}

float ATBattleManager::GetAllyMonsterInitHp(int32_t id) const {
  auto found = m_dicHpBeforeSubLvRecover.find(id);
  return found == m_dicHpBeforeSubLvRecover.end() ? -1.0f : found->second;
}

void ATBattleManager::OnMonHPChanged(ATBMonsterInfo&, float neoValue, float prevValue) {
  // PENDING(battle HUD): ShowFloatStatus(monInfo, 0) when the HUD is open
  // PENDING(battle camera): ATBattleCamera::Shock(0.25, 1) when neoValue < prevValue
  (void)neoValue;
  (void)prevValue;
}

void ATBattleManager::OnDestructableHPChanged(ATBDestructable&, float neoValue, float prevValue) {
  // PENDING(battle HUD): with the HUD open, HideFloatStatus(d) when neoValue <= 0, else ShowFloatStatus(d, 0)
  // unless prevValue truncates to 1 (the placeholder before the first update)
  (void)neoValue;
  (void)prevValue;
}

void ATBattleManager::OnMonsterAnimActionStart(ATBMonsterInfo&) {
  // PENDING(battle monsters): when HasActiveAnim(false) and the simulation target id is above 0, look the
  // target up by brain id and, with the HUD open, ShowFloatStatus(target, 9999)
}
