#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/archives/LzmaDecoder.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "base/Enum.h"
#include "engine/services/DataFolder.h"
#include "simulation/core/SovoStateMachine.h"

namespace engine {
class WebRequest;
}

// One download job: fetches the archive list, then fetches (or takes from the packaged resources) and
// decodes every archive whose cached file is missing or of the wrong length, one at a time and a slice a
// frame. The launcher calls Update once a frame until the job is Done or in Error; both are final.
//
//   GetBundleInfo --(nothing to fetch)--> Done
//        |  \--(list failed or unreadable)--> Error
//        v
//   DownloadBundle --(all decoded)--> Done
//        \--(fetch or decode failed)--> Error
class SovoAssetBundleDownload {
 public:
  TORV_NESTED_ENUM(eDownloadState, int, GetBundleInfo = 0, DownloadBundle = 1, Done = 2, Error = 3);

  // Each step decodes at most this many bytes.
  static constexpr uint64_t kDecodeStepBytes = 330000;

  class InnerState : public AILib::SovoStateMachine<eDownloadState>::SovoState {
   public:
    explicit InnerState(SovoAssetBundleDownload& job) : m_Job(job) {}

   protected:
    SovoAssetBundleDownload& m_Job;
  };

  class InnerState_GetBundleInfo : public InnerState {
   public:
    using InnerState::InnerState;
    void EnterState() override;
    void UpdateState() override;

   private:
    void BuildDownloadList();
    std::shared_ptr<engine::WebRequest> m_Request;
    bool m_AskedToStart = false;
    // Set by the OK of the question about mobile data; shared, so a late answer never reaches a gone state.
    std::shared_ptr<bool> m_StartConfirmed = std::make_shared<bool>(false);
  };

  class InnerState_DownloadBundle : public InnerState {
   public:
    // One archive being decoded into the cache, a step a frame.
    class BundleDecompression {
     public:
      BundleDecompression(std::string bytes, SovoAssetBundle& bundle);
      // Replaces the archive's previous cache file and marker, and starts the decoder. Throws on a stream
      // whose header does not fit the list.
      void Decompress_Init();
      void Decompress_Update();
      // Closes the decoder and puts the file in place.
      void Decompress_End();
      // The decoder has produced the whole declared size.
      bool Finished() const { return m_Coder.Finished(); }
      float Progress() const { return m_Progress; }
      bool End() const { return m_End; }

     private:
      void DecompressFileLZMA_Init(const std::string& outName);

      std::string m_Bytes;
      SovoAssetBundle& m_Bundle;
      LzmaDecoder m_Coder;
      std::optional<engine::DataFolder::Writer> m_Output;
      float m_Progress = 0;
      bool m_End = false;
    };

    using InnerState::InnerState;
    void UpdateState() override;
    void ExitState() override;

    // Deletes the cache file that the marker names, when it is a plain name inside the folder.
    static void DeleteOldBundle(const engine::DataFolder& folder, std::string_view markerName);

   private:
    void Fail(const std::string& message);

    std::shared_ptr<engine::WebRequest> m_Request;
    std::optional<std::string> m_Bytes;
    bool m_FromServer = false;
    std::unique_ptr<BundleDecompression> m_Decompression;
  };

  class InnerState_Done : public InnerState {
   public:
    using InnerState::InnerState;
    void EnterState() override;
  };

  class InnerState_Error : public InnerState {
   public:
    using InnerState::InnerState;
    void EnterState() override;
  };

  // What the title screen shows.
  struct DownloadProgress {
    eDownloadState state = eDownloadState::GetBundleInfo;
    float total = 0;
    float download = 0;
    float decompress = 0;
    std::string bundleName;
    std::string error;
  };
  struct DownloadIndex {
    int current = 0;  // archives fetched from the server so far
    int count = 0;    // archives to fetch that have no packaged copy
  };

  explicit SovoAssetBundleDownload(SovoAssetBundleManager::BundleTable& table);
  SovoAssetBundleDownload(const SovoAssetBundleDownload&) = delete;
  SovoAssetBundleDownload& operator=(const SovoAssetBundleDownload&) = delete;

  void Update();
  eDownloadState State() const;
  DownloadProgress GetDownloadProgress() const;
  DownloadIndex GetDownloadIndex() const { return {m_CurrentDownloadIndex, m_BundleCountToDownload}; }
  const std::vector<SovoAssetBundle*>& DownloadList() const { return m_DownloadList; }
  const std::string& ErrorMsg() const { return m_ErrorMsg; }

 private:
  friend class InnerState_GetBundleInfo;
  friend class InnerState_DownloadBundle;

  SovoAssetBundle* Current() const;

  SovoAssetBundleManager::BundleTable& m_BundleTable;
  std::vector<SovoAssetBundle*> m_DownloadList;
  int m_BundleCountToDownload = 0;
  int64_t m_TotalCompressedFileSize = 0;
  int64_t m_DownloadedCompressedFileSize = 0;
  int64_t m_DeCompressedFileSize = 0;
  int64_t m_DownloadingCompressedFileSize = 0;
  int64_t m_DeCompressingFileSize = 0;
  int m_CurrentBundleIndex = 0;
  int m_CurrentDownloadIndex = 0;
  AILib::SovoStateMachine<eDownloadState> m_Fsm;
  std::string m_ErrorMsg;
};
