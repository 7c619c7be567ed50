// The card module: redeeming resource cards, selling cards, and promoting, feeding and locking trainer
// cards. The items screen has changed the card stock before it sends; the trainer cards screen applies a
// feeding when its reply arrives. Only the resource totals are taken from the replies.

#include "app/AnalyticsManager.h"
#include "base/Format.h"
#include "collection/model/CardManager.h"
#include "collection/model/TrainerCard.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/CardCommands.h"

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

void NetworkGame::RequestUpgradeTrainer(int32_t cardUid, const std::vector<int32_t>& fedUids) {
  auto command = MakeRequest<R_UpgradeTrainerCard>(&ResponseUpgradeTrainer);
  command->cCardId = cardUid;
  command->cUseTcCards = fedUids;
  SaveResources(command->cRes);
  Queue(command);
}

void NetworkGame::ResponseUpgradeTrainer(TorvRequest& request) {
  auto& reply = As<R_UpgradeTrainerCard>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  // PENDING(collection-screens): ScreenHandler_TrainerCardsUI::OnUpgradeSuccess when the trainer cards screen
  // is open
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
  // PENDING(collection-screens): ScreenHandler_TrainerCardsUI::OnLockTrainerResponse redraws the card
}
