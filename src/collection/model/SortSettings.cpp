#include "collection/model/SortSettings.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"

#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"
#include "net/accounts/AccountManager.h"

namespace {

int32_t SmallInt(const base::Json& value) {
  if (!value.is_number_integer()) throw base::JsonError("not a whole number");
  const int64_t number = value.get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) throw base::JsonError("out of range");
  return static_cast<int32_t>(number);
}

}  // namespace

int32_t SortSettings::PresentUserId() {
  return AccountManager::instance().AccountInfo().mUId();
}

std::string SortSettings::KeyFor(std::string_view prefix) {
  return std::string(prefix) + std::to_string(PresentUserId());
}

bool SortSettings::IsSaved(const std::string& key) {
  return !PrefsManager::getInst()->GetString(key).empty();
}

std::optional<SortSettings> SortSettings::Read(const std::string& key) {
  const std::string text = PrefsManager::getInst()->GetString(key);
  if (text.empty()) return std::nullopt;
  try {
    base::Json object = base::ParseJson(text);
    if (!object.is_object()) throw base::JsonError("not an object");
    SortSettings settings;
    const base::Json& flags = object.at("m_SortShowHide");
    if (!flags.is_array()) throw base::JsonError("the flags are not a list");
    settings.m_SortShowHide.emplace();
    for (const base::Json& flag : flags)
      settings.m_SortShowHide->push_back(SmallInt(flag));
    settings.m_SrotBy = SmallInt(object.at("m_SrotBy"));
    settings.m_SrotWay = SmallInt(object.at("m_SrotWay"));
    return settings;
  } catch (const std::exception& error) {
    DebugUtils::Warning("The sort settings under " + key + " cannot be read (" + error.what() +
                        "); the list starts from its defaults");
    return std::nullopt;
  }
}

std::string SortSettings::ToJson() const {
  base::Json object = base::Json::object();
  object["m_SortShowHide"] = m_SortShowHide.value_or(std::vector<int32_t>{});
  object["m_SrotBy"] = m_SrotBy;
  object["m_SrotWay"] = m_SrotWay;
  return object.dump();
}

void SortSettings::Write(const std::string& key) const {
  PrefsManager& prefs = *PrefsManager::getInst();
  prefs.SetString(key, ToJson());
  prefs.Save();
}
