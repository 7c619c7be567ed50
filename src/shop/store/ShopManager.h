#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "foundation/Singletons.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/ShopRecords.h"

// One crate offer of the shop: its look, its price, and its free openings, which refill one every
// TimeInterval seconds from the refill stamp up to MaxFreeChances.
struct GachaData {
  std::string Title;
  std::string Icon;
  std::string Description;
  int32_t CostId = 0;  // 61 diamonds, else a consumable item
  int32_t Price = 0;
  int32_t MaxFreeChances = 0;
  int32_t CurFreeChances = 0;
  int32_t TimeInterval = 0;
  int64_t LastStampedTime = 0;
  bool Permanent = false;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
};

// One trainer-card recruit slot; its position + 1 is the number a purchase sends.
struct TCRecruitData {
  int32_t Id = 0;
  std::string Title;
  std::string Icon;
  int32_t Star = 0;
  std::string Description;
  int32_t ResType = 0;
  int32_t Price = 0;
  int32_t Type = 0;
  bool SoldOut = false;
};

// One medal-shop good with the purchases left in its period.
struct MedalData {
  int32_t Id = 0;
  std::string Title;
  std::string Desc;
  std::string Icon;
  int32_t Price = 0;
  int32_t MaxCount = 0;
  int32_t CurCount = 0;
  float Period = 0;
  int64_t NextRefreshTime = 0;
};

// The per-account state of the shop: the crates with their free openings, the trainer-card recruit list,
// the medal-shop goods, the starter-pack offer, why the shop was opened from a battle screen, and the advert
// counters. Filled by the three shop status replies; it never sends a command itself. Between replies it
// refills the free openings on the server clock as it is read.
class ShopManager : public DataManagerBase {
 public:
  static ShopManager* Instance();

  // Clears the crates, the recruit list and the medal goods; the rest keeps its values until a reply.
  void Reset() override;

  void ParseMonsterDataFromServer(
      const std::optional<std::vector<TorvProtocol::CrateData>>& crates,
      const std::optional<std::vector<TorvProtocol::CrateActivityData>>& activities,
      const std::optional<TorvProtocol::NovicePackageData>& novice);
  void ParseTcRecruitDataFromServer(const std::vector<TorvProtocol::RecruitData>& slots,
                                    int32_t nextRefreshTime);
  // A missing list changes nothing.
  void ParseMedalDataFromServer(const std::optional<std::vector<TorvProtocol::MedalShopData>>& goods);

  GachaData* GetMonsterGachaData(int32_t id);
  GachaData* GetCardGachaData(int32_t id);
  // Seconds to the next free opening after the refills due; -1 for a crate without a record.
  int32_t GetMonsterFreeChanceLeftTime(int32_t id);
  int32_t GetCardFreeChanceLeftTime(int32_t id);
  // Whether some monster crate with free openings is full of them.
  bool ShowRedPoint();
  // Whether some monster crate can be opened free now.
  bool HasFreeChance();
  // Seconds until every monster crate with free openings is full.
  int32_t GetChancesToFullTime();

  // Re-prices every recruit slot for the current city-hall level.
  void RefreshTcPrice();
  // Marks recruit slot n (from 1) sold out.
  void BuyTcSucceeded(int32_t n);
  // Opens the shop on its diamond offers above the screen of that sorting order.
  void OpenShopUI(int32_t sortingOrder);
  // Debug only: four placeholder recruit slots.
  void CreateFakeData();

  base::OrderedMap<int32_t, GachaData> m_MonsterGachaDatas;
  base::OrderedMap<int32_t, GachaData> m_CardGachaDatas;
  std::vector<TCRecruitData> TCRecruitDatas;
  std::vector<MedalData> MedalDatas;
  TorvProtocol::NovicePackageData NoviceData;
  int32_t NextRefreshRecruitTime = 0;
  bool InPveJumpToBuyStamina = false;
  bool InPvpJumpToBuyKey = false;
  int32_t DaiyWatchVideoLeftTimes = 0;
  int32_t TotalNum = 0;
  int32_t AddDiamonds = 0;

  // The refill of one crate record at server second now; exposed for the card crates' readers.
  static int32_t FreeChanceLeftTime(GachaData& crate, int64_t now);

 private:
  friend class DataManagerBase;
  ShopManager() = default;
};
