#include "datatables/texts/SovoDataBundleHash.h"

#include "app/archives/SovoAssetBundleManager.h"
#include "engine/assets/Archive.h"
#include "engine/assets/AssetCache.h"
#include "engine/scene/Log.h"

namespace {

// The kind under which the data archive files its tables, level files and texts.
constexpr std::string_view kTextAssets = "bytes";

bool IsLanguageFile(std::string_view name) {
  constexpr std::string_view kPrefix = "text_";
  if (name.size() < kPrefix.size()) return false;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return false;
  }
  return true;
}

}  // namespace

uint32_t SovoDataBundleHash::ComputeHash(std::string_view s) {
  uint32_t h = 0;
  for (size_t i = s.size(); i-- > 0;)
    h = static_cast<uint8_t>(s[i]) + 31u * h;
  return h;
}

void SovoDataBundleHash::ComputeHash() {
  // Only a downloaded archive (one with a hash) is what the server's side fingerprints too.
  SovoAssetBundle& data = SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Data);
  ComputeHash(data.Hash().empty() ? nullptr : data.OpenArchive());
}

void SovoDataBundleHash::ComputeHash(engine::Archive* data) {
  if (data) {
    uint64_t sum = 0;
    for (const std::string& name : data->List(kTextAssets)) {
      if (IsLanguageFile(name)) continue;
      if (auto bytes = data->Read(kTextAssets, name)) sum += ComputeHash(*bytes);
    }
    m_HashValue = std::to_string(sum);
    engine::UnloadUnusedAssets();
  }
  engine::LogInfo("Data Hash : {}", m_HashValue.value_or(""));
}
