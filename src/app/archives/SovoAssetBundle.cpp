/*
 * Looks up assets by kind and name in an archive that is opened from the data folder on first use.
 * Every look-up works on the root, so types under one parent share its open archive and its caches
 * of sprites, textures and sounds. The loaders for those three try the cache first, then fetch
 * bytes with LoadAsset, decode them and file the result. LoadAsset and the listing methods reach
 * the archive through OpenArchive, and give nothing when it cannot be opened.
 */
#include "app/archives/SovoAssetBundle.h"

#include <exception>
#include <span>

#include "app/archives/SovoAssetBundleManager.h"
#include "engine/assets/Archive.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

constexpr std::string_view kModels = "model";
constexpr std::string_view kSounds = "sound";
constexpr std::string_view kSprites = "sprite";
constexpr std::string_view kTextures = "texture";

// A view, not a copy: the string must outlive the span.
std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace

SovoAssetBundle::SovoAssetBundle(SovoAssetBundleType type, bool securityCheck, SovoAssetBundle* parent)
    : m_BundleType(type), m_SecurityCheck(securityCheck), m_ParentAssetBundle(parent) {}

SovoAssetBundle::~SovoAssetBundle() = default;

// Climbs the parent pointers to the type that has none; a type without a parent is its own root.
// The chain must not form a loop, or the walk would not end.
SovoAssetBundle& SovoAssetBundle::Root() {
  SovoAssetBundle* root = this;
  while (root->m_ParentAssetBundle)
    root = root->m_ParentAssetBundle;
  return *root;
}

const SovoAssetBundle& SovoAssetBundle::Root() const {
  // The walk changes nothing, so it is shared by casting const away; the return type puts it back.
  return const_cast<SovoAssetBundle*>(this)->Root();
}

// These names are built from this type and its own hash, not the root's. Code that wants the name
// of the file really opened calls them on Root(), as LoadAssetBundleFromCache does.
std::string SovoAssetBundle::GetBundleName() const {
  return SovoAssetBundleManager::GetBundleName(m_BundleType);
}
std::string SovoAssetBundle::GetBundleNameWithoutExt() const {
  return SovoAssetBundleManager::GetBundleNameWithoutExt(m_BundleType);
}
std::string SovoAssetBundle::GetBundleNameWithHash() const {
  return SovoAssetBundleManager::GetBundleNameWithHash(m_BundleType, m_Hash);
}
std::string SovoAssetBundle::GetBundleNameWithHashWithoutExt() const {
  return SovoAssetBundleManager::GetBundleNameWithHashWithoutExt(m_BundleType, m_Hash);
}
std::string SovoAssetBundle::GetCompressedName() const {
  return SovoAssetBundleManager::GetCompressedName(m_BundleType, m_Hash);
}

uint32_t SovoAssetBundle::ComputeCode(std::string_view bytes) {
  uint32_t code = 0;
  // Going from the last byte to the first gives byte i the weight 31^i without computing powers.
  // For "ab" the code is 98, then 97 + 31 * 98 = 3135. The cast keeps bytes above 127 from being
  // sign-extended, unsigned overflow gives the modulo, and empty input yields 0.
  for (size_t i = bytes.size(); i-- > 0;)
    code = static_cast<uint8_t>(bytes[i]) + 31u * code;
  return code;
}

// For ASCII text this equals the byte form; other characters are counted by their 16-bit units, so
// their UTF-8 bytes generally give another code.
uint32_t SovoAssetBundle::ComputeCode(std::u16string_view text) {
  uint32_t code = 0;
  for (size_t i = text.size(); i-- > 0;)
    code = static_cast<uint32_t>(text[i]) + 31u * code;
  return code;
}

bool SovoAssetBundle::IsOpen() const {
  return Root().m_AssetBundle != nullptr;
}

bool SovoAssetBundle::LoadAssetBundleFromCache() {
  SovoAssetBundle& root = Root();
  // An open archive is used as it stands; its check code is tested only on opening.
  if (root.m_AssetBundle) return true;
  if (root.m_Hash.empty()) return false;  // not listed: there is no cached file to open
  const engine::ServiceSet& services = engine::Services::Installed();
  if (!services.data || !services.archives) return false;
  const std::string name = root.GetBundleNameWithHash();
  try {
    // The code covers the whole file, so a checked archive is read into memory and opened from
    // those same bytes. An unchecked one is opened by its path without being read here first.
    if (root.m_SecurityCheck) {
      std::optional<std::string> bytes = services.data->Read(name);
      if (!bytes) return false;
      if (ComputeCode(*bytes) != root.m_SecurityCode) {
        // A file of the right length and the wrong content would pass the length check of every launch.
        engine::LogError(
            "Archive {} fails its check code; it is deleted and fetched again at the next launch", name);
        services.data->Delete(name);
        return false;
      }
      root.m_AssetBundle = services.archives->OpenMemory(std::move(*bytes), name);
    } else {
      // A file that is simply absent returns here without a log line, since nothing is damaged.
      std::optional<std::filesystem::path> path = services.data->PathOf(name);
      if (!path || !std::filesystem::exists(*path)) return false;
      root.m_AssetBundle = services.archives->OpenFile(*path);
    }
  } catch (const std::exception& error) {
    // Does not return: the reset leads into the deletion below. A null from OpenMemory or OpenFile
    // ends up there too, only without this message.
    engine::LogError("Archive {} cannot be opened: {}", name, error.what());
    root.m_AssetBundle.reset();
  }
  if (!root.m_AssetBundle && services.data->Exists(name)) {
    // Of its listed length, a damaged file would never be fetched again: without it, the next launch does.
    engine::LogError("Archive {} is damaged; it is deleted and fetched again at the next launch", name);
    services.data->Delete(name);
  }
  return root.m_AssetBundle != nullptr;
}

engine::Archive* SovoAssetBundle::OpenArchive() {
  if (!LoadAssetBundleFromCache()) return nullptr;
  return Root().m_AssetBundle.get();
}

void SovoAssetBundle::UnloadAssetBundle(bool unloadObjects) {
  SovoAssetBundle& root = Root();
  // Pointers handed out by OpenArchive dangle after the reset, so callers must not keep them
  // across an unload.
  if (root.m_AssetBundle) root.m_AssetBundle->Unload();
  root.m_AssetBundle.reset();
  // Clearing drops only the caches' own references; a sprite, texture or sound that a caller still
  // holds lives on through its shared pointer.
  if (unloadObjects) {
    root.m_Sprites.Clear();
    root.m_Textures.Clear();
    root.m_Sounds.Clear();
  }
}

std::optional<std::string> SovoAssetBundle::LoadAsset(std::string_view kind, std::string_view name) {
  engine::Archive* archive = OpenArchive();
  if (!archive || !archive->Contains(kind, name)) return std::nullopt;
  return archive->Read(kind, name);
}

std::vector<SovoAssetBundle::Asset> SovoAssetBundle::LoadAssetWithSubAssets(std::string_view kind,
                                                                            std::string_view name) {
  std::vector<Asset> assets;
  engine::Archive* archive = OpenArchive();
  if (!archive) return assets;
  // The slash keeps out names that merely start alike: "icons" takes in "icons/gold" but not
  // "icons2".
  const std::string prefix = std::string(name) + "/";
  for (const std::string& entry : archive->List(kind)) {
    if (entry != name && !entry.starts_with(prefix)) continue;
    if (auto bytes = archive->Read(kind, entry)) assets.push_back({entry, std::move(*bytes)});
  }
  return assets;
}

std::vector<SovoAssetBundle::Asset> SovoAssetBundle::LoadAllAssetsFromRoot(std::string_view kind) {
  std::vector<Asset> assets;
  engine::Archive* archive = OpenArchive();
  if (!archive) return assets;
  for (const std::string& entry : archive->List(kind)) {
    if (auto bytes = archive->Read(kind, entry)) assets.push_back({entry, std::move(*bytes)});
  }
  return assets;
}

// The template belongs to the current scene's library, not to this class, so without a scene or a
// library there is nowhere to put it and the result is null.
const engine::Template* SovoAssetBundle::LoadPrefab(std::string_view name) {
  if (!engine::Scene::HasCurrent()) return nullptr;
  engine::TemplateLibrary* templates = engine::Scene::Current().Templates();
  if (!templates) return nullptr;
  SovoAssetBundle& root = Root();
  // The source names the archive's hash, so a model is handed to the library and parsed once an archive.
  const std::string source =
      root.GetBundleNameWithHash() + ":" + std::string(kModels) + "/" + std::string(name);
  try {
    // The name alone does not decide: a template of that name may come from elsewhere or from an
    // archive with another hash. It is reused only when its file equals the source built above;
    // otherwise the archive's model is added under the name.
    if (templates->Has(name)) {
      const engine::Template& known = templates->Get(name);
      if (known.file == source) return &known;
    }
  } catch (const std::exception&) {
    // Another template of that name that does not read: the archive's replaces it.
  }
  try {
    std::optional<std::string> xml = LoadAsset(kModels, name);
    if (!xml) return nullptr;
    templates->AddSource(std::string(name), std::move(*xml), source);
    // Get runs inside the try so that a model that does not read is logged and returned as null
    // here, rather than failing in the caller.
    return &templates->Get(name);
  } catch (const std::exception& error) {
    engine::LogError("Model {} of {} cannot be read: {}", name, root.GetBundleName(), error.what());
    return nullptr;
  }
}

std::shared_ptr<engine::AudioClip> SovoAssetBundle::LoadAudio(std::string_view name) {
  SovoAssetBundle& root = Root();
  // Sounds are filed by name alone, so LoadMp3, LoadOgg and LoadWav share one clip for the same
  // name.
  if (auto kept = root.m_Sounds.Find(name)) return kept;
  std::optional<std::string> bytes = LoadAsset(kSounds, name);
  if (!bytes) return nullptr;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(std::string(name), AsBytes(*bytes));
  root.m_Sounds.Add(std::string(name), clip);
  return clip;
}

std::shared_ptr<engine::Sprite> SovoAssetBundle::DecodeSprite(const std::string& name,
                                                              const std::string& bytes) {
  try {
    return engine::SpriteLibrary::FromBytes(name, bytes);
  } catch (const std::exception& error) {
    engine::LogError("Sprite {} of {} cannot be decoded: {}", name, Root().GetBundleName(), error.what());
    return nullptr;
  }
}

std::shared_ptr<engine::Texture> SovoAssetBundle::DecodeTexture(const std::string& name,
                                                                const std::string& bytes) {
  // A texture goes through the sprite decoder and only its texture is kept; the shared pointer
  // holds it after the sprite is let go.
  std::shared_ptr<engine::Sprite> sprite = DecodeSprite(name, bytes);
  return sprite ? sprite->texture : nullptr;
}

std::shared_ptr<engine::Sprite> SovoAssetBundle::LoadSprite(std::string_view name) {
  SovoAssetBundle& root = Root();
  if (auto kept = root.m_Sprites.Find(name)) return kept;
  std::optional<std::string> bytes = LoadAsset(kSprites, name);
  if (!bytes) return nullptr;
  std::shared_ptr<engine::Sprite> sprite = DecodeSprite(std::string(name), *bytes);
  // The sprite is null here when decoding failed. The test at the top takes null for a miss, so
  // the next call reads and decodes it again.
  root.m_Sprites.Add(std::string(name), sprite);
  return sprite;
}

std::vector<std::shared_ptr<engine::Sprite>> SovoAssetBundle::LoadSpritesPng(std::string_view name) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  std::vector<Asset> assets = LoadAssetWithSubAssets(kSprites, name);
  // With cuts filed under the picture's name, the sheet itself is not one of them.
  bool hasCuts = assets.size() > 1 || (assets.size() == 1 && assets.front().name != name);
  for (const Asset& asset : assets) {
    if (hasCuts && asset.name == name) continue;
    // Loaded by name through the cache, so a cut asked for singly is the same object. One that
    // cannot be decoded is left out, which can make the result shorter than the list of assets.
    if (auto sprite = LoadSprite(asset.name)) sprites.push_back(std::move(sprite));
  }
  return sprites;
}

std::vector<std::shared_ptr<engine::Texture>> SovoAssetBundle::LoadTextures2DPng(std::string_view name) {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  // Unlike LoadSpritesPng, this keeps the picture itself alongside its sub-assets.
  for (const Asset& asset : LoadAssetWithSubAssets(kTextures, name)) {
    if (auto texture = LoadTexturePng(asset.name)) textures.push_back(std::move(texture));
  }
  return textures;
}

std::shared_ptr<engine::Texture> SovoAssetBundle::LoadTexturePng(std::string_view name) {
  SovoAssetBundle& root = Root();
  // Textures have a cache and a kind of their own, so a sprite of the same name is a separate
  // asset and neither look-up finds the other.
  if (auto kept = root.m_Textures.Find(name)) return kept;
  std::optional<std::string> bytes = LoadAsset(kTextures, name);
  if (!bytes) return nullptr;
  std::shared_ptr<engine::Texture> texture = DecodeTexture(std::string(name), *bytes);
  root.m_Textures.Add(std::string(name), texture);
  return texture;
}
