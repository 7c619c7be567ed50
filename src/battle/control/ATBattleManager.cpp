/*
 * Runs one battle on the client by polling the simulation every frame and passing what it finds to
 * the teams, the HUD, the camera and the turn controller. StartStep builds the teams and
 * subscriptions, SyncWithAILib fills the teams from the simulation's brains, and OnFrame then
 * drives updates, turn changes and the end checks. Player choices travel the other way, from the
 * turn controller's events into the facade. DestroySystems undoes StartStep's subscriptions, so
 * the two must alternate, as Reset does. m_Param is a scratch buffer shared by the sync loops and
 * the turn check, so its content lasts only until the next read.
 */
#include "battle/control/ATBattleManager.h"

#include <algorithm>
#include <cmath>

#include "app/caches/SovoPrefabLoader.h"
#include "app/dialogue/DialogueHandler.h"
#include "app/modes/Bootstrap.h"
#include "app/scenes/TransitionScreenUI.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/ModelStateController.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ATBattleTicker.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleFacade.h"
#include "battle/control/BattleTeam.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "battle/opening/CloseUpCamController.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "battle/screens/floating/MonStatusFloatUI.h"
#include "battle/screens/floating/StatusUIController.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/results/ScreenHandler_ReplayResultUI.h"
#include "city/scene/RegionManager.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "input/TorvCamController.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"

namespace {

constexpr const char* kBattleCameraPrefab = "Prefabs/ATBattleCamera";
// The camera's shake when a monster loses HP.
constexpr float kHitShockSeconds = 0.25f;
constexpr float kHitShockIntensity = 1;
constexpr int32_t kTutorialFirstBattleStep = 10;
constexpr int32_t kTutorialDefenseStep = 60;
// The defence tutorial looks at the town from the other side.
constexpr int32_t kDefenseTutorialAngle = 180;
// Walls and wall groups with an id within their type from here on are scenery, not targets.
constexpr int32_t kFirstSceneryWallId = 1000;
// A floating status shown for this long stays until the turn is over.
constexpr float kStatusUntilTurnEnds = 9999;
// A wall's mirror holds this HP until its first update.
constexpr float kDestructablePlaceholderHp = 1;

// Can be null while the host has no simulation yet, which is why OnFrame tests it before anything
// else runs.
AILib::SovoContextObject* Context() {
  return SovoOstraLibInterface::Instance().ContextObj();
}

// The agent on a monster info's object; the info sits on the agent's object.
SovoAILibOstraAgent* AgentOf(const engine::Ref<ATBMonsterInfo>& info) {
  return info ? info->GetComponent<SovoAILibOstraAgent>() : nullptr;
}

// Meant for log lines, where the ref may be empty; "none" then stands in for the name.
std::string NameOf(const engine::Ref<ATBMonsterInfo>& info) {
  return info ? info->Name() : std::string("none");
}

bool IsDialogueOpen() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus && menus->FindMenu<DialogueHandler>() != nullptr;
}

}  // namespace

// The turn controller is made once here and outlives a Reset; only its subscriptions are dropped
// and added again.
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

// The camera object is destroyed here and not in DestroySystems, because Reset also runs
// DestroySystems and goes on using the same camera.
void ATBattleManager::OnDestroy() {
  DestroySystems();
  if (m_BattleCamObject) engine::Destroy(*m_BattleCamObject);
  MonoSingleton<ATBattleManager>::OnDestroy();
}

void ATBattleManager::Init() {
  ATBattleTicker::instance();
}

// Builds the per-battle state. It adds handlers without checking for earlier ones, so a second run
// needs DestroySystems first, or each event would reach this manager twice.
void ATBattleManager::StartStep() {
  m_BattleTime = std::make_shared<ATBBattleTime>();
  // A camera left from before a Reset is kept. If the prefab can't be loaded the ref stays empty,
  // so code using m_BattleCam has to test it.
  if (!m_BattleCam) {
    if (engine::SceneObject* object =
            SovoPrefabLoader::GetPrefab(kBattleCameraPrefab, {}, engine::Quat::Identity(), nullptr)) {
      m_BattleCamObject = engine::Ref<engine::SceneObject>(object);
      m_BattleCam = engine::Ref<ATBattleCamera>(object->GetComponent<ATBattleCamera>());
    }
  }
  SubscribeController();
  m_Ally = std::make_shared<BattleTeam>(true);
  m_Enemy = std::make_shared<BattleTeam>(false);
  // Allies come first, and AllMonInfos returns the monsters in this same order.
  m_Teams = {m_Ally, m_Enemy};
  m_Counter = 0;
  SovoATBInterludeCinematicsManager& interludes = SovoATBInterludeCinematicsManager::Instance();
  interludes.InterludeStartCallBack.Add(this, &ATBattleManager::ShowSkill);
  interludes.InterludeEndCallBack.Add(this, &ATBattleManager::HideSkill);
}

// The counterpart is RemoveAllEventListeners on the controller in DestroySystems, which drops
// these four handlers together with any others.
void ATBattleManager::SubscribeController() {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  controller.OnTurnEnded.Add(this, &ATBattleManager::OnActiveMonsterDone);
  controller.OnActionSelected.Add(this, &ATBattleManager::OnActiveMonsterActionSelected);
  controller.OnAwaitingTargetForAction.Add(this, &ATBattleManager::OnActiveMonsterAwaitingTargetForAction);
  controller.OnEndAwaitingTargetForAction.Add(this,
                                              &ATBattleManager::OnActiveMonsterEndAwaitingTargetForAction);
}

// Takes the battle apart but leaves the manager, the turn controller and the camera alive, so that
// StartStep can build on them again. m_MonstersSynced is not touched here; Reset clears it itself.
void ATBattleManager::DestroySystems() {
  m_ActiveMonsterCtlr->RemoveAllEventListeners();
  SovoATBInterludeCinematicsManager& interludes = SovoATBInterludeCinematicsManager::Instance();
  interludes.InterludeStartCallBack.Remove(this, &ATBattleManager::ShowSkill);
  interludes.InterludeEndCallBack.Remove(this, &ATBattleManager::HideSkill);
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->DesyncWithATBattleManager();
  // The monsters are reached through m_Teams, so their listeners are dropped before the teams are
  // reset.
  for (const engine::Ref<ATBMonsterInfo>& info : AllMonInfos())
    if (info) info->RemoveAllEventListeners();
  for (const std::shared_ptr<BattleTeam>& team : m_Teams)
    if (team) team->Reset();
  for (const engine::Ref<ATBDestructable>& destructable : m_Destructables)
    if (destructable) destructable->RemoveAllEventListeners();
  m_Destructables.clear();
  if (MenuManagerTorv* menus = MenuManagerTorv::Instance()) menus->CloseMenu<ScreenHandler_ATBattleUI>();
  m_BattleTime.reset();
}

// Restarts the battle in place. The synced flag must be cleared before SyncWithAILib, which
// otherwise returns at once and leaves the new teams empty. With resetCloseUpCam true the sync may
// play the opening again; with false the opening is skipped.
void ATBattleManager::Reset(bool resetCloseUpCam) {
  DestroySystems();
  StartStep();
  m_MonstersSynced = false;
  SyncWithAILib(resetCloseUpCam);
  // Without a new opening the HUD comes back at once, without the briefing.
  if (!resetCloseUpCam) InitAndSyncATBattleUI(false);
}

// Fills both teams and the wall list from the simulation and hooks up the events. Returns true
// only when this call found monsters; a call after a successful sync does nothing and returns
// false.
bool ATBattleManager::SyncWithAILib(bool resetCloseUpCam) {
  if (m_MonstersSynced) return false;
  for (const std::shared_ptr<BattleTeam>& team : m_Teams)
    if (team) team->Reset();
  AILib::SovoAIBrainIterator monsters(Context(), AILib::eSovoAIType::ATBMonster);
  while (monsters.GetNext(m_Param)) {
    // Destroyed monsters get no place in a team, so a sync in mid-battle lists only those still
    // standing.
    if (m_Param.m_Info.m_State == AILib::eSovoAIState::Destroyed) continue;
    if (auto* agent = SovoAILibOstraAgent::FromHandle(m_Param.m_Info.m_AgentObject)) {
      ATBMonsterInfo* info = agent->GetComponent<ATBMonsterInfo>();
      if (info) {
        // The info component may have survived an earlier sync on the same agent. Emptying its
        // events first means the subscriptions made at the end of this method exist once, not once
        // per sync.
        info->RemoveAllEventListeners();
        // The drop took the model controller's handlers too: it subscribes again.
        info->RebindModelController();
      } else {
        info = &agent->Object().AddComponent<ATBMonsterInfo>();
      }
      (m_Param.m_Info.m_Defense ? m_Enemy : m_Ally)->MonsterInfos().emplace_back(info);
    }
    // Set inside the loop, so a simulation that has no monsters yet leaves the flag false and
    // CheckMonstersSynced tries again on the next frame.
    m_MonstersSynced = true;
  }
  // The type values are combined as bit flags, so one iterator walks both walls and wall groups.
  const auto wallMask = static_cast<AILib::eSovoAIType>(static_cast<int32_t>(AILib::eSovoAIType::Wall) |
                                                        static_cast<int32_t>(AILib::eSovoAIType::WallGroup));
  AILib::SovoAIBrainIterator walls(Context(), wallMask);
  while (walls.GetNext(m_Param)) {
    if (m_Param.m_Info.m_State == AILib::eSovoAIState::Destroyed) continue;
    auto* agent = SovoAILibOstraAgent::FromHandle(m_Param.m_Info.m_AgentObject);
    // An id of 999 still becomes a target, while 1000 is skipped as scenery.
    if (!agent || agent->IdWithinAIType() >= kFirstSceneryWallId) continue;
    ATBDestructable* destructable = agent->GetComponent<ATBDestructable>();
    if (!destructable) destructable = &agent->Object().AddComponent<ATBDestructable>();
    destructable->OnHPChanged.Add(this, &ATBattleManager::OnDestructableHPChanged);
    m_Destructables.emplace_back(destructable);
  }
  if (m_MonstersSynced) {
    if (Bootstrap::sCurrentMode == eGameMode::Replay) DecorateReplayCity();
    if (TransitionScreenUI* transition = TransitionScreenUI::Instance())
      transition->FinishLoadingProgressDelayed();
    // The opening and the camera defaults belong to the city scene in Battle or Replay mode. In
    // any other scene the close-up camera is cleared instead.
    if (engine::Scene::Current().ActiveSceneName() == "torv_city") {
      const eGameMode mode = Bootstrap::sCurrentMode;
      if (mode == eGameMode::Battle || mode == eGameMode::Replay) {
        if (resetCloseUpCam) StartOpening();
        if (m_BattleCam) {
          if (TorvCamController* controller = m_BattleCam->CamController())
            controller->BattleCameraDefulSet();
        }
      }
    } else {
      CloseUpCamController::instance().Clear();
    }
  }
  // Runs after both teams are filled, because AllMonInfos reads them. The camera's handler is
  // added before the manager's own, and only if there is a camera.
  for (const engine::Ref<ATBMonsterInfo>& info : AllMonInfos()) {
    if (!info) continue;
    if (m_BattleCam) info->OnBuffAdded.Add(m_BattleCam.Get(), &ATBattleCamera::OnMonBuffAdded);
    info->OnBuffAdded.Add(this, &ATBattleManager::OnMonStatusChanged);
    info->OnHPChanged.Add(this, &ATBattleManager::OnMonHPChanged);
    info->OnActiveAnimStarted.Add(this, &ATBattleManager::OnMonsterAnimActionStart);
  }
  // A fresh sync reopens the battle: OnFrame resumes the team updates and the end check that
  // CheckBattleOver had stopped.
  m_IsBattleOver = false;
  return m_MonstersSynced;
}

// A replay brings the raided city's buildings but not its regions. The player's own city (a defence) has
// its list; another player's city counts as open wherever the replay stands a building, so its locked
// land gets the same trees and ponds as in the live raid and no tree grows through a building.
void ATBattleManager::DecorateReplayCity() {
  RegionManager* regions = RegionManager::Instance();
  BattleLogManager* logs = BattleLogManager::Instance();
  std::vector<int32_t> open;
  if (logs && logs->IsDef()) {
    open = regions->MyUnlockInfo();
  } else {
    AILib::SovoAIBrainIterator buildings(Context(), AILib::eSovoAIType::Building);
    AILib::Param building;
    while (buildings.GetNext(building)) {
      auto* agent = SovoAILibOstraAgent::FromHandle(building.m_Info.m_AgentObject);
      if (!agent) continue;
      const engine::Vec3 at = agent->Object().Position();
      // Negative positions are dropped before the cast, which truncates toward zero: x = -0.5
      // would otherwise become cell 0 and open a region the building does not stand in.
      if (at.x < 0 || at.z < 0) continue;
      const int32_t idx = RegionManager::RegionOfCell(static_cast<int32_t>(at.x), static_cast<int32_t>(at.z));
      // Several buildings can share a region, so the search keeps each index in the list once.
      // Indices from kRegionCount up are outside the region table and are left out.
      if (idx < RegionManager::kRegionCount && std::find(open.begin(), open.end(), idx) == open.end())
        open.push_back(idx);
    }
  }
  regions->SetUnlockInfo(open);
  regions->RefreshLinesAndTrees();
}

// Returns true only if the sync was done before this call. The frame that performs the sync still
// gets false, so updates begin one frame later.
bool ATBattleManager::CheckMonstersSynced() {
  if (m_MonstersSynced) return true;
  if (Bootstrap::sCurrentMode == eGameMode::Replay) {
    // A replay lets one frame pass before syncing: the first call raises the counter to 1 and
    // returns, the second raises it to 2 and syncs. StartStep sets the counter back to 0.
    ++m_Counter;
    if (m_Counter < 2) return false;
  }
  SyncWithAILib(true);
  return false;
}

void ATBattleManager::OnFrame() {
  // Nothing to mirror before the host has a simulation.
  if (!Context()) return;
  // The sync check stands first because it does the syncing itself, so monsters are picked up even
  // under an open dialogue. The dialogue then holds back everything below, the confirmation
  // countdown included.
  if (!CheckMonstersSynced() || IsDialogueOpen()) return;
  if (!m_IsBattleOver) {
    m_Ally->Update();
    m_Enemy->Update();
    UpdateActiveMonsterController();
    CheckBattleOver();
  }
  // Stays outside the battle-over test, since the replay stream may reach its end after the battle
  // was already marked as over.
  CheckReplayOver();
  if (!m_IsBattleOver && m_BattleTime) m_BattleTime->Update();
  // Counts down in unscaled time, so changing the game speed does not stretch the wait. With 0.05
  // s left and frames of 0.016 s it passes zero on the fourth frame. Clearing the value before the
  // call keeps the next frame from confirming again.
  if (m_TimeUntilTargetConfirmed > 0) {
    m_TimeUntilTargetConfirmed -= GetTime().UnscaledDeltaTime();
    if (m_TimeUntilTargetConfirmed <= 0) {
      m_TimeUntilTargetConfirmed = 0;
      OnConfirmClicked();
    }
  }
}

// Keeps the turn controller in step with the simulation, which decides whose turn it is. An actor
// the player may command fills an empty controller; when the simulation reports no actor, the
// controller is emptied and the controls are hidden.
void ATBattleManager::UpdateActiveMonsterController() {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (SovoOstraLibInterface::Instance().GetIsReplaying()) return;
  if (Facade().GetATBInterludeActorParam(Context(), m_Param)) {
    const int32_t brainId = m_Param.m_Info.m_BrainId;
    engine::Ref<ATBMonsterInfo> info;
    // Only an actor that is not AI driven, is not on the defending side and is waiting for input
    // is offered to the player. For others info stays empty and the controller is left as it is.
    if (!Facade().GetIsAIDriven(Context(), brainId) && !m_Param.m_Info.m_Defense &&
        m_Param.m_Info.m_ATBInfo.m_WaitingForInput)
      info = GetMonInfoForBrainId(brainId);
    if (info) {
      // A monster is set only into an empty controller. If another one still holds it, the
      // mismatch is logged and the holder stays until the simulation reports no actor.
      if (controller.IsEmpty()) {
        controller.SetActiveMonsterInfo(info);
        if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) {
          hud->ShowFloatStatus(info, kStatusUntilTurnEnds);
          ModelStateController* model = info->ModelController();
          hud->SelectTarget(model ? model->Object() : info->Object(), info->IsAlly());
        }
      } else if (controller.MonsterInfo() != info) {
        engine::LogError("ActiveMonsterController seems to be out of sync with AILib! {} != {}",
                         NameOf(controller.MonsterInfo()), NameOf(info));
      }
    }
  } else if (!controller.IsEmpty()) {
    controller.UnsetActiveMonsterInfo();
    if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->HideControls();
  }
  // Comes last, so a controller emptied just above is not updated, and one without a chosen action
  // waits.
  if (!controller.IsEmpty() && controller.ActionSelected()) controller.Update();
}

// Sends the player's choice to the simulation together with the last touched grid position. Input
// for a defending agent is dropped, so this path commands the attacking side only.
void ATBattleManager::OnActiveMonsterActionSelected(engine::Ref<ATBMonsterInfo> monInfo, ATBAction* action,
                                                    int32_t targetId) {
  SovoAILibOstraAgent* agent = AgentOf(monInfo);
  if (!agent || !action || agent->AIParam().m_Info.m_Defense) return;
  Facade().InputATBForInterludeActor(Context(), action->ID(), targetId,
                                     m_ActiveMonsterCtlr->LastTouchedBattleGridPos());
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->HideControls();
}

void ATBattleManager::OnActiveMonsterDone(engine::Ref<ATBMonsterInfo> monInfo) {
  engine::LogInfo("OnActiveMonsterDone {}", NameOf(monInfo));
  // A confirmation still counting down belongs to the turn that just ended.
  m_TimeUntilTargetConfirmed = 0;
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) {
    hud->SelectsOff();
    // The status was put up with kStatusUntilTurnEnds when the turn began; here it is asked for
    // again with a duration of 1, now that the turn is over.
    hud->ShowFloatStatus(monInfo, 1);
  }
}

// Closes the battle on screen once no ally is alive or the simulation reports the game or level as
// ended. Each early return leaves the flag unset, so the test repeats on the next frame.
void ATBattleManager::CheckBattleOver() {
  if (m_IsBattleOver) return;
  if (m_Ally && !m_Ally->GetLivingMonsters().empty() && !CheckWinConditions(0)) return;
  // While a respawn confirmation is pending the battle stays open, even with all allies dead.
  if (SovoOstraLibInterface::Instance().BattleInitInput().m_NeedConfirmRespawn) return;
  if (!SovoATBInterludeCinematicsManager::Instance().HasLastMonsterKiller()) return;
  ClearAllDropEffect();
  if (m_BattleCamObject) m_BattleCamObject->SetActive(false);
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->HideScreen(true);
  // Set after the clean-up, and OnFrame stops calling this method from then on, so the steps above
  // run once per sync.
  m_IsBattleOver = true;
}

// The argument is ignored. A result that can't be read counts as not ended, so a failed read
// cannot close the battle.
bool ATBattleManager::CheckWinConditions(int32_t) {
  AILib::GameResult result;
  if (!Facade().GetGameResultInfo(Context(), result)) return false;
  return result.m_GameEnded || result.m_LevelEnded;
}

void ATBattleManager::CheckReplayOver() {
  if (Bootstrap::sCurrentMode != eGameMode::Replay || !Facade().HasReplayStreamReachedEnd(Context())) return;
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  if (!menus) return;
  menus->CloseMenu<ScreenHandler_ATBattleUI>();
  // This method is called every frame, also after the stream has ended. An open result screen
  // means the work is done, and the test keeps a second one from being created.
  if (menus->FindMenu<ScreenHandler_ReplayResultUI>()) return;
  auto* result = menus->CreateMenu<ScreenHandler_ReplayResultUI>(true);
  if (!result) return;
  result->ShowScreen();
  AILib::GameResult outcome;
  Facade().GetGameResultInfo(Context(), outcome);
  if (!outcome.m_GameEnded) engine::LogError("Replay stream ended but game result not ended!!!");
  result->RefreshUI(outcome);
}

// Returns a copy, so a handler called during a loop over it may change the team lists without
// breaking the iteration. Entries can be empty refs; callers test each one.
std::vector<engine::Ref<ATBMonsterInfo>> ATBattleManager::AllMonInfos() const {
  std::vector<engine::Ref<ATBMonsterInfo>> infos;
  for (const std::shared_ptr<BattleTeam>& team : m_Teams)
    if (team) infos.insert(infos.end(), team->MonsterInfos().begin(), team->MonsterInfos().end());
  return infos;
}

// Null when there is no menu manager or the HUD is not open, so callers test the result on each
// use.
ScreenHandler_ATBattleUI* ATBattleManager::ATBattleUI() const {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus ? menus->FindMenu<ScreenHandler_ATBattleUI>() : nullptr;
}

// Matches on the agent's simulation id, not on the info's Id field. Returns an empty ref when no
// listed monster has that brain.
engine::Ref<ATBMonsterInfo> ATBattleManager::GetMonInfoForBrainId(int32_t brainId) const {
  for (const engine::Ref<ATBMonsterInfo>& info : AllMonInfos()) {
    SovoAILibOstraAgent* agent = AgentOf(info);
    if (agent && agent->IdForAILib() == brainId) return info;
  }
  return {};
}

// Searches the HUD's status displays, so it finds a monster only while the HUD is open and holds a
// status registered for it; otherwise it returns null.
MonStatusFloatUI* ATBattleManager::GetMonHpUIById(int32_t id) const {
  ScreenHandler_ATBattleUI* hud = ATBattleUI();
  if (!hud || !hud->m_StatusUIController) return nullptr;
  for (const auto& [info, status] : hud->m_StatusUIController->MonStatusUIs()) {
    if (!status || !status->RegisteredMonsterInfo()) continue;
    SovoAILibOstraAgent* agent = status->RegisteredMonsterInfo()->SovoAgent();
    if (agent && agent->IdForAILib() == id) return status.Get();
  }
  return nullptr;
}

// Indices follow the order in which the sync added the monsters; with three in a team, 0 to 2 are
// valid and anything else gives an empty ref. The negative test must precede the cast, which would
// turn -1 into a huge unsigned number.
engine::Ref<ATBMonsterInfo> ATBattleManager::GetMonsterInfoByIndex(BattleTeam_TYPE side,
                                                                   int32_t index) const {
  if (side != BattleTeam_TYPE::ALLY && side != BattleTeam_TYPE::ENEMY) return {};
  const std::shared_ptr<BattleTeam>& team = side == BattleTeam_TYPE::ALLY ? m_Ally : m_Enemy;
  if (!team || index < 0 || static_cast<size_t>(index) >= team->MonsterInfos().size()) return {};
  return team->MonsterInfos().at(static_cast<size_t>(index));
}

engine::Ref<ATBMonsterInfo> ATBattleManager::GetAllyMonsterInfoByIndex(int32_t index) const {
  return GetMonsterInfoByIndex(BattleTeam_TYPE::ALLY, index);
}

engine::Ref<ATBMonsterInfo> ATBattleManager::GetEnemyMonsterInfoByIndex(int32_t index) const {
  return GetMonsterInfoByIndex(BattleTeam_TYPE::ENEMY, index);
}

// Asks the simulation for the current position instead of using the object's place in the scene. A
// missing agent or a failed read gives a default Vec3.
engine::Vec3 ATBattleManager::GetAgentPosByIndex(BattleTeam_TYPE side, int32_t index, int32_t height) const {
  SovoAILibOstraAgent* agent = AgentOf(GetMonsterInfoByIndex(side, index));
  if (!agent) return {};
  AILib::Param param;
  if (!Facade().GetParam(Context(), agent->IdForAILib(), param)) return {};
  return GetAgentPosByParam(param, height);
}

// Converts only the ground plane from battle grid to city grid; height passes unconverted into y.
engine::Vec3 ATBattleManager::GetAgentPosByParam(const AILib::Param& param, int32_t height) {
  using AILib::SovoConstants;
  const AILib::SovoVector2 city =
      SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(param.m_Info.m_Position);
  return {city.x.floatValue(), static_cast<float>(height), city.z.floatValue()};
}

// The two tutorial steps win over any level data, then the current level's own type applies. With
// neither, the battle counts as a player attack.
ATTACK_DEFENSE_TYPE ATBattleManager::GetAttackerDefenseType() const {
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    if (tutorial->CurStep() == kTutorialFirstBattleStep) return ATTACK_DEFENSE_TYPE::FIRST_BATTLE;
    if (tutorial->CurStep() == kTutorialDefenseStep) return ATTACK_DEFENSE_TYPE::PLAYER_DEFENSE;
  }
  if (const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData)
    return static_cast<ATTACK_DEFENSE_TYPE>(level->BattleType);
  return ATTACK_DEFENSE_TYPE::PLAYER_ATTACK;
}

// The first source that answers wins: the PvE level named by CurPveLvId, then a sub-level, then
// the current level data, then the tutorial.
int32_t ATBattleManager::GetBattleCameraAngle() const {
  const std::string& levelId = SovoOstraLibInterface::Instance().CurPveLvId;
  if (!levelId.empty()) {
    if (const ConfigLib::LevelData* level =
            ConfigLib::ConfigLibInterface::Instance().GetPveLevelData(levelId))
      return level->m_Angle;
    // The sub-level is looked up by the driver's s_LevelId, not by the id tested above. If this
    // fails too, the search goes on to the sources below.
    if (const ConfigLib::SubLevelData* sub =
            ConfigLib::ConfigLibInterface::Instance().FindSubLevelDataByLId(TorvATBDemo::s_LevelId))
      return sub->m_Angle;
  }
  if (const ConfigLib::LevelData* level = BattleStatsManager::instance().m_CurLevelData)
    return level->m_Angle;
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial && tutorial->CurStep() == kTutorialDefenseStep ? kDefenseTutorialAngle : 0;
}

// The HUD is told first, so curTurnATBMonsterInfo still holds the previous monster while
// SetHPColor runs.
void ATBattleManager::SetCurTurnATBMonsterInfo(const engine::Ref<ATBMonsterInfo>& info) {
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->SetHPColor(info);
  curTurnATBMonsterInfo = info;
}

// Effects handed in here are destroyed by ClearAllDropEffect when CheckBattleOver closes the
// battle.
void ATBattleManager::RegisterDropEffect(engine::SceneObject& _go) {
  m_DropItemEffect.emplace_back(&_go);
}

void ATBattleManager::ClearAllDropEffect() {
  for (const engine::Ref<engine::SceneObject>& effect : m_DropItemEffect)
    if (effect) engine::Destroy(*effect);
}

// Replaces the whole earlier record, so HP from a previous sub-level does not linger. The key is
// the info's Id: if two allies share one, the later in the list overwrites the earlier.
void ATBattleManager::RecordHpBeforeRecover() {
  m_dicHpBeforeSubLvRecover = {};
  if (!m_Ally) return;
  for (const engine::Ref<ATBMonsterInfo>& info : m_Ally->MonsterInfos())
    if (info) m_dicHpBeforeSubLvRecover[info->Id] = info->CurrentHP();
}

// Returns -1 when nothing was recorded for the id, which keeps it apart from a recorded HP of 0.
float ATBattleManager::GetAllyMonsterInitHp(int32_t id) const {
  auto found = m_dicHpBeforeSubLvRecover.find(id);
  return found == m_dicHpBeforeSubLvRecover.end() ? -1.0f : found->second;
}

// Any change shows the status, but the camera shakes only on a loss: 100 to 80 shakes, 80 to 100
// does not.
void ATBattleManager::OnMonHPChanged(ATBMonsterInfo& monInfo, float neoValue, float prevValue) {
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI())
    hud->ShowFloatStatus(engine::Ref<ATBMonsterInfo>(&monInfo), 0);
  if (m_BattleCam && neoValue < prevValue) m_BattleCam->Shock(kHitShockSeconds, kHitShockIntensity);
}

void ATBattleManager::OnMonStatusChanged(ATBMonsterInfo& monInfo, MonBuff& buff) {
  (void)buff;
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI())
    hud->ShowFloatStatus(engine::Ref<ATBMonsterInfo>(&monInfo), 0);
}

void ATBattleManager::OnDestructableHPChanged(ATBDestructable& d, float neoValue, float prevValue) {
  ScreenHandler_ATBattleUI* hud = ATBattleUI();
  if (!hud) return;
  const engine::Ref<ATBDestructable> wall(&d);
  // Tested first, so a wall at zero HP or below has its status hidden whatever value it held
  // before. Above zero, a change from 500 to 450 shows the status, while a previous value whose
  // whole part is 1 does not.
  if (neoValue <= 0) {
    hud->HideFloatStatus(wall);
  } else if (std::trunc(prevValue) != kDestructablePlaceholderHp) {
    // The first real update replaces the placeholder HP a wall starts with: no status for it.
    hud->ShowFloatStatus(wall, 0);
  }
}

// When a monster starts an animation that is more than movement, the status of its target is
// brought up as well. A target id of 0 or less means there is nobody to show, as does an id that
// matches no listed monster.
void ATBattleManager::OnMonsterAnimActionStart(ATBMonsterInfo& monInfo) {
  if (!monInfo.HasActiveAnim(false)) return;
  const int32_t targetId = monInfo.LastParam().m_Info.m_ATBInfo.m_TargetId;
  if (targetId <= 0) return;
  engine::Ref<ATBMonsterInfo> target = GetMonInfoForBrainId(targetId);
  ScreenHandler_ATBattleUI* hud = ATBattleUI();
  if (target && hud) hud->ShowFloatStatus(target, kStatusUntilTurnEnds);
}

// Points the camera at everyone still alive on both sides, enemies first, whichever monster
// finished its action.
void ATBattleManager::OnMonsterAnimActionComplete(ATBMonsterInfo&) {
  if (!m_BattleCam) return;
  std::vector<engine::Ref<ATBMonsterInfo>> living =
      m_Enemy ? m_Enemy->GetLivingMonsters() : std::vector<engine::Ref<ATBMonsterInfo>>();
  if (m_Ally) {
    const std::vector<engine::Ref<ATBMonsterInfo>> allies = m_Ally->GetLivingMonsters();
    living.insert(living.end(), allies.begin(), allies.end());
  }
  m_BattleCam->FocusOnTargets(living, nullptr);
}
