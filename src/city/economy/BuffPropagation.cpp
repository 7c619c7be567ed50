#include "city/economy/BuffPropagation.h"

#include <algorithm>

#include "city/economy/BuildingTables.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/RoadMaps.h"

namespace CityLib::CityLibUtility {

namespace {

// Building ids that can generate buffs.
constexpr int32_t FIRST_GENERATOR_BID = 3;
constexpr int32_t LAST_GENERATOR_BID = 37;
constexpr int32_t NOT_CONNECTED_COUNT = -1;

bool StoredRecordDiffers(Context& context, const BuildingInfo& receiver, int32_t count,
                         const BuffInfo* entries) {
  if (receiver.m_OldBuffIndex < 0) return true;
  const IntList& old = detail::Require(context.s_OldInfoList, "old info");
  const HeaderInfo stored = GetHeaderInfoFromIntList(context, old, receiver.m_OldBuffIndex);
  if (CompareHeaderInfo(stored, BuffHeaderInfo(receiver, count)) != 0) return true;
  if (entries == nullptr) return false;
  bool differs = false;
  int32_t i = 0;
  ForEachBuffInfo(context, old, MoveForward_HeaderInfo(receiver.m_OldBuffIndex), stored,
                  [&](const BuffInfo& buff) {
                    if (!differs && CompareBuffInfo(buff, entries[i]) != 0) differs = true;
                    ++i;
                  });
  // An unreadable version stops the walk early; its items read as -1 and so differ anyway.
  return differs || i < count;
}

// Writes the receiver's record at `pos` and returns the position after it.
int32_t WriteBuffRecord(Context& context, int32_t pos, int32_t receiverIndex, int32_t count,
                        const BuffInfo* entries) {
  BuildingInfoList& buildings = *context.s_BuildingInfoList;
  IntList& list = detail::Require(context.s_NewInfoList, "new info");
  BuildingInfo receiver = GetItemFromBuildingInfoList(buildings, receiverIndex);
  SetHeaderInfoIntoIntList(list, pos, BuffHeaderInfo(receiver, count));
  int32_t next = MoveForward_HeaderInfo(pos);
  for (int32_t i = 0; i < count; ++i) {
    SetBuffInfoIntoIntList(list, next, entries[i]);
    next += BUFF_INFO_INT_SIZE;
  }
  receiver.m_NewBuffIndex = pos;
  SetItemInBuildingInfoList(buildings, receiver, receiverIndex);
  return next;
}

bool HasEntryOfType(const BuffInfo* entries, int32_t count, int32_t buffType) {
  return std::any_of(entries, entries + count, [&](const BuffInfo& e) { return e.m_BuffType == buffType; });
}

}  // namespace

void ParseBuffFromGeneratorReceiver(Context& context) {
  BuildingInfoList& buildings = detail::Require(context.s_BuildingInfoList, "building info");
  BuffInfo* entries = context.s_TempBuffInfoList.data();
  const int32_t count = GetBuildingInfoListLength(buildings);
  int32_t pos = 0;
  for (int32_t r = 0; r < count; ++r) {
    const BuildingInfo receiver = GetItemFromBuildingInfoList(buildings, r);
    if (receiver.m_BId == ROAD_BID) continue;
    const int32_t mask = BuffConstants_GetAoeRecvFromBId(receiver.m_BId);

    if (mask == 0 || receiver.m_ConnectToRoad == 0) {
      const int32_t none = receiver.m_ConnectToRoad == 0 ? NOT_CONNECTED_COUNT : 0;
      if (receiver.m_NewBuffIndex == -1 && StoredRecordDiffers(context, receiver, none, nullptr)) {
        pos = WriteBuffRecord(context, pos, r, none, entries);
      }
      continue;
    }

    const IntVector2 receiverSize =
        BuffConstants_GetBuildingSize(context, receiver.m_BId, receiver.m_Orientation);
    int32_t n = 0;
    if (receiver.m_BId == HOUSE_BID && receiver.m_ConnectToRoad < 0) {
      entries[n++] = BuffInfo{Sub32(0, receiver.m_ConnectToRoad), BUFFTYPE_TRAFFICJAM, 0};
    }
    for (int32_t g = 0; g < count; ++g) {
      BuildingInfo generator = GetItemFromBuildingInfoList(buildings, g);
      const int32_t types = BuffConstants_GetAoeTypeFromBId(generator.m_BId);
      if (generator.m_ConnectToRoad == 0 || generator.m_BId < FIRST_GENERATOR_BID ||
          generator.m_BId > LAST_GENERATOR_BID || types == 0) {
        continue;
      }
      const IntVector2 area =
          BuffConstants_GetAoeSize(context, generator.m_BId, generator.m_Level, generator.m_Orientation);
      const int32_t value = BuffConstants_GetAoeValueFromBIdLevel(generator.m_BId, generator.m_Level);
      const int32_t capacity = BuffConstants_GetAoeCapacityFromBIdLevel(generator.m_BId, generator.m_Level);
      const IntVector2 generatorSize =
          BuffConstants_GetBuildingSize(context, generator.m_BId, generator.m_Orientation);
      if ((capacity >= 1 && generator.m_AoeCount >= capacity) || (types & mask) == 0) continue;

      int32_t handed = std::max(generator.m_AoeCount, 0);
      const int32_t offered = types & mask;
      for (int32_t bit = 1; bit != 0 && bit <= offered; bit <<= 1) {
        if ((offered & bit) == 0) continue;
        const int32_t category = GetBuffCategoryByBuffType(bit);
        if (category == BUFFCATEGORY_PATH) {
          if (capacity < 1) continue;
          if (IsConnectedByRoad(context, generator.m_PosX, generator.m_PosZ, generatorSize.m_X,
                                generatorSize.m_Y, generator.m_Orientation, receiver.m_PosX, receiver.m_PosZ,
                                receiverSize.m_X, receiverSize.m_Y, receiver.m_Orientation) == 0) {
            continue;
          }
        } else if (IsInRange(generator.m_PosX, generator.m_PosZ, generatorSize.m_X, generatorSize.m_Y,
                             area.m_X, area.m_Y, receiver.m_PosX, receiver.m_PosZ, receiverSize.m_X,
                             receiverSize.m_Y) == 0) {
          continue;
        }
        if (category != BUFFCATEGORY_NON_UNIQUE && HasEntryOfType(entries, n, bit)) continue;
        // The tables never reach the scratch array's 64; should they, further buffs are left out.
        if (n >= MAX_BUFFS_PER_BUILDING) continue;
        entries[n++] = BuffInfo{generator.m_UId, bit, value};
        handed = Add32(handed, 1);
        generator.m_AoeCount = handed;
        SetItemInBuildingInfoList(buildings, generator, g);
      }
    }

    if (StoredRecordDiffers(context, receiver, n, entries))
      pos = WriteBuffRecord(context, pos, r, n, entries);
  }
}

}  // namespace CityLib::CityLibUtility
