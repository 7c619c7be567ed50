#include "platform/FileSettingsStore.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <system_error>

#include "base/Files.h"
#include "base/Json.h"
#include "engine/scene/Log.h"

namespace platform {

FileSettingsStore::FileSettingsStore(std::filesystem::path file) : m_File(std::move(file)) {
  Load();
}

FileSettingsStore::~FileSettingsStore() {
  if (HasUnsavedChanges()) Save();
}

void FileSettingsStore::Load() {
  const auto text = base::ReadFile(m_File);
  if (!text) return;  // a first run
  base::OrderedMap<std::string, Value> values;
  try {
    const base::Json json = base::ParseJson(*text);
    if (!json.is_object()) throw base::JsonError("the file does not hold an object");
    for (const auto& [key, value] : json.items()) {
      if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
          value.get<int64_t>() <= std::numeric_limits<int>::max()) {
        values.try_emplace(key, static_cast<int>(value.get<int64_t>()));
      } else if (value.is_number()) {
        values.try_emplace(key, static_cast<float>(value.get<double>()));
      } else if (value.is_string()) {
        values.try_emplace(key, value.get<std::string>());
      } else {
        engine::LogWarning("Settings file {}: skipped \"{}\", which is no number or text", m_File.string(),
                           key);
      }
    }
  } catch (const std::exception& failure) {
    std::filesystem::path aside = m_File;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(m_File, aside, error);
    engine::LogWarning("Settings file {} is damaged ({}); starting from the defaults, the file is kept as {}",
                       m_File.string(), failure.what(), aside.string());
    return;
  }
  Replace(std::move(values));
}

void FileSettingsStore::Save() {
  if (!HasUnsavedChanges() && std::filesystem::exists(m_File)) return;
  base::Json json = base::Json::object();
  for (const auto& [key, value] : Values()) {
    std::visit([&, &key = key](const auto& item) { json[key] = item; }, value);
  }
  try {
    base::WriteFileAtomic(m_File, json.dump(1, '\t'));
    MarkSaved();
  } catch (const std::exception& failure) {
    engine::LogWarning("Cannot save the settings: {}", failure.what());
  }
}

}  // namespace platform
