/*
 * Reads JSON cell texts in two steps: the outer shape is checked first, then the members go
 * through one of three number helpers. The helpers accept different JSON kinds, so they are not
 * interchangeable. ReadDisplayIds alone reports why a cell failed; the other readers fall back to
 * nullopt or a zero Reward.
 */
#include "shop/ShopCells.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/JsonNumber.h"
#include "base/Parse.h"

namespace shopcells {

namespace {

int32_t MissionNumber(const base::Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end()) return 0;
  return base::Int32OrTextOf(*found).value_or(0);
}

int32_t AchievementNumber(const base::Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end()) return 0;
  // dump would put quotes around a text and spoil it as a number, so texts are taken with get. The
  // number 61 dumps as 61 and parses; true does not and gives 0.
  std::string text = found->is_string() ? found->get<std::string>() : found->dump();
  return base::ParseNumberOr<int32_t>(text, 0);
}

int32_t TextNumber(const base::Json& object, const char* key) {
  auto found = object.find(key);
  // An unquoted number is refused: {"id": 61} reads as 0, {"id": "61"} as 61.
  if (found == object.end() || !found->is_string()) return 0;
  return base::ParseNumberOr<int32_t>(found->get<std::string>(), 0);
}

}  // namespace

std::optional<std::vector<Reward>> MissionRewards(std::string_view text) {
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<Reward> list;
  for (const base::Json& entry : *parsed)
    if (entry.is_object()) list.push_back({MissionNumber(entry, "id"), MissionNumber(entry, "num")});
  return list;
}

Reward AchievementReward(std::string_view text) {
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_object()) return {};
  return {AchievementNumber(*parsed, "Id"), AchievementNumber(*parsed, "Num")};
}

Reward CrateCost(std::string_view text) {
  std::optional<base::Json> parsed = base::TryParseJson(text);
  // The empty test must precede front, which is undefined on an empty array.
  if (!parsed || !parsed->is_array() || parsed->empty() || !parsed->front().is_object()) return {};
  return {TextNumber(parsed->front(), "id"), TextNumber(parsed->front(), "num")};
}

DisplayIds ReadDisplayIds(std::string_view text) {
  DisplayIds out;
  std::optional<base::Json> parsed;
  try {
    parsed = base::ParseJson(text);
  } catch (const base::JsonError& error) {
    out.error = error.what();
    return out;
  }
  if (!parsed->is_array()) {
    out.error = "not a list";
    return out;
  }
  for (const base::Json& id : *parsed) {
    const std::string word = id.is_string() ? id.get<std::string>() : id.dump();
    const std::optional<int32_t> number = base::ParseNumber<int32_t>(word);
    if (!number) {
      // One bad element rejects the whole cell: ["101", "x"] leaves no ids, though 101 was already
      // read.
      out.ids.clear();
      out.error = "not a monster id: " + word;
      return out;
    }
    out.ids.push_back(*number);
  }
  return out;
}

std::optional<std::vector<std::string>> TextList(std::string_view text) {
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(parsed->size());
  // Positions are kept: ["a", 3, "b"] gives three entries, the middle one empty.
  for (const base::Json& entry : *parsed)
    out.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
  return out;
}

}  // namespace shopcells
