/*
 * Keeps the app root alive across scenes and runs the game's modes on it. SelectMode and ReBoot
 * only store the wanted mode, clear m_Loaded, tear down the old mode and start a scene load; the
 * next OnFrame sees the cleared flag and calls the matching start method, which builds the stage
 * and adds the mode's component. m_Components and m_StageObj record what a mode created, so that
 * ClearComponents can remove it. Apart from the modes, the root restarts the client after a long
 * loss of focus and forwards logged errors to the server.
 */
#include "app/modes/Bootstrap.h"

#include <exception>
#include <string_view>

#include "app/AnalyticsManager.h"
#include "app/caches/SovoStage.h"
#include "app/scenes/LevelManager.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ATBattleTicker.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/driver/TorvATBReplayDemo.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/MapDetailUI.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/SovoRoadManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/detail/MonsterDetailSkillUI.h"
#include "collection/ui/upgrade/EvolutionEffectUI.h"
#include "collection/ui/upgrade/MonsterUpgradeController.h"
#include "engine/graphics/Camera.h"  // FloatUI.h holds its cameras by reference
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/templates/Fields.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "foundation/SovoLayerManager.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/FacebookManager.h"
#include "net/accounts/SocialManager.h"
#include "net/transport/NetworkEngine.h"
#include "render/BatchRendererManager.h"
#include "render/SharedMaterialDimmer.h"
#include "shop/rewards/signin/MonthRewardsUI.h"
#include "shop/screens/ShopData.h"
#include "shop/store/IAPManager.h"
#include "social/chat/ChatControls.h"
#include "ui/MenuManager.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(Bootstrap);

namespace {

constexpr const char* kStageName = "Stage";
constexpr const char* kStageColliderName = "Stage_Collider";
// Half of the height of 1 lies on either side of -0.5, so the box's top is at height 0, level with
// the stage. Along the first axis it reaches from 50 - 150 = -100 to 200.
const engine::Vec3 kStageColliderCentre{50, -0.5f, 50};
const engine::Vec3 kStageColliderSize{300, 1, 300};

// The log handler reports through the network engine, which logs too: a line it writes while reporting must
// not be reported again from inside the report.
bool s_Reporting = false;

}  // namespace

void Bootstrap::OnCreate() {
  MonoSingleton<Bootstrap>::OnCreate();
  Object().SetPersistent();
  Object().AddComponent<SocialManager>();
  Object().AddComponent<FacebookManager>();
  Object().AddComponent<IAPManager>();
  m_LogListener = engine::Log::AddListener(
      [this](engine::LogLevel level, std::string_view text) { LogCallback(std::string(text), "", level); });
  GetScene().OnFocusChanged.Add(this, [this](bool focused) { OnFocus(focused, GameTime::GetSecTime()); });
}

void Bootstrap::OnDestroy() {
  // The listener captured this object, so it must be gone before the object is. The -1 marks that
  // none is registered and keeps a second call from removing it twice.
  if (m_LogListener >= 0) engine::Log::RemoveListener(m_LogListener);
  m_LogListener = -1;
  MonoSingleton<Bootstrap>::OnDestroy();
}

void Bootstrap::OnFrame() {
  // A cleared m_Loaded is the request to start a mode. The start methods set it again, so this
  // runs once for each switch; a direct call such as the first battle's also leaves nothing to do
  // here.
  if (!m_Loaded) {
    UnLoadUI();
    StartMode(sCurrentMode);
  }
  SovoSound::Instance().Update();
}

void Bootstrap::StartMode(eGameMode mode) {
  switch (mode) {
    case eGameMode::Building:
      StartBuildingMode();
      break;
    case eGameMode::Visit:
      StartVisitMode();
      break;
    case eGameMode::Battle:
      StartBattleMode();
      break;
    case eGameMode::Replay:
      StartReplayMode();
      break;
  }
}

void Bootstrap::UnLoadUI() {
  MenuManagerTorv::Instance()->RemoveMenu<LevelSelectUI>();
  MenuManagerTorv::Instance()->RemoveMenu<MapDetailUI>();
  MenuManagerTorv::Instance()->RemoveMenu<EvolutionEffectUI>();
  MenuManagerTorv::Instance()->RemoveMenu<MonsterUpgradeUI>();
  MenuManagerTorv::Instance()->RemoveMenu<MonsterDetailSkillDesUI>();
  MenuManagerTorv::Instance()->RemoveMenu<MonthRewardsUI>();
}

void Bootstrap::StartBuildingMode() {
  InputController::SetNextControlMode(eControlMode::eBuilding);
  AddStage();
  sCurrentMode = eGameMode::Building;
  m_Loaded = true;
}

void Bootstrap::StartVisitMode() {
  InputController::SetNextControlMode(eControlMode::eBuilding);
  AddStage();
  sCurrentMode = eGameMode::Visit;
  m_Loaded = true;
}

void Bootstrap::StartBattleMode() {
  InputController::SetNextControlMode(eControlMode::eATBattle);
  AddStage();
  // Kept in m_Components so that the next switch destroys it; a component added without this entry
  // would live on with the persistent root.
  m_Components.emplace_back(&Object().AddComponent<TorvATBDemo>());
  sCurrentMode = eGameMode::Battle;
  m_Loaded = true;
}

void Bootstrap::StartReplayMode() {
  // A replay takes the building controls, not the battle ones, although it plays a battle
  // component.
  InputController::SetNextControlMode(eControlMode::eBuilding);
  AddStage();
  m_Components.emplace_back(&Object().AddComponent<TorvATBReplayDemo>());
  sCurrentMode = eGameMode::Replay;
  m_Loaded = true;
}

engine::SceneObject* Bootstrap::StageObj() const {
  return m_StageObj.Get();
}

void Bootstrap::AddStage() {
  // An existing stage is emptied and used again; only the ground collider and the cache holder
  // stay. Otherwise a new persistent stage is built with both its cache and its ground.
  if (engine::SceneObject* stage = m_StageObj.Get()) {
    // The stage cache's own holder stays too: without it the parked instances would have nowhere to go.
    SovoStage* cache = stage->GetComponent<SovoStage>();
    engine::SceneObject* cacheHolder = cache ? cache->CacheTransform() : nullptr;
    // Works on a copy of the list, because destroying a child may change the stage's own list
    // during the loop.
    std::vector<engine::SceneObject*> children(stage->Children().begin(), stage->Children().end());
    for (engine::SceneObject* child : children) {
      if (child->Name() != kStageColliderName && child != cacheHolder) engine::Destroy(*child);
    }
    return;
  }
  engine::SceneObject& stage = GetScene().Create(kStageName);
  stage.SetPersistent();
  stage.SetLocalPosition({0, 0, 0});
  stage.SetLocalRotation(engine::Quat());
  stage.AddComponent<SovoStage>();
  m_StageObj = &stage;
  engine::SceneObject& ground = GetScene().Create(kStageColliderName, &stage);
  ground.SetLocalPosition({0, 0, 0});
  ground.SetLocalRotation(engine::Quat());
  auto& box = ground.AddComponent<engine::BoxCollider>();
  box.SetCenter(kStageColliderCentre);
  box.SetSize(kStageColliderSize);
  ground.SetLayer(SovoLayerManager::Instance().CityLayer());
}

void Bootstrap::SelectMode(eGameMode mode, const std::string& replayData) {
  if (mode != eGameMode::Building) {
    // The camera position is stored on the way out to another mode, while the camera still stands
    // where the player left it.
    if (TorvCamController* camera = TorvCamController::Instance()) camera->SaveCamPos();
  }
  sCurrentMode = mode;
  switch (mode) {
    case eGameMode::Replay:
      // Empty data is only logged: sReplayData keeps its earlier value and the switch to replay
      // mode still goes on.
      if (replayData.empty()) {
        DebugUtils::Error("Replay Data is null!!!!");
      } else {
        sReplayData = replayData;
      }
      MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_MainUI>();
      break;
    case eGameMode::Visit:
    case eGameMode::Battle:
      MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_MainUI>();
      break;
    case eGameMode::Building:
      ATBattleManager::ReleaseInstance();
      break;
  }
  // From here the next OnFrame starts the mode stored in sCurrentMode, so that value has to be set
  // before the flag is cleared.
  m_Loaded = false;
  ClearComponents();
  // The battle's tick stops here: a dim it left on (the battle ended in a decision's pause) goes now.
  SharedMaterialDimmer::instance().Release();
  ATBattleTicker::ClearTickable();
  LevelManager::Instance().LoadLevelWithTransition(Level::City);
}

void Bootstrap::ClearComponents() {
  for (engine::Ref<engine::Component>& component : m_Components) {
    // The reference may have gone empty if the component was destroyed elsewhere, hence the test.
    // Destruction is immediate, so the old mode's component is gone before the next one is added.
    if (component) engine::DestroyImmediate(*component);
  }
  m_Components.clear();
  if (engine::SceneObject* stage = m_StageObj.Get()) engine::DestroyImmediate(*stage);
  // With no stage recorded, the next AddStage builds a new one instead of emptying the old.
  m_StageObj = nullptr;
}

void Bootstrap::ClearResource() {
  if (SovoStage* stage = SovoStage::Instance()) stage->CleanCache();
  if (BatchRendererManager* batches = BatchRendererManager::Instance()) batches->Clear();
  SovoSound::Instance().StopBGM();
  BuildingHandlerManager::instance().Reset();
  SovoRoadManager::instance().Reset();
  FloatUIManager::instance().Reset();
}

void Bootstrap::LoadCity() {
  engine::Scene::Current().LoadScene(LevelManager::GetLevelName(Level::City));
}

void Bootstrap::ReBoot() {
  m_Loaded = false;
  // The restart drops every command still waiting for its answer, store purchase reports among them.
  if (IAPManager* store = IAPManager::Instance()) store->DropReportsInFlight();
  sCurrentMode = eGameMode::Building;
  // Has to come before ClearComponents: the stage cache is a component of the stage, and once the
  // stage is destroyed there is no cache left to clean.
  ClearResource();
  ClearComponents();
  AccountManager::ReleaseInstance();
  LevelManager::ReleaseInstance();
  LevelManager::Instance().LoadLevel(Level::Launcher, true, true);
}

void Bootstrap::ReBootFor(const std::string& reason) {
  // Recorded first, before the restart begins to take the client's services apart.
  AnalyticsManager::Instance().SetEvent("SYS_Reboot", "reason", reason);
  ReBoot();
}

bool Bootstrap::UnfocusRebootAllowed() const {
  const ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>();
  const bool shopOpen = shop && shop->Object().ActiveInHierarchy() && shop->UIEnabled();
  int tutorialStep = TutorialManager::Instance()->CurStep();
  const bool chatOpen = MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_LeftMenuChatUI>();
  Level level = LevelManager::Instance().GetCurLevel();
  // A restart would interrupt the player, so all of these must hold: the shop and the chat are
  // closed, the tutorial has got far enough, the level is the city or a transition, and no
  // one-time exemption is set.
  return !shopOpen && tutorialStep >= kTutorialStepBeforeReboot &&
         (level == Level::City || level == Level::Transition) && !chatOpen && !sSkipUnFocusReboot;
}

void Bootstrap::OnFocus(bool focused, int64_t now) {
  if (!focused) {
    m_TimeNotFocused = now;
    return;
  }
  int64_t elapsed = now - m_TimeNotFocused;
  // The stamp must be above 0: without a recorded loss of focus, elapsed would be the whole clock
  // value and would look like a very long absence.
  if (m_TimeNotFocused > 0 && elapsed >= kUnfocusRebootSeconds && UnfocusRebootAllowed()) {
    NetworkEngine::instance().Stop();
    ReBootFor("Time Out");
    return;
  }
  // The exemption covers a single return: it blocks the restart above and is then cleared, so the
  // next long absence counts again.
  sSkipUnFocusReboot = false;
  engine::CommunityHub* hub = engine::Services::Installed().hub;
  if (elapsed >= kDismissOverlaySeconds && hub && hub->IsAvailable() && hub->IsOverlayShowing())
    hub->DismissOverlay();
}

void Bootstrap::LogCallback(const std::string& condition, const std::string& stackTrace,
                            engine::LogLevel type) {
  if (type != engine::LogLevel::eError || s_Reporting) return;
  // The joined text is the key for duplicates. It always holds the line break, so emptiness is
  // tested on the two parts and not on the text.
  std::string text = condition + "\r\n" + stackTrace;
  if (condition.empty() && stackTrace.empty()) return;
  // The text is remembered before it is sent, so an error that repeats each frame is reported
  // once, and a report that fails is not tried again.
  if (!m_LogHash.insert(text).second) return;
  s_Reporting = true;
  try {
    NetworkEngine::instance().SendBugReport(text);
  } catch (...) {
    // Reporting never throws out of the log.
  }
  // Reached after an exception too, since the handler above swallows it; otherwise one failed
  // report would silence all later ones.
  s_Reporting = false;
}
