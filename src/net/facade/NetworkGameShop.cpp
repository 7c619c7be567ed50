// The shop commands: crate status and openings, the trainer-card recruit list and purchases, resource
// exchange, shields, the medal shop and the reports of store purchases. The shop spends locally before it
// asks, so each snapshot holds the totals the client expects afterwards and the reply's totals correct them.
// What a reply grants is applied here whether or not the screen that asked is still there; only the
// display waits for the shop screens.

#include <string>

#include "app/AnalyticsManager.h"
#include "collection/model/CardManager.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "net/facade/NetworkGame.h"
#include "net/facade/ReplyFields.h"
#include "protocol/economy/ShopCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/AchievementManager.h"
#include "shop/rewards/MissionsManager.h"
#include "shop/screens/ShopData.h"
#include "shop/store/IAPManager.h"
#include "shop/store/ShopManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

using namespace TorvProtocol;

namespace {

template <class T>
std::string Joined(const std::optional<std::vector<T>>& list, std::string (*write)(const T&)) {
  std::string out;
  if (!list) return out;
  for (const T& entry : *list) {
    if (!out.empty()) out += " | ";
    out += write(entry);
  }
  return out;
}

std::string CardText(const GeneralCardData& card) {
  return "Id:" + std::to_string(card.Id) + " , Num:" + std::to_string(card.Num);
}
std::string MCardText(const MonsterToCardData& card) {
  return "Id:" + std::to_string(card.Id) + " , Num:" + std::to_string(card.Num) +
         " , MonId:" + std::to_string(card.MonsterId);
}
std::string TrainerText(const TrainerCardData& card) {
  return "Id:" + std::to_string(card.TrainerId) + " , Type:" + std::to_string(card.Type) +
         " , Star:" + std::to_string(card.Star);
}
// A purchase the server turned down never happened: its totals stand, and the local spend made before the
// request is no difference to report. A purchase it made is reconciled as any other.
void AdoptTotals(int32_t status, int32_t cmdId, const std::optional<ResData>& snapshot,
                 const std::optional<ResData>& server) {
  if (status == 1) {
    NetworkGame::ReconcileResources(cmdId, snapshot, server);
  } else if (server) {
    NetworkGame::SetResources(*server);
  }
}

// The shop screen when it is made; the replies' finishing steps show there.
ShopData* Shop() {
  return MenuManagerTorv::Instance()->FindMenu<ShopData>();
}

std::string MonsterText(const MonsterData& monster) {
  return std::to_string(monster.Id);
}

// What a granted crate adds to the collections and to the crate's free openings. The shop screen also
// shuffles the rows for its draw display; the stock does not depend on their order.
template <class Crate>
void ApplyCrate(const Crate& reply, base::OrderedMap<int32_t, GachaData>& crates) {
  if (reply.sStatus != 1) return;
  if (reply.sShopStatus) {
    auto found = crates.find(reply.sShopStatus->Id);
    if (found != crates.end()) {
      found->second.CurFreeChances = reply.sShopStatus->FreeChances;
      found->second.LastStampedTime = reply.sShopStatus->LastUpdateTime;
    }
  }
  for (const GeneralCardData& card : reply.sCards.value_or(std::vector<GeneralCardData>{}))
    CardManager::Instance().AddCards(card);
  MonsterInfoLibrary& monsters = MonsterInfoLibrary::instance();
  if (reply.sMonsters && !reply.sMonsters->empty()) {
    for (const MonsterData& monster : *reply.sMonsters)
      monsters.AddOneMonster(monster);
    monsters.Analy_AllMonsters();
  }
  for (const MonsterToCardData& card : reply.sMCards.value_or(std::vector<MonsterToCardData>{}))
    CardManager::Instance().AddCards(GeneralCardData{card.Id, card.Num});
}

// The open shop plays what the crate gave, or ends its wait on a refusal and gives back what the opening
// spent; true when it gave something back.
template <class Crate>
bool ShowCrate(const Crate& reply) {
  ShopData* shop = Shop();
  if (!shop) return false;
  const bool spent = reply.sStatus != 1 && shop->m_OpeningSpend.has_value();
  shop->ParseCrateResult(reply.sStatus, reply.sCards, reply.sMCards, reply.sTrainerCards, reply.sMonsters,
                         reply.sShopStatus);
  return spent;
}

}  // namespace

void NetworkGame::RequestGetShopStatus() {
  Queue(MakeRequest<R_GetMonsterShopStatus>(&ResponseGetShopStatus));
}

void NetworkGame::ResponseGetShopStatus(TorvRequest& request) {
  auto& reply = As<R_GetMonsterShopStatus>(request);
  ShopManager::Instance()->ParseMonsterDataFromServer(reply.sMonsterCrate, reply.sActivity,
                                                      reply.sPurchaseBonus);
}

void NetworkGame::RequestGetMedalShopStatus() {
  Queue(MakeRequest<R_MedalShopStatus>(&ResponseGetMedalShopStatus));
}

void NetworkGame::ResponseGetMedalShopStatus(TorvRequest& request) {
  ShopManager::Instance()->ParseMedalDataFromServer(As<R_MedalShopStatus>(request).sMedal);
}

void NetworkGame::RequestOpenMonsterCrate(int32_t id) {
  auto command = MakeRequest<R_OpenMonsterCrate>(&RespondOpenMonsterCrate);
  command->cId = id;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondOpenMonsterCrate(TorvRequest& request) {
  auto& reply = As<R_OpenMonsterCrate>(request);
  ApplyCrate(reply, ShopManager::Instance()->m_MonsterGachaDatas);
  const bool gaveBack = ShowCrate(reply);
  const auto monsters = static_cast<int32_t>(reply.sMonsters ? reply.sMonsters->size() : 0);
  AchievementManager::Instance()->UpdateAchievement(eAchId::MonsterCount, monsters, 0);
  ReconcileCrate(reply.CmdId, reply.cRes, reply.sRes, gaveBack);
  AnalyticsManager::Instance().SetEvent(
      AnalyticsManager::Shop_Summon_End, "Summon_ID", reply.cId, "Status", reply.sStatus, "Cards",
      Joined(reply.sCards, &CardText), "MCards", Joined(reply.sMCards, &MCardText), "TrainerCards",
      Joined(reply.sTrainerCards, &TrainerText), "Monsters", Joined(reply.sMonsters, &MonsterText));
}

void NetworkGame::RequestOpenCardCrate(int32_t id) {
  auto command = MakeRequest<R_OpenCardCrate>(&RespondOpenCardCrate);
  command->cId = id;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondOpenCardCrate(TorvRequest& request) {
  auto& reply = As<R_OpenCardCrate>(request);
  ApplyCrate(reply, ShopManager::Instance()->m_CardGachaDatas);
  ReconcileCrate(reply.CmdId, reply.cRes, reply.sRes, ShowCrate(reply));
}

void NetworkGame::ReconcileCrate(int32_t cmdId, const std::optional<ResData>& snapshot,
                                 const std::optional<ResData>& server, bool gaveBack) {
  if (!gaveBack) {
    ReconcileResources(cmdId, snapshot, server);
    return;
  }
  std::optional<ResData> now;
  SaveResources(now);
  ReconcileResources(cmdId, now, server);
}

void NetworkGame::RequestBuyTC(int32_t position) {
  auto command = MakeRequest<R_BuyTC>(&RespondBuyTC);
  command->cIndex = position;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondBuyTC(TorvRequest& request) {
  auto& reply = As<R_BuyTC>(request);
  if (reply.sTrainerCard) {
    ShopManager::Instance()->BuyTcSucceeded(reply.cIndex);
    MissionsManager::getInst()->OnPurchaseTrainer();
    CardManager::Instance().AddTrainerCard(&*reply.sTrainerCard, false);
    CardManager::Instance().Analy_AllTrainers();
  }
  if (ShopData* shop = Shop()) shop->ParseBuyTCResult(reply.sTrainerCard ? &*reply.sTrainerCard : nullptr);
  MsgBox::Instance().CloseWaitingHint();
  // A reply without a card sold nothing: the gold or diamonds spent here come back with its totals.
  AdoptTotals(reply.sTrainerCard ? 1 : 0, reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestResExchange(int32_t resource, int32_t amount) {
  auto command = MakeRequest<R_ResExchange>(&RespondResExchange);
  command->cBuyId = resource;
  command->cBuyNum = amount;
  QueueWithSnapshot(command);
}

void NetworkGame::RespondResExchange(TorvRequest& request) {
  auto& reply = As<R_ResExchange>(request);
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
  if (ShopData* shop = Shop()) shop->FinishResExchange();
  MsgBox::Instance().CloseWaitingHint();
}

void NetworkGame::RequestRefreshTCRecruit(int32_t diamonds) {
  auto command = MakeRequest<R_RefreshRecruitTC>(&ResponseRefreshTCRecruit);
  command->cDiamond = diamonds;
  // Only a paid refresh spends: a fetch (the launcher's, before the start-up totals have arrived) has no
  // snapshot to compare, so its reply adopts nothing and reports no difference that is not there.
  if (diamonds > 0)
    QueueWithSnapshot(command);
  else
    Queue(command);
}

void NetworkGame::ResponseRefreshTCRecruit(TorvRequest& request) {
  auto& reply = As<R_RefreshRecruitTC>(request);
  ShopManager::Instance()->ParseTcRecruitDataFromServer(reply.sLists.value_or(std::vector<RecruitData>{}),
                                                        reply.sNextRefreshTime);
  if (ShopData* shop = Shop()) shop->RefreshTCFinished();
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestBuyShield(int32_t shieldId) {
  auto command = MakeRequest<R_BuyShield>(&ResponseBuyShield);
  command->cSid = shieldId;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseBuyShield(TorvRequest& request) {
  auto& reply = As<R_BuyShield>(request);
  if (ShopData* shop = Shop())
    shop->ParseShieldResult(reply.sStatus, replyfields::ShieldCooldownUntil(reply));
  MsgBox::Instance().CloseWaitingHint();
  AdoptTotals(reply.sStatus, reply.CmdId, reply.cRes, reply.sRes);
}

void NetworkGame::RequestMedalShopBuy(int32_t id) {
  auto command = MakeRequest<R_MedalShopBuy>(&ResponseMedalShopBuy);
  command->cId = id;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseMedalShopBuy(TorvRequest& request) {
  auto& reply = As<R_MedalShopBuy>(request);
  if (reply.sStatus == 1) {
    // The good's stacks: points to their counters, items to the card stock; the four totals come with "Res".
    CurrencyManager* currencies = CurrencyManager::Instance();
    for (const GeneralCardData& card : reply.sCards.value_or(std::vector<GeneralCardData>{})) {
      switch (eResourceType(card.Id)) {
        case eResourceType::Stamina:
          currencies->CurStaminaInfo().SetPoints(currencies->CurStaminaInfo().Points() + card.Num);
          break;
        case eResourceType::Key:
          currencies->SetKeys(currencies->Keys() + card.Num);
          break;
        case eResourceType::Diamond:
        case eResourceType::Gold:
        case eResourceType::Faith:
        case eResourceType::Supplies:
        case eResourceType::Medal:
          break;
        default:
          CardManager::Instance().AddCards(card);
      }
    }
  }
  if (ShopData* shop = Shop())
    shop->MedalBuyFinished(reply.sStatus, reply.sCards.value_or(std::vector<GeneralCardData>{}));
  MsgBox::Instance().CloseWaitingHint();
  AdoptTotals(reply.sStatus, reply.CmdId, reply.cRes, reply.sRes);
}

// --- store purchases
// -----------------------------------------------------------------------------------------

void NetworkGame::RequestIAPiOS(const std::string& uid, const std::string& receipt,
                                const std::string& transactionId) {
  auto command = MakeRequest<R_IAPiOS>(&ResponseIAPiOS);
  command->cUid = uid;
  command->cReceipt = receipt;
  command->cTransactionId = transactionId;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseIAPiOS(TorvRequest& request) {
  auto& reply = As<R_IAPiOS>(request);
  const std::string transactionId = reply.cTransactionId.value_or("");
  IAPManager::Create().ValidationFinished(reply.sStatus, transactionId,
                                          reply.sCards.value_or(std::vector<GeneralCardData>{}));
  if (reply.sStatus != 1) return;
  ReconcileResources(reply.CmdId, reply.cRes, reply.sRes,
                     std::string(AnalyticsManager::Economy_IAPBuyDiamond),
                     "TransactionId : " + transactionId);
  // The receipt stays out of analytics: it is the buyer's proof of payment.
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::IAP_Buy_Diamond, "UID", reply.cUid.value_or(""),
                                        "Platform", "iOS", "ProductId", "", "TransactionId", transactionId);
}

void NetworkGame::RequestIAPGoogle(const std::string& uid, const std::string& orderId,
                                   const std::string& productId, const std::string& packageName,
                                   const std::string& purchaseToken, const std::string& transactionId,
                                   const std::string& signature, const std::string& purchaseData) {
  auto command = MakeRequest<R_IAPGoogle>(&ResponseIAPGoogle);
  command->cUid = uid;
  command->cGoogleId = orderId;
  command->cProductId = productId;
  command->cPackageName = packageName;
  command->cPurchaseToken = purchaseToken;
  command->cTransactionId = transactionId;
  command->cSignature = signature;
  command->cPurchaseData = purchaseData;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseIAPGoogle(TorvRequest& request) {
  auto& reply = As<R_IAPGoogle>(request);
  const std::string transactionId = reply.cTransactionId.value_or("");
  const std::string productId = reply.cProductId.value_or("");
  IAPManager::Create().ValidationFinished(reply.sStatus, transactionId,
                                          reply.sCards.value_or(std::vector<GeneralCardData>{}));
  if (reply.sStatus != 1) return;
  // The pack's diamonds travel only with the totals: the client expects them on top of its own.
  ResData pending;
  for (const auto& [id, row] : IAPManager::GetAllPaymentTableDatas()) {
    if (row.ProductId != productId) continue;
    pending.Diamond = row.Amount;
    break;
  }
  ReconcileRewardedResources(reply.CmdId, reply.cRes, reply.sRes, pending,
                             std::string(AnalyticsManager::Economy_IAPBuyDiamond),
                             "ProductId : " + productId);
  // The purchase data, signature and token stay out of analytics: they are the buyer's proof of payment.
  AnalyticsManager::Instance().SetEvent(AnalyticsManager::IAP_Buy_Diamond, "UID", reply.cUid.value_or(""),
                                        "Platform", "Google", "ProductId", productId, "TransactionId",
                                        transactionId);
}

void NetworkGame::RequestSteamTxnInit(const std::string& uid, const std::string& steamId,
                                      const std::string& productId, const std::string& currency,
                                      const std::string& language, const std::string& description) {
  auto command = MakeRequest<R_SteamTxnInit>(&ResponseSteamTxnInit);
  command->cUid = uid;
  command->cSteamId = steamId;
  command->cProductId = productId;
  command->cCurrency = currency;
  command->cLanguage = language;
  command->cDescription = description;
  Queue(command);
}

void NetworkGame::ResponseSteamTxnInit(TorvRequest& request) {
  auto& reply = As<R_SteamTxnInit>(request);
  IAPManager::Create().SteamTxnInitialized(reply.sStatus, reply.sErrorCode, reply.sErrorDesc.value_or(""));
}

void NetworkGame::RequestSteamTxnFinish(const std::string& uid, const std::string& orderId) {
  auto command = MakeRequest<R_SteamTxnFinish>(&ResponseSteamTxnFinish);
  command->cUid = uid;
  command->cOrderId = orderId;
  QueueWithSnapshot(command);
}

void NetworkGame::ResponseSteamTxnFinish(TorvRequest& request) {
  auto& reply = As<R_SteamTxnFinish>(request);
  IAPManager::Create().SteamTxnFinalized(reply.sStatus, reply.sProductId.value_or(""), reply.sErrorCode,
                                         reply.sErrorDesc.value_or(""),
                                         reply.sCards.value_or(std::vector<GeneralCardData>{}));
  if (reply.sStatus == 1) ReconcileResources(reply.CmdId, reply.cRes, reply.sRes);
}
