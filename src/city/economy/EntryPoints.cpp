/*
 * Runs the economy computations of a city, from its stored objects to an amount, a summary or
 * updated records. A Process function resets the calling thread's context, gathers working records
 * for the objects it needs and hands them to a Parse orchestration or a report. Where state
 * changes, the new records are copied back into the city last. Working records refer to their
 * stored lists by index into one shared old info list, so buffers must exist before gathering
 * starts. The orchestrations here sort the building list by uid first, which moves records, so an
 * index taken while gathering has to be translated before further use.
 */
#include "city/economy/EntryPoints.h"

#include <initializer_list>
#include <string>

#include "city/economy/BuffPropagation.h"
#include "city/economy/BuildingTables.h"
#include "city/economy/Collections.h"
#include "city/economy/EconomyQueries.h"
#include "city/economy/EconomyUnits.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/RoadReach.h"
#include "simulation/core/SovoDebug.h"

namespace CityLib::CityLibUtility {

namespace {

// Each code goes to ReportError, and the code after the report supplies the fallback: a blank
// record for 210, no city hall gold for 380 and 390, no loot pass for 400.
constexpr int32_t ERROR_BUILDING_NOT_FOUND = 210;
constexpr int32_t ERROR_NO_CITY_HALL_FOR_ALL = 380;
constexpr int32_t ERROR_NO_CITY_HALL_FOR_GOLD = 390;
constexpr int32_t ERROR_LOOT_PERCENTAGE = 400;
// Both limits are allowed values, so 0 and 100 are refused. ProcessLoot is where they are checked;
// the Parse functions take a percentage as given.
constexpr int32_t MIN_LOOT_PERCENTAGE = 1;
constexpr int32_t MAX_LOOT_PERCENTAGE = 99;

// The six stored lists of an object, each tied to the old-index field it fills.
enum class Stored { Buff, Happiness, Supply, Gold, FaithHouse, ResourceContainer };

// The order decides where the lists land in the old info list. Each one is found again through its
// own index field, so the order carries no further meaning.
constexpr std::initializer_list<Stored> ALL_LISTS = {Stored::Buff,       Stored::Happiness,
                                                     Stored::Supply,     Stored::Gold,
                                                     Stored::FaithHouse, Stored::ResourceContainer};

// Adds the object's working record, with its stored lists appended to the old info list in the order given;
// returns its index.
int32_t Gather(Context& context, const CityObjData& object, std::initializer_list<Stored> lists) {
  // The record is completed locally and added only at the end. A list that is not asked for keeps
  // the index that the fresh record came with.
  BuildingInfo info = CreateBuildingInfoFromCityObjData(object);
  IntList& old = detail::Require(context.s_OldInfoList, "old info");
  for (Stored list : lists) {
    switch (list) {
      case Stored::Buff:
        info.m_OldBuffIndex = AppendToIntList(object.m_BuffData, old);
        break;
      case Stored::Happiness:
        info.m_OldHappinessIndex = AppendToIntList(object.m_HappinessData, old);
        break;
      case Stored::Supply:
        info.m_OldSupplyIndex = AppendToIntList(object.m_SupplyData, old);
        break;
      case Stored::Gold:
        info.m_OldGoldIndex = AppendToIntList(object.m_GoldData, old);
        break;
      case Stored::FaithHouse:
        info.m_OldFaithHouseIndex = AppendToIntList(object.m_FaithHouseData, old);
        break;
      case Stored::ResourceContainer:
        info.m_OldResourceContainerIndex = AppendToIntList(object.m_ResourceContainerData, old);
        break;
    }
  }
  // This index holds until the building list is next sorted.
  return AddItemIntoBuildingInfoList(Buildings(context), info);
}

// The calling thread's context with empty buffers, and for collections the city's amount and limit.
Context& StartComputation(int32_t cityAmount = 0, int32_t cityDepotStorage = 0) {
  Context& context = CreateContext();
  // Both values are written on every start, including the default zeros, so an amount or limit
  // from an earlier collection on this thread cannot carry over.
  context.m_CityResourceAmount = cityAmount;
  context.m_CityResourceDepotMaxAmount = cityDepotStorage;
  CreateAllBufferList(context);
  return context;
}

// With basic 20 and extra 5, a uid in the list gives 25 and any other gives 20. A null list means
// that no building gets the extra.
int32_t LootPercentageFor(int32_t uid, int32_t basic, int32_t extra, const IntList* extraList) {
  if (extraList != nullptr && FindItemInIntList(*extraList, uid) == 1) return Add32(basic, extra);
  return basic;
}

// The loot pass over every city hall, shrine and factory, in ascending uid order.
IntVector3 LootPass(Context& context, int32_t timeNow, int32_t goldPercentage, int32_t supplyPercentage,
                    int32_t faithPercentage, int32_t goldExtra, int32_t supplyExtra, int32_t faithExtra,
                    const IntList* extraList) {
  const int32_t count = GetBuildingInfoListLength(Buildings(context));
  // The sort has to come before the loop, because the collectors are given positions in the list.
  // It only moves records, so the count taken above still holds.
  SortBuildingInfo(context);
  ParseRoadByOldBuff(context);
  IntVector3 sums;
  for (int32_t i = 0; i < count; ++i) {
    // This is a copy, so the uid and type read here do not depend on what the collectors do to the
    // list.
    const BuildingInfo building = GetItemFromBuildingInfoList(Buildings(context), i);
    const int32_t uid = building.m_UId;
    if (building.m_BId == CITYHALL_BID) {
      const int32_t loot = LootPercentageFor(uid, goldPercentage, goldExtra, extraList);
      // The vector holds supplies in X, gold in Y and faith in Z, while the parameters run gold,
      // supply, faith. A city hall yielding 300 and two factories yielding 50 and 70 give (120,
      // 300, 0).
      sums.m_Y = Add32(sums.m_Y, CollectCityHallGold(context, i, timeNow, ACTIONTYPE_LOOT, loot));
    } else if (building.m_BId == SHRINE_BID) {
      const int32_t loot = LootPercentageFor(uid, faithPercentage, faithExtra, extraList);
      sums.m_Z = Add32(sums.m_Z, CollectFaithShrine(context, i, timeNow, ACTIONTYPE_LOOT, loot));
    } else if (building.m_BId == FACTORY_BID) {
      const int32_t loot = LootPercentageFor(uid, supplyPercentage, supplyExtra, extraList);
      sums.m_X = Add32(sums.m_X, CollectSupply(context, i, timeNow, ACTIONTYPE_LOOT, loot));
    }
  }
  return sums;
}

// One building's new record of a kind: the header at `index` and its payload, skipped by `skip`.
template <typename Skip>
IntList* ResultList(Context& context, int32_t index, Skip&& skip) {
  // A negative index means that this run wrote no record of the kind, which is different from a
  // record whose payload is empty.
  if (index < 0) return nullptr;
  const IntList& fresh = detail::Require(context.s_NewInfoList, "new info");
  const HeaderInfo header = GetHeaderInfoFromIntList(context, fresh, index);
  const int32_t end = skip(header, MoveForward_HeaderInfo(index));
  // Measured from the header and not from the payload, so the copy is a whole record. One that
  // starts at 40 and is skipped to 51 gives 11 integers.
  const int32_t length = end - index;
  IntList& out = CreateTempList(context, length);
  CopyIntList(fresh, index, length, out, 0);
  return &out;
}

}  // namespace

// Both conditions must hold for an object to be left out. At level 1 in ReadyToNormal it is out;
// at level 2 in the same state, or at level 1 in another state, it is in.
bool TakesPart(const CityObjData& object) {
  return !(object.Level <= 1 && object.CurState == eBuildingState::ReadyToNormal);
}

// The three are reset together because the building records hold indexes into the two info lists;
// a record kept from an earlier run would point into data that has been replaced.
void CreateAllBufferList(Context& context) {
  CreateBuildingInfoList(context, BUILDING_INFO_LIST_CAPACITY);
  CreateOldInfoList(context, INFO_LIST_CAPACITY);
  CreateNewInfoList(context, INFO_LIST_CAPACITY);
}

// --- entry points ----------------------------------------------------------------------------------------

void ProcessAll(CityObjDic& city, int32_t timeNow) {
  // Returning here also keeps an empty city from reporting the missing city hall that ParseAll
  // would find.
  if (city.empty()) return;
  Context& context = StartComputation();
  for (const auto& [uid, object] : city) {
    if (TakesPart(*object)) Gather(context, *object, ALL_LISTS);
  }
  ParseAll(context, timeNow);
  // ParseAll returns early without a city hall, but the records it wrote before that point are
  // still copied back.
  CopyNewIntListInfoToCityObj(context, city);
}

int32_t ProcessSupply(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t actionType,
                      int32_t citySupplyAmount, int32_t cityDepotStorage) {
  Context& context = StartComputation(citySupplyAmount, cityDepotStorage);
  int32_t index = -1;
  for (const auto& [uid, object] : city) {
    // The object's own UId is compared, not the map key. No other building is gathered, so the
    // factory's stored buff list is the only buff data in this run.
    if (TakesPart(*object) && object->UId == uId && object->BId == FACTORY_BID) {
      index = Gather(context, *object, {Stored::Buff, Stored::Supply});
    }
  }
  // The index is still -1 when the uid is unknown, belongs to another type, or names a factory
  // that does not take part yet. The return comes before the copy, so the city stays as it was.
  if (index < 0) {
    AILib::SovoDebug::LogError("Should be a factory UID !!");
    return 0;
  }
  // The index is the one from gathering; ParseCollectSupply sorts and finds the factory again. The
  // final 0 is the loot percentage, which only the loot pass sets.
  const int32_t result = ParseCollectSupply(context, index, timeNow, actionType, 0);
  CopyNewIntListInfoToCityObj(context, city);
  return result;
}

// Nothing is collected, but this is not a read-only call: ProcessSupply copies the updated records
// back into the city for this action too.
int32_t ProcessEstimateSupply(CityObjDic& city, int32_t uId, int32_t timeNow) {
  return ProcessSupply(city, uId, timeNow, ACTIONTYPE_ONLY_UPDATE, 0, 0);
}

// The city's amount comes in by value, so the caller's own total is unchanged and the collected
// amount is known to it only through the return value.
int32_t ProcessCollectSupply(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t citySupplyAmount,
                             int32_t cityDepotStorage) {
  return ProcessSupply(city, uId, timeNow, ACTIONTYPE_UPDATE_AND_COLLECT, citySupplyAmount, cityDepotStorage);
}

int32_t ProcessGold(CityObjDic& city, int32_t timeNow, int32_t actionType, int32_t cityGoldAmount,
                    int32_t cityDepotStorage) {
  Context& context = StartComputation(cityGoldAmount, cityDepotStorage);
  // Only the city hall's index is remembered. The houses are gathered into the same list for the
  // orchestration to find there. If the map held two city halls, the later one would be used.
  int32_t cityHall = -1;
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    if (object->BId == CITYHALL_BID) {
      cityHall = Gather(context, *object, {Stored::Buff, Stored::ResourceContainer});
    } else if (object->BId == HOUSE_BID) {
      Gather(context, *object, {Stored::Buff, Stored::Happiness, Stored::Gold});
    }
  }
  int32_t result = 0;
  // Unlike a missing factory in ProcessSupply, a missing city hall does not end the function: the
  // result stays 0 and the copy below still runs.
  if (cityHall < 0) {
    ReportError(context, ERROR_NO_CITY_HALL_FOR_GOLD);
  } else {
    result = ParseCollectGold(context, cityHall, timeNow, actionType, 0);
  }
  CopyNewIntListInfoToCityObj(context, city);
  return result;
}

int32_t ProcessEstimateGold(CityObjDic& city, int32_t timeNow) {
  return ProcessGold(city, timeNow, ACTIONTYPE_ONLY_UPDATE, 0, 0);
}

int32_t ProcessCollectGold(CityObjDic& city, int32_t timeNow, int32_t cityGoldAmount,
                           int32_t cityDepotStorage) {
  return ProcessGold(city, timeNow, ACTIONTYPE_UPDATE_AND_COLLECT, cityGoldAmount, cityDepotStorage);
}

int32_t ProcessFaithShrine(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t actionType,
                           int32_t cityFaithAmount, int32_t cityDepotStorage) {
  // Both checks come before StartComputation, so a wrong uid leaves the context's buffers alone.
  // The lookup goes by map key and the gathering below by the object's UId, so the two must agree.
  const auto found = city.find(uId);
  if (found == city.end()) {
    AILib::SovoDebug::LogError("Trying to find null shrine: " + std::to_string(uId));
    return 0;
  }
  if (found->second->BId != SHRINE_BID) {
    AILib::SovoDebug::LogError("Building " + std::to_string(uId) + " is not a shrine");
    return 0;
  }
  Context& context = StartComputation(cityFaithAmount, cityDepotStorage);
  int32_t shrine = -1;
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    // Houses come along because they pay the faith; other shrines are left out. The shrine and the
    // houses are gathered with the same four lists, whichever of them an object has filled.
    if (object->BId == HOUSE_BID || object->UId == uId) {
      const int32_t index = Gather(
          context, *object, {Stored::Buff, Stored::FaithHouse, Stored::ResourceContainer, Stored::Happiness});
      if (object->UId == uId) shrine = index;
    }
  }
  // A shrine not yet opened holds nothing to collect.
  if (shrine < 0) return 0;
  const int32_t result = ParseCollectFaithShrine(context, shrine, timeNow, actionType, 0);
  CopyNewIntListInfoToCityObj(context, city);
  return result;
}

int32_t ProcessEstimateFaithShrine(CityObjDic& city, int32_t uId, int32_t timeNow) {
  return ProcessFaithShrine(city, uId, timeNow, ACTIONTYPE_ONLY_UPDATE, 0, 0);
}

int32_t ProcessCollectFaithShrine(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t cityFaithAmount,
                                  int32_t cityDepotStorage) {
  return ProcessFaithShrine(city, uId, timeNow, ACTIONTYPE_UPDATE_AND_COLLECT, cityFaithAmount,
                            cityDepotStorage);
}

void ProcessBuff(CityObjDic& city) {
  Context& context = StartComputation();
  for (const auto& [uid, object] : city) {
    // There is no filter by type, so every building that takes part can give or receive buffs.
    // Only the buff lists are loaded, as no storage is computed here.
    if (TakesPart(*object)) Gather(context, *object, {Stored::Buff});
  }
  ParseBuff(context);
  CopyNewIntListInfoToCityObj(context, city);
}

IntVector3 ProcessLoot(CityObjDic& city, int32_t timeNow, int32_t lootPercentage) {
  if (city.empty()) return {};
  Context& context = StartComputation();
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    // This tests a range of ids, so a type numbered between the two is included, and renumbering
    // the types would change what is gathered. Other buildings still get a working record, just
    // without stored lists.
    const bool keeps = object->BId >= CITYHALL_BID && object->BId <= SHRINE_BID;
    Gather(context, *object, keeps ? ALL_LISTS : std::initializer_list<Stored>{});
  }
  IntVector3 result;
  // Outside the range the loot pass is skipped and the result keeps its initial value. With 1 the
  // pass runs; with 100 only the error is reported.
  if (lootPercentage >= MIN_LOOT_PERCENTAGE && lootPercentage <= MAX_LOOT_PERCENTAGE) {
    result = ParseLoot(context, lootPercentage, timeNow);
  } else {
    ReportError(context, ERROR_LOOT_PERCENTAGE);
  }
  CopyNewIntListInfoToCityObj(context, city);
  return result;
}

NewsFeedInfo ProcessNewsFeed(CityObjDic& city, int32_t timeNow, int32_t houseId) {
  Context& context = StartComputation();
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    // With houseId 17 this picks house 17 alone; with 0 or a negative value it picks every house.
    // The city hall is gathered in either case.
    const bool house = object->BId == HOUSE_BID && (houseId <= 0 || object->UId == houseId);
    if (object->BId == CITYHALL_BID || house) Gather(context, *object, ALL_LISTS);
  }
  // Nothing is copied back, so whatever the summary works out stays in the context's buffers and
  // the city is not changed.
  return ParseNewsFeed(context, timeNow);
}

int32_t ProcessLabNearbyPopulation(CityObjDic& city, int32_t labBuildingUId) {
  Context& context = StartComputation();
  int32_t lab = -1;
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    // The lab is tested first and by uid alone, so a building that matches is gathered once, even
    // if it is also a house.
    if (object->UId == labBuildingUId) {
      lab = Gather(context, *object, ALL_LISTS);
    } else if (object->BId == HOUSE_BID) {
      Gather(context, *object, ALL_LISTS);
    }
  }
  return ParseLabNearbyPopulation(context, lab);
}

std::vector<NewsFeedInfo> ProcessAllHouseInfo(CityObjDic& city, int32_t timeNow) {
  Context& context = StartComputation();
  int32_t cityHallLevel = 0;
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    // Only the level is needed, so the city hall itself is not gathered. The level stays 0 when no
    // city hall takes part.
    if (object->BId == CITYHALL_BID) cityHallLevel = object->Level;
    if (object->BId == HOUSE_BID) Gather(context, *object, ALL_LISTS);
  }
  std::vector<NewsFeedInfo> houses;
  // The list holds nothing but houses, so each position can be reported without checking its type.
  // Gathering the city hall as well would add a false entry here.
  for (int32_t i = 0; i < GetBuildingInfoListLength(Buildings(context)); ++i) {
    houses.push_back(ParseHouseInfo(context, timeNow, i, cityHallLevel));
  }
  return houses;
}

void ProcessLayout(CityObjDic& city) {
  Context& context = CreateContext();
  // The list is sized for this city and not with the shared capacity. The info lists are not made,
  // because the layout check uses no stored records.
  BuildingInfoList& buildings = CreateBuildingInfoList(context, static_cast<int32_t>(city.size()));
  // TakesPart is not asked here: an unopened building also occupies its place and can overlap
  // another.
  for (const auto& [uid, object] : city)
    AddItemIntoBuildingInfoList(buildings, CreateBuildingInfoFromCityObjData(*object));
  // The error log serves as the output channel, so a logged 1 is the good result and not an error
  // code.
  AILib::SovoDebug::LogError(std::to_string(ParseLayout(context)));
}

// --- orchestrations --------------------------------------------------------------------------------------

void ParseBuff(Context& context) {
  // Sorting comes first because it moves records; a position noted during the road or buff step
  // would otherwise point to a different building.
  SortBuildingInfo(context);
  ParseRoad(context);
  ParseBuffFromGeneratorReceiver(context);
}

void ParseAll(Context& context, int32_t timeNow) {
  const int32_t count = GetBuildingInfoListLength(Buildings(context));
  // This sorts the list, so the city hall's position may only be looked up afterwards.
  ParseBuff(context);
  int32_t cityHall = -1;
  int32_t cityHallLevel = 0;
  // A separate pass, because the level must be known before the first house is computed, and the
  // city hall may stand anywhere in uid order.
  for (int32_t i = 0; i < count; ++i) {
    const BuildingInfo building = GetItemFromBuildingInfoList(Buildings(context), i);
    if (building.m_BId == CITYHALL_BID) {
      cityHall = i;
      cityHallLevel = building.m_Level;
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    const int32_t bid = GetItemFromBuildingInfoList(Buildings(context), i).m_BId;
    if (bid == HOUSE_BID) CollectHappiness(context, i, timeNow, cityHallLevel);
    if (bid == FACTORY_BID) CollectSupply(context, i, timeNow, ACTIONTYPE_ONLY_UPDATE, 0);
  }
  // Every house's happiness is current before any shrine collects from its houses.
  for (int32_t i = 0; i < count; ++i) {
    if (GetItemFromBuildingInfoList(Buildings(context), i).m_BId == SHRINE_BID) {
      CollectFaithShrine(context, i, timeNow, ACTIONTYPE_ONLY_UPDATE, 0);
    }
  }
  // Only the gold step depends on this check. Happiness, supplies and faith have already been
  // computed, so they survive a missing city hall.
  if (cityHall < 0) {
    ReportError(context, ERROR_NO_CITY_HALL_FOR_ALL);
    return;
  }
  CollectCityHallGold(context, cityHall, timeNow, ACTIONTYPE_ONLY_UPDATE, 0);
}

namespace {

// Sorting moves records: the designated building is found again by its uid.
int32_t IndexAfterSort(Context& context, int32_t index) {
  // The uid must be read before the sort. With uids 30, 10, 20 and index 0, the uid is 30, the
  // sorted list is 10, 20, 30 and the result is 2. This relies on uids being unique.
  const int32_t uid = GetItemFromBuildingInfoList(Buildings(context), index).m_UId;
  SortBuildingInfo(context);
  const BuildingInfoList& buildings = Buildings(context);
  for (int32_t i = 0; i < GetBuildingInfoListLength(buildings); ++i) {
    if (GetItemFromBuildingInfoList(buildings, i).m_UId == uid) return i;
  }
  return index;
}

}  // namespace

// The index passed in refers to the list as it stands before the call. After IndexAfterSort only
// the translated one may be used, since the old position can hold another building.
int32_t ParseCollectSupply(Context& context, int32_t factoryBuildingInfoIndex, int32_t timeNow,
                           int32_t actionType, int32_t lootPercentage) {
  const int32_t index = IndexAfterSort(context, factoryBuildingInfoIndex);
  ParseRoadByOldBuff(context);
  return CollectSupply(context, index, timeNow, actionType, lootPercentage);
}

int32_t ParseCollectGold(Context& context, int32_t cityHallBuildingInfoIndex, int32_t timeNow,
                         int32_t actionType, int32_t lootPercentage) {
  const int32_t index = IndexAfterSort(context, cityHallBuildingInfoIndex);
  ParseRoadByOldBuff(context);
  return CollectCityHallGold(context, index, timeNow, actionType, lootPercentage);
}

// The houses gathered with the shrine are moved by the same sort, but only the shrine is handed on
// by position, so only its index needs translating.
int32_t ParseCollectFaithShrine(Context& context, int32_t shrineBuildingInfoIndex, int32_t timeNow,
                                int32_t actionType, int32_t lootPercentage) {
  const int32_t index = IndexAfterSort(context, shrineBuildingInfoIndex);
  ParseRoadByOldBuff(context);
  return CollectFaithShrine(context, index, timeNow, actionType, lootPercentage);
}

// The one percentage applies to all three resources, and the null list switches the extras off.
IntVector3 ParseLoot(Context& context, int32_t lootPercentage, int32_t timeNow) {
  return LootPass(context, timeNow, lootPercentage, lootPercentage, lootPercentage, 0, 0, 0, nullptr);
}

IntVector3 ParseLootWithBasicExtraPercentage(
    Context& context, int32_t goldBasicLootPercentage, int32_t goldExtraLootPercentage,
    int32_t supplyBasicLootPercentage, int32_t supplyExtraLootPercentage, int32_t faithBasicLootPercentage,
    int32_t faithExtraLootPercentage, int32_t timeNow, const IntList& tempList) {
  // The parameters arrive as basic and extra pairs per resource, but LootPass takes the three
  // basics first and then the three extras. All are plain integers, so the compiler would not
  // notice a swap.
  return LootPass(context, timeNow, goldBasicLootPercentage, supplyBasicLootPercentage,
                  faithBasicLootPercentage, goldExtraLootPercentage, supplyExtraLootPercentage,
                  faithExtraLootPercentage, &tempList);
}

// --- lists -----------------------------------------------------------------------------------------------

void SortBuildingInfo(Context& context) {
  BuildingInfoList& list = Buildings(context);
  // Gathering walks the city in the server's order, which is usually by uid already; the sort would leave
  // such a list as it is, only after quadratic work.
  bool ascending = true;
  // Lists of none or one never enter the loop and count as sorted. The comparison is strict, so
  // two equal neighbours are passed to the sort.
  for (int32_t i = 1; i < GetBuildingInfoListLength(list) && ascending; ++i) {
    ascending = list.m_List[static_cast<size_t>(i - 1)].m_UId < list.m_List[static_cast<size_t>(i)].m_UId;
  }
  if (ascending) return;
  QuickSortBuildingInfoList(list, 0, GetBuildingInfoListLength(list) - 1);
}

void QuickSortBuildingInfoList(BuildingInfoList& list, int32_t start, int32_t end) {
  // Ends the recursion for ranges of one record and for empty ones, such as when the pivot lands
  // on the last position and start becomes end + 1.
  if (end - start < 1) return;
  detail::CheckPosition(list, start);
  detail::CheckPosition(list, end);
  const auto uid = [&](int32_t i) { return list.m_List.at(static_cast<size_t>(i)).m_UId; };
  // The first record is the pivot. For 5, 2, 9, 1 the scans stop at 9 and 1 and swap them, giving
  // 5, 2, 1, 9; then right stops on 1, and swapping it with the pivot gives 1, 2, 5, 9.
  const int32_t pivot = uid(start);
  int32_t left = start;
  int32_t right = end;
  while (true) {
    // The uid is read before the bounds are tested. That works because left stops at right at the
    // latest and so stays inside the range.
    while (uid(left) <= pivot && left <= end && left < right)
      ++left;
    // Right cannot run below start: the pivot still lies there, and its uid is not greater than
    // itself.
    while (uid(right) > pivot && right >= start && right >= left)
      --right;
    if (right <= left) break;
    SwapBuildingInfo(list, left, right);
  }
  // At this point right is on the last uid not above the pivot, while left may be on a larger one,
  // so the pivot has to change places with right.
  SwapBuildingInfo(list, start, right);
  // The pivot is now in its final place and is left out of both halves, so every call works on a
  // shorter range.
  QuickSortBuildingInfoList(list, start, right - 1);
  QuickSortBuildingInfoList(list, right + 1, end);
}

void SwapBuildingInfo(BuildingInfoList& list, int32_t pos1, int32_t pos2) {
  if (pos1 == pos2) return;
  // A copy is needed because the next line overwrites pos1.
  const BuildingInfo first = GetItemFromBuildingInfoList(list, pos1);
  SetItemInBuildingInfoList(list, GetItemFromBuildingInfoList(list, pos2), pos1);
  SetItemInBuildingInfoList(list, first, pos2);
}

BuildingInfo GetBuildingInfoByUId(Context& context, int32_t uId) {
  const BuildingInfoList& list = Buildings(context);
  // Needs a list sorted by uid, or a present uid can be missed. On an empty list high starts at
  // -1, the loop is skipped and the error is reported.
  int32_t low = 0;
  int32_t high = GetBuildingInfoListLength(list) - 1;
  while (high >= low) {
    const int32_t mid = (low + high) / 2;
    const BuildingInfo record = GetItemFromBuildingInfoList(list, mid);
    if (record.m_UId == uId) return record;
    if (record.m_UId > uId) {
      // A bound moves to mid itself and steps past it only when it is already there, which keeps
      // the search from stalling. Looking for 40 in 10, 20, 30, 40, low goes 0, 1, 2 and then 3,
      // where it is found.
      high = high == mid ? mid - 1 : mid;
    } else {
      low = low == mid ? mid + 1 : mid;
    }
  }
  ReportError(context, ERROR_BUILDING_NOT_FOUND);
  return CreateBuildingInfo();
}

IntList* GetResultIntList_Buff(Context& context, const BuildingInfo& buildingInfo) {
  return ResultList(context, buildingInfo.m_NewBuffIndex, [&](const HeaderInfo& header, int32_t pos) {
    // Buffs are the one kind whose payload repeats, so the skip is applied once per item. A count
    // of 0 copies the header alone.
    for (int32_t i = 0; i < header.m_Count; ++i)
      pos = MoveForward_BuffInfo(context, pos, header);
    return pos;
  });
}
IntList* GetResultIntList_Supply(Context& context, const BuildingInfo& buildingInfo) {
  // The payload is a single block, so the header's version sets its length and the count is not
  // used. The getters below work the same way.
  return ResultList(context, buildingInfo.m_NewSupplyIndex, [&](const HeaderInfo& header, int32_t pos) {
    return MoveForward_SupplyInfo(context, pos, header);
  });
}
IntList* GetResultIntList_Happiness(Context& context, const BuildingInfo& buildingInfo) {
  return ResultList(context, buildingInfo.m_NewHappinessIndex, [&](const HeaderInfo& header, int32_t pos) {
    return MoveForward_HappinessInfo(context, pos, header);
  });
}
IntList* GetResultIntList_Gold(Context& context, const BuildingInfo& buildingInfo) {
  return ResultList(context, buildingInfo.m_NewGoldIndex, [&](const HeaderInfo& header, int32_t pos) {
    return MoveForward_GoldInfo(context, pos, header);
  });
}
IntList* GetResultIntList_FaithHouse(Context& context, const BuildingInfo& buildingInfo) {
  return ResultList(context, buildingInfo.m_NewFaithHouseIndex, [&](const HeaderInfo& header, int32_t pos) {
    return MoveForward_FaithHouseInfo(context, pos, header);
  });
}
IntList* GetResultIntList_ResourceContainer(Context& context, const BuildingInfo& buildingInfo) {
  return ResultList(context, buildingInfo.m_NewResourceContainerIndex,
                    [&](const HeaderInfo& header, int32_t pos) {
                      return MoveForward_ResourceContainerInfo(context, pos, header);
                    });
}

}  // namespace CityLib::CityLibUtility
