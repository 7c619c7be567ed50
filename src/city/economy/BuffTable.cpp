/*
 * Builds a per-thread table of received buffs and answers lookups on it. Both builds empty the
 * table and feed buff records through TakeRecord: one takes the records stored in the objects, the
 * other fills a fresh building list, runs the propagation and takes the records it wrote. The
 * lookups read whatever the last build on the same thread left.
 */
#include "city/economy/BuffTable.h"

#include "city/economy/EconomyQueries.h"
#include "city/economy/EntryPoints.h"
#include "city/economy/PackedRecords.h"

namespace CityLib::CityLibUtility {

namespace {

thread_local BuffTable s_BuffTable;
thread_local std::vector<int32_t> s_BuffBuildingList;

// Appends the entries of the buff record at `pos` to its receiver's list.
void TakeRecord(Context& context, const IntList& list, int32_t pos) {
  const HeaderInfo header = GetHeaderInfoFromIntList(context, list, pos);
  // The lookup alone registers the receiver, so a record without entries still leaves an empty
  // list.
  std::vector<BuffInfo>& entries = GetListFromBuffTable(header.m_UId);
  ForEachBuffInfo(context, list, MoveForward_HeaderInfo(pos), header,
                  [&](const BuffInfo& buff) { entries.push_back(buff); });
}

}  // namespace

void ProcessBuffTable(const CityObjDic& city) {
  Context& context = CreateContext();
  ClearBuffTable();
  for (const auto& [uid, object] : city) {
    // An object without stored data has no header to read.
    if (!TakesPart(*object) || object->m_BuffData.empty()) continue;
    // The record readers work on an IntList, so the data is copied into one, where its header sits
    // at position 0.
    IntList& temp = CreateTempList(context, static_cast<int32_t>(object->m_BuffData.size()));
    AppendToIntList(object->m_BuffData, temp);
    TakeRecord(context, temp, 0);
  }
}

void ProcessBuffTable(const CityObjDic& city, int32_t uId, int32_t posX, int32_t posZ, int32_t ori) {
  Context& context = CreateContext();
  CreateAllBufferList(context);
  BuildingInfoList& buildings = *GetBuildingInfoList(context);
  for (const auto& [uid, object] : city) {
    if (!TakesPart(*object)) continue;
    BuildingInfo info = CreateBuildingInfoFromCityObjData(*object);
    if (info.m_UId == uId) {
      info.m_PosX = posX;
      info.m_PosZ = posZ;
      info.m_Orientation = ori;
    }
    AddItemIntoBuildingInfoList(buildings, info);
  }
  // Runs after the whole list is filled, since a building may receive from one added later.
  ParseBuff(context);
  ClearBuffTable();
  const IntList& fresh = *GetNewInfoList(context);
  for (int32_t i = 0; i < GetBuildingInfoListLength(buildings); ++i) {
    const BuildingInfo info = GetItemFromBuildingInfoList(buildings, i);
    if (info.m_NewBuffIndex >= 0) TakeRecord(context, fresh, info.m_NewBuffIndex);
  }
}

std::vector<BuffInfo>& GetListFromBuffTable(int32_t uId) {
  return s_BuffTable[uId];
}

void ClearBuffTable() {
  // A receiver that has since left the city therefore shows an empty list, not null.
  for (auto& [uid, entries] : s_BuffTable)
    entries.clear();
}

const std::vector<BuffInfo>* GetReadOnlyCollectionFromBuffTable(int32_t uId) {
  const auto found = s_BuffTable.find(uId);
  return found == s_BuffTable.end() ? nullptr : &found->second;
}

const std::vector<int32_t>& GetBuildingsAffectedFromBuffTable(int32_t buffGeneratorUId, int32_t buffType) {
  s_BuffBuildingList.clear();
  for (const auto& [uid, entries] : s_BuffTable) {
    for (const BuffInfo& buff : entries) {
      if (buff.m_GeneratorUId == buffGeneratorUId && buff.m_BuffType == buffType) {
        s_BuffBuildingList.push_back(uid);
        // Lists a receiver once, even if several of its entries match.
        break;
      }
    }
  }
  return s_BuffBuildingList;
}

}  // namespace CityLib::CityLibUtility
