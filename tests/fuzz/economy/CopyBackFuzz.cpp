// Any packed list from the server, cut or damaged, is stored or refused by the copy-back, and everything the
// economy then computes from the stored records runs to its end: no read outside a list, no overflow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "city/economy/CityLibUtility.h"

namespace {

namespace E = CityLib::CityLibUtility;

// A small city along one road: a city hall, houses, a factory, a shrine, a pump and a lab.
CityObjDic MakeCity() {
  CityObjDic city;
  const struct {
    int32_t uid, bid, level, x, z;
    eFacing ori;
  } objects[] = {{1, 1, 2, 11, 20, eFacing::West},  {2, 2, 1, 8, 0, eFacing::East},
                 {3, 2, 3, 8, 2, eFacing::East},    {4, 4, 1, 11, 0, eFacing::West},
                 {5, 3, 1, 11, 4, eFacing::West},   {6, 18, 1, 11, 8, eFacing::West},
                 {7, 32, 1, 11, 12, eFacing::West}, {8, 100, 1, 10, 0, eFacing::East},
                 {9, 100, 1, 10, 1, eFacing::East}};
  for (const auto& o : objects) {
    auto object = std::make_shared<CityObjData>();
    object->UId = o.uid;
    object->BId = o.bid;
    object->Level = o.level;
    object->Pos = {o.x, o.z};
    object->Ori = o.ori;
    object->CurState = eBuildingState::Normal;
    city.insert_or_assign(o.uid, object);
  }
  return city;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<int32_t> list(size / sizeof(int32_t));
  if (!list.empty()) std::memcpy(list.data(), data, list.size() * sizeof(int32_t));
  CityObjDic city = MakeCity();
  try {
    E::CopyIntListInfoToCityObj(city, list);
  } catch (const std::runtime_error&) {
    // A record named an object this city does not have; the ones before it are stored.
  }
  const int32_t now = 1700000000;
  for (const auto& [uid, object] : city) {
    E::GetHouseGold(*object, now);
    E::GetHouseGoldProductionRate(*object, now);
    E::GetHouseFaithProductionRate(*object, now);
    E::GetFactorySupplyProductionRate(*object);
    E::GetResourceContainerLocalStorage(*object);
    E::IsConnectedToRoad(*object);
  }
  E::GetCityPopulationHappiness(city, now);
  E::ProcessBuffTable(city);
  E::ProcessEstimateGold(city, now);
  E::ProcessEstimateFaithShrine(city, 4, now);
  E::ProcessCollectSupply(city, 5, now + 3600, 0, 100);
  E::ProcessLoot(city, now, 30);
  E::ProcessNewsFeed(city, now, 0);
  E::ProcessLabNearbyPopulation(city, 7);
  E::ProcessAll(city, now + 60);
  return 0;
}
