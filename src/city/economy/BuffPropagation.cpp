/*
 * Matches receivers with generators in two nested walks, both in building list order. The
 * generators are gathered once up front, then each receiver collects its entries in the context's
 * scratch array and gets a record if the result differs from its stored one. The capacity already
 * used lives in the generators' m_AoeCount inside the shared building list, so a receiver early in
 * the list is served before a later one. Changing the order of the list therefore changes who gets
 * what.
 */
#include "city/economy/BuffPropagation.h"

#include <algorithm>
#include <vector>

#include "city/economy/BuildingTables.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/RoadMaps.h"

namespace CityLib::CityLibUtility {

namespace {

// Building ids that can generate buffs.
constexpr int32_t FIRST_GENERATOR_BID = 3;
constexpr int32_t LAST_GENERATOR_BID = 37;
// Stored as the entry count of a building off the road, which tells it apart from a connected
// building that receives nothing (count 0).
constexpr int32_t NOT_CONNECTED_COUNT = -1;

// Decides whether a receiver needs a new record. The header is compared first, then the entries
// one by one, and a building without a stored record counts as different.
bool StoredRecordDiffers(Context& context, const BuildingInfo& receiver, int32_t count,
                         const BuffInfo* entries) {
  if (receiver.m_OldBuffIndex < 0) return true;
  const IntList& old = detail::Require(context.s_OldInfoList, "old info");
  const HeaderInfo stored = GetHeaderInfoFromIntList(context, old, receiver.m_OldBuffIndex);
  if (CompareHeaderInfo(stored, BuffHeaderInfo(receiver, count)) != 0) return true;
  // Callers with nothing to list pass null and a count of 0 or -1, so the header comparison has
  // settled it.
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
  // Fetched again instead of taken from the caller: the receiver may itself be a generator whose
  // m_AoeCount has risen since the caller made its copy, and writing that copy back would undo the
  // count.
  BuildingInfo receiver = GetItemFromBuildingInfoList(buildings, receiverIndex);
  SetHeaderInfoIntoIntList(list, pos, BuffHeaderInfo(receiver, count));
  int32_t next = MoveForward_HeaderInfo(pos);
  // With a count of 0 or -1 nothing is written here and the record is its header alone.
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

bool IsOrientation(int32_t orientation) {
  return orientation >= ORIENTATION_EAST && orientation <= ORIENTATION_NORTH;
}

// What a generator gives, worked out once a propagation. A generator with a facing outside 1 to 4 has its
// sizes worked out again at every visit instead, so that each visit reports their errors.
struct Generator {
  // Position in the building list, valid because the list is not reordered during a propagation.
  int32_t index;
  // Bit mask of buff types, matched against the receiver's own mask.
  int32_t types;
  IntVector2 area;
  int32_t value;
  // Below 1 it means no limit for area buffs, but no giving at all for path buffs.
  int32_t capacity;
  IntVector2 size;
  int32_t roadLabel;  // The network its front road belongs to (cached generators only).
  bool cached;
};

void WorkOut(Context& context, const BuildingInfo& g, Generator& out) {
  out.area = BuffConstants_GetAoeSize(context, g.m_BId, g.m_Level, g.m_Orientation);
  out.value = BuffConstants_GetAoeValueFromBIdLevel(g.m_BId, g.m_Level);
  out.capacity = BuffConstants_GetAoeCapacityFromBIdLevel(g.m_BId, g.m_Level);
  out.size = BuffConstants_GetBuildingSize(context, g.m_BId, g.m_Orientation);
}

// The buildings that can give buffs: on a road (or not evaluated), of a generating kind.
void CollectGenerators(Context& context, const BuildingInfoList& buildings,
                       std::vector<Generator>& generators) {
  // The vector outlives the call, so the previous propagation's generators have to go first.
  generators.clear();
  for (int32_t g = 0; g < GetBuildingInfoListLength(buildings); ++g) {
    const BuildingInfo& generator = buildings.m_List[static_cast<size_t>(g)];
    const int32_t types = BuffConstants_GetAoeTypeFromBId(generator.m_BId);
    if (generator.m_ConnectToRoad == 0 || generator.m_BId < FIRST_GENERATOR_BID ||
        generator.m_BId > LAST_GENERATOR_BID || types == 0) {
      continue;
    }
    Generator entry{g, types, {}, 0, 0, {}, 0, IsOrientation(generator.m_Orientation)};
    if (entry.cached) {
      WorkOut(context, generator, entry);
      entry.roadLabel = GetBuildingRoadConnectivity(context, generator.m_PosX, generator.m_PosZ,
                                                    entry.size.m_X, entry.size.m_Y, generator.m_Orientation);
    }
    // List order is kept here, and it decides which generator gets to give a unique buff.
    generators.push_back(entry);
  }
}

}  // namespace

void ParseBuffFromGeneratorReceiver(Context& context) {
  BuildingInfoList& buildings = detail::Require(context.s_BuildingInfoList, "building info");
  BuffInfo* entries = context.s_TempBuffInfoList.data();
  const int32_t count = GetBuildingInfoListLength(buildings);
  thread_local std::vector<Generator> generators;
  CollectGenerators(context, buildings, generators);
  int32_t pos = 0;
  for (int32_t r = 0; r < count; ++r) {
    const BuildingInfo receiver = GetItemFromBuildingInfoList(buildings, r);
    if (receiver.m_BId == ROAD_BID) continue;
    const int32_t mask = BuffConstants_GetAoeRecvFromBId(receiver.m_BId);

    // Nothing can be received, so the record is a bare header with count -1 off the road or 0 on
    // it. It is skipped when the building already points at a new record.
    if (mask == 0 || receiver.m_ConnectToRoad == 0) {
      const int32_t none = receiver.m_ConnectToRoad == 0 ? NOT_CONNECTED_COUNT : 0;
      if (receiver.m_NewBuffIndex == -1 && StoredRecordDiffers(context, receiver, none, nullptr)) {
        pos = WriteBuffRecord(context, pos, r, none, entries);
      }
      continue;
    }

    const IntVector2 receiverSize =
        BuffConstants_GetBuildingSize(context, receiver.m_BId, receiver.m_Orientation);
    const bool receiverCached = IsOrientation(receiver.m_Orientation);
    // Looked up when the first path buff needs it and then reused for the receiver's other
    // generators.
    int32_t receiverLabel = -1;
    bool receiverLabelKnown = false;
    int32_t n = 0;
    // A negative m_ConnectToRoad holds the negated uid of the jammed road: -42 gives an entry
    // whose generator is 42.
    if (receiver.m_BId == HOUSE_BID && receiver.m_ConnectToRoad < 0) {
      entries[n++] = BuffInfo{Sub32(0, receiver.m_ConnectToRoad), BUFFTYPE_TRAFFICJAM, 0};
    }
    for (Generator& gen : generators) {
      BuildingInfo& generator = buildings.m_List[static_cast<size_t>(gen.index)];
      // Has to come before the capacity test, because an uncached generator holds only zeros until
      // its first visit.
      if (!gen.cached) WorkOut(context, generator, gen);
      // Tested once per visit, before the types are walked. A capacity below 1 skips the limit.
      if ((gen.capacity >= 1 && generator.m_AoeCount >= gen.capacity) || (gen.types & mask) == 0) continue;

      // A negative count starts from 0. It is written back only when a buff is handed out, so a
      // generator that gives nothing keeps its value.
      int32_t handed = std::max(generator.m_AoeCount, 0);
      const int32_t offered = gen.types & mask;
      // Walks the shared types from the lowest bit: for 5 it tries 1, 2 and 4, passes over 2 and
      // stops at 8. This also sets the order of the entries.
      for (int32_t bit = 1; bit != 0 && bit <= offered; bit <<= 1) {
        if ((offered & bit) == 0) continue;
        const int32_t category = GetBuffCategoryByBuffType(bit);
        if (category == BUFFCATEGORY_PATH) {
          if (gen.capacity < 1) continue;
          int32_t shared = 0;
          if (gen.cached && receiverCached) {
            if (!receiverLabelKnown) {
              receiverLabel =
                  GetBuildingRoadConnectivity(context, receiver.m_PosX, receiver.m_PosZ, receiverSize.m_X,
                                              receiverSize.m_Y, receiver.m_Orientation);
              receiverLabelKnown = true;
            }
            // A label of 0 or below stands for no network, so two buildings that both lack one do
            // not count as connected.
            shared = (gen.roadLabel > 0 && receiverLabel > 0 && gen.roadLabel == receiverLabel) ? 1 : 0;
          } else {
            shared =
                IsConnectedByRoad(context, generator.m_PosX, generator.m_PosZ, gen.size.m_X, gen.size.m_Y,
                                  generator.m_Orientation, receiver.m_PosX, receiver.m_PosZ, receiverSize.m_X,
                                  receiverSize.m_Y, receiver.m_Orientation);
          }
          if (shared == 0) continue;
        } else if (IsInRange(generator.m_PosX, generator.m_PosZ, gen.size.m_X, gen.size.m_Y, gen.area.m_X,
                             gen.area.m_Y, receiver.m_PosX, receiver.m_PosZ, receiverSize.m_X,
                             receiverSize.m_Y) == 0) {
          continue;
        }
        // The first generator in the list wins, for path buffs too. The skip comes before the
        // count is raised, so the loser spends no capacity on this receiver.
        if (category != BUFFCATEGORY_NON_UNIQUE && HasEntryOfType(entries, n, bit)) continue;
        // The tables never reach the scratch array's 64; should they, further buffs are left out.
        if (n >= MAX_BUFFS_PER_BUILDING) continue;
        entries[n++] = BuffInfo{generator.m_UId, bit, gen.value};
        handed = Add32(handed, 1);
        // Stored at once, so that the next receiver sees the capacity already used.
        generator.m_AoeCount = handed;
      }
    }

    // An unchanged receiver gets no new record, and pos stays put, so the written records follow
    // each other without gaps.
    if (StoredRecordDiffers(context, receiver, n, entries))
      pos = WriteBuffRecord(context, pos, r, n, entries);
  }
}

}  // namespace CityLib::CityLibUtility
