// Any bytes in one of the JSON texts the client's table cells hold, or in the social network's answer to a
// friend request, are read or refused. The first byte picks the text's kind, the rest is the text; with
// TORV_CELL_KIND set to a kind's number every input is read as that kind. What was read, written again as
// the text's JSON, reads the same.
// Runs in CI: 100000
#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/InvitedReward.h"
#include "base/Json.h"
#include "base/Parse.h"
#include "campaign/CampaignCells.h"
#include "city/CityCells.h"
#include "collection/model/RequirementText.h"
#include "fuzz/FuzzCheck.h"
#include "net/accounts/AppRequestAnswer.h"
#include "shop/ShopCells.h"
#include "social/leaderboard/LeagueCells.h"

namespace {

// The order is part of the input format: the number in TORV_CELL_KIND and the first byte, modulo
// kKinds, both select by position. With 17 kinds a first byte of 20 means 3, kDisplayIds. Adding a
// kind changes the modulus, so saved inputs with larger first bytes move to other kinds. kKinds
// has to stay last to be the count.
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
  kFeedbackKeys,
  kGemKinds,
  kItemRequirements,
  kOtherRequirements,
  kEvolveOptions,
  kAppRequestAnswer,
  kMonsterCoefs,
  kKinds
};

// The kind every input is read as, from TORV_CELL_KIND; otherwise each input's first byte picks it.
int g_PinnedKind = -1;

// One record with both numbers as JSON strings: 5 and 10 under "id" and "num" give
// {"id":"5","num":"10"}. The keys are parameters because their case differs between cells.
std::string Texts(int32_t id, int32_t num, const char* idKey, const char* numKey) {
  return base::Json{{idKey, std::to_string(id)}, {numKey, std::to_string(num)}}.dump();
}

// The list starts as an explicit array so that an empty result is written as [] and not as null.
void MissionRewards(std::string_view cell) {
  const auto read = shopcells::MissionRewards(cell);
  if (!read) return;
  base::Json again = base::Json::array();
  for (const shopcells::Reward& reward : *read)
    again.push_back({{"id", reward.id}, {"num", std::to_string(reward.num)}});
  Check(shopcells::MissionRewards(again.dump()) == read);
}

// There is no refusal to test for, so whatever reward comes back for an unreadable cell must
// survive the round trip too. It is written once with text numbers and once with plain ones.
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
  // A reported error and ids exclude each other.
  Check(read.error.empty() || read.ids.empty());
  if (!read.error.empty()) return;
  base::Json again = base::Json::array();
  // Text and plain numbers alternate, so one list tests both spellings: 7, 8, 9 become
  // ["7",8,"9"].
  for (size_t i = 0; i < read.ids.size(); ++i)
    again.push_back(i % 2 ? base::Json(read.ids[i]) : base::Json(std::to_string(read.ids[i])));
  const shopcells::DisplayIds back = shopcells::ReadDisplayIds(again.dump());
  Check(back.error.empty() && back.ids == read.ids);
}

void TextList(std::string_view cell) {
  const auto read = shopcells::TextList(cell);
  if (!read) return;
  // Dumping throws on text that is not valid UTF-8, so a reader that let such text through would
  // fail here as well.
  const auto back = shopcells::TextList(base::Json(*read).dump());
  Check(back == read);
}

void PeriodBonus(std::string_view cell) {
  const auto read = leaguecells::PeriodBonus(cell);
  if (!read) return;
  std::string again = "[";
  // A length above 1 means a record already follows the bracket, so a comma is due; no records
  // leave "[]".
  for (const leaguecells::Bonus& bonus : *read)
    again += (again.size() > 1 ? "," : "") + Texts(bonus.id, bonus.num, "id", "num");
  Check(leaguecells::PeriodBonus(again + "]") == read);
}

// The count is kept as text, and only it is compared; the record's id is a fixed one.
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

// The pairs are in a vector, so their order and any repeated id take part in the comparison.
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
  // Outside the try on purpose of the check: a refusal of the rewritten text escapes and ends the
  // run as a failure.
  Check(citycells::RequiredItems(again + "]") == read);
}

// The first record is a decoy the reader has to pass over: for a gold of 500 the list holds 3
// under id 4001 and "500" under id 62, and 500 must come back. The ids also differ in spelling,
// one text and one plain.
void RegionGold(std::string_view cell) {
  const std::optional<int32_t> gold = citycells::RegionGold(cell);
  if (!gold) return;
  const base::Json again = base::Json::array(
      {base::Json{{"id", "4001"}, {"num", 3}}, base::Json{{"id", 62}, {"num", std::to_string(*gold)}}});
  Check(citycells::RegionGold(again.dump()) == gold);
}

void FeedbackKeys(std::string_view cell) {
  const std::vector<std::string> read = citycells::FeedbackKeys(cell);
  // Nothing read and an empty list look the same here, so neither is written back.
  if (read.empty()) return;
  Check(citycells::FeedbackKeys(base::Json(read).dump()) == read);
}

void GemKinds(std::string_view cell) {
  const std::optional<int32_t> read = citycells::GemKinds(cell);
  if (!read) return;
  // With the brackets, n elements need at least 2n + 1 characters: "[1,2]" has 5, and 5 / 2 allows
  // 2.
  Check(*read >= 0 && size_t(*read) <= cell.size() / 2);  // every element is a value and a separator
  // Only the count was read, so distinct made-up ids stand for the elements. A count of 0 is
  // written as [] and must return as 0, not as none.
  base::Json again = base::Json::array();
  for (int32_t i = 0; i < *read; ++i)
    again.push_back(i % 2 ? base::Json(50100 + i) : base::Json(std::to_string(50100 + i)));
  Check(citycells::GemKinds(again.dump()) == read);
}

void ItemRequirements(std::string_view cell) {
  base::OrderedMap<int32_t, int32_t> read;
  try {
    read = RequirementText::ItemRequirements(std::string(cell));
  } catch (const base::JsonError&) {
    return;  // malformed table data, named
  }
  // ItemList has to accept each cell that ItemRequirements accepted, and give the same pairs in
  // the same order; the four-iterator std::equal compares the lengths too.
  const std::vector<std::pair<int32_t, int32_t>> list = RequirementText::ItemList(std::string(cell));
  Check(std::equal(list.begin(), list.end(), read.begin(), read.end(),
                   [](const auto& a, const auto& b) { return a.first == b.first && a.second == b.second; }));
  std::string again = "[";
  for (const auto& [id, num] : read)
    again += (again.size() > 1 ? "," : "") + Texts(id, num, "id", "num");
  Check(RequirementText::ItemRequirements(again + "]") == read);
}

void OtherRequirements(std::string_view cell) {
  base::OrderedMap<std::string, int32_t> read;
  try {
    read = RequirementText::OtherRequirements(std::string(cell));
  } catch (const base::JsonError&) {
    return;  // malformed table data, named
  }
  base::Json again = base::Json::object();
  for (const auto& [key, number] : read)
    again[key] = std::to_string(number);
  Check(RequirementText::OtherRequirements(again.dump()) == read);
}

// Each record of an option as its two numbers, which is what the evolve screens take of it.
using RecordNumbers = std::vector<std::pair<std::optional<int32_t>, std::optional<int32_t>>>;
// Reduces options to what can be compared after rewriting, since other fields and the spelling of
// numbers are lost. An option that is not an array keeps its name with an empty list.
std::vector<std::pair<std::string, RecordNumbers>> NumbersOf(
    const base::OrderedMap<std::string, base::Json>& options) {
  std::vector<std::pair<std::string, RecordNumbers>> numbers;
  for (const auto& [name, records] : options) {
    // The reference holds until the next emplace_back on numbers, which comes only with the next
    // option.
    RecordNumbers& list = numbers.emplace_back(name, RecordNumbers()).second;
    if (!records.is_array()) continue;
    for (const base::Json& record : records) {
      list.emplace_back(RequirementText::RecordNumber(record, "id"),
                        RequirementText::RecordNumber(record, "num"));
      // A record that is not an object has to yield neither number.
      if (!record.is_object()) Check(!list.back().first && !list.back().second);
    }
  }
  return numbers;
}

void EvolveOptions(std::string_view cell) {
  const auto read = RequirementText::EvolveOptions(cell);
  if (!read) return;
  const auto numbers = NumbersOf(*read);
  base::Json again = base::Json::object();
  bool asText = false;
  for (const auto& [name, list] : numbers) {
    base::Json records = base::Json::array();
    for (const auto& [id, num] : list) {
      base::Json record = base::Json::object();
      // A number that is none leaves its key out, so it reads as none again. asText flips for each
      // number written, across records and options: {5, 2} then {6, none} gives "5", 2, "6".
      for (const auto& [key, number] : {std::pair{"id", id}, std::pair{"num", num}})
        if (number)
          record[key] = (asText = !asText) ? base::Json(std::to_string(*number)) : base::Json(*number);
      records.push_back(std::move(record));
    }
    again[name] = std::move(records);
  }
  const auto back = RequirementText::EvolveOptions(again.dump());
  Check(back && NumbersOf(*back) == numbers);
}

void AppRequestAnswer(std::string_view answer) {
  const auto read = apprequest::Recipients(answer);
  if (!read) return;
  // No recipients must be reported as none, never as an empty list.
  Check(!read->empty());
  std::string joined;
  // The recipients go back as one comma-separated string, "12,34" for two, so a recipient holding
  // a comma would split and fail the comparison.
  for (size_t i = 0; i < read->size(); ++i)
    joined += (i ? "," : "") + (*read)[i];
  Check(apprequest::Recipients(base::Json{{"request", "1"}, {"to", joined}}.dump()) == read);
}

void MonsterCoefs(std::string_view cell) {
  std::vector<float> read;
  try {
    read = campaigncells::MonsterCoefs(cell);
  } catch (const base::JsonError&) {
    return;  // malformed table data, named
  }
  base::Json again = base::Json::array();
  for (size_t i = 0; i < read.size(); ++i) {
    // Checked before writing, because JSON has no form for infinity or NaN.
    Check(std::isfinite(read[i]));
    // Both spellings return the exact float, which the comparison needs: fmt writes the shortest
    // text that does, "0.1" for 0.1f, while the plain number is widened to double and printed as
    // 0.10000000149011612.
    again.push_back(i % 2 ? base::Json(read[i]) : base::Json(fmt::format("{}", read[i])));
  }
  Check(campaigncells::MonsterCoefs(again.dump()) == read);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Text that is no number becomes -1, and -1 % 17 is still -1 in C++, which leaves the kind
  // unpinned. A number past the end wraps: 20 pins 3.
  if (const char* pinned = std::getenv("TORV_CELL_KIND"))
    g_PinnedKind = base::ParseNumber<int>(pinned).value_or(-1) % kKinds;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no kind to read, and size - 1 would wrap round.
  if (size == 0) return 0;
  // The first byte is cut off even when the kind is pinned, so an input carries the same text
  // either way.
  const std::string_view cell(reinterpret_cast<const char*>(data) + 1, size - 1);
  // There is no default, so a kind added to the enum without a case here would run no check at
  // all.
  switch (g_PinnedKind >= 0 ? g_PinnedKind : data[0] % kKinds) {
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
    case kFeedbackKeys:
      FeedbackKeys(cell);
      break;
    case kGemKinds:
      GemKinds(cell);
      break;
    case kItemRequirements:
      ItemRequirements(cell);
      break;
    case kOtherRequirements:
      OtherRequirements(cell);
      break;
    case kEvolveOptions:
      EvolveOptions(cell);
      break;
    case kAppRequestAnswer:
      AppRequestAnswer(cell);
      break;
    case kMonsterCoefs:
      MonsterCoefs(cell);
      break;
  }
  return 0;
}
