#include "app/archives/SovoAssetBundleManager.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/archives/SovoAssetBundleDownload.h"
#include "base/Json.h"
#include "base/Strings.h"
#include "engine/scene/Log.h"

namespace {

std::string TypeName(SovoAssetBundleType type) {
  return std::string(base::EnumName(type));
}

template <class T>
void ReadField(const base::Json& record, const char* key, T& field) {
  auto found = record.find(key);
  if (found == record.end() || found->is_null()) return;
  field = found->get<T>();
}

}  // namespace

SovoAssetBundleManager::SovoAssetBundleManager() {
  using enum SovoAssetBundleType;
  // The order of the download walk.
  Add(Building, false, std::nullopt);
  Add(Scene, false, Building);
  Add(HeightMap, false, Building);
  Add(Misc, false, Building);
  Add(Vehicle, false, Building);
  Add(Wall, false, Building);
  Add(Monster, false, std::nullopt);
  Add(Indicator, false, Monster);
  Add(Ammo, false, std::nullopt);
  Add(Pedestrian, false, Ammo);
  Add(Data, true, std::nullopt);
  Add(Config, true, Data);
  Add(PveXml, true, Data);
  Add(Music, false, std::nullopt);
  Add(BattleSound, false, std::nullopt);
  Add(GeneralSound, false, std::nullopt);
  Add(CitySound, false, std::nullopt);
  Add(SpriteAvatar, false, std::nullopt);
  Add(SpriteBuilding, false, std::nullopt);
  Add(SpriteSkills, false, std::nullopt);
  Add(SpriteShop, false, std::nullopt);
  Add(SpriteCity, false, std::nullopt);
  Add(SpriteNewsFeed, false, std::nullopt);
  Add(SpriteAlliance, false, std::nullopt);
  Add(SpriteTrainer, false, std::nullopt);
  Add(SpriteConsumable, false, std::nullopt);
  Add(SpriteMonsterSplash, false, std::nullopt);
  Add(SpriteMonster, false, std::nullopt);
  Add(SpriteMonsterAwake, false, SpriteMonster);
  Add(SpriteMonsterClass, false, SpriteMonster);
  Add(SpriteBattle, false, SpriteMonster);
  Add(SpriteTutorial, false, std::nullopt);
  Add(SpriteCard, false, std::nullopt);
  Add(SpritePve, false, std::nullopt);
  Add(SpriteElement, false, SpritePve);
  Add(SpriteBuff, false, SpritePve);
}

void SovoAssetBundleManager::Add(SovoAssetBundleType type, bool securityCheck,
                                 std::optional<SovoAssetBundleType> parent) {
  SovoAssetBundle* parentBundle = parent ? m_BundleTable.at(*parent).get() : nullptr;
  m_BundleTable.emplace(type, std::make_unique<SovoAssetBundle>(type, securityCheck, parentBundle));
}

SovoAssetBundle& SovoAssetBundleManager::GetBundle(SovoAssetBundleType type) {
  auto found = m_BundleTable.find(type);
  if (found == m_BundleTable.end())
    throw std::out_of_range("no asset archive of type " + std::to_string(static_cast<int>(type)));
  return *found->second;
}

std::unique_ptr<SovoAssetBundleDownload> SovoAssetBundleManager::StartDownload() {
  return std::make_unique<SovoAssetBundleDownload>(m_BundleTable);
}

bool SovoAssetBundleManager::IsUsableHash(std::string_view hash) {
  if (hash.empty()) return false;
  for (char c : hash) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

const SovoAssetBundleManager::BundleInfo4Json* SovoAssetBundleManager::Info4Json::GetBundle(
    std::string_view name) const {
  for (const BundleInfo4Json& record : BundleInfo) {
    if (record.N != name || record.H.empty()) continue;
    if (!IsUsableHash(record.H)) {
      engine::LogWarning("The archive list's record of {} has an unusable hash; it is ignored", name);
      continue;
    }
    return &record;
  }
  return nullptr;
}

SovoAssetBundleManager::Info4Json SovoAssetBundleManager::ParseInfo(std::string_view text) {
  base::Json json = base::ParseJson(text);
  if (!json.is_object()) throw std::invalid_argument("the archive list is not a JSON object");
  Info4Json info;
  try {
    ReadField(json, "T", info.T);
    ReadField(json, "P", info.P);
    auto list = json.find("BundleInfo");
    if (list != json.end() && !list->is_null()) {
      if (!list->is_array()) throw std::invalid_argument("its BundleInfo is not an array");
      for (const base::Json& item : *list) {
        if (!item.is_object()) throw std::invalid_argument("a record is not an object");
        BundleInfo4Json record;
        ReadField(item, "N", record.N);
        ReadField(item, "H", record.H);
        ReadField(item, "S", record.S);
        ReadField(item, "C", record.C);
        ReadField(item, "U", record.U);
        if (record.C < 0 || record.U < 0) throw std::invalid_argument("a record has a negative size");
        info.BundleInfo.push_back(std::move(record));
      }
    }
  } catch (const nlohmann::json::exception& error) {
    throw std::invalid_argument(std::string("the archive list has a value of the wrong kind: ") +
                                error.what());
  }
  return info;
}

void SovoAssetBundleManager::DeserializeFromJson(std::string_view text) {
  Info4Json info = ParseInfo(text);
  for (auto& [type, bundle] : m_BundleTable) {
    const BundleInfo4Json* record = info.GetBundle(TypeName(type));
    if (!record) continue;
    // An archive opened under another hash holds what the list no longer describes.
    if (record->H != bundle->m_Hash) bundle->UnloadAssetBundle(true);
    bundle->m_Hash = record->H;
    bundle->m_SecurityCode = record->S;
    bundle->m_CompressedFileSize = record->C;
    bundle->m_UncompressedFileSize = record->U;
  }
}

void SovoAssetBundleManager::UnloadAssetBundle(SovoAssetBundleType type, bool unloadObjects) {
  GetBundle(type).UnloadAssetBundle(unloadObjects);
}

void SovoAssetBundleManager::UnloadAllAssetbundles(bool unloadObjects) {
  for (auto& [type, bundle] : m_BundleTable)
    bundle->UnloadAssetBundle(unloadObjects);
}

std::string SovoAssetBundleManager::GetBundleNameWithoutExt(SovoAssetBundleType type) {
  return std::string(kPlatform) + "_" + base::ToLowerAscii(TypeName(type));
}

std::string SovoAssetBundleManager::GetBundleName(SovoAssetBundleType type) {
  return GetBundleNameWithoutExt(type) + ".bytes";
}

std::string SovoAssetBundleManager::GetBundleNameWithHash(SovoAssetBundleType type, std::string_view hash) {
  return GetBundleNameWithHashWithoutExt(type, hash) + ".bytes";
}

std::string SovoAssetBundleManager::GetBundleNameWithHashWithoutExt(SovoAssetBundleType type,
                                                                    std::string_view hash) {
  return GetBundleNameWithoutExt(type) + "_" + std::string(hash);
}

std::string SovoAssetBundleManager::GetCompressedName(SovoAssetBundleType type, std::string_view hash) {
  return GetBundleNameWithHashWithoutExt(type, hash) + ".download";
}

std::string SovoAssetBundleManager::GetUncompressedName(std::string_view compressedName) {
  constexpr std::string_view kDownload = ".download";
  std::string name(compressedName);
  if (size_t at = name.rfind(kDownload); at != std::string::npos)
    name.replace(at, kDownload.size(), ".bytes");
  return name;
}

std::string SovoAssetBundleManager::BundleInfoFileName() const {
  return std::string(kPlatform) + "_bundle_info" + m_BundleInfoFileNamePostFix + ".txt";
}

std::string SovoAssetBundleManager::PackagedPath(SovoAssetBundleType type, std::string_view hash) {
  return "LocalAssetBundle/" + GetBundleNameWithHashWithoutExt(type, hash);
}
