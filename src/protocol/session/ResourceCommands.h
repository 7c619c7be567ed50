#pragma once

#include <cstdint>
#include <optional>

#include "protocol/base/Command.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The storage limits and the player's totals.
struct R_GetBasicResources : Command<R_GetBasicResources, 130001> {
  using Command::Command;
  int32_t sGoldLimit = 0;
  int32_t sSuppliesLimit = 0;
  int32_t sFaithLimit = 0;
  std::optional<ResData> sRes;

  void Reply(auto& field) {
    field("GoldLimit", sGoldLimit);
    field("SuppliesLimit", sSuppliesLimit);
    field("FaithLimit", sFaithLimit);
    field("Res", sRes);
  }
};

// Exchanges the given amounts of gold and faith.
struct R_ResourcesChange : Command<R_ResourcesChange, 130002> {
  using Command::Command;
  int32_t cGold = 0;
  int32_t cFaith = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) {
    field("Gold", cGold);
    field("Faith", cFaith);
  }
  void Reply(auto& field) { field("Res", sRes); }
};

}  // namespace TorvProtocol
