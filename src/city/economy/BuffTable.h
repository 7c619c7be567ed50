#pragma once

#include <cstdint>
#include <vector>

#include "base/OrderedMap.h"
#include "city/economy/CityObjData.h"
#include "city/economy/EconomyRecords.h"

// The buff table: for each receiving building, the buffs it gets and who gives them. Buildings use it to
// list what a generator reaches (the houses a pump feeds, the houses under a lab's or shrine's area), also
// as a preview while one building is being moved. It holds either the city's stored buff records or a fresh
// propagation with one building placed elsewhere, whichever was built last. Each thread has its own table.
namespace CityLib::CityLibUtility {

using BuffTable = base::OrderedMap<int32_t, std::vector<BuffInfo>>;

// From the buff records the city's objects store; nothing is recomputed.
void ProcessBuffTable(const CityObjDic& city);
// From a fresh propagation with object uId at (posX, posZ) facing ori; the objects are left unchanged.
void ProcessBuffTable(const CityObjDic& city, int32_t uId, int32_t posX, int32_t posZ, int32_t ori);

// The receiver's list, registered empty when it has none yet.
std::vector<BuffInfo>& GetListFromBuffTable(int32_t uId);
// Empties every list; the receivers stay registered.
void ClearBuffTable();
// The receiver's list, or null when it was never registered.
const std::vector<BuffInfo>* GetReadOnlyCollectionFromBuffTable(int32_t uId);
// The receivers that get `buffType` from the generator, in the table's order. This is the one shared result
// list, which the next call refills: copy it at once.
const std::vector<int32_t>& GetBuildingsAffectedFromBuffTable(int32_t buffGeneratorUId, int32_t buffType);

}  // namespace CityLib::CityLibUtility
