#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// One reward line of a gift mail for display: Type 0 a resource or item (Id, Num), Type 1 a trainer card
// (trainer Id, Num 1, TcType, TcStar). Built by the client, never on the wire.
struct MailRwdData {
  int32_t Type = 0;
  int32_t Id = 0;
  int32_t Num = 0;
  int32_t TcType = 0;
  int32_t TcStar = 0;

  bool operator==(const MailRwdData&) const = default;
};

// One system or gift mail. With IsTemplate 1 or more, Title and Msg are text keys formatted with the
// parameter lists. Rewards and UnRead are the mail feature's own and never travel.
struct MailData {
  int32_t Id = 0;
  Text Title;
  Text Msg;
  int32_t IsTemplate = 0;
  std::optional<std::vector<Text>> TitleParams;
  std::optional<std::vector<Text>> MsgParams;
  int64_t Time = 0;
  std::optional<std::vector<GeneralCardData>> Consumables;
  std::optional<std::vector<TrainerCardData>> TrainerCards;
  int32_t IsRewarded = 0;
  int64_t Expired = 0;
  std::vector<MailRwdData> Rewards;
  bool UnRead = true;

  void Fields(auto& field) {
    field("Id", Id);
    field("Title", Title);
    field("Msg", Msg);
    field("IsTemplate", IsTemplate);
    field("TitleParams", TitleParams);
    field("MsgParams", MsgParams);
    field("Time", Time);
    field("Consumables", Consumables);
    field("TrainerCards", TrainerCards);
    field("IsRewarded", IsRewarded);
    field("Expired", Expired);
  }
  bool operator==(const MailData&) const = default;

  // The mailbox order: -1 when this mail goes before the other, else 1. Mails that are read and collected
  // sink to the end; everything else is newest first, and equal times keep no particular order.
  int CompareTo(const MailData& other) const {
    if (UnRead && other.UnRead) return ByTime(other);
    if (UnRead && !other.UnRead) return other.IsRewarded > 0 ? -1 : ByTime(other);
    if (!UnRead && other.UnRead) return IsRewarded > 0 ? 1 : ByTime(other);
    if (IsRewarded != other.IsRewarded) return IsRewarded < other.IsRewarded ? -1 : 1;
    return ByTime(other);
  }

 private:
  int ByTime(const MailData& other) const { return Time > other.Time ? -1 : 1; }
};

}  // namespace TorvProtocol
