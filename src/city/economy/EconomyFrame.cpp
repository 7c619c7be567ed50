/*
 * Keeps one working context per thread, creates and releases the lists in it, and runs the integer
 * tests for areas of effect. The Create functions return references into the context, and a later
 * Create of the same list empties or replaces it, so such a reference must not be held across one.
 * The Get functions for the lists return null until the list has been created. The area tests work
 * in doubled cell units with wrapping 32-bit steps, which keeps half-cell centres exact.
 */
#include "city/economy/EconomyFrame.h"

#include <stdexcept>
#include <string>

#include "simulation/core/SovoDebug.h"

namespace CityLib::CityLibUtility {

namespace {

// Keeps the context's list when it is large enough, else puts a new one of exactly `capacity` in its slot.
// `destroyOld` empties the replaced list object as well, so anyone still holding it sees no slots.
template <typename T>
FixedList<T>& ReuseOrReplace(std::shared_ptr<FixedList<T>>& slot, int32_t capacity, bool destroyOld) {
  // Only the length is reset. Asking for 100 slots when 4096 exist keeps all 4096, and old values
  // remain readable until overwritten.
  if (slot && slot->m_Capacity >= capacity) {
    slot->m_Length = 0;
    return *slot;
  }
  // Made before the old list is touched: a negative capacity throws here and leaves the slot as it
  // was.
  auto fresh = std::make_shared<FixedList<T>>(detail::CreateList<T>(capacity));
  if (slot && destroyOld) detail::DestroyList(slot.get());
  slot = std::move(fresh);
  return *slot;
}

// Emptying comes before the release, so other holders of the list also see it without slots. An
// empty slot is fine, as DestroyList ignores null.
void DestroySlot(std::shared_ptr<IntList>& slot) {
  detail::DestroyList(slot.get());
  slot.reset();
}

}  // namespace

namespace detail {

// The position is 64 bits wide because a copy's last position, start plus length minus one, may
// exceed 32 bits.
void ThrowBadPosition(int64_t position, int32_t capacity) {
  throw std::out_of_range("economy list position " + std::to_string(position) + " outside capacity " +
                          std::to_string(capacity));
}

// A logic_error, so a computation that skipped a Create call can be told apart from a bad
// position.
void ThrowMissingList(const char* name) {
  throw std::logic_error(std::string("economy list ") + name + " was never created");
}

}  // namespace detail

// Repeated calls on one thread return the same object, with the lists, city amounts and error code
// of earlier work still in it.
Context& CreateContext() {
  // One per thread: the client has one, and each of the server's handler threads gets its own.
  thread_local Context s_Context;
  return s_Context;
}

// Releases nothing; the lists remain for the next computation on this thread unless their own
// Destroy functions are called.
void DestroyContext(Context&) {}

int32_t GetError(const Context& context) {
  return context.s_Error;
}
void ResetError(Context& context) {
  context.s_Error = 0;
}

void ReportError(Context& context, int32_t errorCode) {
  context.s_Error = errorCode;
  AILib::SovoDebug::LogError("Something wrong in BuffUtility errorCode = " + std::to_string(errorCode));
}

std::array<BuffInfo, MAX_BUFFS_PER_BUILDING>& GetTempBuffInfoList(Context& context) {
  return context.s_TempBuffInfoList;
}
// Widened to 64 bits on return, though stored and set as 32.
int64_t GetCityResourceAmount(const Context& context) {
  return context.m_CityResourceAmount;
}
void SetCityResourceAmount(Context& context, int32_t amount) {
  context.m_CityResourceAmount = amount;
}
int64_t GetCityResourceDepotMaxAmount(const Context& context) {
  return context.m_CityResourceDepotMaxAmount;
}
void SetCityResourceDepotMaxAmount(Context& context, int32_t amount) {
  context.m_CityResourceDepotMaxAmount = amount;
}

int32_t FindItemInIntList(const IntList& list, int32_t item) {
  for (int32_t i = 0; i < list.m_Length; ++i) {
    if (detail::GetItem(list, i) == item) return 1;
  }
  return 0;
}

BuildingInfoList& CreateBuildingInfoList(Context& context, int32_t capacity) {
  // Passing false leaves a replaced building list intact for anyone else who shares it, unlike the
  // integer lists below.
  return ReuseOrReplace(context.s_BuildingInfoList, capacity, false);
}
BuildingInfoList* GetBuildingInfoList(Context& context) {
  return context.s_BuildingInfoList.get();
}
void DestroyBuildingInfoList(Context& context) {
  // Drops only the context's share, without emptying the list.
  context.s_BuildingInfoList.reset();
}

IntList& CreateOldInfoList(Context& context, int32_t capacity) {
  return ReuseOrReplace(context.s_OldInfoList, capacity, true);
}
IntList& CreateNewInfoList(Context& context, int32_t capacity) {
  return ReuseOrReplace(context.s_NewInfoList, capacity, true);
}
IntList& CreateTempList(Context& context, int32_t capacity) {
  return ReuseOrReplace(context.s_TempList, capacity, true);
}
IntList* GetOldInfoList(Context& context) {
  return context.s_OldInfoList.get();
}
IntList* GetNewInfoList(Context& context) {
  return context.s_NewInfoList.get();
}
IntList* GetTempList(Context& context) {
  return context.s_TempList.get();
}
void DestroyOldInfoList(Context& context) {
  DestroySlot(context.s_OldInfoList);
}
void DestroyNewInfoList(Context& context) {
  DestroySlot(context.s_NewInfoList);
}
void DestroyTempList(Context& context) {
  DestroySlot(context.s_TempList);
}

int32_t IsPointInRange(int32_t buffStartX, int32_t buffEndX, int32_t buffStartZ, int32_t buffEndZ,
                       int32_t pointX, int32_t pointZ) {
  return (buffStartX < pointX && pointX < buffEndX && buffStartZ < pointZ && pointZ < buffEndZ) ? 1 : 0;
}

namespace {

// A footprint's centre in doubled units, so that it stays integral.
int32_t DoubledCentre(int32_t pos, int32_t size) {
  // A footprint at 10 with size 3 has its centre at 11.5, which becomes 23.
  return Add32(Mul32(2, pos), size);
}

}  // namespace

int32_t GetSqrDoubleRange(int32_t generator_PosX, int32_t generator_PosZ, int32_t generator_BuildingSizeX,
                          int32_t generator_BuildingSizeZ, int32_t /*generator_AoeSizeX*/,
                          int32_t /*generator_AoeSizeZ*/, int32_t receiver_PosX, int32_t receiver_PosZ,
                          int32_t receiver_SizeX, int32_t receiver_SizeZ) {
  // Doubling both centres makes the result four times the true squared distance, so it suits
  // comparisons between such results. Centres 23 and 30 differ by 7 and add 49.
  const int32_t dx = Sub32(DoubledCentre(generator_PosX, generator_BuildingSizeX),
                           DoubledCentre(receiver_PosX, receiver_SizeX));
  const int32_t dz = Sub32(DoubledCentre(generator_PosZ, generator_BuildingSizeZ),
                           DoubledCentre(receiver_PosZ, receiver_SizeZ));
  return Add32(Mul32(dx, dx), Mul32(dz, dz));
}

int32_t IsInRange(int32_t generator_PosX, int32_t generator_PosZ, int32_t generator_BuildingSizeX,
                  int32_t generator_BuildingSizeZ, int32_t generator_AoeSizeX, int32_t generator_AoeSizeZ,
                  int32_t receiver_PosX, int32_t receiver_PosZ, int32_t receiver_SizeX,
                  int32_t receiver_SizeZ) {
  const int32_t cx = DoubledCentre(generator_PosX, generator_BuildingSizeX);
  const int32_t cz = DoubledCentre(generator_PosZ, generator_BuildingSizeZ);
  // In doubled units, half the area's width is its full size, so the size is applied undivided.
  // With centre 23 and size 5 the area runs from 18 to 28, that is from 9 to 14 in cells.
  const int32_t startX = Sub32(cx, generator_AoeSizeX);
  const int32_t endX = Add32(cx, generator_AoeSizeX);
  const int32_t startZ = Sub32(cz, generator_AoeSizeZ);
  const int32_t endZ = Add32(cz, generator_AoeSizeZ);
  // The receiver's edges are doubled to match; the far edge is position plus size, one past its
  // last cell.
  const int32_t x0 = Mul32(2, receiver_PosX);
  const int32_t x1 = Mul32(2, Add32(receiver_PosX, receiver_SizeX));
  const int32_t z0 = Mul32(2, receiver_PosZ);
  const int32_t z1 = Mul32(2, Add32(receiver_PosZ, receiver_SizeZ));
  // The corners' m_Y carries z. One corner strictly inside is enough, while touching the border is
  // not: against an end of 28, a near edge at cell 13 gives 26 and counts, but one at cell 14
  // gives 28 and does not.
  const IntVector2 corners[] = {{x1, z1}, {x1, z0}, {x0, z1}, {x0, z0}};
  for (const IntVector2& corner : corners) {
    if (IsPointInRange(startX, endX, startZ, endZ, corner.m_X, corner.m_Y) == 1) return 1;
  }
  return 0;
}

}  // namespace CityLib::CityLibUtility
