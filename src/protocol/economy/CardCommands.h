#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The card module: general cards (items, counted per card id) and trainer cards (single cards, each
// named by its own CardId).

// The whole collection.
struct R_GetMyCards : Command<R_GetMyCards, 420001, eNesting::Strict> {
  using Command::Command;
  std::optional<std::vector<GeneralCardData>> sCards;
  std::optional<std::vector<TrainerCardInfo>> sTrainerCards;

  void Reply(auto& field) {
    field("Cards", sCards);
    field("TrainerCards", sTrainerCards);
  }
};

// Redeems "Num" resource cards of card id "Id" for their resources.
struct R_RedeemRCCards : Command<R_RedeemRCCards, 420002, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cId = 0;
  int32_t cNum = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Id", cId);
    field("Num", cNum);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

// Sells cards. Type 1: "Num" general cards of id "Id"; type 2: the one trainer card whose CardId is "Id",
// with "Num" 1.
struct R_SellCards : Command<R_SellCards, 420003, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cId = 0;
  int32_t cType = 0;
  int32_t cNum = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Id", cId);
    field("Type", cType);
    field("Num", cNum);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

// Promotes a trainer card: it keeps its CardId and becomes its promotion target at level 1. "Status" 1
// means promoted.
struct R_PromoteTrainerCard : Command<R_PromoteTrainerCard, 420004, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cCardId = 0;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("CardId", cCardId); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
  }
};

// Feeds the trainer cards of "UseTcCards" (CardIds, each once; empty when none) to one card.
struct R_UpgradeTrainerCard : Command<R_UpgradeTrainerCard, 420005, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cCardId = 0;
  std::vector<int32_t> cUseTcCards;
  int32_t sExp = 0;
  int32_t sLevel = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("CardId", cCardId);
    field("UseTcCards", cUseTcCards);
  }
  void Reply(auto& field) {
    field("Exp", sExp);
    field("Level", sLevel);
    field("Res", sRes);
  }
};

// Flips the lock of one trainer card: the request names only the card.
struct R_LockTrainerCard : Command<R_LockTrainerCard, 420006, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cCardId = 0;
  int32_t sStatus = 0;

  void Request(auto& field) { field("CardId", cCardId); }
  void Reply(auto& field) { field("Status", sStatus); }
};

}  // namespace TorvProtocol
