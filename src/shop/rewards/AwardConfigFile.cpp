/*
 * Turns a sign-in award reply into JSON text and back again. Write passes each award list through
 * WriteAwards, and Read takes the lists and numbers out with ReadAwards and IntMember. The two
 * directions share their key names as plain strings, so a key renamed on one side alone would read
 * back as 0 or as an absent list.
 */
#include "shop/rewards/AwardConfigFile.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "base/Json.h"

using namespace TorvProtocol;

namespace awardconfig {

namespace {

using AwardList = std::vector<CarnivalAwardsDataList>;

// An absent list is written as null and an empty one as [], so ReadAwards can tell them apart
// again. DayList and style follow the same rule for null.
base::Json WriteAwards(const std::optional<AwardList>& list) {
  if (!list) return nullptr;
  base::Json out = base::Json::array();
  for (const CarnivalAwardsDataList& award : *list) {
    base::Json days = nullptr;
    if (award.DayList) {
      days = base::Json::array();
      for (const GeneralCardData& reward : *award.DayList)
        days.push_back({{"Id", reward.Id}, {"Num", reward.Num}});
    }
    out.push_back({{"m_Day", award.m_Day},
                   {"DayList", days},
                   {"style", award.style ? base::Json(*award.style) : base::Json(nullptr)}});
  }
  return out;
}

// A missing key reads as 0, and so does a number written with a fraction, such as 2.0, because it
// is not stored as an integer.
int32_t IntMember(const base::Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return 0;
  // The range is cut in 64 bits before narrowing: 3000000000 becomes 2147483647 instead of turning
  // negative.
  return static_cast<int32_t>(std::clamp<int64_t>(found->get<int64_t>(), INT32_MIN, INT32_MAX));
}

std::optional<AwardList> ReadAwards(const base::Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_array()) return std::nullopt;
  AwardList out;
  for (const base::Json& entry : *found) {
    // The result can be shorter than the array: [5, {"m_Day": 2}] gives one award, for day 2, with
    // no DayList and no style.
    if (!entry.is_object()) continue;
    CarnivalAwardsDataList award;
    award.m_Day = IntMember(entry, "m_Day");
    auto days = entry.find("DayList");
    if (days != entry.end() && days->is_array()) {
      // The list is created before the loop, so an empty array stays a present, empty list and
      // push_back has a vector to work on.
      award.DayList.emplace();
      for (const base::Json& reward : *days)
        if (reward.is_object()) award.DayList->push_back({IntMember(reward, "Id"), IntMember(reward, "Num")});
    }
    auto style = entry.find("style");
    if (style != entry.end() && style->is_string()) award.style = style->get<std::string>();
    out.push_back(std::move(award));
  }
  return out;
}

}  // namespace

std::string Write(const R_GetAwardConfig& reply) {
  base::Json stored{{"SerialId", reply.SerialId},
                    {"CmdId", reply.CmdId},
                    {"CanCombined", reply.CanCombined},
                    {"ResultFlag", reply.ResultFlag},
                    {"IsDone", reply.IsDone},
                    {"cVer", reply.cVer},
                    {"sCarnivalAwards", WriteAwards(reply.sCarnivalAwards)},
                    {"sDailyAwards", WriteAwards(reply.sDailyAwards)},
                    {"sAccumulativeAwards", WriteAwards(reply.sAccumulativeAwards)},
                    {"sServerVer", reply.sServerVer}};
  return stored.dump();
}

// CmdId, CanCombined, ResultFlag and IsDone are written but not read back; they keep the values a
// new record starts with.
std::shared_ptr<R_GetAwardConfig> Read(std::string_view text) {
  std::optional<base::Json> stored = base::TryParseJson(text);
  if (!stored || !stored->is_object()) return nullptr;
  auto config = std::make_shared<R_GetAwardConfig>();
  config->SerialId = IntMember(*stored, "SerialId");
  config->cVer = IntMember(*stored, "cVer");
  config->sServerVer = IntMember(*stored, "sServerVer");
  config->sCarnivalAwards = ReadAwards(*stored, "sCarnivalAwards");
  config->sDailyAwards = ReadAwards(*stored, "sDailyAwards");
  config->sAccumulativeAwards = ReadAwards(*stored, "sAccumulativeAwards");
  return config;
}

}  // namespace awardconfig
