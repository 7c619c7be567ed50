// Any bytes in one of the JSON texts the client's table cells hold are read or refused. The first byte picks
// the cell's kind, the rest is the cell. What was read, written again as the cell's JSON, reads the same.
// Runs in CI: 100000
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/InvitedReward.h"
#include "base/Json.h"
#include "city/CityCells.h"
#include "fuzz/FuzzCheck.h"
#include "shop/ShopCells.h"
#include "social/leaderboard/LeagueCells.h"

namespace {

enum Kind : uint8_t {
  kMissionRewards,
  kAchievementReward,
  kCrateCost,
  kDisplayIds,
  kTextList,
  kPeriodBonus,
  kInvitedReward,
  kUnlockRegions,
  kRequiredItems,
  kRegionGold,
  kKinds
};

std::string Texts(int32_t id, int32_t num, const char* idKey, const char* numKey) {
  return base::Json{{idKey, std::to_string(id)}, {numKey, std::to_string(num)}}.dump();
}

void MissionRewards(std::string_view cell) {
  const auto read = shopcells::MissionRewards(cell);
  if (!read) return;
  base::Json again = base::Json::array();
  for (const shopcells::Reward& reward : *read)
    again.push_back({{"id", reward.id}, {"num", std::to_string(reward.num)}});
  Check(shopcells::MissionRewards(again.dump()) == read);
}

void AchievementReward(std::string_view cell) {
  const shopcells::Reward read = shopcells::AchievementReward(cell);
  Check(shopcells::AchievementReward(Texts(read.id, read.num, "Id", "Num")) == read);
  Check(shopcells::AchievementReward(base::Json{{"Id", read.id}, {"Num", read.num}}.dump()) == read);
}

void CrateCost(std::string_view cell) {
  const shopcells::Reward read = shopcells::CrateCost(cell);
  Check(shopcells::CrateCost("[" + Texts(read.id, read.num, "id", "num") + "]") == read);
}

void DisplayIds(std::string_view cell) {
  const shopcells::DisplayIds read = shopcells::ReadDisplayIds(cell);
  Check(read.error.empty() || read.ids.empty());
  if (!read.error.empty()) return;
  base::Json again = base::Json::array();
  for (size_t i = 0; i < read.ids.size(); ++i)
    again.push_back(i % 2 ? base::Json(read.ids[i]) : base::Json(std::to_string(read.ids[i])));
  const shopcells::DisplayIds back = shopcells::ReadDisplayIds(again.dump());
  Check(back.error.empty() && back.ids == read.ids);
}

void TextList(std::string_view cell) {
  const auto read = shopcells::TextList(cell);
  if (!read) return;
  const auto back = shopcells::TextList(base::Json(*read).dump());
  Check(back == read);
}

void PeriodBonus(std::string_view cell) {
  const auto read = leaguecells::PeriodBonus(cell);
  if (!read) return;
  std::string again = "[";
  for (const leaguecells::Bonus& bonus : *read)
    again += (again.size() > 1 ? "," : "") + Texts(bonus.id, bonus.num, "id", "num");
  Check(leaguecells::PeriodBonus(again + "]") == read);
}

void InvitedReward(std::string_view cell) {
  const std::string count = invitedreward::Count(cell);
  const std::string again = base::Json::array({base::Json{{"id", "61"}, {"num", count}}}).dump();
  Check(invitedreward::Count(again) == count);
}

void UnlockRegions(std::string_view cell) {
  const std::vector<int32_t> read = citycells::UnlockRegions(cell);
  base::Json again = base::Json::array();
  for (size_t i = 0; i < read.size(); ++i)
    again.push_back(i % 2 ? base::Json(read[i]) : base::Json(std::to_string(read[i])));
  Check(citycells::UnlockRegions(again.dump()) == read);
}

void RequiredItems(std::string_view cell) {
  std::vector<std::pair<int32_t, int32_t>> read;
  try {
    read = citycells::RequiredItems(cell);
  } catch (const std::invalid_argument&) {
    return;  // malformed table data, named
  }
  std::string again = "[";
  for (const auto& [id, num] : read)
    again += (again.size() > 1 ? "," : "") + Texts(id, num, "id", "num");
  Check(citycells::RequiredItems(again + "]") == read);
}

void RegionGold(std::string_view cell) {
  const std::optional<int32_t> gold = citycells::RegionGold(cell);
  if (!gold) return;
  const base::Json again = base::Json::array(
      {base::Json{{"id", "4001"}, {"num", 3}}, base::Json{{"id", 62}, {"num", std::to_string(*gold)}}});
  Check(citycells::RegionGold(again.dump()) == gold);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view cell(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % kKinds) {
    case kMissionRewards:
      MissionRewards(cell);
      break;
    case kAchievementReward:
      AchievementReward(cell);
      break;
    case kCrateCost:
      CrateCost(cell);
      break;
    case kDisplayIds:
      DisplayIds(cell);
      break;
    case kTextList:
      TextList(cell);
      break;
    case kPeriodBonus:
      PeriodBonus(cell);
      break;
    case kInvitedReward:
      InvitedReward(cell);
      break;
    case kUnlockRegions:
      UnlockRegions(cell);
      break;
    case kRequiredItems:
      RequiredItems(cell);
      break;
    case kRegionGold:
      RegionGold(cell);
      break;
  }
  return 0;
}
