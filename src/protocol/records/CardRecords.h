#pragma once

#include <cstdint>
#include <optional>

namespace TorvProtocol {

// One stat of a trainer card: its type, value and growth.
struct TrainerCardInfoStat {
  int32_t T = 0;
  float V = 0.0f;
  float G = 0.0f;

  void Fields(auto& field) {
    field("T", T);
    field("V", V);
    field("G", G);
  }
  bool operator==(const TrainerCardInfoStat&) const = default;
};

// The passive skill of a trainer card.
struct TrainerCardInfoPassive {
  int32_t Id = 0;
  int32_t Level = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("Level", Level);
  }
  bool operator==(const TrainerCardInfoPassive&) const = default;
};

// One trainer card in full. CardId is its own unique id, the value a monster's TCS1..TCS4 slots hold.
// Any of the four stat records may be absent.
struct TrainerCardInfo {
  int32_t TrainerId = 0;
  int32_t Level = 0;
  int32_t MLevel = 0;
  int32_t Star = 0;
  std::optional<TrainerCardInfoStat> MStat;
  std::optional<TrainerCardInfoPassive> Passive;
  int32_t Status = 0;
  int32_t Lock = 0;
  std::optional<TrainerCardInfoStat> BStat1;
  std::optional<TrainerCardInfoStat> BStat2;
  int32_t CardId = 0;
  int32_t Exp = 0;
  int32_t Type = 0;

  void Fields(auto& field) {
    field("TrainerId", TrainerId);
    field("Level", Level);
    field("MLevel", MLevel);
    field("Star", Star);
    field("MStat", MStat);
    field("Passive", Passive);
    field("Status", Status);
    field("Lock", Lock);
    field("BStat1", BStat1);
    field("BStat2", BStat2);
    field("CardId", CardId);
    field("Exp", Exp);
    field("Type", Type);
  }
  bool operator==(const TrainerCardInfo&) const = default;
};

// The short form of a trainer card, in crate results and gift mails.
struct TrainerCardData {
  int32_t TrainerId = 0;
  int32_t Type = 0;
  int32_t Star = 0;

  void Fields(auto& field) {
    field("TrainerId", TrainerId);
    field("Type", Type);
    field("Star", Star);
  }
  bool operator==(const TrainerCardData&) const = default;
};

// One slot of the trainer recruiting list.
struct RecruitData {
  int32_t TCId = 0;
  int32_t Type = 0;
  int32_t Status = 0;

  void Fields(auto& field) {
    field("TCId", TCId);
    field("Type", Type);
    field("Status", Status);
  }
  bool operator==(const RecruitData&) const = default;
};

}  // namespace TorvProtocol
