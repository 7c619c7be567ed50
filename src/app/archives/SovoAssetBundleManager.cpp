/*
 * Builds the fixed table of archive types, fills it from the server's list and derives the file
 * names from type and hash. The constructor sets order and parents once; DeserializeFromJson later
 * updates hashes, codes and sizes in place, so bundle pointers held elsewhere stay valid. A
 * download job works on this same table by reference and uses the name functions for its addresses
 * and packaged paths.
 */
#include "app/archives/SovoAssetBundleManager.h"

#include <stdexcept>

#include "app/archives/SovoAssetBundleDownload.h"
#include "base/Strings.h"
#include "engine/scene/Log.h"

namespace {

// The enumerator's name is both the key looked up in the list and, in lower case, part of the file
// names, so renaming one changes both.
std::string TypeName(SovoAssetBundleType type) {
  return std::string(base::EnumName(type));
}

}  // namespace

SovoAssetBundleManager::SovoAssetBundleManager() {
  using enum SovoAssetBundleType;
  // The order of the download walk.
  Add(Building, false, std::nullopt);
  // A parent has to be added before its children, because Add looks it up at once.
  Add(Scene, false, Building);
  Add(HeightMap, false, Building);
  Add(Misc, false, Building);
  Add(Vehicle, false, Building);
  Add(Wall, false, Building);
  Add(Monster, false, std::nullopt);
  Add(Indicator, false, Monster);
  Add(Ammo, false, std::nullopt);
  Add(Pedestrian, false, Ammo);
  // Data and its two children are the only types added with the security check on.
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
  // The raw pointer stays good because the table owns each bundle through a unique_ptr, so the
  // bundle itself does not move.
  SovoAssetBundle* parentBundle = parent ? m_BundleTable.at(*parent).get() : nullptr;
  m_BundleTable.emplace(type, std::make_unique<SovoAssetBundle>(type, securityCheck, parentBundle));
}

SovoAssetBundle& SovoAssetBundleManager::GetBundle(SovoAssetBundleType type) {
  auto found = m_BundleTable.find(type);
  if (found == m_BundleTable.end())
    throw std::out_of_range("no asset archive of type " + std::to_string(static_cast<int>(type)));
  return *found->second;
}

// The job keeps a reference to the table and must not outlive this manager.
std::unique_ptr<SovoAssetBundleDownload> SovoAssetBundleManager::StartDownload() {
  return std::make_unique<SovoAssetBundleDownload>(m_BundleTable);
}

void SovoAssetBundleManager::DeserializeFromJson(std::string_view text) {
  // Parsing comes before any change, so a text that throws leaves the table as it was.
  Info4Json info = ParseInfo(text);
  // This loop only reports; an empty hash is passed over without a warning.
  for (const BundleInfo4Json& record : info.BundleInfo)
    if (!record.H.empty() && !IsUsableHash(record.H))
      engine::LogWarning("The archive list's record of {} has an unusable hash; it is ignored", record.N);
  for (auto& [type, bundle] : m_BundleTable) {
    const BundleInfo4Json* record = info.GetBundle(TypeName(type));
    // A type without a record keeps the hash and sizes it had before.
    if (!record) continue;
    // An archive opened under another hash holds what the list no longer describes.
    if (record->H != bundle->m_Hash) bundle->UnloadAssetBundle(true);
    // Assigned only after the comparison above, which needs the old hash to notice a change.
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

// The base of the other archive names; BattleSound, for example, gives "android_battlesound".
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

// For type Data and hash H this is "android_data_H.download", the name requested from the server.
std::string SovoAssetBundleManager::GetCompressedName(SovoAssetBundleType type, std::string_view hash) {
  return GetBundleNameWithHashWithoutExt(type, hash) + ".download";
}

std::string SovoAssetBundleManager::GetUncompressedName(std::string_view compressedName) {
  constexpr std::string_view kDownload = ".download";
  std::string name(compressedName);
  // Replaces the last occurrence only: "android_data_H.download" becomes "android_data_H.bytes". A
  // name without ".download" comes back unchanged.
  if (size_t at = name.rfind(kDownload); at != std::string::npos)
    name.replace(at, kDownload.size(), ".bytes");
  return name;
}

std::string SovoAssetBundleManager::BundleInfoFileName() const {
  // An empty postfix gives "android_bundle_info.txt"; the postfix is inserted as it is, so any
  // separator must be part of it.
  return std::string(kPlatform) + "_bundle_info" + m_BundleInfoFileNamePostFix + ".txt";
}

// Carries no extension, for example "LocalAssetBundle/android_data_H". The count of archives to
// fetch and the download step both build the path here, so they look for the same packaged copy.
std::string SovoAssetBundleManager::PackagedPath(SovoAssetBundleType type, std::string_view hash) {
  return "LocalAssetBundle/" + GetBundleNameWithHashWithoutExt(type, hash);
}
