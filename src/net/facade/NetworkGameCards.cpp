// The card module: redeeming resource cards, selling cards, and promoting, feeding and locking trainer
// cards. The items screen has changed the card stock before it sends; a feeding pays its faith as it is
// sent and is applied, as sent, when its reply arrives. Only the resource totals are taken from the replies.

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "base/Format.h"
#include "collection/model/CardManager.h"
#include "collection/model/TrainerCard.h"
#include "collection/model/TrainerProgression.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/CardCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AchievementManager.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/MenuManager.h"

using namespace TorvProtocol;

void NetworkGame::RequestRedeemRCCards(int32_t cardId, int32_t count) {
  auto command = MakeRequest<R_RedeemRCCards>(&RespondRedeemRCCards);
  command->cId = cardId;
  command->cNum = count;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondRedeemRCCards(TorvRequest& request) {
  auto& reply = As<R_RedeemRCCards>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestSellCards(int32_t id, int32_t type, int32_t count) {
  auto command = MakeRequest<R_SellCards>(&RespondSellCards);
  command->cId = id;
  command->cType = type;
  command->cNum = count;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondSellCards(TorvRequest& request) {
  auto& reply = As<R_SellCards>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::Sell_Item, "Sell_ID", reply.cId, "Num", reply.cNum,
                                        "Type", reply.cType);
  if (reply.cRes && reply.sRes)
    AnalyRecordRes(*reply.cRes, *reply.sRes, std::string(AnalyticsManager::Economy_SellItem),
                   base::Format("Sell_ID:{0}  Num:{1}  Type:{2}", reply.cId, reply.cNum, reply.cType));
}

void NetworkGame::RequestPromoteTrainer(int32_t cardUid) {
  auto command = MakeRequest<R_PromoteTrainerCard>(&ResponsePromoteTrainer);
  command->cCardId = cardUid;
  Queue(command);
}

void NetworkGame::ResponsePromoteTrainer(TorvRequest& request) {
  constexpr int32_t kPromoted = 1;
  OnResponsePromoteTrainer.Raise(As<R_PromoteTrainerCard>(request).sStatus == kPromoted, "");
}

namespace {

// The feeding sent and not answered yet; a second one waits for it, since its master's experience and its
// materials would be those before the first.
bool s_FeedingUnderWay = false;
std::vector<int32_t> s_FeedingMaterials;

std::vector<std::shared_ptr<TrainerCard>> HeldCards(const std::vector<int32_t>& uids) {
  std::vector<std::shared_ptr<TrainerCard>> cards;
  for (int32_t uid : uids)
    if (std::shared_ptr<TrainerCard> card = CardManager::Instance().GetTrainerCard(uid))
      cards.push_back(card);
  return cards;
}

std::string UsedCardsLabel(const std::vector<std::shared_ptr<TrainerCard>>& materials) {
  std::string text;
  for (const std::shared_ptr<TrainerCard>& card : materials)
    text += "Id:" + std::to_string(card->Id) + " , Lv:" + std::to_string(card->Level) +
            " , Star:" + std::to_string(card->Star()) + " | ";
  if (text.size() > 3) text.resize(text.size() - 3);
  return text;
}

}  // namespace

bool NetworkGame::IsUpgradeTrainerUnderWay() {
  return s_FeedingUnderWay;
}

bool NetworkGame::IsTrainerBeingFed(int32_t cardUid) {
  return s_FeedingUnderWay &&
         std::find(s_FeedingMaterials.begin(), s_FeedingMaterials.end(), cardUid) != s_FeedingMaterials.end();
}

void NetworkGame::ForgetUpgradeTrainer() {
  s_FeedingUnderWay = false;
  s_FeedingMaterials.clear();
}

bool NetworkGame::RequestUpgradeTrainer(int32_t cardUid, const std::vector<int32_t>& fedUids) {
  if (s_FeedingUnderWay) return false;
  std::shared_ptr<TrainerCard> master = CardManager::Instance().GetTrainerCard(cardUid);
  if (!master) return false;
  // The faith is paid as the command leaves, so that the totals it carries hold it as the server's will.
  const TrainerProgression::FeedResult feed = TrainerProgression::Feed(*master, HeldCards(fedUids));
  CurrencyManager::Instance()->SetFaith(CurrencyManager::Instance()->Faith() - feed.Faith);
  s_FeedingUnderWay = true;
  s_FeedingMaterials = fedUids;
  auto command = MakeRequest<R_UpgradeTrainerCard>(&ResponseUpgradeTrainer);
  command->cCardId = cardUid;
  command->cUseTcCards = fedUids;
  SaveResources(command->cRes);
  Queue(command);
  return true;
}

void NetworkGame::ResponseUpgradeTrainer(TorvRequest& request) {
  auto& reply = As<R_UpgradeTrainerCard>(request);
  s_FeedingUnderWay = false;
  s_FeedingMaterials.clear();
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  // What was sent is applied, whatever the screen shows by now or whether it is open at all.
  std::shared_ptr<TrainerCard> master = CardManager::Instance().GetTrainerCard(reply.cCardId);
  if (master) {
    const std::vector<std::shared_ptr<TrainerCard>> materials = HeldCards(reply.cUseTcCards);
    const TrainerProgression::FeedResult feed = TrainerProgression::Feed(*master, materials);
    AnalyticsManager::Instance().SetEvent(AnalyticsManager::TrainerUpgrade, "Trainer_ID", master->Id,
                                          "From_LV", feed.Base.Level, "To_LV", feed.Target.Level, "UseCards",
                                          UsedCardsLabel(materials));
    TrainerProgression::ApplyUpgradeResult(*master, feed.Base, feed.Target);
    if (AchievementManager* achievements = AchievementManager::Instance())
      achievements->UpdateAchievement(eAchId::MaxTrainers, master->Level, master->Star());
    MissionsManager::getInst()->OnUpgradeTrainer(feed.Target.Level);
    CardManager::Instance().RemoveTrainerCards(feed.MaterialUids);
    if (auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_TrainerCardsUI>())
      screen->OnUpgradeSuccess(feed);
  }
  OnResponseUpgradeTrainer.Raise(true, "");
  CardManager::Instance().Analy_AllTrainers();
  if (reply.cRes && reply.sRes)
    AnalyRecordRes(*reply.cRes, *reply.sRes, std::string(AnalyticsManager::Economy_TrainerUpgrade), "");
}

void NetworkGame::RequestLockTrainer(int32_t cardUid) {
  auto command = MakeRequest<R_LockTrainerCard>(&ResponseLockTrainer);
  command->cCardId = cardUid;
  Queue(command);
}

void NetworkGame::ResponseLockTrainer(TorvRequest& request) {
  constexpr int32_t kFlipped = 1;
  auto& reply = As<R_LockTrainerCard>(request);
  if (reply.sStatus != kFlipped) return;
  // The card named in the request, not whichever card the screen shows by now.
  std::shared_ptr<TrainerCard> card = CardManager::Instance().GetTrainerCard(reply.cCardId);
  if (!card || !card->ServerData()) return;
  card->ServerData()->Lock = card->ServerData()->Lock == 1 ? 0 : 1;
  card->OnDataChanged.Raise(*card);
  if (auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_TrainerCardsUI>())
    screen->OnLockTrainerResponse();
}
