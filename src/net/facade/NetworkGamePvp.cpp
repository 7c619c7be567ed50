// The raid commands: defence medals, the search and its price, the opponent's city, the start notice, the
// report of a raid (finished or still running), the battle logs, replays and their sharing, and revenge.

#include <string>
#include <vector>

#include "app/AnalyticsManager.h"
#include "app/modes/Bootstrap.h"
#include "app/scenes/TransitionScreenUI.h"
#include "base/Enum.h"
#include "battle/control/ATBattleManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "campaign/BattleLogManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVPManager.h"
#include "campaign/pvp/PvpListController.h"
#include "campaign/results/ScreenHandler_BattleResultUI.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/SovoDataBundleHash.h"
#include "datatables/texts/TextManager.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Constants.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/PvpCommands.h"
#include "shop/rewards/AchievementManager.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "textidx/Raids.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};

// The server's verdict on a raid report it could not accept.
constexpr int32_t kPvpReportRejected = 2;

// Revenge check answers.
enum eRevengeStatus : int32_t {
  // These values are matched against the raw sStatus in ResponseCanRevenge, so they must stay
  // equal to the numbers the server sends. The enum is unscoped so that its names serve directly
  // as case labels for an integer.
  kRevengeAllowed = 1,
  kRevengeOpponentOnline = 2,
  kRevengeOpponentShield = 3,
  kRevengeAlreadyTaken = 4,
  kRevengeNoMonster = 5,
};

// Share answers.
constexpr int32_t kShared = 1;
// Both refusals get a box of their own in ResponseShareReplay; a status outside these three shows
// nothing.
constexpr int32_t kShareOutOfDate = 2;
constexpr int32_t kShareNoAlliance = 3;

// The toast is only a notice: if the menu cannot be created, the text is dropped and the caller
// carries on.
void ShowPvpToast(const std::string& text) {
  if (auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) toast->Show(text);
}

const std::string& Localised(int32_t id) {
  return TextManager::GetInstance().GetText(id);
}

// Reads the outcome of the raid from the local simulation, not from the server's reply. Without a
// platform there is no context to ask, and the caller gets a default-constructed result.
AILib::GameResult CurrentGameResult() {
  AILib::GameResult result;
  SovoOstraLibInterface& host = SovoOstraLibInterface::Instance();
  if (host.Platform()) AILib::SovoAILibInterface::Instance().GetGameResultInfo(host.ContextObj(), result);
  return result;
}

// Splits at every "$".
std::vector<std::string> SplitAtDollar(const std::string& text) {
  // Empty pieces are kept, so there is at least one piece for any input: "a$b" gives "a" and "b",
  // "a$" gives "a" and an empty piece, and an empty text gives one empty piece. Callers must
  // therefore check the count before they use the second piece.
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find('$', start);
    pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

// Names the program version and the data tables a replay was recorded with. RequestPvpResult and
// RequestSaveCurrentPvpResult write it through PvpReportText, and ResponseGetReplayData demands an
// exact match, so a change to this format makes replays stored earlier unplayable. Without a hash
// the prefix simply ends in the dot.
std::string NetworkGame::PvpReportPrefix() {
  return std::string(Constants::EXE_VERSION_STR) + "." +
         SovoDataBundleHash::Instance().HashValue().value_or("");
}

// The reader splits at every "$" and plays only the second piece, so neither the prefix nor the
// replay may contain that character: with prefix P, a replay "x$y" would be stored as "P$x$y" and
// played as "x".
std::string NetworkGame::PvpReportText(const std::string& replay) {
  return PvpReportPrefix() + "$" + replay;
}

// The caller handles the reply itself. An empty function is replaced by one that does nothing, so
// the command has something to call in either case.
void NetworkGame::RequestGetMonsterDefense(ResponseFunc response) {
  DebugUtils::LogWithColor("PVP::Getting Monster Defnese##", kYellow);
  // The caller's own callback, not the shared one of a response operation.
  Queue(std::make_shared<R_PvpGetMonsterDefense>(
      TorvRequest::CallbackFunc(response ? response : [](TorvRequest&) {})));
}

void NetworkGame::ResponseGetDefWinMedals(TorvRequest& request) {
  BattleStatsManager::instance().DefWinMedals = As<R_GetDefWinMedals>(request).sMedals;
}

// Collecting moves medals into the player's totals, hence the snapshot that the response
// reconciles.
void NetworkGame::RequestCollectDefWinMedals() {
  QueueWithSnapshot(MakeRequest<R_CollectDefWinMedals>(&ResponseCollectDefWinMedals));
}

void NetworkGame::ResponseCollectDefWinMedals(TorvRequest& request) {
  auto& reply = As<R_CollectDefWinMedals>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestGetPvpSearchPrice() {
  Queue(MakeRequest<R_GetSearchPrice>(&ResponseGetPvpSearchPrice));
}

// The price is stored in PVPManager first, so that it is available whether or not a screen is
// open. Then the two screens that display it are refreshed, each only if it exists at this moment.
void NetworkGame::ResponseGetPvpSearchPrice(TorvRequest& request) {
  const int32_t cost = As<R_GetSearchPrice>(request).sCostGold;
  PVPManager::getInst()->CurrentSearchCost = cost;
  if (PvpListController* list = PvpListController::Instance()) list->UpdateCostText(cost);
  if (auto* modes = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_SelectBattleModeUI>())
    modes->UpdatePvpSearchCost(cost);
}

void NetworkGame::ResponsePvpBreakTime(TorvRequest& request) {
  auto& reply = As<R_GetPvpBreakPeriod>(request);
  BattleStatsManager::instance().SetPvpBreakTime(reply.sStartTime, reply.sEndTime);
}

// A search has a price, so the totals are recorded with the command and settled when the opponents
// arrive.
void NetworkGame::RequestSearchPvpOpponents(int32_t oUId, int32_t searchType) {
  auto command = MakeRequest<R_PvpSearch>(&ResponseSearchPvpOpponents);
  command->cOuid = oUId;
  command->cSearchType = searchType;
  QueueWithSnapshot(command);
}

// The opponents are stored before the list is told to build its entries; the other way round it
// would be built before this reply's opponents are in place. A missing list counts as no opponents
// found, and the price is reconciled in that case too.
void NetworkGame::ResponseSearchPvpOpponents(TorvRequest& request) {
  auto& reply = As<R_PvpSearch>(request);
  BattleStatsManager::instance().ParseOpponentsFromServer(
      reply.sOpponents.value_or(std::vector<OpponentData>{}), reply.sNextFreeSec);
  if (PvpListController* list = PvpListController::Instance()) list->CreateOppInfoUI();
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestGetPvpOppInfo(int32_t uId) {
  auto command = MakeRequest<R_GetPvpOppInfo>(&ResponseGetPvpOppInfo);
  command->cOUid = uId;
  Queue(command);
}

void NetworkGame::ResponseGetPvpOppInfo(TorvRequest& request) {
  auto& reply = As<R_GetPvpOppInfo>(request);
  CityObjManager::Instance().ParseCityObjDataFromServer(reply.sBuildings);
  BattleStatsManager::instance().SetPvpOppMonsters(reply.sDefense.value_or(std::vector<MonsterForPvp>{}));
  // This must come last. The transition waits for the flag, and once it is set the battle may go
  // on, so the opponent's city and monsters have to be in place by then. If the transition is
  // already gone, the data is still stored.
  if (TransitionScreenUI* transition = TransitionScreenUI::Instance()) transition->DataReady = true;
}

// A mere notice to the server: the command carries an empty callback, so no handler of this class
// runs for its reply.
void NetworkGame::RequestPvpStart(int32_t oUId) {
  auto command = std::make_shared<R_PvpStart>(TorvRequest::CallbackFunc{});
  command->cOUid = oUId;
  Queue(command);
}

// Sends the finished raid. The replay is tagged by PvpReportText so that it can be recognised for
// playback later, and the snapshot is needed because the reply brings loot. crevenge_id and
// reportParse are passed on unchanged.
void NetworkGame::RequestPvpResult(int32_t uId, const std::string& replay, const std::string& crevenge_id,
                                   const std::string& reportParse) {
  auto command = MakeRequest<R_GetPvpResult>(&ResponsePvpResult);
  command->cOUid = uId;
  command->cReport = PvpReportText(replay);
  command->crevenge_id = crevenge_id;
  command->cReportParse = reportParse;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponsePvpResult(TorvRequest& request) {
  auto& reply = As<R_GetPvpResult>(request);
  // A rejected report ends here, before anything is credited: no result screen, no reconciliation,
  // no analytics event and no battle counted. The report that was sent goes along with the bug
  // report.
  if (reply.sStatus == kPvpReportRejected) {
    NetworkEngine::instance().SendBugReport("bad pvp result\r\n" + reply.cReport.value_or(""));
    OpenBattleReportErrorBox();
    return;
  }
  // Read once and used for both the analytics event and the result screen, so the two cannot
  // disagree about the outcome.
  const AILib::GameResult result = CurrentGameResult();
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::Pvp_End, "Opponent_ID", std::to_string(reply.cOUid),
                                        "Is_Win", result.m_Win ? "True" : "False", "Defeat_Reason",
                                        base::EnumName(result.m_ReasonDefeated), "Time_Left",
                                        result.m_TimeLeft.ToString());
  ATBattleManager* manager = ATBattleManager::instance();
  // Both the battle manager and its result screen may be gone when the reply arrives. Then only
  // the display is skipped; the reconciliation and the achievement below still run.
  if (ScreenHandler_BattleResultUI* screen = manager ? manager->ResultUI.Get() : nullptr) {
    screen->Object().SetActive(true);
    // The screen is filled before it is shown, so that it does not appear without the result.
    screen->SetPvpResult(reply, result);
    screen->ShowScreen(false);
    screen->SetMonsterInfo();
  }
  // The result screen has credited the reply's cards; the loot and the bonus it only shows, and the server's
  // totals bring them: those, with the totals now, are what the server's must match.
  if (reply.sRes) {
    const ResData loot = reply.sAddRes.value_or(ResData{});
    const ResData bonus = reply.sAddBonues.value_or(ResData{});
    // The braces are positional and the four fields are easily swapped without an error: the order
    // must stay Gold, Faith, Diamond, Medals, as in ResData. A loot of 300 gold with a bonus of 50
    // gives 350 pending gold; a missing part counts as an empty ResData.
    const ResData pending{loot.Gold + bonus.Gold, loot.Faith + bonus.Faith, loot.Diamond + bonus.Diamond,
                          loot.Medals + bonus.Medals};
    ReconcileRewardedResources(reply.CmdId, reply.cRes, reply.sRes, pending, "Pvp_Win",
                               "Opponent : " + std::to_string(reply.cOUid));
  }
  // Counts the battle whether it was won or lost, as long as the server accepted the report.
  AchievementManager::Instance()->UpdateAchievement(eAchId::BattleCount, 0, 0);
}

// Saves a raid that is still running, in the same tagged format as the final report. It settles
// nothing: there is no snapshot and no reportParse, and its response handler leaves the local
// state alone.
void NetworkGame::RequestSaveCurrentPvpResult(int32_t uId, const std::string& replay,
                                              const std::string& crevenge_id) {
  auto command = MakeRequest<R_PvpSaveCurrentReport>(&ResponseSaveCurrentPvpResult);
  command->cOUid = uId;
  command->cReport = PvpReportText(replay);
  command->crevenge_id = crevenge_id;
  Queue(command);
}

void NetworkGame::ResponseSaveCurrentPvpResult(TorvRequest&) {}

// Either list may be missing from the reply and is then passed on as an empty one. The order
// matters, as both have the same type: defence first, then attack.
void NetworkGame::ResponseGetBattleLogs(TorvRequest& request) {
  auto& reply = As<R_GetBattleLogs>(request);
  BattleLogManager::Instance()->ParseDataFromServer(reply.sDefense.value_or(std::vector<BattleLogData>{}),
                                                    reply.sAttack.value_or(std::vector<BattleLogData>{}));
}

void NetworkGame::RequestGetReplayData(const std::string& battleId) {
  MsgBox::Instance().OpenWaitingHint();
  auto command = MakeRequest<R_GetReplayData>(&ResponseGetReplayData);
  command->cId = battleId;
  Queue(command);
}

void NetworkGame::ResponseGetReplayData(TorvRequest& request) {
  const std::string data = As<R_GetReplayData>(request).sReplayData.value_or("");
  if (!data.empty()) {
    const std::vector<std::string> pieces = SplitAtDollar(data);
    // A replay is played only if it was recorded with the same program version and data as the
    // running ones, since its prefix must equal the current one. The size check comes first
    // because a text without "$" yields a single piece, and pieces[1] would be out of range.
    if (pieces.size() >= 2 && pieces[0] == PvpReportPrefix())
      if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->SelectMode(eGameMode::Replay, pieces[1]);
  }
  // One test covers every way to fail: no data, no "$", a foreign prefix or no Bootstrap. It
  // relies on SelectMode having changed sCurrentMode by the time it returns; otherwise the toast
  // would appear over a replay that is starting.
  if (Bootstrap::sCurrentMode != eGameMode::Replay) ShowPvpToast(Localised(TextIdx::Replay_Toast_CannotPlay));
  MsgBox::Instance().CloseWaitingHint();
}

void NetworkGame::RequestCanRevenge(int32_t uId, const std::string& cid) {
  auto command = MakeRequest<R_CanRevenge>(&ResponseCanRevenge);
  command->cOUid = uId;
  command->cId = cid;
  Queue(command);
}

void NetworkGame::ResponseCanRevenge(TorvRequest& request) {
  auto& reply = As<R_CanRevenge>(request);
  switch (reply.sStatus) {
    case kRevengeAllowed: {
      // The battle mode, the opponent and the open type are set before the raid screen is created,
      // because its panels are initialised from here on and the list is given the open type just
      // stored.
      BattleStatsManager::instance().SetBattleMode(eBattleMode::Pvp);
      PVPManager& pvp = *PVPManager::getInst();
      pvp.oppdata = {reply.sInfo.value_or(OpponentData{})};
      pvp.m_PVPOpenType = PVPManager::PVP_OPEN_TYPE::REVENGE_ENTER;
      auto* menus = MenuManagerTorv::Instance();
      if (auto* raids = menus->CreateMenu<PvpUI>(true)) {
        // The panel and the list controller are checked separately, so one that is missing does
        // not keep the other from being set up.
        if (raids->m_PvpPanel) {
          raids->m_PvpPanel->Init();
          raids->m_PvpPanel->ShowPanel();
        }
        if (raids->m_PvpListController) raids->m_PvpListController->InitByOpenType(pvp.m_PVPOpenType);
      }
      // The main screen is hidden only in the allowed case; after a refusal the player stays in
      // the city with a toast.
      if (auto* main = menus->FindMenu<ScreenHandler_MainUI>()) main->HideScreen(true);
      break;
    }
    case kRevengeOpponentOnline:
      ShowPvpToast(Localised(TextIdx::Warning_Revenge_OpponentOnline));
      break;
    case kRevengeOpponentShield:
      ShowPvpToast(Localised(TextIdx::Warning_Revenge_OpponentShield));
      break;
    case kRevengeAlreadyTaken:
      ShowPvpToast(Localised(TextIdx::Warning_Revenge_OpponentRevenged));
      break;
    case kRevengeNoMonster:
      ShowPvpToast(Localised(TextIdx::Warning_Revenge_OpponentNoMonster));
      break;
    default:
      // The battle-log screen has closed behind the tap: a refusal the game has no words for still says so.
      ShowPvpToast(Localised(TextIdx::Warning_Revenge_Unavailable));
      break;
  }
}

// The replay is named by its battle id alone; the server already holds the data, so none is sent.
void NetworkGame::RequestShareReplay(const std::string& battleId, const std::string& msg) {
  auto command = MakeRequest<R_ShareReplay>(&ResponseShareReplay);
  command->cId = battleId;
  command->cMsg = msg;
  Queue(command);
}

void NetworkGame::ResponseShareReplay(TorvRequest& request) {
  std::string text;
  switch (As<R_ShareReplay>(request).sStatus) {
    case kShared:
      text = Localised(TextIdx::General_ConfirmationMSG_SharedReplay);
      break;
    case kShareOutOfDate:
      text = "The replay is out of date!";
      break;
    case kShareNoAlliance:
      text = "No Alliance!";
      break;
    default:
      // An unknown status leaves without opening a box, which would otherwise have an empty text.
      return;
  }
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, Localised(TextIdx::BattleLog_Button_Share), text, {}, {});
}
