// Cost of a full economy recomputation (roads, buffs, every house, factory, shrine and the city hall) of a
// city of N buildings with their roads, as the building manager's refresh runs it.

#include <benchmark/benchmark.h>

#include <memory>

#include "city/economy/CityLibUtility.h"

namespace {

namespace E = CityLib::CityLibUtility;

constexpr int32_t kStart = 1700000000;

// Road columns five cells apart; buildings two cells tall line both sides, facing the road. One building
// in eight is a service, factory or shrine; one is the city hall.
CityObjDic MakeCity(int32_t buildings) {
  static constexpr int32_t kServices[] = {8, 10, 24, 18, 3, 21, 4, 22, 19, 20, 25, 15, 32};
  CityObjDic city;
  int32_t uid = 1;
  int32_t placed = 0;
  const auto add = [&](int32_t bid, int32_t level, int32_t x, int32_t z, eFacing ori) {
    auto object = std::make_shared<CityObjData>();
    object->UId = uid++;
    object->BId = bid;
    object->Level = level;
    object->Pos = {x, z};
    object->Ori = ori;
    object->CurState = eBuildingState::Normal;
    city.insert_or_assign(object->UId, object);
  };
  for (int32_t road = 2; placed < buildings && road < 50; road += 5) {
    for (int32_t z = 0; z < 50; ++z)
      add(E::ROAD_BID, 1 + z % 2, road, z, eFacing::East);
    for (int32_t z = 0; z + 1 < 50 && placed < buildings; z += 2) {
      for (const bool west : {false, true}) {
        if (placed >= buildings) break;
        const int32_t x = west ? road + 1 : road - 2;
        const eFacing ori = west ? eFacing::West : eFacing::East;
        int32_t bid = E::HOUSE_BID;
        if (placed == 0)
          bid = E::CITYHALL_BID;
        else if (placed % 8 == 0)
          bid = kServices[(placed / 8) % std::size(kServices)];
        add(bid, 1 + placed % 5, x, z, ori);
        ++placed;
      }
    }
  }
  return city;
}

void Recompute(benchmark::State& state, int32_t buildings) {
  CityObjDic city = MakeCity(buildings);
  int32_t now = kStart;
  // The first two settle the stored records: containers start empty, their houses join the time after.
  E::ProcessAll(city, now);
  E::ProcessAll(city, now);
  for (auto _ : state) {
    now += 600;
    E::ProcessAll(city, now);
  }
  state.counters["objects"] = static_cast<double>(city.size());
}

[[maybe_unused]] const auto* const kEconomy100 =
    benchmark::RegisterBenchmark("economy/100", [](benchmark::State& state) { Recompute(state, 100); })
        -> Unit(benchmark::kMillisecond);
[[maybe_unused]] const auto* const kEconomy400 =
    benchmark::RegisterBenchmark("economy/400", [](benchmark::State& state) { Recompute(state, 400); })
        -> Unit(benchmark::kMillisecond);

}  // namespace
