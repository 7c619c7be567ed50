#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/archives/ArchiveList.h"
#include "app/archives/SovoAssetBundle.h"
#include "app/archives/SovoAssetBundleType.h"
#include "base/OrderedMap.h"
#include "simulation/core/SovoSingleton.h"

class SovoAssetBundleDownload;

// The registry of asset archives: one SovoAssetBundle a type, in the order the download walks them, and the
// names under which archives are listed, fetched and cached. The launcher sets the content server's
// address and the list's postfix, starts a download job and, when it is done, the look-ups open archives
// from the cache in the persistent data folder.
//
// Cache files of a root type T with hash H: "android_t_H.bytes" (the decoded archive) and the marker
// "android_t.bytes", whose text names the cached file that belongs to it.
class SovoAssetBundleManager : public AILib::SovoSingleton<SovoAssetBundleManager> {
 public:
  // The archive list as the content server sends it.
  using BundleInfo4Json = ::BundleInfo4Json;
  using Info4Json = ::Info4Json;

  using BundleTable = base::OrderedMap<SovoAssetBundleType, std::unique_ptr<SovoAssetBundle>>;

  static constexpr std::string_view kPlatform = "android";

  SovoAssetBundleManager();

  // Every type but Count has one.
  SovoAssetBundle& GetBundle(SovoAssetBundleType type);
  const BundleTable& Table() const { return m_BundleTable; }

  // A new job over the table, already fetching the list.
  std::unique_ptr<SovoAssetBundleDownload> StartDownload();
  // Applies an archive list. Throws base::JsonError for text that is not JSON, and std::invalid_argument
  // for JSON that is not a list; the types keep what they had then.
  void DeserializeFromJson(std::string_view text);
  static Info4Json ParseInfo(std::string_view text) { return ParseArchiveList(text); }

  void UnloadAssetBundle(SovoAssetBundleType type, bool unloadObjects);
  void UnloadAllAssetbundles(bool unloadObjects);

  const std::string& DownloadUrl() const { return m_DownloadUrl; }
  void SetDownloadUrl(std::string url) { m_DownloadUrl = std::move(url); }
  const std::string& BundleInfoFileNamePostFix() const { return m_BundleInfoFileNamePostFix; }
  void SetBundleInfoFileNamePostFix(std::string postfix) { m_BundleInfoFileNamePostFix = std::move(postfix); }
  bool BundleDownloaded() const { return m_BundleDownloaded; }
  void SetBundleDownloaded(bool downloaded) { m_BundleDownloaded = downloaded; }

  // --- names ---
  static std::string GetBundleNameWithoutExt(SovoAssetBundleType type);  // android_data
  static std::string GetBundleName(SovoAssetBundleType type);            // android_data.bytes
  static std::string GetBundleNameWithHash(SovoAssetBundleType type,
                                           std::string_view hash);  // android_data_H.bytes
  static std::string GetBundleNameWithHashWithoutExt(SovoAssetBundleType type, std::string_view hash);
  // The download's name: the cached name with ".download" for ".bytes".
  static std::string GetCompressedName(SovoAssetBundleType type, std::string_view hash);
  static std::string GetUncompressedName(std::string_view compressedName);
  // "android_bundle_info" + postfix + ".txt".
  std::string BundleInfoFileName() const;
  // Where a packaged copy of an archive would be, among the packaged resources.
  static std::string PackagedPath(SovoAssetBundleType type, std::string_view hash);

  // A hash that may go into a file name.
  static bool IsUsableHash(std::string_view hash) { return IsUsableArchiveHash(hash); }

 private:
  void Add(SovoAssetBundleType type, bool securityCheck, std::optional<SovoAssetBundleType> parent);

  std::string m_DownloadUrl;
  BundleTable m_BundleTable;
  std::string m_BundleInfoFileNamePostFix;
  bool m_BundleDownloaded = false;
};
