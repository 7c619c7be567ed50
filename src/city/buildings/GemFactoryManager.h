#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "foundation/Singletons.h"
#include "protocol/records/GemFactoryData.h"

class BuildingHandler;

using GemFactoryData = TorvProtocol::GemFactoryData;
using eGemSlotState = TorvProtocol::eGemSlotState;

// The player's gem factories: one record of five slots a factory, by building uid, as the server keeps
// them. The records come from the launch reply and are completed by each factory's handler from its level
// (which slots are open, how many gem kinds it makes). Crafting starts here; collecting and finishing at
// once are the handler's and the slot view's. Slots count from 0 here and from 1 in the commands.
class GemFactoryManager : public DataManagerBase {
 public:
  static constexpr int SLOT_NUM = 5;
  // The gems in the order of the gem factory screen's cells: six kinds a row (ids 10 apart), three rows.
  static constexpr std::array<int32_t, 18> GEM_IDS{50100, 50110, 50120, 50130, 50140, 50150,
                                                   50101, 50111, 50121, 50131, 50141, 50151,
                                                   50102, 50112, 50122, 50132, 50142, 50152};

  static GemFactoryManager* Instance();

  // The launch reply: every factory's record, its slot lists made five long and its making times looked up.
  void ParseDataFromServer(const std::vector<GemFactoryData>& datas);
  // Creates or refreshes a factory's record for its level: slot states by the clock, the gem count.
  void UpdateGemData(int32_t bUId, int32_t unlockSlotNum, int32_t unlockGemNum);
  GemFactoryData* GetGemFactoryData(int32_t bUId);
  // The same record as its factory keeps it: it stays valid for the holder when the records are replaced.
  std::shared_ptr<GemFactoryData> GemFactoryRecord(int32_t bUId) const;
  // Starts a gem in the first empty slot and sends it; the slot used, or -1 (nothing sent) when none is.
  int32_t CraftGem(int32_t bUId, int32_t gemId);
  // The make reply: start times above 0 replace the client's.
  void CreateGemCallback(int32_t bUId, const std::vector<int64_t>& startTime);
  // Opens the gem factory screen on the next (or previous) working factory of the player's city.
  void SwitchGemFactory(int32_t curBUId, bool next);
  // The working factory of the player's city after (or before) `curBUId`, wrapping round; null when there is
  // none or the city is only visited.
  BuildingHandler* NeighbourGemFactory(int32_t curBUId, bool next) const;
  void Reset() override { m_AllGemDatas.clear(); }

  const base::OrderedMap<int32_t, std::shared_ptr<GemFactoryData>>& AllGemDatas() const {
    return m_AllGemDatas;
  }

  // The state of one slot at `now` for a factory with `unlockSlotNum` open slots.
  static eGemSlotState SlotStateAt(const GemFactoryData& data, int slot, int32_t unlockSlotNum, int64_t now);
  // Whether a crafting slot's time is up at `now`.
  static bool CraftingDone(const GemFactoryData& data, int slot, int64_t now);

 private:
  friend class DataManagerBase;
  GemFactoryManager() = default;

  base::OrderedMap<int32_t, std::shared_ptr<GemFactoryData>> m_AllGemDatas;
};
