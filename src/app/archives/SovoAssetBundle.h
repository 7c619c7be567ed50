#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/archives/SovoAssetBundleType.h"
#include "engine/assets/AssetCache.h"

namespace engine {
class Archive;
class AudioClip;
struct Sprite;
struct Template;
class Texture;
}  // namespace engine

class SovoAssetBundleManager;

// One asset archive type: what the archive list says of it (hash, check code, sizes) and the archive itself
// once a look-up has opened it from the cache. A type with a parent sends every look-up to its root.
//
// Assets are filed by kind and name: "bytes" (tables, texts, level files), "model" (templates), "sound",
// "sprite" and "texture". An asset's sub-assets are filed under its name and a slash: the sprites cut from
// the picture "sprite/icons" are "sprite/icons/gold", "sprite/icons/faith", ...
//
// Look-ups never throw: a missing archive, a missing asset or an asset that cannot be decoded yields
// nothing; the callers name what they missed.
class SovoAssetBundle {
 public:
  // One asset as filed: its name and bytes.
  struct Asset {
    std::string name;
    std::string bytes;
  };

  SovoAssetBundle(SovoAssetBundleType type, bool securityCheck, SovoAssetBundle* parent);
  ~SovoAssetBundle();
  SovoAssetBundle(const SovoAssetBundle&) = delete;
  SovoAssetBundle& operator=(const SovoAssetBundle&) = delete;

  SovoAssetBundleType BundleType() const { return m_BundleType; }
  SovoAssetBundle* Parent() const { return m_ParentAssetBundle; }
  // The archive that holds this type's assets: itself, or its parent's root.
  SovoAssetBundle& Root();
  const SovoAssetBundle& Root() const;
  const std::string& Hash() const { return m_Hash; }
  bool SecurityCheck() const { return m_SecurityCheck; }
  uint32_t SecurityCode() const { return m_SecurityCode; }
  int64_t CompressedFileSize() const { return m_CompressedFileSize; }
  int64_t UncompressedFileSize() const { return m_UncompressedFileSize; }

  // The archive names of this type and hash (see SovoAssetBundleManager).
  std::string GetBundleName() const;
  std::string GetBundleNameWithoutExt() const;
  std::string GetBundleNameWithHash() const;
  std::string GetBundleNameWithHashWithoutExt() const;
  std::string GetCompressedName() const;

  // --- look-ups, in the root archive ---
  std::optional<std::string> LoadAsset(std::string_view kind, std::string_view name);
  // The asset itself (when filed) and then its sub-assets, in the archive's order.
  std::vector<Asset> LoadAssetWithSubAssets(std::string_view kind, std::string_view name);
  // Every asset of a kind.
  std::vector<Asset> LoadAllAssetsFromRoot(std::string_view kind);

  // A model template, added to the current scene's template library under its name; null without one.
  const engine::Template* LoadPrefab(std::string_view name);
  std::optional<std::string> LoadBytes(std::string_view name) { return LoadAsset("bytes", name); }
  std::optional<std::string> LoadTxt(std::string_view name) { return LoadAsset("bytes", name); }
  std::optional<std::string> LoadXml(std::string_view name) { return LoadAsset("bytes", name); }
  // The suffixes name the source format; every form finds the sound by its name.
  std::shared_ptr<engine::AudioClip> LoadMp3(std::string_view name) { return LoadAudio(name); }
  std::shared_ptr<engine::AudioClip> LoadOgg(std::string_view name) { return LoadAudio(name); }
  std::shared_ptr<engine::AudioClip> LoadWav(std::string_view name) { return LoadAudio(name); }
  std::shared_ptr<engine::Sprite> LoadSpritePng(std::string_view name) { return LoadSprite(name); }
  std::shared_ptr<engine::Sprite> LoadSpriteJpg(std::string_view name) { return LoadSprite(name); }
  // The sprites cut from one picture: its sub-assets, or the picture itself when it has none.
  std::vector<std::shared_ptr<engine::Sprite>> LoadSpritesPng(std::string_view name);
  std::vector<std::shared_ptr<engine::Texture>> LoadTextures2DPng(std::string_view name);
  std::shared_ptr<engine::Texture> LoadTexturePng(std::string_view name);

  // --- the archive ---
  bool IsOpen() const;
  // Opens the root's archive from the cache unless it is open; false when it cannot be opened. An archive
  // whose check code does not match the list is deleted, so that the next launch fetches it again.
  bool LoadAssetBundleFromCache();
  // The root's open archive, opening it first; null when it cannot be opened.
  engine::Archive* OpenArchive();
  // Closes the root's archive. With `unloadObjects` the sprites, textures and sounds made from it are let
  // go as well; without it they are kept for the next look-up after the archive is opened again.
  void UnloadAssetBundle(bool unloadObjects);

  // The check code of a decoded archive: b[0] + 31 b[1] + 31^2 b[2] + ... modulo 2^32, bytes unsigned.
  static uint32_t ComputeCode(std::string_view bytes);
  // The same over 16-bit text units.
  static uint32_t ComputeCode(std::u16string_view text);

 private:
  friend class SovoAssetBundleManager;

  std::shared_ptr<engine::AudioClip> LoadAudio(std::string_view name);
  std::shared_ptr<engine::Sprite> LoadSprite(std::string_view name);
  std::shared_ptr<engine::Sprite> DecodeSprite(const std::string& name, const std::string& bytes);
  std::shared_ptr<engine::Texture> DecodeTexture(const std::string& name, const std::string& bytes);

  SovoAssetBundleType m_BundleType;
  std::string m_Hash;
  bool m_SecurityCheck = false;
  uint32_t m_SecurityCode = 0;
  int64_t m_CompressedFileSize = 0;
  int64_t m_UncompressedFileSize = 0;
  std::unique_ptr<engine::Archive> m_AssetBundle;
  SovoAssetBundle* m_ParentAssetBundle = nullptr;

  // What was made from the root's archive, by name, shared with the callers.
  // `engine::UnloadUnusedAssets` drops those that nobody holds any more.
  engine::AssetCache<engine::Sprite> m_Sprites;
  engine::AssetCache<engine::Texture> m_Textures;
  engine::AssetCache<engine::AudioClip> m_Sounds;
};
