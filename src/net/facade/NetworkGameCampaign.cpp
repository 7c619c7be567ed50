// The campaign and timed-event commands: progress, stories, the start notice, the open events and the
// result of a finished PvE or event battle.

#include <string>

#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/opening/CloseUpCamController.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/LevelSelectUI.h"
#include "campaign/screens/PveListController.h"
#include "foundation/DebugUtils.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AchievementManager.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

// Status of an accepted campaign result; an event result also accepts kEventResultFailed.
constexpr int32_t kResultAccepted = 1;
// ResponseEventResult lets this value pass its check, but raises OnResponsePveResult with false
// for it. ResponsePveResult does not accept it and treats 2 as a refusal.
constexpr int32_t kEventResultFailed = 2;

void ShowCampaignToast(const std::string& text) {
  if (auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) toast->Show(text);
}

// The stamina the server counts after a battle. A reply that leaves a value out keeps the player's.
void ApplyStamina(const BattleRewardReply& reply) {
  // Bound by reference, so the writes below change the stamina the manager holds and not a copy.
  // Each value is tested on its own: a reply with points but no time updates the points and leaves
  // the old time.
  StaminaInfo& stamina = CurrencyManager::Instance()->CurStaminaInfo();
  if (reply.sSupTime) stamina.UpTime = *reply.sSupTime;
  if (reply.sStamina) stamina.SetPoints(*reply.sStamina);
}

// The resources of a result's star rewards: the star award screen shows them but does not credit them, so
// they reach the player with the server's totals.
ResData StarRewardResources(const BattleRewardReply& reply) {
  ResData total;
  // Walks pointers to the three optional blocks, so none of them is copied. A block the reply
  // leaves out is skipped.
  for (const std::optional<PveStarData>* block :
       {&reply.sFirstStarRewards, &reply.sSecondStarRewards, &reply.sThirdStarRewards}) {
    if (!*block) continue;
    if (const std::optional<ResData>& source = (*block)->StarAddSource) {
      total.Gold += source->Gold;
      total.Faith += source->Faith;
      total.Diamond += source->Diamond;
      total.Medals += source->Medals;
    }
    // A resource can also come as a card: its Id is then an eResourceType value and its Num the
    // amount. With 100 Gold in StarAddSource and a Gold card of Num 50 in the same block,
    // total.Gold grows by 150.
    for (const auto* list : {&(*block)->StarCards, &(*block)->StarMCards}) {
      if (!*list) continue;
      for (const GeneralCardData& card : **list) {
        switch (static_cast<eResourceType>(card.Id)) {
          case eResourceType::Gold:
            total.Gold += card.Num;
            break;
          case eResourceType::Faith:
            total.Faith += card.Num;
            break;
          case eResourceType::Diamond:
            total.Diamond += card.Num;
            break;
          case eResourceType::Medal:
            total.Medals += card.Num;
            break;
          default:
            break;
        }
      }
    }
  }
  return total;
}

}  // namespace

// Shared by both result handlers for a status they refuse. The callback looks Bootstrap up when it
// runs, not when the box opens, and does nothing if there is no instance by then.
void NetworkGame::OpenBattleReportErrorBox() {
  MsgBox::Instance().OpenErrorMsgBox(
      "Error", "Battle Report Data Error!",
      [] {
        if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->ReBootFor("Battle Report Data Error");
      },
      true);
}

void NetworkGame::RequestGetPveProgress() {
  Queue(MakeRequest<R_GetPvePassInfo>(&ResponseGetPveProgress));
}

// The type given to As has to match the one MakeRequest was given with this handler. The passes
// are keyed by level id: a later entry with the same id replaces the earlier one, and entries
// without an id share the empty key.
void NetworkGame::ResponseGetPveProgress(TorvRequest& request) {
  auto& reply = As<R_GetPvePassInfo>(request);
  PVEManager::PassTable passes;
  for (const PassLevelInfo& pass : reply.sPass.value_or(std::vector<PassLevelInfo>{}))
    passes[pass.LId.value_or("")] = pass;
  PVEManager::getInst()->UpdateProgressInfo(reply.sLId.value_or(""), reply.sStoryId, passes);
}

void NetworkGame::RequestPveReadStory(int32_t StoryID) {
  auto command = MakeRequest<R_PveReadStory>(&ResponsePveReadStory);
  command->cID = StoryID;
  Queue(command);
}

// The story id is read from the command's own field, so the client applies what it sent once the
// reply arrives.
void NetworkGame::ResponsePveReadStory(TorvRequest& request) {
  const int32_t story = As<R_PveReadStory>(request).cID;
  PVEManager& pve = *PVEManager::getInst();
  // The highest story only moves up here. With 7 stored, a reply for 5 or 7 ends at this line,
  // while 8 is stored and the section check and redraw follow.
  if (pve.m_HighestStoryID >= story) return;
  pve.m_HighestStoryID = story;
  if (const int32_t section = pve.GetCurHighestSid(); section > 0) pve.CheckAvailableHighestSid(section);
  // Read after CheckAvailableHighestSid has had its chance to run. Below 1 the level list is
  // redrawn if it is found; from 1 on the area map is redrawn instead. Each branch also tests its
  // current node or area, since either can be null.
  if (pve.UnlockNewSid < 1) {
    if (auto* list = MenuManagerTorv::Instance()->FindMenu<LevelSelectUI>(); list && pve.m_CurPveMapNode)
      list->RefreshNormalUI(pve.m_CurPveMapNode, false);
  } else if (PveListController* map = PveListController::Instants; map && pve.m_CurAreaData) {
    map->UpdateMapContent(*pve.m_CurAreaData);
  }
}

void NetworkGame::RequestPveStartBattle(const std::string& levelId) {
  auto command = MakeRequest<R_PveStartBattle>(&ResponsePveStartBattle);
  command->cLId = levelId;
  Queue(command);
}

void NetworkGame::ResponsePveStartBattle(TorvRequest&) {}

void NetworkGame::RequestPveResult(const std::string& levelId, const std::string& report,
                                   const std::string& reportParse) {
  SovoOstraLibInterface::Instance().SetPause(true);
  auto command = MakeRequest<R_PveResult>(&ResponsePveResult);
  command->cLId = levelId;
  command->cReport = report;
  command->cReportParse = reportParse;
  Queue(command);
  // The progress joins the same batch, so its reply is applied after the result's.
  RequestGetPveProgress();
  SaveResources(command->cRes);
}

// A refusal returns before anything is credited or counted. On acceptance the screen, the missions
// and the listeners are told first; the resource totals, stamina and battle count follow.
void NetworkGame::ResponsePveResult(TorvRequest& request) {
  auto& reply = As<R_PveResult>(request);
  if (reply.sStatus != kResultAccepted) {
    const std::string text = "Bad PveResult response. Status = " + std::to_string(reply.sStatus);
    NetworkEngine::instance().SendBugReport(text + "\r\n" + reply.cReport.value_or(""));
    ShowCampaignToast(text);
    DebugUtils::Error(text);
    // The battle stays paused with nothing to go on to: the player reboots from the box.
    OpenBattleReportErrorBox();
    return;
  }
  CloseUpCamController::instance().HandlePveResult(reply);
  MissionsManager::getInst()->OnPveResult();
  OnResponsePveResult.Raise(true, "");
  ReconcileRewardedResources(reply.CmdId, reply.cRes, reply.sRes, StarRewardResources(reply), "Pve_Win",
                             "LevelId : " + reply.cLId.value_or(""));
  ApplyStamina(reply);
  AchievementManager::Instance()->UpdateAchievement(eAchId::BattleCount, 0, 0);
}

void NetworkGame::RequestGetEventData() {
  Queue(MakeRequest<R_GetEventPveInfo>(&ResponseGetEventData));
}

void NetworkGame::ResponseGetEventData(TorvRequest& request) {
  PVEManager::getInst()->ResponseEventData(As<R_GetEventPveInfo>(request));
}

// Sends the same command as RequestGetEventData but with another handler, which also redraws the
// event section if the level list is found.
void NetworkGame::RequestUpdateEventList() {
  DebugUtils::Error("RequestUpdateEventList");
  Queue(MakeRequest<R_GetEventPveInfo>(&ResponseUpdateEventList));
}

void NetworkGame::ResponseUpdateEventList(TorvRequest& request) {
  PVEManager::getInst()->ResponseEventData(As<R_GetEventPveInfo>(request));
  if (auto* list = MenuManagerTorv::Instance()->FindMenu<LevelSelectUI>()) list->RefreshEventSectionUI();
}

void NetworkGame::RequestEventResult(int32_t EventID, const std::string& LID, const std::string& Report,
                                     const std::string& ReportParse) {
  DebugUtils::Error("EventID =" + std::to_string(EventID) + "LID =" + LID);
  auto command = MakeRequest<R_EventPveResult>(&ResponseEventResult);
  command->cEventId = EventID;
  command->cLId = LID;
  command->cReport = Report;
  command->cReportParse = ReportParse;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseEventResult(TorvRequest& request) {
  auto& reply = As<R_EventPveResult>(request);
  // Status 1 and 2 both go on to the result screen and the totals; 0 or 3 would send a bug report
  // and open the error box. Both values have to be tested, or a battle with status 2 would lead
  // the player to a reboot.
  if (reply.sStatus != kResultAccepted && reply.sStatus != kEventResultFailed) {
    NetworkEngine::instance().SendBugReport("bad pvp result\r\n" + reply.cReport.value_or(""));
    OpenBattleReportErrorBox();
    return;
  }
  // The result screen, the try the event takes and the event list asked for again.
  CloseUpCamController::instance().HandlePveResult(reply);
  OnResponsePveResult.Raise(reply.sStatus == kResultAccepted, "");
  ReconcileRewardedResources(reply.CmdId, reply.cRes, reply.sRes, StarRewardResources(reply), "Event_Win",
                             "LevelId : " + reply.cLId.value_or(""));
  ApplyStamina(reply);
  // Reached for status 2 as well, so a battle raised as false above still updates this
  // achievement.
  AchievementManager::Instance()->UpdateAchievement(eAchId::BattleCount, 0, 0);
}
