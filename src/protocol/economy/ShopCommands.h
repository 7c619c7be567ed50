#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ResourceRecords.h"
#include "protocol/records/ShopRecords.h"

namespace TorvProtocol {

// The shop module: crates, trainer recruiting, resource exchange, shields, the medal shop and store
// purchases. The shop applies a spend to its local totals first; "Res" then brings the server's totals.
// Wherever a reply has "Status", 1 is the only success.

// The monster crates' free openings, the crate event windows and the starter-package offer.
struct R_GetMonsterShopStatus : Command<R_GetMonsterShopStatus, 440001, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<CrateData>> sMonsterCrate;
  std::optional<std::vector<CrateActivityData>> sActivity;
  std::optional<NovicePackageData> sPurchaseBonus;

  void Reply(auto& field) {
    field("MonsterCrate", sMonsterCrate);
    field("Activity", sActivity);
    field("PurchaseBonus", sPurchaseBonus);
  }
};

// Opens a crate; the server draws the contents and decides whether the opening was free. Monster and card
// crates share this one layout.
template <class Derived, int32_t Id>
struct OpenCrateCommand : Command<Derived, Id, eNesting::Strict> {
  using Command<Derived, Id, eNesting::Strict>::Command;
  std::optional<ResData> cRes;
  int32_t cId = 0;
  int32_t sStatus = 0;
  std::optional<std::vector<GeneralCardData>> sCards;
  std::optional<std::vector<MonsterToCardData>> sMCards;
  std::optional<std::vector<TrainerCardData>> sTrainerCards;
  std::optional<std::vector<MonsterData>> sMonsters;
  std::optional<ResData> sRes;
  std::optional<CrateData> sShopStatus;

  void Request(auto& field) { field("Id", cId); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Cards", sCards);
    field("MCards", sMCards);
    field("TrainerCards", sTrainerCards);
    field("Monsters", sMonsters);
    field("Res", sRes);
    field("ShopStatus", sShopStatus);
  }
};

struct R_OpenMonsterCrate : OpenCrateCommand<R_OpenMonsterCrate, 440002> {
  using OpenCrateCommand::OpenCrateCommand;
};

// Complete, though the shop offers no card crate.
struct R_OpenCardCrate : OpenCrateCommand<R_OpenCardCrate, 440003> {
  using OpenCrateCommand::OpenCrateCommand;
};

// Buys "BuyNum" units of gold (62) or faith (63) with diamonds. The reply carries no status.
struct R_ResExchange : Command<R_ResExchange, 440004, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cBuyId = 0;
  int32_t cBuyNum = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("BuyId", cBuyId);
    field("BuyNum", cBuyNum);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

// Buys the shield offer "Sid". The cool-down's end arrives as text and is kept as it came.
struct R_BuyShield : Command<R_BuyShield, 440005, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cSid = 0;
  int32_t sStatus = 0;
  Text sShiledCooldownUntil;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("Sid", cSid); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("ShiledCooldownUntil", sShiledCooldownUntil);
    field("Res", sRes);
  }
};

// The trainer-card recruit list, fetched ("Diamond" 0) or drawn anew for the refresh price.
struct R_RefreshRecruitTC : Command<R_RefreshRecruitTC, 440006, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cDiamond = 0;
  int32_t sNextRefreshTime = 0;
  std::optional<std::vector<RecruitData>> sLists;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("Diamond", cDiamond); }
  void Reply(auto& field) {
    field("NextRefreshTime", sNextRefreshTime);
    field("Lists", sLists);
    field("Res", sRes);
  }
};

// Buys the recruit offer at "Index" (from 1). A reply without "TrainerCard" bought nothing.
struct R_BuyTC : Command<R_BuyTC, 440007, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cIndex = 0;
  std::optional<ResData> sRes;
  std::optional<TrainerCardInfo> sTrainerCard;

  void Request(auto& field) { field("Index", cIndex); }
  void Reply(auto& field) {
    field("Res", sRes);
    field("TrainerCard", sTrainerCard);
  }
};

struct R_MedalShopBuy : Command<R_MedalShopBuy, 440008, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cId = 0;
  int32_t sStatus = 0;
  std::optional<std::vector<GeneralCardData>> sCards;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("Id", cId); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Cards", sCards);
    field("Res", sRes);
  }
};

// The verdict on a forwarded store purchase: 1 credited, -1 invalid, -2 credited before, -3 the product
// matches no payment row, anything else failed.
template <class Derived, int32_t Id>
struct StorePurchaseCommand : Command<Derived, Id, eNesting::Strict> {
  using Command<Derived, Id, eNesting::Strict>::Command;
  std::optional<ResData> cRes;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;
  std::optional<std::vector<GeneralCardData>> sCards;

  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
    field("Cards", sCards);
  }
};

// Forwards a completed iOS store purchase. Complete, though no purchase path sends it.
struct R_IAPiOS : StorePurchaseCommand<R_IAPiOS, 440009> {
  using StorePurchaseCommand::StorePurchaseCommand;
  Text cUid;
  Text cReceipt;
  Text cTransactionId;

  void Request(auto& field) {
    field("Uid", cUid);
    field("Receipt", cReceipt);
    field("TransactionId", cTransactionId);
  }
};

// The medal shop's items with the player's counts left in the current period.
struct R_MedalShopStatus : Command<R_MedalShopStatus, 440010, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<MedalShopData>> sMedal;

  void Reply(auto& field) { field("Medal", sMedal); }
};

// Forwards a completed Google Play purchase: the store's proof, exactly as the store returned it.
struct R_IAPGoogle : StorePurchaseCommand<R_IAPGoogle, 440011> {
  using StorePurchaseCommand::StorePurchaseCommand;
  Text cUid;
  Text cGoogleId;
  Text cProductId;
  Text cPackageName;
  Text cPurchaseToken;
  Text cTransactionId;
  Text cSignature;
  Text cPurchaseData;

  void Request(auto& field) {
    field("Uid", cUid);
    field("GoogleId", cGoogleId);
    field("ProductId", cProductId);
    field("PackageName", cPackageName);
    field("PurchaseToken", cPurchaseToken);
    field("TransactionId", cTransactionId);
    field("Signature", cSignature);
    field("PurchaseData", cPurchaseData);
  }
};

// Opens a Steam purchase order. Complete, though no purchase path sends it.
struct R_SteamTxnInit : Command<R_SteamTxnInit, 440013, eNesting::Strict> {
  using Command::Command;
  Text cUid;
  Text cSteamId;
  Text cCurrency;
  Text cLanguage;
  Text cDescription;
  Text cProductId;
  int32_t sStatus = 0;
  Text sOrderId;
  int32_t sErrorCode = 0;
  Text sErrorDesc;

  void Request(auto& field) {
    field("Uid", cUid);
    field("SteamId", cSteamId);
    field("Currency", cCurrency);
    field("Language", cLanguage);
    field("Description", cDescription);
    field("ProductId", cProductId);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("OrderId", sOrderId);
    field("ErrorCode", sErrorCode);
    field("ErrorDesc", sErrorDesc);
  }
};

// Completes the order that R_SteamTxnInit opened. Complete, though no purchase path sends it.
struct R_SteamTxnFinish : Command<R_SteamTxnFinish, 440014, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cUid;
  Text cOrderId;
  int32_t sStatus = 0;
  Text sProductId;
  int32_t sErrorCode = 0;
  Text sErrorDesc;
  std::optional<ResData> sRes;
  std::optional<std::vector<GeneralCardData>> sCards;

  void Request(auto& field) {
    field("Uid", cUid);
    field("OrderId", cOrderId);
  }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("ProductId", sProductId);
    field("ErrorCode", sErrorCode);
    field("ErrorDesc", sErrorDesc);
    field("Res", sRes);
    field("Cards", sCards);
  }
};

}  // namespace TorvProtocol
