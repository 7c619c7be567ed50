/*
 * Starts the city scene for the current game mode and then drives it frame by frame. OnCreate
 * notes the mode, and OnFirstFrame reaches Load, which sets up the roads and managers before the
 * mode's own start method. In every mode but Battle, PreloadRoutine then makes the screens in
 * short timed steps and finally sets m_Preload. Until that flag is set OnFrame pumps the network,
 * dialogue, tutorial and menus but holds back the simulation, the statistics and the system
 * messages. DelayedCreateRoads is a task of its own that spreads road making over frames.
 */
#include "city/scene/CityManager.h"
#include "battle/control/ATBattleManager.h"
#include "campaign/SavedTeamInfo.h"
#include "campaign/logs/DefenseReportUI.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/ambience/TrafficLightManager.h"
#include "city/ambience/TrafficManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "shop/currency/CurrencyManager.h"

#include "app/caches/SovoPrefabLoader.h"
#include "app/dialogue/DialogueManager.h"
#include "app/modes/Bootstrap.h"
#include "app/notifications/NotificationManager.h"
#include "app/scenes/LevelManager.h"
#include "app/scenes/TransitionScreenUI.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/opening/CloseUpCamController.h"
#include "campaign/BattleStatsManager.h"
#include "city/ambience/PatrolManager.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/AoeBuffManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/scene/PathBuffManager.h"
#include "city/scene/RegionManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/MonsterTipsUI.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "foundation/GameTime.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "shop/adverts/AirShopForAD.h"
#include "shop/rewards/ScreenHandler_NewsFeedUI.h"
#include "shop/rewards/SignInManager.h"
#include "shop/rewards/signin/MonthRewardsUI.h"
#include "shop/rewards/signin/SevenDayRewardUI.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

// Marks on the loading bar, in the order PreloadRoutine reaches them; they must rise, or the bar
// would jump back. The own city passes 0.86, 0.9, then 0.93 and 0.96 if those sign-in screens are
// made, 0.98, 0.99 and 1. A visit goes from 0.9 straight to 0.98.
constexpr float kProgressMainUI = 0.86f;
constexpr float kProgressAfterMainUI = 0.9f;
constexpr float kProgressSevenDay = 0.93f;
constexpr float kProgressMonth = 0.96f;
// The first total of sign-in days past the new player's week.
constexpr int32_t kSevenDaysEnd = 8;
// A prepared sign-in screen is hidden this long after it was filled.
constexpr float kSignInHideDelay = 0.1f;
constexpr float kProgressScreensDone = 0.98f;
constexpr float kProgressAlmost = 0.99f;
constexpr int32_t kDaySeconds = 86400;
// The advert airship's model in the Misc archive, and the name a tap on it is known by.
constexpr std::string_view kAirshipModel = "airship";
constexpr std::string_view kAirshipName = "airship_AD";
// What the server's bubbles for the houses are asked for: the usual ones, or those of the raid just fought.
constexpr int32_t kCityFeedbacks = 1;
constexpr int32_t kRaidFeedbacks = 2;

// The game-wide mode, which may already have moved on while this scene still runs. Only OnCreate
// and Load read it, to store it in m_SceneMode; the other methods here branch on the stored value.
eGameMode Mode() {
  return Bootstrap::sCurrentMode;
}

}  // namespace

void CityManager::Describe(engine::Fields& fields) {
  fields.Add("SceneCam", SceneCam)
      .Add("OverlayUICam", OverlayUICam)
      .Add("HighlightCam", HighlightCam)
      .Add("MainLight", MainLight)
      .Add("HighLight", HighLight);
}
TORV_COMPONENT(CityManager);

void CityManager::OnCreate() {
  MonoSingleton<CityManager>::OnCreate();
  // Stored already on waking, so that a part asking SceneMode() before the first frame does not
  // get the default, Building.
  m_SceneMode = Mode();
  if (SceneCam) SceneCam->Object().AddComponent<TorvCamController>();
  // The flag is static and outlives the scene, so a true left by an earlier battle has to be
  // cleared before this scene's battle setup.
  sInitReady = false;
  GetScene().OnFocusChanged.Add(this, &CityManager::OnFocusChanged);
}

void CityManager::OnDestroy() {
  MonoSingleton<CityManager>::OnDestroy();
  // Undoes the Enable(true) that OnFrame gives the patrols in the Building and Visit modes.
  PatrolManager::Instance()->Enable(false);
}

void CityManager::OnFirstFrame() {
  // The router takes the camera controller when it is made; while the scene wakes, the camera's object may
  // make its components only after this one's, so the router comes once every object is awake.
  Object().AddComponent<InputController>();
  Load();
}

void CityManager::InitRoads() {
  // Load calls this before any mode starts, so the grid and its callbacks are in place when
  // BornCity runs.
  SovoRoadManager::instance().Init(kCityCells, kCityCells);
  CityObjManager::Instance().BindRoadCallbacks();
  SovoRoadEditor* editor = SovoRoadEditor::Instance();
  if (!editor) editor = &Object().AddComponent<SovoRoadEditor>();
  // The callback holds a Ref, not a bare pointer, and tests it on each call, because it may still
  // be stored after the editor component is gone.
  editor->SetDrawRoadCallBack([editor = engine::Ref<SovoRoadEditor>(editor)](engine::SceneObject* obj) {
    if (editor) editor->CallbackEndDrawRoad(obj);
  });
}

void CityManager::Load() {
  // Read again, since the mode may have changed between waking and the first frame; all that
  // follows in this scene depends on this value.
  m_SceneMode = Mode();
  InitRoads();
  BuildingHandlerManager::instance().Init();
  AoeBuffManager::Instance().Reset();
  PathBuffManager::Instance().Reset();
  // A new account starts without the teams of whoever played on the device before; once, not at every load
  // of the city (or the battle), which would lose the team a battle was just fought with.
  const AccountInfo& account = AccountManager::instance().AccountInfo();
  // With a new account of uid 7, the first load clears the teams and stores 7; the next load finds
  // 7 equal to 7 and keeps them. The stored uid is static, so it survives the change of scenes.
  if (account.mIsNew && s_TeamsClearedForUid != account.mUId()) {
    SavedTeamInfo::instance().Clear();
    s_TeamsClearedForUid = account.mUId();
  }
  // Battle starts no preload routine, so m_Preload stays false there and OnFrame stops at its
  // check of that flag. Only Building lets the routine make the main screen; a visit makes it
  // itself.
  switch (m_SceneMode) {
    case eGameMode::Building:
      StartBuildingMode();
      if (!m_Preload) StartTask(PreloadRoutine(true));
      break;
    case eGameMode::Visit:
      StartVisitMode();
      if (!m_Preload) StartTask(PreloadRoutine(false));
      break;
    case eGameMode::Battle:
      StartBattleMode();
      break;
    case eGameMode::Replay:
      StartReplayMode();
      if (!m_Preload) StartTask(PreloadRoutine(false));
      break;
  }
}

void CityManager::StartBuildingMode() {
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  if (host.Platform())
    AILib::SovoAILibInterface::Instance().LoadLevel(host.ContextObj(), AILib::eGameMode::City, "", false);
  CityStatsManager* stats = CityStatsManager::getInst();
  // Emptied before SetPlayerExp below, so that no handler left from an earlier scene can be called
  // through it while the experience is set.
  stats->PlayerLevelUp = nullptr;
  CurrencyManager::Instance()->Reset();
  CityObjManager::Instance().BornCity();
  RegionManager::Instance()->RefreshLinesAndTrees();
  stats->SetPlayerExp(stats->PlayerExp());
  if (!GetComponent<TrafficLightManager>()) Object().AddComponent<TrafficLightManager>();
  if (auto* tips = MenuManagerTorv::Instance()->FindMenu<MonsterTipsUI>()) tips->SetVisible(false);
  CloseUpCamController::instance().Clear();
  BuildingHandlerManager::instance().RefreshCityStats();
  NetworkGame::RequestGetPvpFeedbacks(BattleStatsManager::instance().BackFromPvp() ? kRaidFeedbacks
                                                                                   : kCityFeedbacks);
  // The clamp is static and StartBattleMode switches it off, so both city modes have to switch it
  // on again.
  TorvCamController::CLAMP_CAM_POS = true;
  GetScene().GetTime().SetTimeScale(1);
  // Drops a callback left by an earlier scene, which would otherwise run when the first dialogue
  // in the city ends.
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->OnAllFinished = nullptr;
}

void CityManager::StartVisitMode() {
  CurrencyManager::Instance()->Reset();
  CityObjManager::Instance().BornCity();
  RegionManager::Instance()->RefreshLinesAndTrees();
  const TorvProtocol::UserInfoData& visited = AccountManager::instance().FriendAccountInfo();
  // Made here because PreloadRoutine(false) does not make it, and because it has to show the
  // visited player's level. The experience is passed as 0.
  if (auto* main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true))
    main->SetPlayerLevelExp(visited.Level, 0);
  // The visited player's figures raise the counters' events for the screens; this mode stores none of them.
  CityStatsManager* stats = CityStatsManager::getInst();
  stats->SetReputation(visited.Reputation);
  stats->SetHappiness(visited.Happiness);
  stats->SetPopulation(visited.Population);
  CloseUpCamController::instance().Clear();
  TorvCamController::CLAMP_CAM_POS = true;
}

void CityManager::StartBattleMode() {
  // StartReplayMode comes through here too; the check keeps a manager that is already on the
  // object from being added twice.
  if (!GetComponent<ATBattleManager>()) Object().AddComponent<ATBattleManager>();
  CurrencyManager::Instance()->Reset();
  // Set once the battle manager exists and the currencies are reset, because the battle's spawn
  // step waits for this flag.
  sInitReady = true;
  TorvCamController::CLAMP_CAM_POS = false;
}

void CityManager::StartReplayMode() {
  StartBattleMode();
  LevelManager::Instance().LoadGroundPrefab("Ground");
}

// Either screen may carry the bar, depending on how the player got here, so both are given the
// value and a missing one is skipped.
void CityManager::SetLoadingProgress(float progress) {
  if (auto* title = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_TitleUI>())
    title->SetProgress(progress);
  if (TransitionScreenUI* transition = TransitionScreenUI::Instance()) transition->SetProgress(progress);
}

// Each wait lets frames pass, so the bar is drawn and OnFrame keeps running between the steps. The
// waits before m_Preload add up to 0.5 s for the own city, 0.1 s more for each sign-in screen
// made, and 0.3 s for a visit or a replay.
engine::Task CityManager::PreloadRoutine(bool withMainUI) {
  co_await engine::Seconds(kPreloadWait);
  if (withMainUI) {
    // The shop is made hidden in advance, so that its first opening does not wait for it.
    MenuManagerTorv::Instance()->CreateMenu<ShopData>(false);
    co_await engine::Seconds(kPreloadWait);
    MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
    SetLoadingProgress(kProgressMainUI);
    co_await engine::Seconds(kPreloadWait);
  }
  SetLoadingProgress(kProgressAfterMainUI);
  // Load passes withMainUI as true only for Building, so in practice this agrees with it.
  const bool own = m_SceneMode == eGameMode::Building;
  if (!own) {
    SetLoadingProgress(kProgressScreensDone);
    co_await engine::Seconds(kPreloadWait);
  } else {
    // The sign-in screens the automatic claim will show are made now, filled and hidden.
    SignInManager* signIn = SignInManager::getInst();
    const auto& days = signIn->m_R_SignawardGetDays;
    // The records may not be there, hence the null check before the total is read. A total of 7
    // still makes the panel, 8 no longer does.
    if (signIn->bNeedShowSevenDaySign && days && days->sTotalDay < kSevenDaysEnd) {
      if (SevenDayRewardUI* panel = SevenDayRewardUI::getInstance()) {
        panel->RefreshUI(signIn->m_R_GetCarnivalRecords.get());
        // The sign-in manager keeps a reference to the prepared object, which also serves below to
        // tell whether the panel outlived the wait.
        signIn->PreloadSevenDay = engine::Ref<engine::SceneObject>(&panel->Object());
        SetLoadingProgress(kProgressSevenDay);
        co_await engine::Seconds(kSignInHideDelay);
        // The panel is a plain pointer and other code has run during the wait. It is touched only
        // if the reference still holds, since the object may have been destroyed meanwhile.
        if (signIn->PreloadSevenDay) panel->SetVisible(false);
      }
    }
    // Independent of the seven-day panel: both screens can be prepared in one run, one after the
    // other.
    if (signIn->bNeedShowMonthDaySign) {
      if (auto* calendar = MenuManagerTorv::Instance()->CreateMenu<MonthRewardsUI>(true)) {
        calendar->RefreshUI(signIn->m_R_SignawardGetDays, false, true);
        signIn->PreloadMonthUI = engine::Ref<engine::SceneObject>(&calendar->Object());
        SetLoadingProgress(kProgressMonth);
        co_await engine::Seconds(kSignInHideDelay);
        // The same check as for the seven-day panel, for the same reason.
        if (signIn->PreloadMonthUI) calendar->SetVisible(false);
      }
    }
    SetLoadingProgress(kProgressScreensDone);
    co_await engine::Seconds(kPreloadWait);
  }
  SetLoadingProgress(kProgressAlmost);
  co_await engine::Seconds(kPreloadWait);
  // Opens the second half of OnFrame. It is set before the map, the news or the tutorial are
  // started, so the simulation already ticks while they are on screen.
  m_Preload = true;
  switch (m_SceneMode) {
    case eGameMode::Building:
      SetLoadingProgress(1);
      // Only one of the two happens: a player sent back to the map gets no news or sign-in screen
      // from here.
      if (!LoadPveMap()) CheckNewsFeed();
      // Gives the screen opened above some frames before the tutorial looks for its start
      // condition.
      co_await engine::Seconds(kPreloadWait);
      TutorialManager::Instance()->TriggerStart(eTutorialStartCond::InBuildingMode);
      break;
    case eGameMode::Visit:
      SetLoadingProgress(1);
      break;
    default:
      break;  // a replay's driver takes the bar over
  }
}

// Returns true only if it took the player's turn. While the tutorial is unfinished the request
// flag is left set, so a later call can still act on it.
bool CityManager::LoadPveMap() {
  BattleStatsManager& battle = BattleStatsManager::instance();
  if (!battle.bNeedGoToMap() || !TutorialManager::Instance()->AllFinished()) return false;
  // Back from a battle: the player lands on the map they left, as if they had pressed attack again.
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  // The click has to come first: the mode screen looked up next is the one this opens.
  if (auto* main = menus->FindMenu<ScreenHandler_MainUI>()) main->OnClickAttackIcon();
  if (auto* modes = menus->FindMenu<ScreenHandler_SelectBattleModeUI>()) {
    if (battle.BattleMode() == eBattleMode::Pvp)
      modes->OnClickPvPBtn(nullptr, nullptr);
    else
      modes->OnClickPveBtn(nullptr, nullptr);
  }
  // Cleared even when one of the screens was not found, so a request is tried once and does not
  // come back at the next city load.
  battle.SetbNeedGoToMap(false);
  return true;
}

void CityManager::CheckNewsFeed() {
  CityStatsManager* stats = CityStatsManager::getInst();
  // During the tutorial nothing is shown, and SkipAutoNews makes a later checkRewardAndNews pass
  // over the news feed and go on to the sign-in reward or the defense notice.
  if (!TutorialManager::Instance()->AllFinished()) {
    stats->SkipAutoNews = true;
    return;
  }
  if (stats->NeedShowAnnouncement()) {
    stats->SetNeedShowAnnouncement(false);  // the announcement takes the turn
    return;
  }
  checkRewardAndNews();
}

// Shows one thing per call. The news feed comes first, if it is wanted and not skipped; otherwise
// the monthly sign-in reward, if it is due; otherwise the defense notice.
void CityManager::checkRewardAndNews() {
  CityStatsManager* stats = CityStatsManager::getInst();
  if (stats->SkipAutoNews || !stats->ShowNewsFeed) {
    if (SignInManager::getInst()->bNeedShowMonthDaySign) {
      SignInManager::getInst()->AutoGetSignInReward();
    } else {
      DefenseReportUI::GetDefenseNotice();
    }
    return;
  }
  if (auto* news = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_NewsFeedUI>(true))
    news->ShowScreen();
  // The next call therefore takes the branch above, which is how the sign-in reward gets its turn
  // after the news.
  stats->ShowNewsFeed = false;
}

void CityManager::OnFrame() {
  const bool titleOpen = TitleScreenOpen();
  // A replay left for the town, say, still runs this frame on the replay's simulation: the town's traffic,
  // patrols and ticks wait for the town's own scene.
  if (m_FrameCountAfterLoading < kFrameCountLimit && !titleOpen) {
    // Counts only while the title screen is closed and stops at kFrameCountLimit. The steps below
    // compare for equality, so each runs once: the airship at frame 60, traffic and patrols at
    // 150. The limit must stay at or above both, or they would never start.
    ++m_FrameCountAfterLoading;
    if (m_FrameCountAfterLoading == kTrafficFrame) {
      if (TrafficManager* traffic = TrafficManager::Instance(); traffic && m_SceneMode == eGameMode::Building)
        traffic->Enable(true);
      if (m_SceneMode == eGameMode::Building || m_SceneMode == eGameMode::Visit)
        PatrolManager::Instance()->Enable(true);
    }
    if (m_FrameCountAfterLoading == kAirshipFrame && m_SceneMode == eGameMode::Building) Load_AD_Airship();
  }
  // This and the pumps after it run before the preload check, because the screens and requests of
  // the loading phase need them.
  NetworkEngine::instance().Update();
  if (DialogueManager* dialogue = DialogueManager::Instance()) dialogue->Update();
  if (!titleOpen) TutorialManager::Instance()->Update();
  MenuManagerTorv::Instance()->Update();
  // In a battle the frame always ends here, since only PreloadRoutine sets the flag.
  if (!m_Preload) return;
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  const float delta = GetScene().GetTime().DeltaTime();
  if (m_SceneMode == eGameMode::Building) {
    if (host.Platform()) host.Platform()->Update(delta);
    m_UIUpdateTimer += delta;
    if (m_UIUpdateTimer > kStatsRefreshSeconds) {
      BuildingHandlerManager::instance().RefreshCityStats();
      // Reset to 0, not lowered by 30, so the part of a frame beyond the limit is dropped: at
      // 30.02 s the next interval starts from 0 again.
      m_UIUpdateTimer = 0;
    }
    UpdateDayRefresh();
  } else if (m_SceneMode == eGameMode::Visit) {
    // A visit ticks the simulation but neither refreshes the statistics nor rolls the day, which
    // concern the player's own city.
    if (host.Platform()) host.Platform()->Update(delta);
  }
  CityStatsManager* stats = CityStatsManager::getInst();
  if (stats->HasSystemMessage()) stats->ShowSystemMessage();
}

bool CityManager::TitleScreenOpen() const {
  return MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_TitleUI>();
}

void CityManager::Load_AD_Airship() {
  // OnFrame asks once per scene, at frame 60, so a refusal here or below is not tried again from
  // there.
  if (!TutorialManager::Instance()->AllFinished()) return;
  if (ShopManager::Instance()->DaiyWatchVideoLeftTimes <= 0) return;
  SovoRoadManager& roads = SovoRoadManager::instance();
  const engine::Vec2 low = roads.RangeMinPoint(), high = roads.RangeMaxPoint();
  // The squared distance is compared with 1, which needs no root. Corners at (10, 10) and (11, 10)
  // give 1 and are refused; (10, 10) and (12, 10) give 4 and the airship flies.
  const float dx = high.x - low.x, dy = high.y - low.y;
  // A town whose roads are one spot has no sky worth crossing.
  if (dx * dx + dy * dy <= 1) return;
  engine::SceneObject* model = SovoPrefabLoader::LoadMiscGameObject(kAirshipModel);
  if (!model) return;
  model->SetName(std::string(kAirshipName));
  if (auto* airship = model->GetComponent<AirShopForAD>()) {
    airship->StartMove(low, high);
  } else {
    engine::LogError("The model {} has no AirShopForAD", kAirshipModel);
  }
}

// Moves the day start forward by whole days and clears the daily purchase counts. With 90000 s
// elapsed the remainder is 3600, so the start moves by 86400 and 3600 s of the new day have
// passed. With 200000 s it moves by two days, 172800, in one step.
void CityManager::UpdateDayRefresh() {
  const int32_t elapsed = GameTime::GetEscapedTimeSec(GameTime::GetServerDayStartTimeMilSec());
  if (elapsed <= kDaySeconds) return;
  GameTime::SetServerDayStartTime(GameTime::GetServerDayStartTime() + (elapsed - elapsed % kDaySeconds));
  CurrencyManager::Instance()->StaminaBoughtTimes = 0;
  CurrencyManager::Instance()->KeyBoughtTimes = 0;
}

// Schedules the reminders as the player leaves the game, when the state they are based on is most
// recent. Gaining focus does nothing here.
void CityManager::OnFocusChanged(bool focused) {
  if (focused) return;
  NotificationManager* notifications = NotificationManager::Instance();
  notifications->CreateLocalNotification(eLocalNotificationType::NoLoggin);
  notifications->CreateLocalNotification(eLocalNotificationType::DrawChanceFull);
  notifications->CreateLocalNotification(eLocalNotificationType::StaminaFull);
}

// The uids are taken by value on purpose: the coroutine runs on after the caller has returned, and
// a reference could point to a list that is gone.
engine::Task CityManager::DelayedCreateRoads(std::vector<int32_t> uids) {
  CityObjManager& objects = CityObjManager::Instance();
  // If no frame has been counted yet, the scene is still loading, so the work is put off for half
  // a second.
  if (m_FrameCountAfterLoading < 1) co_await engine::Seconds(0.5f);
  int made = 0;
  for (int32_t uid : uids) {
    // Looked up anew for each uid, because a record may have been removed during one of the
    // pauses.
    std::shared_ptr<CityObjData> data = objects.GetCityObjData(uid);
    if (!data || data->BId != static_cast<int32_t>(eBuildingID::Road)) continue;
    objects.CreateRoadByData(*data);
    // Only roads really made are counted, so skipped uids do not use up a frame's share.
    if (++made % CityObjManager::kRoadsPerFrame == 0) co_await engine::EndOfFrame();
  }
  co_await engine::EndOfFrame();
  // Done once, after the last tile exists, and before the front positions below are computed from
  // the finished roads.
  SovoRoadManager::instance().ReConstructAll(true);
  co_await engine::EndOfFrame();
  // There must be no co_await inside this loop or the one below: other code could change the
  // dictionary during the pause and invalidate the iterator.
  for (auto& [uid, handler] : BuildingHandlerManager::instance().HandlerDic) {
    if (handler) handler->CalcFrontPos();
  }
  // Monster attributes and house needs are recomputed only for the player's own city, not for a
  // visited one.
  if (m_SceneMode == eGameMode::Building) {
    MonsterInfoLibrary::instance().RecalcAllMonsterAttrs();
    for (auto& [uid, house] : BuildingHandlerManager::instance().HouseHandlerDic) {
      if (house) house->RefreshBasicNeeds();
    }
  }
}
