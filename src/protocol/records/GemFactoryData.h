#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace TorvProtocol {

enum class eGemSlotState { Locked = 0, Empty = 1, Crafting = 2, Finished = 3 };

// One gem factory's five crafting slots. The server sends BUId, StartTime and Slots (slot order, 0 for an
// empty slot); the gem factory feature derives the rest. Slots count from 0 here and from 1 in commands.
struct GemFactoryData {
  int32_t BUId = 0;
  std::optional<std::vector<int64_t>> StartTime;
  std::optional<std::vector<int32_t>> Slots;
  std::vector<eGemSlotState> SlotState;
  int32_t GemUnlockedNum = 0;
  std::vector<int32_t> TotalTime;

  void Fields(auto& field) {
    field("BUId", BUId);
    field("StartTime", StartTime);
    field("Slots", Slots);
  }
  bool operator==(const GemFactoryData&) const = default;

  // Walks over the slot states: some slot holds a finished gem (the two names are one test), some slot is
  // still crafting, and no slot holds a gem at all.
  bool HasCollectable() const { return Any(eGemSlotState::Finished); }
  bool IsCollectable() const { return Any(eGemSlotState::Finished); }
  bool IsCrafting() const { return Any(eGemSlotState::Crafting); }
  bool IsAllEmpty() const { return !Any(eGemSlotState::Crafting) && !Any(eGemSlotState::Finished); }

 private:
  bool Any(eGemSlotState state) const {
    for (eGemSlotState each : SlotState)
      if (each == state) return true;
    return false;
  }
};

}  // namespace TorvProtocol
