#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/archives/SovoAssetBundleDownload.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "base/Crypto.h"
#include "base/Files.h"
#include "base/Strings.h"
#include "engine/MemoryResources.h"
#include "engine/scene/Log.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "pack/Archives.h"
#include "platform/CurlWebClient.h"
#include "platform/ZipArchive.h"
#include "support/SandboxProcess.h"

namespace archive_test {

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;  // "<kind>/<name>" -> bytes

// A fresh folder under the system's temporary folder, removed afterwards.
inline fs::path FreshFolder(const std::string& what) {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  fs::path path = fs::temp_directory_path() / ("torv-archives-" + std::string(test->name()) + "-" + what +
                                               "-" + std::to_string(getpid()));
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

// Archives as the packer writes them, in a folder that a sandbox of the test's own serves over HTTP, and a
// client's services around a fresh data folder: the real web client, the real archive reader.
class ArchiveFixture : public ::testing::Test {
 public:
  ArchiveFixture() : ArchiveFixture(true) {}
  // Without archives of its own the sandbox serves the packed content, as it does for the game.
  explicit ArchiveFixture(bool ownArchives)
      : m_Served(FreshFolder("served")),
        m_Cache(FreshFolder("cache")),
        m_Sandbox(ownArchives ? std::vector<std::string>{"--archives", m_Served.string()}
                              : std::vector<std::string>{}),
        m_Folder(m_Cache),
        m_Services(Set()) {
    SovoAssetBundleManager::ReleaseInstance();
    Manager().SetDownloadUrl(m_Sandbox.Url() + "/archives/");
    Manager().SetBundleInfoFileNamePostFix("_test");
  }
  ~ArchiveFixture() override {
    SovoAssetBundleManager::ReleaseInstance();
    fs::remove_all(m_Served);
    fs::remove_all(m_Cache);
  }

  static SovoAssetBundleManager& Manager() { return SovoAssetBundleManager::Instance(); }

  // Packs one archive into the served folder and lists it; returns its hash.
  std::string Serve(const std::string& type, const Entries& entries) {
    std::vector<pack::ZipEntry> zipEntries;
    for (const auto& [name, bytes] : entries)
      zipEntries.push_back({name, bytes});
    std::string zip = pack::WriteStoredZip(zipEntries);
    std::string hash = base::Md5Hex(zip);
    std::string compressed = pack::CompressLzmaAlone(zip);
    std::string lower = base::ToLowerAscii(type);
    base::WriteFileAtomic(m_Served / ("android_" + lower + "_" + hash + ".download"), compressed);
    m_Listed[type] = nlohmann::ordered_json{
        {"N", type}, {"H", hash}, {"S", pack::CheckCode(zip)}, {"C", compressed.size()}, {"U", zip.size()}};
    WriteList();
    m_Zips[type] = zip;
    m_Compressed[type] = compressed;
    return hash;
  }

  void WriteList() {
    nlohmann::ordered_json list{{"T", ""}, {"P", "android"}, {"BundleInfo", nlohmann::ordered_json::array()}};
    for (const auto& [type, record] : m_Listed)
      list["BundleInfo"].push_back(record);
    WriteListText(list.dump());
  }
  void WriteListText(const std::string& text) {
    base::WriteFileAtomic(m_Served / "android_bundle_info_test.txt", text);
  }
  fs::path ServedFile(const std::string& name) const { return m_Served / name; }
  const std::string& Zip(const std::string& type) { return m_Zips.at(type); }
  const std::string& Compressed(const std::string& type) { return m_Compressed.at(type); }
  nlohmann::ordered_json& Listed(const std::string& type) { return m_Listed.at(type); }

  // Runs a job as the launcher does, a frame at a time, until it is Done or in Error. While a reply is on
  // its way the frame waits for it, so a run does not depend on the machine's speed.
  SovoAssetBundleDownload::eDownloadState RunJob(int maxFrames = 2000) {
    m_Job = Manager().StartDownload();
    for (int frame = 0; frame < maxFrames; ++frame) {
      for (int i = 0; i < 400 && m_Web.InFlight() > 0; ++i) {
        m_Web.Wait(25);
        m_Web.Update();
      }
      m_Job->Update();
      ++m_Frames;
      auto state = m_Job->State();
      if (state == SovoAssetBundleDownload::eDownloadState::Done ||
          state == SovoAssetBundleDownload::eDownloadState::Error)
        return state;
    }
    ADD_FAILURE() << "the job did not end";
    return m_Job->State();
  }
  // The file names the jobs asked for, in order, from a line of the log on.
  std::vector<std::string> Fetched(size_t fromLine = 0) const {
    std::vector<std::string> urls;
    const auto& lines = m_Log.Lines();
    for (size_t i = fromLine; i < lines.size(); ++i) {
      if (lines[i].text.starts_with("Downloading: "))
        urls.push_back(lines[i].text.substr(lines[i].text.rfind('/') + 1));
    }
    return urls;
  }
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(m_Cache))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path m_Served;
  fs::path m_Cache;
  sandbox_test::SandboxProcess m_Sandbox;
  platform::CurlWebClient m_Web;
  platform::ZipArchiveOpener m_Opener;
  engine::MemoryResources m_Resources;
  engine::DataFolder m_Folder;
  engine::LogCapture m_Log;
  std::unique_ptr<SovoAssetBundleDownload> m_Job;
  int m_Frames = 0;

 private:
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.web = &m_Web;
    set.data = &m_Folder;
    set.archives = &m_Opener;
    set.resources = &m_Resources;
    return set;
  }

  std::map<std::string, nlohmann::ordered_json> m_Listed;
  std::map<std::string, std::string> m_Zips;
  std::map<std::string, std::string> m_Compressed;
  engine::ScopedServices m_Services;
};

}  // namespace archive_test
