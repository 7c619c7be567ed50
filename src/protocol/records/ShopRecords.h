#pragma once

#include <cstdint>

namespace TorvProtocol {

// The shop state of one crate: free draws left and when they were last refreshed.
struct CrateData {
  int32_t Id = 0;
  int32_t FreeChances = 0;
  int64_t LastUpdateTime = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("FreeChances", FreeChances);
    field("LastUpdateTime", LastUpdateTime);
  }
  bool operator==(const CrateData&) const = default;
};

// A time window in which a crate is on offer.
struct CrateActivityData {
  int32_t Id = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("StartTime", StartTime);
    field("EndTime", EndTime);
  }
  bool operator==(const CrateActivityData&) const = default;
};

// The starter package offer.
struct NovicePackageData {
  int64_t EndTime = 0;
  int32_t LeftTimes = 0;

  void Fields(auto& field) {
    field("EndTime", EndTime);
    field("LeftTimes", LeftTimes);
  }
  bool operator==(const NovicePackageData&) const = default;
};

// One article of the medal shop: when it is offered again and how often it was bought.
struct MedalShopData {
  int32_t Id = 0;
  int64_t NextTime = 0;
  int32_t Count = 0;

  void Fields(auto& field) {
    field("Id", Id);
    field("NextTime", NextTime);
    field("Count", Count);
  }
  bool operator==(const MedalShopData&) const = default;
};

}  // namespace TorvProtocol
