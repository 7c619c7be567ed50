#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "city/economy/EconomyRecords.h"

// The frame of the city's economy library: the working context that holds every buffer of a computation,
// the fixed-capacity lists, the per-building working record, 62-bit amounts in two halves and the
// area-of-effect tests. Everything is integer arithmetic so that the game server, which runs the same
// library, computes the same numbers. Where a step is 32-bit it wraps as 32-bit arithmetic does.
namespace CityLib::CityLibUtility {

// A list of fixed capacity: slots 0 to m_Capacity - 1 exist from the start, m_Length of them are in use.
// It never grows; a position outside the capacity is the caller's error and throws std::out_of_range.
template <typename T>
struct FixedList {
  int32_t m_Length = 0;
  int32_t m_Capacity = 0;
  std::vector<T> m_List;
};

using ByteList = FixedList<uint8_t>;
using ShortList = FixedList<int16_t>;
using IntList = FixedList<int32_t>;

// One city object as a computation sees it, with the positions of its packed records in the old (as
// loaded) and new (being written) info lists. Copied by value everywhere.
struct BuildingInfo {
  int32_t m_UId = -1;
  int32_t m_Orientation = -1;  // 1 east, 2 south, 3 west, 4 north.
  int32_t m_BId = -1;
  int32_t m_Level = -1;
  int32_t m_PosX = -1;
  int32_t m_PosZ = -1;
  // 1 on a road, 0 not, the negated uid of a jammed road for a jammed house, -1 not evaluated.
  int32_t m_ConnectToRoad = -1;
  int32_t m_AoeCount = -1;  // Buff entries handed out as a generator in the current propagation.
  int32_t m_OldBuffIndex = -1;
  int32_t m_NewBuffIndex = -1;
  int32_t m_OldSupplyIndex = -1;
  int32_t m_NewSupplyIndex = -1;
  int32_t m_OldHappinessIndex = -1;
  int32_t m_NewHappinessIndex = -1;
  int32_t m_OldGoldIndex = -1;
  int32_t m_NewGoldIndex = -1;
  int32_t m_OldFaithHouseIndex = -1;
  int32_t m_NewFaithHouseIndex = -1;
  int32_t m_OldResourceContainerIndex = -1;
  int32_t m_NewResourceContainerIndex = -1;

  bool operator==(const BuildingInfo&) const = default;
};

using BuildingInfoList = FixedList<BuildingInfo>;

struct IntVector2 {
  int32_t m_X = 0;
  int32_t m_Y = 0;  // The z axis for sizes and cells.
  bool operator==(const IntVector2&) const = default;
};

struct IntVector3 {
  int32_t m_X = 0;
  int32_t m_Y = 0;
  int32_t m_Z = 0;
  bool operator==(const IntVector3&) const = default;
};

// Every buffer of a computation. The lists are shared: a second Create of the same list hands back the same
// storage when it is large enough, so a caller copies out what it needs before asking again.
struct Context {
  int32_t s_Error = 0;
  std::array<BuffInfo, MAX_BUFFS_PER_BUILDING> s_TempBuffInfoList{};
  std::shared_ptr<BuildingInfoList> s_BuildingInfoList;
  std::shared_ptr<IntList> s_OldInfoList;
  std::shared_ptr<IntList> s_NewInfoList;
  std::shared_ptr<IntList> s_TempList;
  std::shared_ptr<ShortList> s_RoadConnectivityMapList;
  std::shared_ptr<ShortList> s_RoadPopulationMapList;
  // The full uid of the road jammed at each cell (0 none): the 16-bit population map cannot hold uids
  // above 32,767.
  std::shared_ptr<IntList> s_RoadJamMapList;
  int32_t m_CityResourceAmount = 0;
  int32_t m_CityResourceDepotMaxAmount = 0;
};

// Capacities that a full computation uses.
inline constexpr int32_t BUILDING_INFO_LIST_CAPACITY = 4096;
inline constexpr int32_t INFO_LIST_CAPACITY = 35712;

// --- context ---------------------------------------------------------------------------------------------

// The calling thread's context, made on its first use; it lives as long as the thread. The client calls
// the library from its one thread; the server's handler threads each get their own.
Context& CreateContext();
void DestroyContext(Context& context);

int32_t GetError(const Context& context);
void ResetError(Context& context);
// Stores the code (the last one wins) and logs "Something wrong in BuffUtility errorCode = <code>" as an
// error through the simulation library's debug log. The caller goes on with its fallback value.
void ReportError(Context& context, int32_t errorCode);

std::array<BuffInfo, MAX_BUFFS_PER_BUILDING>& GetTempBuffInfoList(Context& context);
int64_t GetCityResourceAmount(const Context& context);
void SetCityResourceAmount(Context& context, int32_t amount);
int64_t GetCityResourceDepotMaxAmount(const Context& context);
void SetCityResourceDepotMaxAmount(Context& context, int32_t amount);

// --- typed lists -----------------------------------------------------------------------------------------

namespace detail {

[[noreturn]] void ThrowBadPosition(int64_t position, int32_t capacity);

[[noreturn]] void ThrowMissingList(const char* name);

// The context's list in a slot, or a failure when the computation never made it.
template <typename T>
FixedList<T>& Require(const std::shared_ptr<FixedList<T>>& slot, const char* name) {
  if (!slot) ThrowMissingList(name);
  return *slot;
}

template <typename T>
void CheckPosition(const FixedList<T>& list, int64_t position) {
  if (position < 0 || position >= list.m_Capacity) ThrowBadPosition(position, list.m_Capacity);
}

template <typename T>
FixedList<T> CreateList(int32_t capacity) {
  if (capacity < 0) ThrowBadPosition(capacity, 0);
  return FixedList<T>{0, capacity, std::vector<T>(static_cast<size_t>(capacity))};
}

template <typename T>
T GetItem(const FixedList<T>& list, int32_t index) {
  CheckPosition(list, index);
  return list.m_List[static_cast<size_t>(index)];
}

template <typename T>
void SetItem(FixedList<T>& list, T item, int32_t pos) {
  CheckPosition(list, pos);
  list.m_List[static_cast<size_t>(pos)] = item;
  if (pos >= list.m_Length) list.m_Length = pos + 1;
}

template <typename T>
int32_t AddItem(FixedList<T>& list, T item) {
  const int32_t pos = list.m_Length;
  SetItem(list, item, pos);
  return pos;
}

template <typename T>
void DestroyList(FixedList<T>* list) {
  if (list == nullptr) return;
  list->m_Length = 0;
  list->m_Capacity = 0;
  std::vector<T>().swap(list->m_List);
}

template <typename T>
void CopyList(const FixedList<T>& src, int32_t srcPos, int32_t length, FixedList<T>& dst, int32_t dstPos) {
  if (length <= 0) return;
  CheckPosition(src, srcPos);
  CheckPosition(src, int64_t{srcPos} + length - 1);
  CheckPosition(dst, dstPos);
  CheckPosition(dst, int64_t{dstPos} + length - 1);
  for (int32_t i = 0; i < length; ++i) {
    SetItem(dst, src.m_List[static_cast<size_t>(srcPos + i)], dstPos + i);
  }
}

}  // namespace detail

inline IntList CreateIntList(int32_t capacity) {
  return detail::CreateList<int32_t>(capacity);
}
inline ByteList CreateByteList(int32_t capacity) {
  return detail::CreateList<uint8_t>(capacity);
}
inline ShortList CreateShortList(int32_t capacity) {
  return detail::CreateList<int16_t>(capacity);
}

// Length to 0; the slots keep what they held.
inline void ResetIntList(IntList& list) {
  list.m_Length = 0;
}
inline void ResetByteList(ByteList& list) {
  list.m_Length = 0;
}
inline void ResetShortList(ShortList& list) {
  list.m_Length = 0;
}

// Any slot below the capacity can be read, in use or not.
inline int32_t GetItemFromIntList(const IntList& list, int32_t index) {
  return detail::GetItem(list, index);
}
inline uint8_t GetItemFromByteList(const ByteList& list, int32_t index) {
  return detail::GetItem(list, index);
}
inline int16_t GetItemFromShortList(const ShortList& list, int32_t index) {
  return detail::GetItem(list, index);
}

// Storing at or past the length makes the length pos + 1; skipped slots keep what they held.
inline void SetItemInIntList(IntList& list, int32_t item, int32_t pos) {
  detail::SetItem(list, item, pos);
}
inline void SetItemInByteList(ByteList& list, uint8_t item, int32_t pos) {
  detail::SetItem(list, item, pos);
}
inline void SetItemInShortList(ShortList& list, int16_t item, int32_t pos) {
  detail::SetItem(list, item, pos);
}

inline void AddItemIntoIntList(IntList& list, int32_t item) {
  detail::AddItem(list, item);
}
inline void AddItemIntoByteList(ByteList& list, uint8_t item) {
  detail::AddItem(list, item);
}
inline void AddItemIntoShortList(ShortList& list, int16_t item) {
  detail::AddItem(list, item);
}

inline int32_t GetIntListLength(const IntList& list) {
  return list.m_Length;
}
inline int32_t GetByteListLength(const ByteList& list) {
  return list.m_Length;
}
inline int32_t GetShortListLength(const ShortList& list) {
  return list.m_Length;
}
inline int32_t GetIntListCapacity(const IntList& list) {
  return list.m_Capacity;
}
inline int32_t GetByteListCapacity(const ByteList& list) {
  return list.m_Capacity;
}
inline int32_t GetShortListCapacity(const ShortList& list) {
  return list.m_Capacity;
}

// Empties the list object (length and capacity 0, no slots); a null list is ignored.
inline void DestroyIntList(IntList* list) {
  detail::DestroyList(list);
}
inline void DestroyByteList(ByteList* list) {
  detail::DestroyList(list);
}
inline void DestroyShortList(ShortList* list) {
  detail::DestroyList(list);
}

// Copies `length` items in ascending order; the destination's length grows to cover what was written.
// Both ranges are checked before anything is stored.
inline void CopyIntList(const IntList& src, int32_t srcPos, int32_t length, IntList& dst, int32_t dstPos) {
  detail::CopyList(src, srcPos, length, dst, dstPos);
}
inline void CopyByteList(const ByteList& src, int32_t srcPos, int32_t length, ByteList& dst, int32_t dstPos) {
  detail::CopyList(src, srcPos, length, dst, dstPos);
}

// 1 when one of the items in use equals `item`, else 0.
int32_t FindItemInIntList(const IntList& list, int32_t item);

// --- building records ------------------------------------------------------------------------------------

inline BuildingInfo CreateBuildingInfo() {
  return BuildingInfo{};
}
BuildingInfoList& CreateBuildingInfoList(Context& context, int32_t capacity);
BuildingInfoList* GetBuildingInfoList(Context& context);
void DestroyBuildingInfoList(Context& context);
inline void ResetBuildingInfoList(BuildingInfoList& list) {
  list.m_Length = 0;
}
inline int32_t GetBuildingInfoListCapacity(const BuildingInfoList& list) {
  return list.m_Capacity;
}
inline int32_t GetBuildingInfoListLength(const BuildingInfoList& list) {
  return list.m_Length;
}
inline BuildingInfo GetItemFromBuildingInfoList(const BuildingInfoList& list, int32_t index) {
  return detail::GetItem(list, index);
}
// Returns the position the record was stored at.
inline int32_t AddItemIntoBuildingInfoList(BuildingInfoList& list, const BuildingInfo& item) {
  return detail::AddItem(list, item);
}
inline void SetItemInBuildingInfoList(BuildingInfoList& list, const BuildingInfo& item, int32_t pos) {
  detail::SetItem(list, item, pos);
}

// --- the shared integer lists ----------------------------------------------------------------------------

// Each keeps its list when that is at least as large as asked (length set to 0, contents kept), else
// replaces it with one of exactly the capacity asked.
IntList& CreateOldInfoList(Context& context, int32_t capacity);
IntList& CreateNewInfoList(Context& context, int32_t capacity);
IntList& CreateTempList(Context& context, int32_t capacity);
IntList* GetOldInfoList(Context& context);
IntList* GetNewInfoList(Context& context);
IntList* GetTempList(Context& context);
void DestroyOldInfoList(Context& context);
void DestroyNewInfoList(Context& context);
void DestroyTempList(Context& context);

// --- 62-bit amounts in two 31-bit halves -----------------------------------------------------------------

inline constexpr int64_t LOW31_MASK = 2147483647;
inline constexpr int32_t HALF_BITS = 31;

inline int32_t GetLow31(int64_t v) {
  return static_cast<int32_t>(v & LOW31_MASK);
}
inline int32_t GetHigh31(int64_t v) {
  return static_cast<int32_t>((v >> HALF_BITS) & LOW31_MASK);
}
// Both OR the half in without clearing it first: callers compose from 0.
inline int64_t SetLow31(int64_t v, int32_t vLow) {
  return v | static_cast<int64_t>(static_cast<uint32_t>(vLow));
}
inline int64_t SetHigh31(int64_t v, int32_t vHigh) {
  return v | static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(vHigh)) << HALF_BITS);
}
// low OR (high shifted left by 31).
inline int64_t JoinHalves(int32_t low, int32_t high) {
  return SetHigh31(SetLow31(0, low), high);
}

// --- area-of-effect tests (cell units) -------------------------------------------------------------------

// 1 when the point lies strictly inside the open rectangle, else 0.
int32_t IsPointInRange(int32_t buffStartX, int32_t buffEndX, int32_t buffStartZ, int32_t buffEndZ,
                       int32_t pointX, int32_t pointZ);

// The squared distance between the two footprints' centres in doubled units; the area sizes are unused.
int32_t GetSqrDoubleRange(int32_t generator_PosX, int32_t generator_PosZ, int32_t generator_BuildingSizeX,
                          int32_t generator_BuildingSizeZ, int32_t generator_AoeSizeX,
                          int32_t generator_AoeSizeZ, int32_t receiver_PosX, int32_t receiver_PosZ,
                          int32_t receiver_SizeX, int32_t receiver_SizeZ);

// 1 when a corner of the receiver's footprint lies strictly inside the generator's area, a rectangle of
// aoe x by aoe z cells centred on the generator's footprint; else 0.
int32_t IsInRange(int32_t generator_PosX, int32_t generator_PosZ, int32_t generator_BuildingSizeX,
                  int32_t generator_BuildingSizeZ, int32_t generator_AoeSizeX, int32_t generator_AoeSizeZ,
                  int32_t receiver_PosX, int32_t receiver_PosZ, int32_t receiver_SizeX,
                  int32_t receiver_SizeZ);

// --- 32-bit steps that wrap as the server's do -----------------------------------------------------------

inline int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Truncating division; the one overflowing case (INT32_MIN / -1) wraps. Callers keep the divisor non-zero.
inline int32_t Div32(int32_t a, int32_t b) {
  if (b == -1) return Sub32(0, a);
  return a / b;
}

// The same for 64-bit steps.
inline int64_t Add64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t Sub64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t Mul64(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
inline int64_t Div64(int64_t a, int64_t b) {
  if (b == -1) return Sub64(0, a);
  return a / b;
}

}  // namespace CityLib::CityLibUtility
