#pragma once

#include <cstdint>
#include <vector>

#include "city/economy/CityObjData.h"
#include "city/economy/EconomyFrame.h"

// The economy seen from the rest of the game: what one city object holds and produces, city-wide
// population and happiness, and the copy-back that stores packed records (the server's, or a
// computation's) in the city objects they belong to. Queries read an object's packed list through the
// context's temporary list and change no object. Times are server Unix seconds.
namespace CityLib::CityLibUtility {

// --- conversions -----------------------------------------------------------------------------------------

BuildingInfo CreateBuildingInfoFromCityObjData(const CityObjData& objData);
// Appends every element and returns the position of the first; -1 for an empty source.
int32_t AppendToIntList(const std::vector<int32_t>& src, IntList& dst);
void AppendToCSharpList(const IntList& src, std::vector<int32_t>& dst);
void AppendToCSharpList(const IntList& src, int32_t start, int32_t length, std::vector<int32_t>& dst);

// --- copy-back -------------------------------------------------------------------------------------------

// Splits a packed list by record and makes each record the only one of its type in the list of the object
// it names. A record with a wrong marker is skipped (error 410); a record that runs past the end of the
// list is logged and dropped, and the walk stops there; a record naming no object of the city throws
// std::runtime_error, the records before it being stored already.
void CopyIntListInfoToCityObj(CityObjDic& city, const std::vector<int32_t>& list);
void CopyIntListInfoToCityObj(Context& context, CityObjDic& city, const std::vector<int32_t>& list);
void CopyIntListInfoToCityObj(Context& context, CityObjDic& city, const IntList& newIntList);
// Stores the records that the last computation wrote.
void CopyNewIntListInfoToCityObj(Context& context, CityObjDic& city);

// --- one object ------------------------------------------------------------------------------------------

// Whole units held by a city hall or shrine, and by a factory.
int32_t GetResourceContainerLocalStorage(const CityObjData& objData);
int32_t GetFactoryLocalStorage(const CityObjData& objData);
// A house's gold in whole units, and its happiness in percent, at timeNow.
int32_t GetHouseGold(const CityObjData& objData, int32_t timeNow);
int32_t GetHouseHappiness(const CityObjData& objData, int32_t timeNow);
// A house's population with its population buffs; 0 and an error line for any other kind.
int32_t GetHousePopulation(const CityObjData& objData);
bool IsConnectedToRoad(const CityObjData& objData);
// Whole supplies a factory makes in one hour.
int32_t GetFactorySupplyProductionRate(const CityObjData& objData);
// Gold and faith a house makes in an hour, in internal units and in whole units.
int64_t GetHouseGoldProductionRateInt64(const CityObjData& objData, int32_t timeNow);
int32_t GetHouseGoldProductionRate(const CityObjData& objData, int32_t timeNow);
int64_t GetHouseFaithProductionRateInt64(const CityObjData& objData, int32_t timeNow);
int32_t GetHouseFaithProductionRate(const CityObjData& objData, int32_t timeNow);
// The shrine a house pays faith to, -1 none; 0 for a house without a faith record, like every query on an
// empty list.
int32_t GetShrineUId(const CityObjData& objData);

// --- the whole city (houses already opened) --------------------------------------------------------------

int32_t GetCityPopulation(const CityObjDic& city);
int32_t GetCityHappiness(const CityObjDic& city, int32_t timeNow);
// (average happiness, total population).
IntVector2 GetCityPopulationHappiness(const CityObjDic& city, int32_t timeNow);
int32_t GetCityHallGoldProductionRate(const CityObjDic& city, int32_t timeNow);
int32_t GetShrineFaithProductionRate(const CityObjDic& city, const CityObjData& shrineObjData,
                                     int32_t timeNow);

// Writes each object's uid, facing, kind, level and cell as "n," to "BuffUtility_Params.txt" in the current
// folder, for reproducing a city's layout.
void OutputCityObjDataToFile(const CityObjDic& city);

}  // namespace CityLib::CityLibUtility
