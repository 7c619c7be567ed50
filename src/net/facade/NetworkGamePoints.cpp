// Stamina, keys, rewarded adverts and invitations. Stamina and keys share one shape: a state query (refill
// start, points, refills bought today), a spend and a refill for diamonds.

#include "app/AnalyticsManager.h"
#include "app/shell/OptionsPanel.h"
#include "collection/model/CardManager.h"
#include "datatables/texts/TextManager.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/InvitationCommands.h"
#include "protocol/economy/KeyCommands.h"
#include "protocol/economy/StaminaCommands.h"
#include "protocol/economy/VideoCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/screens/ShopData.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

// Text ids for the box that ResponseGetMyInvitationRwd opens when the status is anything but 1;
// GetText turns them into the wording.
constexpr int32_t kRefusedTitle = 565;
constexpr int32_t kRefusedText = 563;

// The diamonds the free-diamond screen offers for one advert.
int32_t AdvertDiamonds() {
  return ShopManager::Instance()->AddDiamonds;
}

}  // namespace

void NetworkGame::RequestGetStamina() {
  Queue(MakeRequest<R_GetStamina>(&ResponseGetStamina));
}

// The reply replaces the local state instead of adding to it, so asking again is harmless: the
// points, their start time and today's refill count all end up as the server's figures.
void NetworkGame::ResponseGetStamina(TorvRequest& request) {
  auto& reply = As<R_GetStamina>(request);
  CurrencyManager* currencies = CurrencyManager::Instance();
  currencies->CurStaminaInfo().UpTime = reply.sUpTime;
  currencies->CurStaminaInfo().SetPoints(reply.sPoints);
  currencies->StaminaBoughtTimes = reply.sDailyTimes;
}

void NetworkGame::RequestCostStamina(int32_t) {}

// A refill changes the player's totals, so it is queued with a snapshot, which ResponseBuyStamina
// hands back as cRes to be reconciled with the server's sRes.
void NetworkGame::RequestBuyStamina() {
  QueueWithSnapshot(MakeRequest<R_BuyStamina>(&ResponseBuyStamina));
}

void NetworkGame::ResponseBuyStamina(TorvRequest& request) {
  auto& reply = As<R_BuyStamina>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  // The shop may have been closed while the command was under way; the totals are settled above
  // either way, and only an open shop is told that its exchange is finished.
  if (ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>()) shop->FinishResExchange();
  MsgBox::Instance().CloseWaitingHint();
}

void NetworkGame::RequestGetKeys() {
  Queue(MakeRequest<R_GetKeys>(&ResponseGetKeys));
}

void NetworkGame::ResponseGetKeys(TorvRequest& request) {
  auto& reply = As<R_GetKeys>(request);
  CurrencyManager* currencies = CurrencyManager::Instance();
  currencies->SetKeys(reply.sPoints);
  currencies->KeysUpTime = reply.sUpTime;
  currencies->KeyBoughtTimes = reply.sDailyTimes;
}

// Each call spends exactly one key. No snapshot is taken, because the reply brings the key count
// itself and not the resource totals.
void NetworkGame::RequestCostKeys() {
  auto command = MakeRequest<R_CostKeys>(&ResponseCostKeys);
  command->cPoint = 1;
  Queue(command);
}

// Takes the count and the start time from the server. KeyBoughtTimes is left alone, since spending
// a key is not a refill.
void NetworkGame::ResponseCostKeys(TorvRequest& request) {
  auto& reply = As<R_CostKeys>(request);
  CurrencyManager* currencies = CurrencyManager::Instance();
  currencies->SetKeys(reply.sPoints);
  currencies->KeysUpTime = reply.sUpTime;
}

void NetworkGame::RequestBuyKeys() {
  QueueWithSnapshot(MakeRequest<R_BuyKeys>(&ResponseBuyKeys));
}

// Works as ResponseBuyStamina does: settle the totals first, then release the shop screen and the
// waiting hint. The new key count is not written by this handler.
void NetworkGame::ResponseBuyKeys(TorvRequest& request) {
  auto& reply = As<R_BuyKeys>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  if (ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>()) shop->FinishResExchange();
  MsgBox::Instance().CloseWaitingHint();
}

void NetworkGame::RequestDailyWatchVideoTimes() {
  Queue(MakeRequest<R_GetDailyWatchVideoTimes>(&ResponseDailyWatchVidoTimes));
}

void NetworkGame::ResponseDailyWatchVidoTimes(TorvRequest& request) {
  ShopManager::Instance()->DaiyWatchVideoLeftTimes = As<R_GetDailyWatchVideoTimes>(request).sLeftTimes;
}

void NetworkGame::RequestGetWatchVideoReward() {
  Queue(MakeRequest<R_GetWatchVideoReward>(&ResponseGetWatchVideoReward));
}

// The remaining count and the totals come from the server, while the amount given to analytics is
// the one the shop offers, as the reply is not asked how much it granted. Without sRes the totals
// stay as they are, but the event is still recorded.
void NetworkGame::ResponseGetWatchVideoReward(TorvRequest& request) {
  auto& reply = As<R_GetWatchVideoReward>(request);
  ShopManager::Instance()->DaiyWatchVideoLeftTimes = reply.sLeftTimes;
  if (reply.sRes) SetResources(*reply.sRes);
  int32_t offered = AdvertDiamonds();
  std::string left = std::to_string(reply.sLeftTimes);
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.Diamond_Gain(offered, AnalyticsManager::Economy_WatchAd, "Left_Watch_Times: " + left);
  analytics.SetEvent(AnalyticsManager::Watch_Ad, "Get_Free_Diamond", int64_t{offered}, "Left_Watch_Times",
                     int64_t{reply.sLeftTimes});
}

void NetworkGame::RequestMyInvitationInfo() {
  Queue(MakeRequest<R_GetMyInvitationInfo>(&ResponseMyInvitationInfo));
}

void NetworkGame::ResponseMyInvitationInfo(TorvRequest& request) {
  auto& reply = As<R_GetMyInvitationInfo>(request);
  AccountInfo& info = AccountManager::instance().AccountInfo();
  info.MyInvCode = reply.sCode;
  // The server sends a number, not a flag: 1 means the reward was taken, and every other value
  // reads as not taken.
  info.GotMyReward = reply.sIsGetInvitedAward == 1;
  info.AcceptedFriendsNum = reply.sAwardTimes;
}

// The waiting hint opened here is closed at the end of ResponseGetMyInvitationRwd, on success and
// on refusal alike; a new early return there would leave it open.
void NetworkGame::RequestGetMyInvitationRwd(const std::string& code) {
  MsgBox::Instance().OpenWaitingHint();
  auto command = MakeRequest<R_GetMyInvitationRwd>(&ResponseGetMyInvitationRwd);
  command->cCode = code;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseGetMyInvitationRwd(TorvRequest& request) {
  auto& reply = As<R_GetMyInvitationRwd>(request);
  if (reply.sStatus == 1) {
    ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
    // The reward is the player's whether or not the options panel is still there to show it.
    AccountManager::instance().AccountInfo().GotMyReward = true;
    CurrencyManager* currencies = CurrencyManager::Instance();
    // A missing award list becomes an empty one and the loop does nothing. Stamina and keys are
    // added to the current count, so 3 keys and an award of 2 give 5. Ids above Key go to the card
    // collection. Any other id matches no branch and adds nothing here, as resource totals are the
    // business of the reconciliation above.
    for (const GeneralCardData& award : reply.sAwards.value_or(std::vector<GeneralCardData>{})) {
      if (award.Id == int(eResourceType::Stamina)) {
        currencies->CurStaminaInfo().SetPoints(currencies->CurStaminaInfo().Points() + award.Num);
      } else if (award.Id == int(eResourceType::Key)) {
        currencies->SetKeys(currencies->Keys() + award.Num);
      } else if (award.Id > int(eResourceType::Key)) {
        CardManager::Instance().AddCards(award);
      }
    }
    if (OptionsPanel* options = OptionsPanel::Instance())
      options->InvRwdCollected(reply.sAwards.value_or(std::vector<GeneralCardData>{}));
  } else {
    // On a refusal neither the totals nor GotMyReward are touched, so the player can try another
    // code.
    const TextManager& texts = TextManager::GetInstance();
    MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, texts.GetText(kRefusedTitle), texts.GetText(kRefusedText),
                                  {}, {});
  }
  MsgBox::Instance().CloseWaitingHint();
}
