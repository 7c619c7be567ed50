/*
 * Carries the launch from state to state: a state works in EnterState or UpdateState and calls
 * ChangeState, while states that wait on the network move on from a reply handler or by polling.
 * The usual path is title screen, notifications, parameters, version check, login, archive
 * download, start-up commands, then the city or the first battle. GetParam can send the run back
 * to LoadBG with another server address. The states share the launcher's title screen, which may
 * be null, and the bar marks below. Because entry happens inside ChangeState, statements after
 * that call run when the next state has already been entered.
 */
#include "app/launch/AppLauncherStates.h"

#include <algorithm>
#include <cmath>

#include "app/archives/SovoAssetBundleDownload.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "app/launch/ConfigManager.h"
#include "app/modes/Bootstrap.h"
#include "app/notifications/NotificationManager.h"
#include "app/scenes/LevelManager.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Parse.h"
#include "battle/driver/TorvATBDemo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "city/scene/CityObjManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "foundation/Constants.h"
#include "foundation/DebugUtils.h"
#include "foundation/FlagSet.h"
#include "foundation/PrefsManager.h"
#include "input/InputController.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "net/accounts/SocialManager.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/CombinedHttpConnect.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/SystemCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/mail/MailManager.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/store/IAPManager.h"
#include "textidx/Launch.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

using eLaunchState = AppLauncher::eLaunchState;

namespace {

// Marks on the title bar that have to join up: 0.2 + 0.55 gives the 0.75 of a finished download,
// and 0.77 + 0.03 gives 0.80 with the city loaded.
constexpr float kProgressTitle = 0.05f;
constexpr float kProgressNotifications = 0.2f;
constexpr float kProgressDownloadStart = 0.2f;
constexpr float kProgressDownloadSpan = 0.55f;
constexpr float kProgressDownloaded = 0.75f;
constexpr float kProgressStart = 0.77f;
constexpr float kProgressCityLoad = 0.03f;
// In seconds, since frame time is subtracted from it; a longer wait is cut to this before the
// server is asked again.
constexpr float kUnderAttackInterval = 15;
constexpr int kUnderAttackDone = 3;
// The level of the scripted first battle.
constexpr const char* kFirstBattleLevel = "1_1_0";
constexpr int kUnderViewStatus = 1;
constexpr const char* kDownloadErrorTitle = "Error When Downloading Bundles!";

constexpr int kLoginSignInRequest = 0;

int32_t MyUserId() {
  return AccountManager::instance().AccountInfo().mUId();
}

// Which launcher a start-up parameters reply belongs to: the one whose GetParam state sent it.
AppLauncher* LauncherOfReply() {
  return AppLauncher::Instance();
}

// The language the player chose in the options ("gameLanguageIndex", 0 for the default), else English.
void LoadPlayersLanguage() {
  TextManager& texts = TextManager::GetInstance();
  const int stored = PrefsManager::getInst()->GetInt("gameLanguageIndex");
  // Index 0, negative indexes and those at or above NA are refused before the cast, so a stale or
  // damaged setting gives English rather than a value outside the languages.
  const bool known = stored > 0 && stored < static_cast<int>(TextManager::NA);
  const auto language = known ? static_cast<TextManager::LANGUAGE>(stored) : TextManager::EN;
  texts.SetCurLanguage(language);
  if (!texts.LoadLanguage(language) && language != TextManager::EN) {
    texts.SetCurLanguage(TextManager::EN);
    texts.LoadLanguage(TextManager::EN);
  }
}

}  // namespace

// --- LoadBG ---

void AppLauncher::StateLoadBG::EnterState() {
  LoadPlayersLanguage();
}

void AppLauncher::StateLoadBG::UpdateState() {
  // The state leaves on this first update even when no title screen could be made; later states
  // test the pointer or go through SetTitleProgress.
  auto* title = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_TitleUI>(true);
  m_Launcher.SetTitleUI(title);
  if (title) {
    title->ShowButtons(false);
    title->SetProgress(kProgressTitle);
    title->ShowScreen();
  }
  m_Fsm->ChangeState(eLaunchState::RegisterForNotifications);
  // RegisterForNotifications has already been entered here, so its EnterState runs before the new
  // flags are in place.
  FlagSet::TheFlags = std::make_shared<FlagSet>();
}

// --- RegisterForNotifications ---

void AppLauncher::StateRegisterForNotifications::EnterState() {
  NotificationManager::Instance()->Init();
  m_Launcher.SetTitleProgress(kProgressNotifications);
}

void AppLauncher::StateRegisterForNotifications::UpdateState() {
  m_Fsm->ChangeState(eLaunchState::GetParam);
}

// --- GetParam ---

void AppLauncher::StateGetParam::EnterState() {
  // Cleared on entry because a launch can come here twice: after the move to the check server the
  // command must be sent again.
  m_Request = false;
}

void AppLauncher::StateGetParam::UpdateState() {
  if (m_Request) return;
  RequestGetParam();
  m_Request = true;
}

void AppLauncher::StateGetParam::RequestGetParam() {
  // The handler is static, so the reply does not rely on this state object; it looks up the
  // current launcher when it arrives.
  auto command = NetworkGame::MakeRequest<TorvProtocol::R_GetParams>(&StateGetParam::ResponseGetParam);
  NetworkEngine::instance().AddGameRequest(command, true);
}

void AppLauncher::StateGetParam::ResponseGetParam(TorvRequest& request) {
  auto& reply = NetworkGame::As<TorvProtocol::R_GetParams>(request);
  AppLauncher* launcher = LauncherOfReply();
  // A reply without parameters is dropped: the machine stays in GetParam and, with m_Request still
  // set, this state sends no second command.
  if (!launcher || !reply.sParams) return;
  const TorvProtocol::ParamFromServer& params = *reply.sParams;
  SovoAssetBundleManager& archives = SovoAssetBundleManager::Instance();
  archives.SetDownloadUrl(params.AssetDownloadPath.value_or(""));
  archives.SetBundleInfoFileNamePostFix(params.AndroidBundleInfoHash.value_or(""));
  ConfigManager::GameDownloadPath = params.GameDownloadPathAndroid.value_or("");
  ConfigManager::GameHelpPath = params.GameHelpPath.value_or("");
  // A version that is absent or does not parse becomes INT_MAX, so CheckGameVersion then asks for
  // an update.
  ConfigManager::GameVersionServer =
      base::ParseNumber<int>(params.GameVersion.value_or("")).value_or(INT_MAX);
  // Chooses between two servers. With a CheckVersion of 15, build 14 goes on to the version check
  // on the present server, while build 15 moves to the check server below. An absent number counts
  // as INT_MAX and keeps the build where it is.
  int checkVersion = base::ParseNumber<int>(params.CheckVersion.value_or("")).value_or(INT_MAX);
  if (Constants::EXE_VERSION() < checkVersion) {
    launcher->GetFSM().ChangeState(eLaunchState::CheckGameVersion);
    return;
  }
  // The launch starts over against the check server. The session is cleared, and the user id of 0
  // makes Login wait again. The old title screen is removed before LoadBG creates another.
  CombinedHttpConnect::SetGameServerURL(params.CheckServer.value_or(""));
  AccountManager::instance().AccountInfo().SetSessionId("");
  AccountManager::instance().AccountInfo().SetUId(0);
  MenuManagerTorv::Instance()->RemoveMenu<ScreenHandler_TitleUI>();
  launcher->SetTitleUI(nullptr);
  launcher->GetFSM().ChangeState(eLaunchState::LoadBG);
}

// --- CheckGameVersion ---

void AppLauncher::StateCheckGameVersion::EnterState() {
  m_Done = false;
}

void AppLauncher::StateCheckGameVersion::UpdateState() {
  // An outdated build stays in this state, so without the flag the box would be opened again on
  // each frame.
  if (m_Done) return;
  m_Done = true;
  // Equal versions pass: with 20 from the server, build 20 goes to Login and build 19 gets the
  // box.
  if (Constants::EXE_VERSION() >= ConfigManager::GameVersionServer) {
    m_Fsm->ChangeState(eLaunchState::Login);
    return;
  }
  const TextManager& texts = TextManager::GetInstance();
  MsgBox::Instance().OpenErrorMsgBox(texts.GetText(TextIdx::Launch_UpdateNeeded_Title),
                                     texts.GetText(TextIdx::Launch_UpdateNeeded_Text),
                                     &StateCheckGameVersion::GotoStore, true);
  NetworkEngine::instance().StopHeartBeat();  // also when no box could be shown
}

void AppLauncher::StateCheckGameVersion::GotoStore() {
  // Only a web address goes to the page opener: the server's text must not start anything else.
  if (!engine::IsOpenableUrl(ConfigManager::GameDownloadPath)) {
    DebugUtils::Warning("The store page is not a web address; it is not opened");
    return;
  }
  engine::Services::Pages().OpenPage(ConfigManager::GameDownloadPath);
}

// --- Login ---

void AppLauncher::StateLogin::UpdateState() {
  // An id of 0 means nobody is logged in yet, so the state polls each frame; an id that is already
  // set lets the launch pass at once.
  int32_t userId = MyUserId();
  if (userId == 0) return;
  if (ScreenHandler_TitleUI* title = m_Launcher.TitleUI()) title->ShowButtons(false);
  NetworkEngine::instance().StartHeartBeat();
  m_Fsm->ChangeState(eLaunchState::DownloadBundle);
}

// --- DownloadBundle ---

void AppLauncher::StateDownloadBundle::UpdateState() {
  if (!m_download) m_download = SovoAssetBundleManager::Instance().StartDownload();
  m_download->Update();
  SovoAssetBundleDownload::DownloadProgress progress = m_download->GetDownloadProgress();
  ScreenHandler_TitleUI* title = m_Launcher.TitleUI();
  switch (progress.state) {
    case SovoAssetBundleDownload::eDownloadState::DownloadBundle:
      // With half of the total done the bar stands at 0.2 + 0.55 * 0.5 = 0.475.
      m_Launcher.SetTitleProgress(kProgressDownloadStart + kProgressDownloadSpan * progress.total);
      if (!title) break;
      if (progress.decompress != 0) {
        title->SetDecompressing(true);
      } else if (progress.download != 0) {
        SovoAssetBundleDownload::DownloadIndex index = m_download->GetDownloadIndex();
        title->SetDownloading(true);
        title->SetDownloading(index.current, index.count);
        // While an archive downloads the bar shows that archive's own share.
        title->SetDownloadProgress(progress.download);
      }
      break;
    case SovoAssetBundleDownload::eDownloadState::Error:
      // The dialog is the one error box, shown again each frame; the launch stops here.
      MsgBox::Instance().OpenErrorMsgBox(kDownloadErrorTitle, progress.error, {}, true);
      break;
    case SovoAssetBundleDownload::eDownloadState::Done:
      // The change runs ExitState, which frees m_download; what follows may use only the copied
      // progress and the launcher.
      m_Fsm->ChangeState(eLaunchState::Requests);
      m_Launcher.SetTitleProgress(kProgressDownloaded);
      break;
    case SovoAssetBundleDownload::eDownloadState::GetBundleInfo:
      break;
  }
}

// In these states only a finished download leads out of here, which is why leaving marks the
// archives as downloaded. Dropping m_download lets a later pass start a new one.
void AppLauncher::StateDownloadBundle::ExitState() {
  m_download.reset();
  if (ScreenHandler_TitleUI* title = m_Launcher.TitleUI()) {
    title->SetDownloading(false);
    title->SetDecompressing(false);
  }
  SovoAssetBundleManager::Instance().SetBundleDownloaded(true);
  SovoDataBundleHash::Instance().ComputeHash();
}

// --- Requests ---

void AppLauncher::StateRequests::EnterState() {
  IAPManager::Create().InitIap();
  SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer,
                                          std::make_unique<SovoPlatform_GamePlay>(), false);
  // The texts read in LoadBG are dropped and read again now that the archive download is over,
  // with the same choice of language and fallback.
  TextManager::GetInstance().Clear();
  LoadPlayersLanguage();
  m_SkipUpdate = false;
}

void AppLauncher::StateRequests::UpdateState() {
  // Set before the sending, so the batch goes out once and later frames just wait for the monster
  // list.
  if (m_SkipUpdate) return;
  m_SkipUpdate = true;
  // The campaign records and the amounts outlive a logout; another account's must be gone before its replies
  // arrive (the events come before the progress).
  PVEManager::getInst()->BindAccount(MyUserId());
  BattleStatsManager::instance().BindAccount(MyUserId());
  CurrencyManager::Instance()->BindAccount(MyUserId());
  AccountManager::instance().RequestAllianceGetInfo();
  // Added ahead of the commands below, so the monster list cannot arrive unheard.
  NetworkGame::OnResponseGetMonsterListData.Add(this, &StateRequests::DoStartGame);
  NetworkGame::RequestGetServerTime();
  NetworkGame::RequestGetUserInfo();
  NetworkGame::RequestGetBasicResources();
  NetworkGame::RequestGetDefWinMedals();
  NetworkGame::RequestGetNewsFeed();
  NetworkGame::RequestGetAwardConfig();
  NetworkGame::RequestGetEventData();
  NetworkGame::RequestSignawardGetDays(kLoginSignInRequest);
  NetworkGame::RequestGetStamina();
  NetworkGame::RequestGetKeys();
  // A request that a reboot cut off would otherwise keep the lists from ever being asked for again.
  MissionsManager::getInst()->ForgetPendingRequest();
  MissionsManager::getInst()->GetSeverMissions(false);
  NetworkGame::RequestGetMyBuildings();
  NetworkGame::RequestBuildingUpgradeTime();
  NetworkGame::RequestGetListData();
  NetworkGame::RequestRegionsInfo(MyUserId());
  NetworkGame::RequestGetMyCards();
  NetworkGame::RequestGetShopStatus();
  NetworkGame::RequestGetMedalShopStatus();
  NetworkGame::RequestRefreshTCRecruit(0);
  NetworkGame::RequestGetSystemMails("EN", MailManager::MaxId());
  NetworkGame::RequestGetPveProgress();
  NetworkGame::RequestPvpBreakTime();
  NetworkGame::RequestGetBattleLogs();
  NetworkGame::RequestGetMonsterDefense(&MonsterInfoLibrary::ReposoneSetDefMonsters);
  NetworkGame::RequestCheckAnnouncement();
  NetworkGame::RequestDailyWatchVideoTimes();
  NetworkGame::RequestMyInvitationInfo();
  NetworkGame::RequestGetGemFactoryDatas();
  NetworkGame::RequestGetMyMonsters();
  if (SocialManager* social = SocialManager::Instance()) social->Authenticate();
}

// Goes on whatever the reply says: success and message are ignored, so a failed monster list does
// not hold the launch.
void AppLauncher::StateRequests::DoStartGame(bool success, const std::string& message) {
  (void)success;
  (void)message;
  CityObjManager::LevelName = m_Launcher.m_TestLevel;
  // Taken off so that a later monster list in the running game does not move the machine again.
  NetworkGame::OnResponseGetMonsterListData.Remove(this, &StateRequests::DoStartGame);
  m_Fsm->ChangeState(eLaunchState::LoadTableData);
}

// --- CheckInBattle ---

void AppLauncher::StateCheckInBattle::EnterState() {
  m_Launcher.SetTitleProgress(kProgressDownloaded);
  m_ContentUnderAttack = "You are being attacked by other players. Please wait for {0} seconds!";
  m_ContentUnderView = "You are being investigated by other players. Please wait for {0} seconds!";
  m_NetHasResult = false;
  NetworkGame::OnResponseIsUnderAttack.Add(this, &StateCheckInBattle::ParseIsUnderAttack);
  Ask();
  // Only a starting value: UpdateState does not count until a reply has arrived, and the reply
  // sets its own interval.
  m_IntervalTimer = kUnderAttackInterval;
}

void AppLauncher::StateCheckInBattle::Ask() {
  NetworkGame::RequestIsUnderAttack();
}

void AppLauncher::StateCheckInBattle::ParseIsUnderAttack(bool success, const std::string& text) {
  (void)success;
  // Reads a status, a bar and the seconds left. "1|40.5" gives status 1 and 40.5 s, with the next
  // question after min(15, 40.5) = 15 s; "1|6" asks again after 6 s. Text without a bar is all
  // status, with 0 s left.
  size_t bar = text.find('|');
  m_Status = base::ParseNumber<int>(text.substr(0, bar)).value_or(0);
  // The npos test is needed because npos + 1 wraps to 0, and the status would then be read as the
  // time.
  m_LeftTime = bar == std::string::npos ? 0 : base::ParseNumber<float>(text.substr(bar + 1)).value_or(0);
  m_IntervalTimer = std::min(kUnderAttackInterval, m_LeftTime);
  m_NetHasResult = true;
  if (m_Status == kUnderAttackDone) {
    MsgBox::Instance().CloseMsgBox();
    m_MsgOpened = false;
    m_Fsm->ChangeState(eLaunchState::LoadTableData);
    return;
  }
  RefreshText();
}

void AppLauncher::StateCheckInBattle::RefreshText() {
  // A status other than 1 takes the attack wording, including the 0 that stands for text that did
  // not parse.
  const std::string& format = m_Status == kUnderViewStatus ? m_ContentUnderView : m_ContentUnderAttack;
  std::string text = format;
  size_t at = text.find("{0}");
  // Whole seconds, rounded down and not below zero: 12.9 shows 12, and a negative time shows 0.
  if (at != std::string::npos)
    text.replace(at, 3, std::to_string(static_cast<int>(std::max(0.0f, std::floor(m_LeftTime)))));
  // The first text opens the box and later ones replace it in place; if opening fails, the flag
  // stays false and the next refresh tries again.
  if (!m_MsgOpened) {
    m_MsgOpened = MsgBox::Instance().OpenMsgBox(
        eMsgStyle::NoButton,
        TextManager::GetInstance().GetText(std::string_view("General_ConfirmationMSG_Underattack")), text, {},
        {});
  } else if (auto* box = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>()) {
    box->UpdateText(text);
  }
}

void AppLauncher::StateCheckInBattle::UpdateState() {
  if (!m_NetHasResult) return;
  float delta = m_Launcher.GetScene().GetTime().DeltaTime();
  m_LeftTime -= delta;
  m_IntervalTimer -= delta;
  if (m_IntervalTimer <= 0) {
    // Halts the countdown until the reply comes, so this state has one question on its way at a
    // time.
    m_NetHasResult = false;
    Ask();
  } else {
    RefreshText();
  }
}

void AppLauncher::StateCheckInBattle::ExitState() {
  NetworkGame::OnResponseIsUnderAttack.Remove(this, &StateCheckInBattle::ParseIsUnderAttack);
}

// --- LoadTableData ---

void AppLauncher::StateLoadTableData::UpdateState() {
  m_Fsm->ChangeState(eLaunchState::StartGame);
}

// --- StartGame ---

void AppLauncher::StateStartGame::EnterState() {
  m_Launcher.SetTitleProgress(kProgressStart);
  // The two branches are told apart later by m_LoadLevelAsync: the city sets it, and the first
  // battle leaves it null for UpdateState.
  bool firstLaunch = TutorialManager::Instance()->IsFirstLaunch();
  if (!firstLaunch) {
    m_LoadLevelAsync = LevelManager::Instance().LoadLevelAsync(Level::City);
    return;
  }
  BattleStatsManager& battle = BattleStatsManager::instance();
  battle.SetBattleMode(eBattleMode::Pve);
  battle.SetPveAreaId(1);
  battle.SetPveLevelId(kFirstBattleLevel);
  battle.m_CurLevelData =
      ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType(kFirstBattleLevel, false);
  auto team = [](std::initializer_list<int32_t> ids) {
    std::vector<MonsterToSpawn> records;
    for (int32_t id : ids)
      records.emplace_back(id, 1, std::string(), 4, 0, 1, 1, 1, nullptr, std::nullopt);
    return records;
  };
  // Mode, level and teams are set before StartBattleMode adds the battle component, so they are
  // there from its creation on.
  TorvATBDemo::s_MonsterAttackers = team({14, 15, 16});
  TorvATBDemo::s_MonsterDefenders = team({8, 9, 10});
  if (Bootstrap* root = Bootstrap::Instance()) root->StartBattleMode();
  auto platform = std::make_unique<SovoPlatform_GamePlay>();
  // The recording takes the platform's context before the move below, which leaves this pointer
  // empty.
  if (platform->ContextObj()) AILib::SovoAILibInterface::Instance().StartRecord(platform->ContextObj());
  SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer, std::move(platform), true);
}

void AppLauncher::StateStartGame::UpdateState() {
  if (m_LoadLevelAsync) {
    // A half-loaded city puts the bar at 0.77 + 0.03 * 0.5 = 0.785.
    m_Launcher.SetTitleProgress(kProgressStart + kProgressCityLoad * m_LoadLevelAsync->progress);
    if (!m_LoadLevelAsync->done) return;
    if (TorvATBDemo* demo = TorvATBDemo::Instance()) demo->DataIsReady();
    m_Fsm->ChangeState(eLaunchState::FinishLaunch);
    Bootstrap::sCurrentMode = eGameMode::Building;
    InputController::SetNextControlMode(eControlMode::eBuilding);
    return;
  }
  // The first battle has no scene load to wait for, so the component added on entry is told at
  // once that its data is ready.
  if (TorvATBDemo* demo = TorvATBDemo::Instance()) demo->DataIsReady();
  m_Fsm->ChangeState(eLaunchState::FinishLaunch);
}

// --- FinishLaunch ---

void AppLauncher::StateFinishLaunch::UpdateState() {
  // The launcher owns the machine, and with it this state, through m_FSM, so nothing may rely on
  // either afterwards.
  engine::Destroy(m_Launcher.Object());
}
