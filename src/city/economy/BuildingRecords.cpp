/*
 * Carries each kind of economy record from its stored form to its next one. A renewal reads the
 * old record, builds the next from the action, the amount handed in and the building's level,
 * population or buffs, and appends it to the new info list. All reads go through the checks in
 * ReadOldRecord and all writes through Append, so the kinds differ just in their readers, writers
 * and formulas. The old and new lists are shared through the Context, and a building finds its
 * records by the index fields in its BuildingInfo.
 */
#include "city/economy/BuildingRecords.h"

#include "city/economy/BuildingTables.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/ProductionFormulas.h"
#include "city/economy/RoadMaps.h"

namespace CityLib::CityLibUtility {

namespace {

constexpr int32_t HUNDREDTHS = 100;  // Hundredths in a unit.

// The count is fixed at 1 because these kinds store a single item per record, whereas a buff
// record counts its entries.
HeaderInfo HeaderOf(int32_t type, int32_t version, const BuildingInfo& building) {
  return HeaderInfo{type, version, building.m_UId, 1, HEADER_INFO_MARKER};
}

// The three checks every old-record read makes before it trusts the stored record.
struct OldRecordErrors {
  // The checks run in this order and stop at the first failure, so a read reports at most one of
  // the three.
  int32_t noIndex;
  int32_t wrongType;
  int32_t wrongUId;
};

// A building's stored record of one kind at `index` in `list`, or the placeholder after reporting why the
// stored one cannot be used. `list` is needed only when there is an index.
template <typename Read, typename Record>
Record ReadOldRecord(Context& context, const IntList* list, int32_t uid, int32_t index, int32_t type,
                     OldRecordErrors errors, Read&& read, Record placeholder) {
  if (index < 0) {
    ReportError(context, errors.noIndex);
    return placeholder;
  }
  // Null stands for the context's old list. It is required only after the index check, so a
  // building without a record gets its placeholder even when that list is absent.
  const IntList& records = list != nullptr ? *list : detail::Require(context.s_OldInfoList, "old info");
  const HeaderInfo header = GetHeaderInfoFromIntList(context, records, index);
  if (header.m_Type != type) {
    ReportError(context, errors.wrongType);
    return placeholder;
  }
  // The right type is not enough: the index could lead to the same kind of record of another
  // building, whose amount must not be credited to this one.
  if (header.m_UId != uid) {
    ReportError(context, errors.wrongUId);
    return placeholder;
  }
  // The reader gets the position after the header, plus the header itself.
  return read(records, header, MoveForward_HeaderInfo(index));
}

template <typename Record, typename Write>
int32_t Append(Context& context, const Record& record, const HeaderInfo& header, Write&& write) {
  IntList& list = detail::Require(context.s_NewInfoList, "new info");
  // The record starts where the list ends at this moment. Buff propagation writes the same list
  // from position 0, so it has to run before anything is appended, or it would overwrite these
  // records.
  const int32_t pos = list.m_Length;
  SetHeaderInfoIntoIntList(list, pos, header);
  write(list, MoveForward_HeaderInfo(pos), record);
  return pos;
}

// The 64-bit amount is spread over two fields that do not sit side by side: the low part follows
// the time, the high part comes last, after buff and rate. Setting one without the other corrupts
// the amount.
StorageInfo StorageWithAmount(int32_t time, int64_t amount, int32_t buff, int32_t rate) {
  return StorageInfo{time, GetLow31(amount), buff, rate, GetHigh31(amount)};
}

// House gold and faith keep what an update hands in and restart from 0 otherwise.
int64_t HouseAmountKept(int32_t actionType, int64_t collect) {
  return actionType == ACTIONTYPE_ONLY_UPDATE ? collect : 0;
}

}  // namespace

// The version is the current one whatever the old record had, so renewing a record also brings its
// format up to date.
HeaderInfo SupplyHeaderInfo(const BuildingInfo& b) {
  return HeaderOf(DATA_SUPPLY, DATA_SUPPLY_VERSION, b);
}
HeaderInfo HappinessHeaderInfo(const BuildingInfo& b) {
  return HeaderOf(DATA_HAPPINESS, DATA_HAPPINESS_VERSION, b);
}
HeaderInfo GoldHeaderInfo(const BuildingInfo& b) {
  return HeaderOf(DATA_GOLD, DATA_GOLD_VERSION, b);
}
HeaderInfo FaithHouseHeaderInfo(const BuildingInfo& b) {
  return HeaderOf(DATA_FAITH_HOUSE, DATA_FAITH_HOUSE_VERSION, b);
}
HeaderInfo ResourceContainerHeaderInfo(const BuildingInfo& b) {
  return HeaderOf(DATA_RESOURCE_CONTAINER, DATA_RESOURCE_CONTAINER_VERSION, b);
}

// This and the four functions below pair a record type with its writer. The header comes from the
// caller and has to be of the same kind, since a later read rejects a record whose header type
// differs.
int32_t AppendSupplyInfoToNewInfoList(Context& context, const SupplyInfo& supplyInfo,
                                      const HeaderInfo& headerInfo) {
  return Append(context, supplyInfo, headerInfo, SetSupplyInfoIntoIntList);
}
int32_t AppendHappinessInfoToNewInfoList(Context& context, const HappinessInfo& happinessInfo,
                                         const HeaderInfo& headerInfo) {
  return Append(context, happinessInfo, headerInfo, SetHappinessInfoIntoIntList);
}
int32_t AppendGoldInfoToNewInfoList(Context& context, const GoldInfo& goldInfo,
                                    const HeaderInfo& headerInfo) {
  return Append(context, goldInfo, headerInfo, SetGoldInfoIntoIntList);
}
int32_t AppendFaithHouseInfoToNewInfoList(Context& context, const FaithHouseInfo& faithHouseInfo,
                                          const HeaderInfo& headerInfo) {
  return Append(context, faithHouseInfo, headerInfo, SetFaithHouseInfoIntoIntList);
}
int32_t AppendResourceContainerInfoToNewInfoList(Context& context,
                                                 const ResourceContainerInfo& resourceContainerInfo,
                                                 const HeaderInfo& headerInfo) {
  return Append(context, resourceContainerInfo, headerInfo, SetResourceContainerInfoIntoIntList);
}

// The building is passed by value, so if the caller drops the result, the appended record stays in
// the list with nothing pointing at it. The four functions below work the same way.
BuildingInfo NewSupplyInfoIndex(Context& context, BuildingInfo buildingInfo, const SupplyInfo& supplyInfo) {
  buildingInfo.m_NewSupplyIndex =
      AppendSupplyInfoToNewInfoList(context, supplyInfo, SupplyHeaderInfo(buildingInfo));
  return buildingInfo;
}
BuildingInfo NewHappinessInfoIndex(Context& context, BuildingInfo buildingInfo,
                                   const HappinessInfo& happinessInfo) {
  buildingInfo.m_NewHappinessIndex =
      AppendHappinessInfoToNewInfoList(context, happinessInfo, HappinessHeaderInfo(buildingInfo));
  return buildingInfo;
}
BuildingInfo NewGoldInfoIndex(Context& context, BuildingInfo buildingInfo, const GoldInfo& goldInfo) {
  buildingInfo.m_NewGoldIndex = AppendGoldInfoToNewInfoList(context, goldInfo, GoldHeaderInfo(buildingInfo));
  return buildingInfo;
}
BuildingInfo NewFaithHouseInfoIndex(Context& context, BuildingInfo buildingInfo,
                                    const FaithHouseInfo& faithHouseInfo) {
  buildingInfo.m_NewFaithHouseIndex =
      AppendFaithHouseInfoToNewInfoList(context, faithHouseInfo, FaithHouseHeaderInfo(buildingInfo));
  return buildingInfo;
}
BuildingInfo NewResourceContainerInfoIndex(Context& context, BuildingInfo buildingInfo,
                                           const ResourceContainerInfo& resourceContainerInfo) {
  buildingInfo.m_NewResourceContainerIndex = AppendResourceContainerInfoToNewInfoList(
      context, resourceContainerInfo, ResourceContainerHeaderInfo(buildingInfo));
  return buildingInfo;
}

// The three numbers are the errors for no index, wrong type and wrong uid, in that order; the
// other kinds pass theirs alike.
SupplyInfo OldSupplyInfo(Context& context, const BuildingInfo& factoryBuildingInfo, int32_t timeNow) {
  return ReadOldRecord(
      context, nullptr, factoryBuildingInfo.m_UId, factoryBuildingInfo.m_OldSupplyIndex, DATA_SUPPLY,
      {230, 240, 250},
      [&](const IntList& list, const HeaderInfo& header, int32_t pos) {
        return GetSupplyInfoFromIntList(context, list, pos, header, factoryBuildingInfo);
      },
      PlaceHolderSupplyInfo(timeNow));
}

HappinessInfo OldHappinessInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow) {
  // Checked here as well as in ReadOldRecord, because the call below takes the list by reference:
  // Require would run on the old list before the index was looked at, even for a house that has no
  // record.
  if (houseBuildingInfo.m_OldHappinessIndex < 0) {
    ReportError(context, 260);
    return PlaceHolderHappinessInfo(timeNow);
  }
  return GetHappinessInfoByIndex(context, houseBuildingInfo.m_UId, houseBuildingInfo.m_OldHappinessIndex,
                                 timeNow, detail::Require(context.s_OldInfoList, "old info"));
}

// Takes the list as a parameter, so a happiness record can be read from a list other than the
// context's old one. The index has to belong to the list passed.
HappinessInfo GetHappinessInfoByIndex(Context& context, int32_t buildingUId, int32_t happinessIndex,
                                      int32_t timeNow, const IntList& happinessIntList) {
  return ReadOldRecord(
      context, &happinessIntList, buildingUId, happinessIndex, DATA_HAPPINESS, {260, 270, 280},
      [&](const IntList& list, const HeaderInfo& header, int32_t pos) {
        return GetHappinessInfoFromIntList(context, list, pos, header, timeNow);
      },
      PlaceHolderHappinessInfo(timeNow));
}

GoldInfo OldGoldInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow) {
  return ReadOldRecord(
      context, nullptr, houseBuildingInfo.m_UId, houseBuildingInfo.m_OldGoldIndex, DATA_GOLD, {290, 300, 310},
      [&](const IntList& list, const HeaderInfo& header, int32_t pos) {
        return GetGoldInfoFromIntList(context, list, pos, header, timeNow);
      },
      PlaceHolderGoldInfo(timeNow));
}

FaithHouseInfo OldFaithHouseInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow) {
  return ReadOldRecord(
      context, nullptr, houseBuildingInfo.m_UId, houseBuildingInfo.m_OldFaithHouseIndex, DATA_FAITH_HOUSE,
      {320, 330, 340},
      [&](const IntList& list, const HeaderInfo& header, int32_t pos) {
        return GetFaithHouseInfoFromIntList(context, list, pos, header, timeNow);
      },
      PlaceHolderFaithHouseInfo(timeNow));
}

// Needs no time, unlike the other kinds: a container record holds an amount and a level, but no
// timestamp or rate from which anything could grow.
ResourceContainerInfo OldResourceContainerInfo(Context& context,
                                               const BuildingInfo& resourceContainerBuildingInfo) {
  const BuildingInfo& building = resourceContainerBuildingInfo;
  return ReadOldRecord(
      context, nullptr, building.m_UId, building.m_OldResourceContainerIndex, DATA_RESOURCE_CONTAINER,
      {350, 360, 370},
      [&](const IntList& list, const HeaderInfo& header, int32_t pos) {
        return GetResourceContainerInfoFromIntList(context, list, pos, header, building);
      },
      PlaceHolderResourceContainerInfo());
}

int64_t AmountKeptByAction(int32_t actionType, int32_t lootPercentage, int64_t collect,
                           int64_t returnedByDepot) {
  switch (actionType) {
    case ACTIONTYPE_UPDATE_AND_COLLECT:
      // A depot's return replaces the fraction and is not added to it. From 1250 hundredths, a
      // return of 300 keeps 300, while a return of 0 keeps 50, the part that makes no whole unit.
      return returnedByDepot > 0 ? returnedByDepot : collect % HUNDREDTHS;
    case ACTIONTYPE_ONLY_UPDATE:
      return collect;
    default: {
      // Looting 30 percent of 1250 gives 375, cut to 300 so that whole units are taken, and 950
      // stays. The percentage is multiplied in before the division, so no precision is lost early.
      const int64_t looted = Mul64(lootPercentage, collect) / HUNDREDTHS;
      return Sub64(collect, Sub64(looted, looted % HUNDREDTHS));
    }
  }
}

SupplyInfo NewSupplyInfo(Context& context, const BuildingInfo& factoryBuildingInfo, int32_t timeNow,
                         int32_t actionType, int32_t lootPercentage, int64_t collectFromOldSupplyInfo,
                         int64_t returnedByDepot) {
  SupplyInfo info = PlaceHolderSupplyInfo(timeNow);
  // Only 0 means off the road. A negative value, as a traffic jam leaves, still produces. Off the
  // road the placeholder's rate, buff and level stand.
  if (factoryBuildingInfo.m_ConnectToRoad != 0) {
    info.m_StorageInfo.m_Rate = Constants_GetFactoryProductionRateByLevel(factoryBuildingInfo.m_Level);
    info.m_StorageInfo.m_BuffValue = SumBuffValue(context, factoryBuildingInfo, BUFFTYPE_PRODUCTIONSUPPLIES);
    info.m_BuildingLevel = factoryBuildingInfo.m_Level;
  }
  // Outside the road test on purpose of the amount: a factory that loses its road keeps what it
  // had made, as far as the action allows.
  const int64_t kept =
      AmountKeptByAction(actionType, lootPercentage, collectFromOldSupplyInfo, returnedByDepot);
  info.m_StorageInfo.m_LastCheckStorage = GetLow31(kept);
  info.m_StorageInfo.m_LastCheckStorageHigh = GetHigh31(kept);
  return info;
}

// Sets where happiness is heading and how fast; the current value is carried over unchanged and
// stamped with timeNow. There is no road test here: the lack of a basic buff alone picks between
// falling to the bottom and rising to the top.
HappinessInfo NewHappinessInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow,
                               int32_t currentHappiness, int32_t cityHallLevel) {
  const bool lacking = LackBasicHappinessBuff(context, houseBuildingInfo, cityHallLevel) != 0;
  // Scaled to hundredths, so a bound of 50 would be stored as 5000.
  const int32_t destination = (lacking ? HAPPINESS_BOTTOM : HAPPINESS_TOP) * HUNDREDTHS;
  const int32_t rate = lacking ? HAPPINESS_CHANGE_RATE_DOWN : HAPPINESS_CHANGE_RATE_UP;
  const int32_t buff = SumBuffValue(context, houseBuildingInfo, BUFFTYPE_HAPPINESS);
  // The high part is 0 because happiness arrives as a 32-bit value and fits the low field.
  return HappinessInfo{StorageInfo{timeNow, currentHappiness, buff, rate, 0}, destination};
}

// The rate follows from population and level and is 0 off the road. No buff value is stored for
// gold. An amount of 740 stays 740 on a plain update and becomes 0 on any other action.
GoldInfo NewGoldInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow,
                     int32_t actionType, int64_t collectFromOldGoldInfo) {
  const int32_t rate = houseBuildingInfo.m_ConnectToRoad != 0
                           ? PopulationToGoldRateFormula(GetHousePopulation(context, houseBuildingInfo),
                                                         houseBuildingInfo.m_Level)
                           : 0;
  return GoldInfo{StorageWithAmount(timeNow, HouseAmountKept(actionType, collectFromOldGoldInfo), 0, rate)};
}

FaithHouseInfo NewFaithHouseInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow,
                                 int32_t actionType, int64_t collectFromOldInfo) {
  FaithHouseInfo info = PlaceHolderFaithHouseInfo(timeNow);
  if (houseBuildingInfo.m_ConnectToRoad != 0) {
    const int32_t rate = PopulationToFaithHouseRateFormula(GetHousePopulation(context, houseBuildingInfo),
                                                           houseBuildingInfo.m_Level);
    // -1 marks that no shrine entry was found, and the test after the walk depends on it.
    int32_t shrine = -1;
    int32_t buff = 0;
    const BuffRecordRef record = FindBuffRecord(context, houseBuildingInfo);
    if (record.list != nullptr) {
      const HeaderInfo header = GetHeaderInfoFromIntList(context, *record.list, record.pos);
      // One walk gathers both facts: the uid of the shrine, where the last such entry counts, and
      // the sum of the faith production values, so entries of 10 and 15 give 25.
      ForEachBuffInfo(context, *record.list, MoveForward_HeaderInfo(record.pos), header,
                      [&](const BuffInfo& entry) {
                        if (entry.m_BuffType == BUFFTYPE_SHRINE) shrine = entry.m_GeneratorUId;
                        if (entry.m_BuffType == BUFFTYPE_PRODUCTIONFAITH)
                          buff = Add32(buff, entry.m_AoeValue);
                      });
    }
    // Without a shrine entry the house pays nowhere: the placeholder stands, with no rate.
    if (shrine != -1) {
      info.m_StorageInfo.m_Rate = rate;
      info.m_StorageInfo.m_BuffValue = buff;
      info.m_ShrineUId = shrine;
    }
  }
  // Applied with or without a road or shrine: losing either stops the rate, but an update still
  // keeps the faith already gathered.
  const int64_t kept = HouseAmountKept(actionType, collectFromOldInfo);
  info.m_StorageInfo.m_LastCheckStorage = GetLow31(kept);
  info.m_StorageInfo.m_LastCheckStorageHigh = GetHigh31(kept);
  return info;
}

// The amount depends on the action alone, with no road test, so a container cut off from the road
// keeps its content. The level stored is the building's present one.
ResourceContainerInfo NewResourceContainerInfo(int32_t actionType, int32_t lootPercentage,
                                               int64_t collectFromOldInfo, int64_t returnedByDepot,
                                               const BuildingInfo& resourceContainerBuildingInfo) {
  const int64_t kept = AmountKeptByAction(actionType, lootPercentage, collectFromOldInfo, returnedByDepot);
  return ResourceContainerInfo{DATA_RESOURCE_CONTAINER_VERSION, GetLow31(kept),
                               resourceContainerBuildingInfo.m_Level, GetHigh31(kept)};
}

int32_t GetUniqueBuffGeneratorFromBuffList(Context& context, const BuildingInfo& houseBuildingInfo,
                                           int32_t buffType) {
  // Stays -1 both when the building has no buff record and when the record has no entry of the
  // type.
  int32_t generator = -1;
  const BuffRecordRef record = FindBuffRecord(context, houseBuildingInfo);
  if (record.list == nullptr) return generator;
  const HeaderInfo header = GetHeaderInfoFromIntList(context, *record.list, record.pos);
  ForEachBuffInfo(context, *record.list, MoveForward_HeaderInfo(record.pos), header,
                  [&](const BuffInfo& entry) {
                    // The walk does not stop at a match, so a later entry of the same type
                    // replaces an earlier one. For types given by a single generator this makes no
                    // difference.
                    if (entry.m_BuffType == buffType) generator = entry.m_GeneratorUId;
                  });
  return generator;
}

// Finds the shrine by the same last-entry rule as NewFaithHouseInfo, so both name the same one for
// the same buff record.
int32_t GetFaithHouseShrineUIdFromBuff(Context& context, const BuildingInfo& houseBuildingInfo) {
  return GetUniqueBuffGeneratorFromBuffList(context, houseBuildingInfo, BUFFTYPE_SHRINE);
}

int32_t GetHouseLabUIdFromBuff(Context& context, const BuildingInfo& houseBuildingInfo) {
  return GetUniqueBuffGeneratorFromBuffList(context, houseBuildingInfo, BUFFTYPE_LAB);
}

}  // namespace CityLib::CityLibUtility
