#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/GemFactoryData.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The gem factory module. "Slot" counts from 1.

// Starts crafting: "Slots" holds five gem ids in slot order, the new gem in its slot and 0 elsewhere. The
// reply gives one start time per slot; entries of 0 or below change nothing.
struct R_CreateGem : Command<R_CreateGem, 590000> {
  using Command::Command;
  int32_t cBUId = 0;
  std::vector<int32_t> cSlots;
  std::optional<std::vector<int64_t>> sStartTime;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("Slots", cSlots);
  }
  void Reply(auto& field) { field("StartTime", sStartTime); }
};

struct R_CollectGem : Command<R_CollectGem, 590001> {
  using Command::Command;
  int32_t cBUId = 0;
  int32_t cSlot = 0;
  std::optional<std::vector<GeneralCardData>> sCards;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("Slot", cSlot);
  }
  void Reply(auto& field) { field("Cards", sCards); }
};

// Every gem factory of the city, at start-up.
struct R_GetGemFactoryDatas : Command<R_GetGemFactoryDatas, 590002> {
  using Command::Command;
  std::optional<std::vector<GemFactoryData>> sData;

  void Reply(auto& field) { field("Data", sData); }
};

struct R_FinishGemInstantly : Command<R_FinishGemInstantly, 590003> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cBUId = 0;
  int32_t cSlot = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("BUId", cBUId);
    field("Slot", cSlot);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

}  // namespace TorvProtocol
