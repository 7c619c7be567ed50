/*
 * Answers questions about the economy of one city object or of the whole city, and stores packed
 * records back into the objects they name. A one-object query typically copies a packed vector
 * into the context's temporary list, decodes header and payload, and passes the result to a
 * formula. City-wide queries loop over the houses that count and combine those results. The
 * temporary list is shared, so a record has to be decoded into a plain struct before the next one
 * is read. Copy-back runs the other way: it walks a list and replaces one vector per record.
 */
#include "city/economy/EconomyQueries.h"

#include <stdexcept>
#include <string>

#include "base/Files.h"
#include "city/economy/BuildingTables.h"
#include "city/economy/EconomyUnits.h"
#include "city/economy/EntryPoints.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/ProductionFormulas.h"
#include "city/economy/RoadMaps.h"
#include "simulation/core/SovoDebug.h"

namespace CityLib::CityLibUtility {

namespace {

constexpr int32_t ERROR_COPY_BACK_MARKER = 410;
constexpr int64_t RATE_UNITS = 100000;  // Internal hourly rates per whole unit.

// One object's packed list in the temporary list, with its header read.
struct Record {
  const IntList* list = nullptr;  // Null for an empty list.
  HeaderInfo header;
  // Fixed at the header size because an object's vector holds its record from index 0, so the
  // payload starts at index 5.
  int32_t payload = HEADER_INFO_INT_SIZE;
};

// Only the first record in the data is read. The returned pointer refers to the context's
// temporary list, not to a copy, so finish with one Record before asking for another.
Record ReadRecord(Context& context, const std::vector<int32_t>& data) {
  if (data.empty()) return {};
  IntList& temp = CreateTempList(context, static_cast<int32_t>(data.size()));
  AppendToIntList(data, temp);
  return {&temp, GetHeaderInfoFromIntList(context, temp, 0)};
}

// Gives the object's own vector so that copy-back can replace its content in place. A null result
// means the type has no vector here, and the caller then stores nothing.
std::vector<int32_t>* ListOfType(CityObjData& object, int32_t type) {
  switch (type) {
    case DATA_BUFF:
      return &object.m_BuffData;
    case DATA_SUPPLY:
      return &object.m_SupplyData;
    case DATA_HAPPINESS:
      return &object.m_HappinessData;
    case DATA_GOLD:
      return &object.m_GoldData;
    case DATA_FAITH_HOUSE:
      return &object.m_FaithHouseData;
    case DATA_RESOURCE_CONTAINER:
      return &object.m_ResourceContainerData;
    default:
      return nullptr;
  }
}

// An empty result means the house has no happiness record. Callers that dereference it directly
// must have checked m_HappinessData first.
std::optional<HappinessInfo> ReadHappiness(Context& context, const CityObjData& objData, int32_t timeNow) {
  const Record record = ReadRecord(context, objData.m_HappinessData);
  if (record.list == nullptr) return std::nullopt;
  return GetHappinessInfoFromIntList(context, *record.list, record.payload, record.header, timeNow);
}

// The filter shared by all city-wide sums, so that population, happiness, gold and faith cover the
// same set of houses.
bool Counted(const CityObjData& object) {
  return object.BId == HOUSE_BID && TakesPart(object);
}

// Keeps the low 32 bits, so a value outside the int32_t range wraps instead of saturating. Callers
// divide down to whole units first, which keeps the number small.
int32_t Narrow(int64_t value) {
  return static_cast<int32_t>(value);
}

}  // namespace

// The cell's second coordinate, Pos.y, becomes m_PosZ. Fields not set here, such as
// m_OldBuffIndex, keep what CreateBuildingInfo gave them.
BuildingInfo CreateBuildingInfoFromCityObjData(const CityObjData& objData) {
  BuildingInfo info = CreateBuildingInfo();
  info.m_UId = objData.UId;
  info.m_Orientation = static_cast<int32_t>(objData.Ori);
  info.m_BId = objData.BId;
  info.m_Level = objData.Level;
  info.m_PosX = objData.Pos.x;
  info.m_PosZ = objData.Pos.y;
  return info;
}

int32_t AppendToIntList(const std::vector<int32_t>& src, IntList& dst) {
  if (src.empty()) return -1;
  // Taken before the loop, since each append moves the end. With 5 integers already in dst, the
  // new run starts at position 5 and 5 is returned.
  const int32_t first = dst.m_Length;
  for (int32_t value : src)
    AddItemIntoIntList(dst, value);
  return first;
}

void AppendToCSharpList(const IntList& src, std::vector<int32_t>& dst) {
  AppendToCSharpList(src, 0, src.m_Length, dst);
}

// Adds to dst without clearing it. The caller must keep start + length within src; copy-back does
// so by checking the record's end first. A length of zero or less copies nothing.
void AppendToCSharpList(const IntList& src, int32_t start, int32_t length, std::vector<int32_t>& dst) {
  for (int32_t i = 0; i < length; ++i)
    dst.push_back(GetItemFromIntList(src, start + i));
}

// --- copy-back -------------------------------------------------------------------------------------------

void CopyIntListInfoToCityObj(CityObjDic& city, const std::vector<int32_t>& list) {
  CopyIntListInfoToCityObj(CreateContext(), city, list);
}

// The input is copied to the temporary list before any object changes, so replacing an object's
// vector cannot disturb the list being walked.
void CopyIntListInfoToCityObj(Context& context, CityObjDic& city, const std::vector<int32_t>& list) {
  if (list.empty()) return;
  IntList& temp = CreateTempList(context, static_cast<int32_t>(list.size()));
  AppendToIntList(list, temp);
  CopyIntListInfoToCityObj(context, city, temp);
}

void CopyIntListInfoToCityObj(Context& context, CityObjDic& city, const IntList& newIntList) {
  const int32_t length = newIntList.m_Length;
  int32_t pos = 0;
  while (pos < length) {
    // A record must lie wholly inside the list: past its end the slots hold whatever an earlier list left.
    const auto runsPast = [&](int64_t end) {
      // The end is passed as 64 bits because a corrupt count, multiplied by the item size, could
      // overflow 32 bits and look like a position inside the list. An end equal to the length is
      // valid: it is the last record.
      if (end <= length) return false;
      AILib::SovoDebug::LogError("Economy list record at " + std::to_string(pos) +
                                 " runs past the end of the list (" + std::to_string(length) +
                                 "); it is dropped");
      return true;
    };
    if (runsPast(int64_t{pos} + HEADER_INFO_INT_SIZE)) return;
    const HeaderInfo header = GetHeaderInfoFromIntList(context, newIntList, pos);
    const int32_t payload = MoveForward_HeaderInfo(pos);
    // Without the marker, the type and count can't be trusted to give a payload length, so the
    // walk advances by the header alone and tries the next five integers as a header.
    if (header.m_Dummy != HEADER_INFO_MARKER) {
      ReportError(context, ERROR_COPY_BACK_MARKER);
      pos = payload;
      continue;
    }
    // Looked up before the payload's length is checked, so a record that is both cut short and
    // names an unknown uid throws instead of being logged.
    const auto found = city.find(header.m_UId);
    if (found == city.end()) {
      throw std::runtime_error("economy record names uid " + std::to_string(header.m_UId) +
                               ", which is no object of this city");
    }
    // Buff payloads are sized from the count: a record at 0 with 2 buffs ends at 5 + 3 * 2 = 11. A
    // count of 0 or -1 leaves the header alone, which is still stored because IsConnectedToRoad
    // reads that count. A type outside the known range also ends after its header and is stored
    // nowhere.
    int64_t end = payload;
    if (header.m_Type == DATA_BUFF) {
      if (header.m_Count > 0) end += int64_t{BUFF_INFO_INT_SIZE} * header.m_Count;
      if (header.m_Version != DATA_BUFF_VERSION && header.m_Count > 0)
        MoveForward_BuffInfo(context, payload, header);
    } else if (header.m_Type >= DATA_SUPPLY && header.m_Type <= DATA_RESOURCE_CONTAINER) {
      end = MoveForward_Record(context, pos, header);
    }
    // Must come before the clear below, so that a truncated record leaves the object's previous
    // data intact.
    if (runsPast(end)) return;
    if (std::vector<int32_t>* target = ListOfType(*found->second, header.m_Type)) {
      target->clear();
      // Copies from pos, not payload: the header is stored too, since ReadRecord expects it at
      // index 0.
      AppendToCSharpList(newIntList, pos, static_cast<int32_t>(end) - pos, *target);
    }
    pos = static_cast<int32_t>(end);
  }
}

void CopyNewIntListInfoToCityObj(Context& context, CityObjDic& city) {
  CopyIntListInfoToCityObj(context, city, detail::Require(context.s_NewInfoList, "new info"));
}

// --- one object ------------------------------------------------------------------------------------------

int32_t GetResourceContainerLocalStorage(const CityObjData& objData) {
  Context& context = CreateContext();
  const Record record = ReadRecord(context, objData.m_ResourceContainerData);
  if (record.list == nullptr) return 0;
  const ResourceContainerInfo info = GetResourceContainerInfoFromIntList(
      context, *record.list, record.payload, record.header, CreateBuildingInfoFromCityObjData(objData));
  return Narrow(JoinHalves(info.m_LastCheckStorage, info.m_LastCheckStorageHigh) / UNITS);
}

int32_t GetFactoryLocalStorage(const CityObjData& objData) {
  Context& context = CreateContext();
  const Record record = ReadRecord(context, objData.m_SupplyData);
  if (record.list == nullptr) return 0;
  const SupplyInfo info = GetSupplyInfoFromIntList(context, *record.list, record.payload, record.header,
                                                   CreateBuildingInfoFromCityObjData(objData));
  return Narrow(StorageAmount(info.m_StorageInfo) / UNITS);
}

int32_t GetHouseGold(const CityObjData& objData, int32_t timeNow) {
  Context& context = CreateContext();
  // Both records are required. This check is also what allows gold.list and the optional happiness
  // to be dereferenced below.
  if (objData.m_GoldData.empty() || objData.m_HappinessData.empty()) return 0;
  const Record gold = ReadRecord(context, objData.m_GoldData);
  const GoldInfo goldInfo = GetGoldInfoFromIntList(context, *gold.list, gold.payload, gold.header, timeNow);
  const HappinessInfo happiness = *ReadHappiness(context, objData, timeNow);
  return Narrow(GoldAmountFormula(context, goldInfo, happiness, timeNow) / UNITS);
}

int32_t GetHouseHappiness(const CityObjData& objData, int32_t timeNow) {
  Context& context = CreateContext();
  const std::optional<HappinessInfo> happiness = ReadHappiness(context, objData, timeNow);
  if (!happiness) return 0;
  // The formula works in hundredths of a percent, so 7550 gives 75.
  return HappinessAmountFormula(*happiness, timeNow) / 100;
}

int32_t GetHousePopulation(const CityObjData& objData) {
  if (objData.BId != HOUSE_BID) {
    AILib::SovoDebug::LogError("Should be a house UID !!");
    AILib::SovoDebug::LogError("Should be a house UID !!");
    return 0;
  }
  Context& context = CreateContext();
  // The population formula finds a house's buffs through an index into the old-info list, so the
  // buffers are set up and the packed buff record appended before it is called. A house without
  // buff data gets index -1.
  CreateAllBufferList(context);
  BuildingInfo house = CreateBuildingInfoFromCityObjData(objData);
  house.m_OldBuffIndex =
      AppendToIntList(objData.m_BuffData, detail::Require(context.s_OldInfoList, "old info"));
  return GetHousePopulation(context, house);
}

bool IsConnectedToRoad(const CityObjData& objData) {
  Context& context = CreateContext();
  const Record record = ReadRecord(context, objData.m_BuffData);
  // A count of 0 is a connected building without buffs, while -1 marks one that is off the road.
  // An empty vector counts as not connected.
  return record.list != nullptr && record.header.m_Count >= 0;
}

int32_t GetFactorySupplyProductionRate(const CityObjData& objData) {
  Context& context = CreateContext();
  const Record record = ReadRecord(context, objData.m_SupplyData);
  if (record.list == nullptr) return 0;
  SupplyInfo info = GetSupplyInfoFromIntList(context, *record.list, record.payload, record.header,
                                             CreateBuildingInfoFromCityObjData(objData));
  // With both halves of the stock cleared, the amount one hour after the last check is just that
  // hour's production. Leaving either half set would mix old stock into the rate.
  info.m_StorageInfo.m_LastCheckStorage = 0;
  info.m_StorageInfo.m_LastCheckStorageHigh = 0;
  return Narrow(SupplyAmountFormula(info, Add32(info.m_StorageInfo.m_LastCheckTime, SECONDS_PER_HOUR)) /
                UNITS);
}

int64_t GetHouseGoldProductionRateInt64(const CityObjData& objData, int32_t timeNow) {
  Context& context = CreateContext();
  if (objData.m_GoldData.empty() || objData.m_HappinessData.empty()) return 0;
  const Record gold = ReadRecord(context, objData.m_GoldData);
  const GoldInfo goldInfo = GetGoldInfoFromIntList(context, *gold.list, gold.payload, gold.header, 0);
  const HappinessInfo happiness = *ReadHappiness(context, objData, 0);
  const int64_t h = HappinessAmountFormula(happiness, timeNow);
  if (goldInfo.m_StorageInfo.m_Rate == 0) return 0;
  // Happiness in whole percent plus the happiness buff, limited only from above. For example, h =
  // 8000 with a buff of 10 gives 90; if neither the cap nor the unhappy coefficient applies, a
  // rate of 2000 yields 100 * 2000 * 90 / 100 = 180000, which is 1 whole unit.
  int64_t extra = h / 100 + happiness.m_StorageInfo.m_BuffValue;
  if (extra > HAPPINESS_SUM_MAX) extra = HAPPINESS_SUM_MAX;
  const int64_t coefficient = h >= UNHAPPY_BELOW ? 100 : HAPPINESS_COEFFICIENT_WHEN_BOTTOM;
  return Mul64(Mul64(coefficient, goldInfo.m_StorageInfo.m_Rate), extra) / 100;
}

int32_t GetHouseGoldProductionRate(const CityObjData& objData, int32_t timeNow) {
  return Narrow(GetHouseGoldProductionRateInt64(objData, timeNow) / RATE_UNITS);
}

int64_t GetHouseFaithProductionRateInt64(const CityObjData& objData, int32_t timeNow) {
  Context& context = CreateContext();
  if (objData.m_FaithHouseData.empty() || objData.m_HappinessData.empty()) return 0;
  const Record faith = ReadRecord(context, objData.m_FaithHouseData);
  const FaithHouseInfo faithInfo =
      GetFaithHouseInfoFromIntList(context, *faith.list, faith.payload, faith.header, 0);
  const HappinessInfo happiness = *ReadHappiness(context, objData, 0);
  const int64_t h = HappinessAmountFormula(happiness, timeNow);
  // Starts from nothing and spans one hour, with happiness held at its value for timeNow.
  return FaithHouseAmount(faithInfo.m_StorageInfo.m_Rate, h / 100, happiness.m_StorageInfo.m_BuffValue,
                          faithInfo.m_StorageInfo.m_BuffValue, 0, SECONDS_PER_HOUR);
}

int32_t GetHouseFaithProductionRate(const CityObjData& objData, int32_t timeNow) {
  return Narrow(GetHouseFaithProductionRateInt64(objData, timeNow) / RATE_UNITS);
}

int32_t GetShrineUId(const CityObjData& objData) {
  Context& context = CreateContext();
  const Record record = ReadRecord(context, objData.m_FaithHouseData);
  if (record.list == nullptr) return 0;
  return GetFaithHouseInfoFromIntList(context, *record.list, record.payload, record.header, 0).m_ShrineUId;
}

// --- the whole city --------------------------------------------------------------------------------------

IntVector2 GetCityPopulationHappiness(const CityObjDic& city, int32_t timeNow) {
  int32_t total = 0;
  int32_t weighted = 0;
  for (const auto& [uid, object] : city) {
    if (!Counted(*object)) continue;
    const int32_t population = GetHousePopulation(*object);
    total = Add32(total, population);
    // Weighted by population: 10 people at 80 and 30 people at 40 give (800 + 1200) / 40 = 50, not
    // the plain average of 60.
    weighted = Add32(weighted, Mul32(population, GetHouseHappiness(*object, timeNow)));
  }
  // Avoids dividing by zero when no house counts or all of them are empty.
  if (total < 1) return {0, 0};
  return {Div32(weighted, total), total};
}

int32_t GetCityHappiness(const CityObjDic& city, int32_t timeNow) {
  return GetCityPopulationHappiness(city, timeNow).m_X;
}

int32_t GetCityPopulation(const CityObjDic& city) {
  int32_t total = 0;
  for (const auto& [uid, object] : city) {
    if (Counted(*object)) total = Add32(total, GetHousePopulation(*object));
  }
  return total;
}

int32_t GetCityHallGoldProductionRate(const CityObjDic& city, int32_t timeNow) {
  int64_t sum = 0;
  for (const auto& [uid, object] : city) {
    if (Counted(*object)) sum = Add64(sum, GetHouseGoldProductionRateInt64(*object, timeNow));
  }
  // Divided once, after summing, so that fractions add up: two houses at 60000 make 1 whole unit,
  // whereas rounding each first would make 0.
  return Narrow(sum / RATE_UNITS);
}

int32_t GetShrineFaithProductionRate(const CityObjDic& city, const CityObjData& shrineObjData,
                                     int32_t timeNow) {
  int64_t sum = 0;
  for (const auto& [uid, object] : city) {
    // GetShrineUId returns a plain integer, so the temporary list is free again when the faith
    // rate reads its own records.
    if (Counted(*object) && GetShrineUId(*object) == shrineObjData.UId) {
      sum = Add64(sum, GetHouseFaithProductionRateInt64(*object, timeNow));
    }
  }
  return Narrow(sum / RATE_UNITS);
}

void OutputCityObjDataToFile(const CityObjDic& city) {
  std::string text;
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    const BuildingInfo info = CreateBuildingInfoFromCityObjData(*object);
    // Six values per object with no line break between objects, so a reader has to split the text
    // into groups of six. Changing the order or number of fields changes the format.
    for (int32_t value :
         {info.m_UId, info.m_Orientation, info.m_BId, info.m_Level, info.m_PosX, info.m_PosZ}) {
      text += std::to_string(value) + ",";
    }
  }
  base::WriteFileAtomic("BuffUtility_Params.txt", text);
}

}  // namespace CityLib::CityLibUtility
