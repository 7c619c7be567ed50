/*
 * Holds the shop's offers by joining the client's tables with the server's replies: the tables
 * give names, icons and prices, the replies give counts, stamps and sold-out marks. The Parse
 * methods rebuild their lists from each reply, and the getters read them afterwards. Free openings
 * are not ticked by a timer; FreeChanceLeftTime brings a crate up to date whenever it is read, so
 * even the methods that look like plain questions change the records.
 */
#include "shop/store/ShopManager.h"

#include <algorithm>

#include "city/scene/CityObjManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "shop/ShopCells.h"
#include "shop/screens/ShopData.h"
#include "ui/MenuManager.h"

using namespace TorvProtocol;

namespace {

// The recruit slot's description is the text of this id plus the slot's trainer type.
constexpr int32_t kRecruitDescriptionBase = 1136;

// The price of a crate row: the first element of its cost array, {"id": "61", "num": "30"}.
std::pair<int32_t, int32_t> CostOf(const std::string& cost) {
  const shopcells::Reward price = shopcells::CrateCost(cost);
  return {price.id, price.num};
}

// Throws when the table has no row for the current city hall level and star. Callers have to catch
// it: the recruit parser gives up its list, while RefreshTcPrice skips one slot.
const ConfigLib::TCPriceData& PriceOf(int32_t star) {
  const int32_t hallLevel = CityObjManager::Instance().GetCityHallLevel();
  const ConfigLib::TCPriceData* price =
      ConfigLib::ConfigLibInterface::Instance().GetTCPriceData(hallLevel, star);
  if (!price)
    throw std::runtime_error("no trainer card price for city hall level " + std::to_string(hallLevel) +
                             " and star " + std::to_string(star));
  return *price;
}

}  // namespace

ShopManager* ShopManager::Instance() {
  static ShopManager* made = DataManagerBase::Make<ShopManager>();  // lives for the whole run
  return made;
}

void ShopManager::Reset() {
  m_MonsterGachaDatas.clear();
  m_CardGachaDatas.clear();
  TCRecruitDatas.clear();
  MedalDatas.clear();
}

// Builds each crate from its table row first and then lays the server's status and activity times
// over it. Ids the table does not know are ignored, and a missing list counts as an empty one.
void ShopManager::ParseMonsterDataFromServer(const std::optional<std::vector<CrateData>>& crates,
                                             const std::optional<std::vector<CrateActivityData>>& activities,
                                             const std::optional<NovicePackageData>& novice) {
  m_MonsterGachaDatas.clear();
  for (const auto& [id, row] : ConfigLib::ConfigLibInterface::Instance().GetShopMonsterCrateDatas()) {
    GachaData crate;
    crate.Title = row.Name;
    crate.Description = row.Description;
    crate.Icon = row.Icon;
    std::tie(crate.CostId, crate.Price) = CostOf(row.Cost);
    crate.MaxFreeChances = row.FreeChances;
    crate.TimeInterval = row.Time;
    crate.Permanent = row.Permanent;
    m_MonsterGachaDatas[id] = crate;
  }
  for (const CrateData& status : crates.value_or(std::vector<CrateData>{})) {
    auto found = m_MonsterGachaDatas.find(status.Id);
    if (found == m_MonsterGachaDatas.end()) continue;
    found->second.CurFreeChances = status.FreeChances;
    found->second.LastStampedTime = status.LastUpdateTime;
  }
  for (const CrateActivityData& activity : activities.value_or(std::vector<CrateActivityData>{})) {
    auto found = m_MonsterGachaDatas.find(activity.Id);
    // Permanent crates take no start or end time, even if an activity names them.
    if (found == m_MonsterGachaDatas.end() || found->second.Permanent) continue;
    found->second.StartTime = activity.StartTime;
    found->second.EndTime = activity.EndTime;
  }
  // A reply without the starter pack leaves the previous offer in place.
  if (novice) {
    NoviceData.EndTime = novice->EndTime;
    NoviceData.LeftTimes = novice->LeftTimes;
  }
}

void ShopManager::ParseTcRecruitDataFromServer(const std::vector<RecruitData>& slots,
                                               int32_t nextRefreshTime) {
  TCRecruitDatas.clear();
  const RecruitData* failing = nullptr;
  try {
    for (const RecruitData& slot : slots) {
      // Remembers the slot being read, so the error text can name its card after the loop has been
      // left.
      failing = &slot;
      const ConfigLib::TableServerTrainerCardData* card =
          ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(slot.TCId);
      if (!card) throw std::runtime_error("no trainer card " + std::to_string(slot.TCId));
      const ConfigLib::TCPriceData& price = PriceOf(card->Star);
      TCRecruitData data;
      data.Id = slot.TCId;
      data.Title = card->Name;
      data.Icon = card->Image;
      data.Star = card->Star;
      data.Type = slot.Type;
      data.Description = TextManager::GetInstance().GetText(kRecruitDescriptionBase + slot.Type);
      data.ResType = price.ResId;
      data.Price = price.Price;
      data.SoldOut = slot.Status == 1;
      // Added after all lookups have succeeded, so a failing slot never leaves a half-filled
      // record.
      TCRecruitDatas.push_back(std::move(data));
    }
  } catch (const std::exception& error) {
    DebugUtils::Error(std::string("Exception in ParseTcRecruitDataFromServer: ") + error.what() +
                      " on data=" + (failing ? std::to_string(failing->TCId) : std::string("null")));
    // Slots before the failing one stay in the list and the refresh time keeps its old value. The
    // loop ends instead of skipping on, because a purchase names a slot by position and a gap
    // would shift the later numbers.
    return;
  }
  NextRefreshRecruitTime = nextRefreshTime;
}

void ShopManager::ParseMedalDataFromServer(const std::optional<std::vector<MedalShopData>>& goods) {
  if (!goods) return;
  MedalDatas.clear();
  for (const MedalShopData& good : *goods) {
    const ConfigLib::MedalShopData* row = ConfigLib::ConfigLibInterface::Instance().GetMedalData(good.Id);
    // A good without a table row is left out and the rest still load, unlike the recruit list;
    // goods carry their own id, so positions do not matter.
    if (!row) {
      DebugUtils::Error("no medal shop row " + std::to_string(good.Id));
      continue;
    }
    MedalData data;
    data.Id = good.Id;
    data.Title = row->Title;
    data.Desc = row->Description;
    data.Icon = row->Icon;
    data.Price = row->Price;
    data.MaxCount = row->Count;
    data.Period = row->Period;
    data.CurCount = good.Count;
    data.NextRefreshTime = good.NextTime;
    MedalDatas.push_back(std::move(data));
  }
  ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>();
  // Redraws only a shop that is active in the scene.
  if (shop && shop->Object().ActiveInHierarchy()) shop->RefreshMedalShopFinished();
}

// The pointer leads into the map, so it must not be kept across a Reset or the next crate reply,
// which clear the map.
GachaData* ShopManager::GetMonsterGachaData(int32_t id) {
  auto found = m_MonsterGachaDatas.find(id);
  return found == m_MonsterGachaDatas.end() ? nullptr : &found->second;
}

GachaData* ShopManager::GetCardGachaData(int32_t id) {
  auto found = m_CardGachaDatas.find(id);
  return found == m_CardGachaDatas.end() ? nullptr : &found->second;
}

// Grants the refills due and returns the seconds to the next one. With an interval of 600, a stamp
// of 1000 and now at 2500, two refills are due: the stamp moves to 2200, one opening becomes three
// if the maximum allows, and 300 seconds are left.
int32_t ShopManager::FreeChanceLeftTime(GachaData& crate, int64_t nowMs) {
  // A crate without a refill interval refills nothing: its free openings are what the server sent.
  if (crate.TimeInterval <= 0) return 0;
  const int64_t now = nowMs / 1000;
  if (now >= crate.LastStampedTime + crate.TimeInterval) {
    const int64_t n = (now - crate.LastStampedTime) / crate.TimeInterval;
    // Moves by whole intervals and not to now, so the part of an interval already waited still
    // counts towards the next opening.
    crate.LastStampedTime += n * crate.TimeInterval;
    // The sum is made in 64 bits because a long absence can make n large. The inner max keeps the
    // upper bound from falling below zero, where std::clamp would be undefined.
    crate.CurFreeChances = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t(crate.CurFreeChances) + n, 0, std::max(crate.MaxFreeChances, 0)));
  }
  return crate.TimeInterval - static_cast<int32_t>((nowMs - crate.LastStampedTime * 1000) / 1000);
}

int32_t ShopManager::GetMonsterFreeChanceLeftTime(int32_t id) {
  GachaData* crate = GetMonsterGachaData(id);
  // -1 marks an unknown crate, which differs from 0, the result for a crate that has no refill
  // interval.
  return crate ? FreeChanceLeftTime(*crate, GameTime::GetMilSecTime()) : -1;
}

int32_t ShopManager::GetCardFreeChanceLeftTime(int32_t id) {
  GachaData* crate = GetCardGachaData(id);
  return crate ? FreeChanceLeftTime(*crate, GameTime::GetMilSecTime()) : -1;
}

bool ShopManager::ShowRedPoint() {
  for (auto& [id, crate] : m_MonsterGachaDatas) {
    if (crate.MaxFreeChances < 1) continue;
    // Called for its effect on the record; without it the comparison below would use the count
    // from the last read.
    FreeChanceLeftTime(crate, GameTime::GetMilSecTime());
    if (crate.CurFreeChances >= crate.MaxFreeChances) return true;
  }
  return false;
}

bool ShopManager::HasFreeChance() {
  for (auto& [id, crate] : m_MonsterGachaDatas) {
    if (crate.MaxFreeChances < 1) continue;
    FreeChanceLeftTime(crate, GameTime::GetMilSecTime());
    if (crate.CurFreeChances > 0) return true;
  }
  return false;
}

// Takes the crate that needs longest. With 1 of 3 openings, an interval of 600 and 300 seconds
// left, that is 300 + 600 * (3 - 1 - 1) = 900. Zero means that no crate is still filling up.
int32_t ShopManager::GetChancesToFullTime() {
  int32_t longest = 0;
  for (auto& [id, crate] : m_MonsterGachaDatas) {
    if (crate.MaxFreeChances < 1) continue;
    const int32_t left = FreeChanceLeftTime(crate, GameTime::GetMilSecTime());
    // Tested after the refill above, which may just have filled the crate. One without an interval
    // never refills, so it has no time to add.
    if (crate.CurFreeChances >= crate.MaxFreeChances || crate.TimeInterval <= 0) continue;
    longest =
        std::max(longest, left + crate.TimeInterval * (crate.MaxFreeChances - crate.CurFreeChances - 1));
  }
  return longest;
}

void ShopManager::RefreshTcPrice() {
  for (TCRecruitData& slot : TCRecruitDatas) {
    // Caught per slot, so one missing price keeps that slot's old price and the others are still
    // updated.
    try {
      slot.Price = PriceOf(slot.Star).Price;
    } catch (const std::exception& error) {
      DebugUtils::Error(error.what());
    }
  }
}

void ShopManager::BuyTcSucceeded(int32_t n) {
  // The lower bound is tested first, since a negative n cast to size_t would become a huge number.
  if (n < 1 || static_cast<size_t>(n) > TCRecruitDatas.size()) {
    DebugUtils::Error("no recruit slot " + std::to_string(n));
    return;
  }
  TCRecruitDatas.at(static_cast<size_t>(n - 1)).SoldOut = true;
}

// The main screen acts first, so a shop it brings up can be found by the second lookup. Either
// step is skipped when its menu does not exist.
void ShopManager::OpenShopUI(int32_t sortingOrder) {
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->OnClickBuyDiamond();
  if (ShopData* shop = MenuManagerTorv::Instance()->FindMenu<ShopData>()) shop->SetSortingOrder(sortingOrder);
}

void ShopManager::CreateFakeData() {
  std::vector<RecruitData> slots;
  for (int32_t i = 1; i <= 4; ++i)
    slots.push_back(RecruitData{i, i, 0});
  // Goes through the same parser as a server reply, so these slots need table rows too, and a
  // missing one is logged and not thrown.
  ParseTcRecruitDataFromServer(slots, 1000);
}
