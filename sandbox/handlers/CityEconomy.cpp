/*
 * Rebuilds an account's city from its stored texts, runs the economy library over it and packs the
 * changed records back into the account's state. CityOf parses the buildings and CityAt lays
 * running and finished constructions over them; ProcessAll then works on that copy, so a result
 * lasts only once PackedListOf's list is written to "ListData". The records belong to the instant
 * in "EconomyAt": SettleCity replays the constructions that ended after it, one end at a time, and
 * must run before the city's texts change, RecomputeCity after.
 */
#include "sandbox/handlers/CityEconomy.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/Parse.h"
#include "base/Strings.h"
#include "city/economy/CityLibUtility.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityGrid.h"
#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

int32_t Field(const std::vector<std::string>& fields, size_t index, const std::string& text) {
  std::optional<int32_t> value =
      index < fields.size() ? base::ParseNumber<int32_t>(fields[index]) : std::nullopt;
  // A missing or unreadable field throws out of CityOf instead of leaving the building out.
  if (!value) throw std::runtime_error("Stored building string \"" + text + "\" is malformed");
  return *value;
}

// Every object's records in one list, as the client's copy-back reads it.
std::vector<int32_t> PackedListOf(const CityObjDic& city) {
  std::vector<int32_t> list;
  // The six lists of an object follow each other in this fixed order with no separator added.
  // CityOf hands the same list to CopyIntListInfoToCityObj, so both sides must agree on the
  // layout.
  for (const auto& [uid, object] : city) {
    for (const std::vector<int32_t>* records :
         {&object->m_BuffData, &object->m_HappinessData, &object->m_GoldData, &object->m_SupplyData,
          &object->m_FaithHouseData, &object->m_ResourceContainerData})
      list.insert(list.end(), records->begin(), records->end());
  }
  return list;
}

}  // namespace

CityObjDic CityOf(const Account& account) {
  CityObjDic city;
  for (const TorvProtocol::Text& entry : TextListOf(account, "Buildings")) {
    const std::string text = entry.value_or("");
    std::vector<std::string> fields = base::Split(text, '|');
    auto object = std::make_shared<CityObjData>();
    object->UId = Field(fields, 0, text);
    object->BId = Field(fields, 1, text);
    object->Level = Field(fields, 2, text);
    object->Pos = Dimension2D(Field(fields, 3, text), Field(fields, 4, text));
    object->Ori = static_cast<eFacing>(Field(fields, 5, text));
    // A road's text holds its variant one field later than a building's; a text that ends before
    // it gets "0".
    const size_t variant = object->BId == kRoadBid ? 7 : 6;
    object->Var = variant < fields.size() ? fields[variant] : "0";
    const CityLib::CityLibUtility::IntVector2 size =
        CityLib::CityLibUtility::Constants_GetBuildingSizeFromBId(object->BId);
    // The size stays as the table gives it whatever the facing in Ori; FootprintOf is what turns
    // it for the grid.
    object->Size = Dimension2D(size.m_X, size.m_Y);
    object->CurState = eBuildingState::Normal;
    city.emplace(object->UId, std::move(object));
  }
  CityLib::CityLibUtility::CopyIntListInfoToCityObj(city, IntListOf(account, "ListData"));
  return city;
}

namespace {

// Each construction of the account's city with its object and the second it ends (start + the next level's
// time, the level clamped to the table as the client clamps it).
template <class Visit>
void ForEachConstruction(const Account& account, CityObjDic& city, Visit&& visit) {
  for (const TorvProtocol::Text& entry : TextListOf(account, "UpgradeTime")) {
    const std::vector<std::string> fields = base::Split(entry.value_or(""), '|');
    const std::optional<int32_t> uid = base::ParseNumber<int32_t>(fields.at(0));
    const std::optional<int64_t> start =
        fields.size() > 1 ? base::ParseNumber<int64_t>(fields[1]) : std::nullopt;
    auto found = uid ? city.find(*uid) : city.end();
    // An entry without a readable start, or for a uid the city does not hold, is passed over and
    // not visited.
    if (!start || found == city.end()) continue;
    CityObjData& object = *found->second;
    // With a top level of 10, level 0 takes row 1, level 3 takes row 4, and level 10 takes row 10
    // again. A kind without level rows is still visited, but with no end.
    const int32_t top = Tables().GetBuildingMaxLevel(object.BId);
    const ConfigLib::BuildingLevelData* next =
        top < 1 ? nullptr
                : Tables().GetTableBuildingLevelData(object.BId, std::clamp(object.Level + 1, 1, top));
    visit(object, next ? std::optional<int64_t>(*start + next->UpgradeTime) : std::nullopt);
  }
}

}  // namespace

CityObjDic CityAt(const Account& account, int64_t nowMs) {
  CityObjDic city = CityOf(account);
  ForEachConstruction(account, city, [nowMs](CityObjData& object, std::optional<int64_t> end) {
    // The comparison is strict: an end at second 100 is still Building at 100000 ms and counts
    // from 100001 ms. A construction without a known end stays Building. Only this copy's level
    // rises, not the stored text.
    if (end && *end * 1000 < nowMs) {
      object.Level += 1;
      object.CurState = eBuildingState::ReadyToNormal;
    } else {
      object.CurState = eBuildingState::Building;
    }
  });
  return city;
}

bool HasEconomyRecords(const Account& account) {
  return !IntListOf(account, "ListData").empty();
}

namespace {

// The instant (Unix ms) of the last computation the stored records come from, none for a store older than it.
constexpr const char* kComputedAt = "EconomyAt";

std::optional<int64_t> ComputedAt(const Account& account) {
  auto found = account.State.find(kComputedAt);
  if (found == account.State.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<int64_t>();
}

// The seconds at which the account's constructions end, ascending.
std::vector<int64_t> ConstructionEnds(const Account& account) {
  CityObjDic city = CityOf(account);
  std::vector<int64_t> ends;
  ForEachConstruction(account, city, [&ends](CityObjData&, std::optional<int64_t> end) {
    if (end) ends.push_back(*end);
  });
  std::sort(ends.begin(), ends.end());
  // Constructions that end in the same second are raised together by one CityAt, so one
  // computation serves them all.
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  return ends;
}

}  // namespace

void SettleCity(Account& account, int64_t nowMs) {
  std::optional<int64_t> computedMs = ComputedAt(account);
  if (!computedMs || !HasEconomyRecords(account)) return;
  for (const int64_t end : ConstructionEnds(account)) {
    const int64_t endMs = end * 1000;
    // The last computation saw this construction over when its end lay before it (CityAt's rule).
    if (endMs < *computedMs || endMs >= nowMs) continue;
    // For an end at second 100 the city is taken at 100001 ms, the first instant at which CityAt
    // counts it as over, while the economy computes at second 100. A construction that ends at 130
    // is still Building in this pass.
    CityObjDic city = CityAt(account, endMs + 1);
    CityLib::CityLibUtility::ProcessAll(city, static_cast<int32_t>(end));
    // Stored within the loop because the next pass reads the records from the account again and
    // has to continue from these.
    account.State["ListData"] = PackedListOf(city);
    computedMs = endMs + 1;
    account.State[kComputedAt] = *computedMs;
  }
}

void RecomputeCity(Account& account, const Clock& clock) {
  const int64_t nowMs = clock.NowMs();
  const auto now = static_cast<int32_t>(nowMs / 1000);
  // Read before the records are stored below, since from then on the city no longer looks new.
  const bool fresh = !HasEconomyRecords(account);
  SettleCity(account, nowMs);
  CityObjDic city = CityAt(account, nowMs);
  CityLib::CityLibUtility::ProcessAll(city, now);
  if (fresh) CityLib::CityLibUtility::ProcessAll(city, now);
  account.State["ListData"] = PackedListOf(city);
  account.State[kComputedAt] = nowMs;
}

namespace {

// The city computed at the clock's now, as the client computes it for its counters; not stored.
CityObjDic ComputedCity(const Account& account, const Clock& clock) {
  const int64_t nowMs = clock.NowMs();
  const auto now = static_cast<int32_t>(nowMs / 1000);
  // Settling writes to the account it is given, so it works on a copy and the caller's records
  // stay as they were.
  Account settled = account;
  SettleCity(settled, nowMs);
  CityObjDic city = CityAt(settled, nowMs);
  CityLib::CityLibUtility::ProcessAll(city, now);
  // The first computation was not stored in the copy, so a new city still shows no records here
  // and gets its second run, as in RecomputeCity.
  if (!HasEconomyRecords(settled)) CityLib::CityLibUtility::ProcessAll(city, now);
  return city;
}

}  // namespace

int32_t CityPopulation(const Account& account, const Clock& clock) {
  return CityLib::CityLibUtility::GetCityPopulation(ComputedCity(account, clock));
}

int32_t CityHappiness(const Account& account, const Clock& clock) {
  CityObjDic city = ComputedCity(account, clock);
  return CityLib::CityLibUtility::GetCityHappiness(city, static_cast<int32_t>(clock.NowSeconds()));
}

void StoreCityRecords(Account& account, const CityObjDic& city) {
  account.State["ListData"] = PackedListOf(city);
}

int32_t CollectionSecond(const Account& account, int32_t named, int32_t now) {
  const std::optional<int64_t> computedMs = ComputedAt(account);
  // A second ahead of the clock, or further back than any post arrives late, is no second the client
  // computed at this collection: it is computed now, as a request that names none.
  if (!computedMs || named > now || int64_t{named} < int64_t{now} - kRetryReachSeconds) return now;
  // With records computed at 100500 ms and now at 110, a named 95 that is within reach becomes
  // 100, while 105 stays 105. The inner min keeps the lower bound from passing now, which
  // std::clamp requires.
  return static_cast<int32_t>(std::clamp<int64_t>(named, std::min<int64_t>(*computedMs / 1000, now), now));
}

void StoreCollectedRecords(Account& account, const CityObjDic& city, int32_t second) {
  StoreCityRecords(account, city);
  const int64_t atMs = int64_t{second} * 1000;
  // Without a stored instant the fallback equals atMs, so none is written. The instant never moves
  // back either: 100500 ms stays when the collection's second is 100.
  if (ComputedAt(account).value_or(atMs) < atMs) account.State[kComputedAt] = atMs;
}

void RemoveCityObject(Account& account, int32_t uid) {
  // The records are spread over their objects while the building's text still stands, so erasing
  // the object drops exactly its own share before the rest is packed again. The "UpgradeTime"
  // entry is left to the caller.
  CityObjDic city = CityOf(account);
  if (city.erase(uid) == 0) return;
  Json& texts = account.State["Buildings"];
  for (auto text = texts.begin(); text != texts.end(); ++text) {
    if (!text->is_string()) continue;
    const std::vector<std::string> fields = base::Split(text->get<std::string>(), '|');
    if (base::ParseNumber<int32_t>(fields.at(0)) == uid) {
      texts.erase(text);
      // Erasing invalidates the iterator, so the loop must not go on.
      break;
    }
  }
  // A city without records gets no list here, and its next RecomputeCity still treats it as new.
  if (HasEconomyRecords(account)) account.State["ListData"] = PackedListOf(city);
}

}  // namespace sandbox
