/*
 * Drives one download job as a state machine that moves on only when Update is called. The first
 * state fetches and applies the archive list, then picks the archives to refresh; the next turns
 * them, in list order, into cache files; two end states log the outcome. The states share the
 * job's list, index and byte counters, from which GetDownloadProgress computes what it reports.
 * For one archive the order is fixed: obtain the bytes, Decompress_Init, Decompress_Update until
 * Finished, then Decompress_End. Exceptions from these steps are caught in UpdateState and end the
 * job with a message.
 */
#include "app/archives/SovoAssetBundleDownload.h"

#include <exception>

#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/WebRequest.h"
#include "ui/boxes/MsgBox.h"

namespace {

constexpr int64_t kMegabyte = 1048576;
// Bytes 0 to 4 go to the decoder as its properties and bytes 5 to 12 hold the decoded size, so the
// coded data starts at offset 13.
constexpr size_t kHeaderBytes = 13;  // properties, dictionary size, decoded size

// A marker names a file of the same folder, never a path.
bool IsPlainFileName(std::string_view name) {
  // These three would pass the character loop below, yet none of them names a file of the folder.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Plain char may be signed; without the cast a UTF-8 byte of 0x80 or above would be negative
    // and be refused as a control character.
    auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace

// --- the job ---

SovoAssetBundleDownload::SovoAssetBundleDownload(SovoAssetBundleManager::BundleTable& table)
    : m_BundleTable(table) {
  // Each state keeps a reference to this job, so the job has to stay at one address for as long as
  // its states live.
  m_Fsm.AddState(eDownloadState::GetBundleInfo, std::make_shared<InnerState_GetBundleInfo>(*this));
  m_Fsm.AddState(eDownloadState::DownloadBundle, std::make_shared<InnerState_DownloadBundle>(*this));
  m_Fsm.AddState(eDownloadState::Done, std::make_shared<InnerState_Done>(*this));
  m_Fsm.AddState(eDownloadState::Error, std::make_shared<InnerState_Error>(*this));
  m_Fsm.ChangeState(eDownloadState::GetBundleInfo);
}

void SovoAssetBundleDownload::Update() {
  m_Fsm.Update();
}

SovoAssetBundleDownload::eDownloadState SovoAssetBundleDownload::State() const {
  return m_Fsm.CurState()->mStateName;
}

// Null means that no archive is left, or that the list is empty; the download state takes it as
// the sign to finish.
SovoAssetBundle* SovoAssetBundleDownload::Current() const {
  if (m_CurrentBundleIndex < 0 || m_CurrentBundleIndex >= static_cast<int>(m_DownloadList.size()))
    return nullptr;
  return m_DownloadList[static_cast<size_t>(m_CurrentBundleIndex)];
}

// Fractions run from 0 to 1. They stay 0 while the list is fetched, and in Error only the message
// is filled in.
SovoAssetBundleDownload::DownloadProgress SovoAssetBundleDownload::GetDownloadProgress() const {
  DownloadProgress progress;
  progress.state = State();
  switch (progress.state) {
    case eDownloadState::GetBundleInfo:
      break;
    case eDownloadState::DownloadBundle: {
      if (m_TotalCompressedFileSize > 0) {
        // Every archive counts twice, once for its fetch and once for its decode, hence the
        // doubled total. With archives of 100 and 300 bytes, the first finished and the second
        // half fetched, this gives (100 + 100 + 150 + 0) / 800 = 0.4375.
        int64_t done = m_DownloadedCompressedFileSize + m_DeCompressedFileSize +
                       m_DownloadingCompressedFileSize + m_DeCompressingFileSize;
        progress.total = static_cast<float>(static_cast<double>(done) / (2.0 * m_TotalCompressedFileSize));
      }
      if (SovoAssetBundle* bundle = Current()) {
        // A listed size of 0 would be a division by zero; both fractions then stay 0.
        if (bundle->CompressedFileSize() > 0) {
          auto size = static_cast<double>(bundle->CompressedFileSize());
          progress.download = static_cast<float>(m_DownloadingCompressedFileSize / size);
          progress.decompress = static_cast<float>(m_DeCompressingFileSize / size);
        }
        progress.bundleName = bundle->GetBundleName();
      }
      break;
    }
    case eDownloadState::Done:
      // Set outright, as a job with nothing to fetch has a total size of 0 and no quotient to
      // show.
      progress.total = progress.download = progress.decompress = 1;
      break;
    case eDownloadState::Error:
      progress.error = m_ErrorMsg;
      break;
  }
  return progress;
}

// --- fetching the list ---

void SovoAssetBundleDownload::InnerState_GetBundleInfo::EnterState() {
  // Address and file name are joined as they are, so the configured address must end with its own
  // separator.
  std::string url = SovoAssetBundleManager::Instance().DownloadUrl() +
                    SovoAssetBundleManager::Instance().BundleInfoFileName();
  engine::LogInfo("Downloading: {}", url);
  m_Request = engine::Services::Web().Get(std::move(url));
}

// Waits for one of two things: the answer to the mobile data question once it was asked, otherwise
// the end of the request. The request is released as soon as its result is used, so a finished
// list is applied once.
void SovoAssetBundleDownload::InnerState_GetBundleInfo::UpdateState() {
  if (m_AskedToStart) {
    if (!*m_StartConfirmed) return;
    m_AskedToStart = false;
    m_Fsm->ChangeState(eDownloadState::DownloadBundle);
    return;
  }
  if (!m_Request || !m_Request->IsDone()) return;
  if (m_Request->HasError()) {
    m_Job.m_ErrorMsg = m_Request->Error();
    m_Request.reset();
    m_Fsm->ChangeState(eDownloadState::Error);
    return;
  }
  try {
    SovoAssetBundleManager::Instance().DeserializeFromJson(m_Request->Bytes());
  } catch (const std::exception& error) {
    engine::LogError("The archive list cannot be read: {}", error.what());
    m_Job.m_ErrorMsg = std::string("The archive list cannot be read: ") + error.what();
    m_Request.reset();
    m_Fsm->ChangeState(eDownloadState::Error);
    return;
  }
  m_Request.reset();
  // Has to follow DeserializeFromJson, which sets the hashes and sizes that the list is built
  // from.
  BuildDownloadList();
  if (m_Job.m_DownloadList.empty()) {
    m_Fsm->ChangeState(eDownloadState::Done);
    return;
  }
  if (engine::Services::Installed().device &&
      engine::Services::GetDevice().Reachability() == engine::NetworkReachability::eCarrierData) {
    // Whole megabytes, rounded down: 5767168 bytes (5.5 MB) are announced as 5, and anything below
    // 1048576 as 0.
    int64_t megabytes = m_Job.m_TotalCompressedFileSize / kMegabyte;
    engine::LogInfo("Asking before {} MB are fetched over mobile data", megabytes);
    std::string question =
        base::Format(TextManager::GetInstance().GetText("StartScreen_MSG_StartDownload"), megabytes);
    *m_StartConfirmed = false;
    std::shared_ptr<bool> confirmed = m_StartConfirmed;
    if (MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, "", question, [confirmed] { *confirmed = true; }, {})) {
      m_AskedToStart = true;
      return;
    }
    // No box can be shown: the download starts at once.
  }
  m_Fsm->ChangeState(eDownloadState::DownloadBundle);
}

void SovoAssetBundleDownload::InnerState_GetBundleInfo::BuildDownloadList() {
  m_Job.m_CurrentBundleIndex = 0;
  m_Job.m_CurrentDownloadIndex = 0;
  m_Job.m_TotalCompressedFileSize = 0;
  m_Job.m_DownloadList.clear();
  m_Job.m_BundleCountToDownload = 0;
  const engine::DataFolder& folder = engine::Services::Data();
  const bool hasResources = engine::Services::Installed().resources != nullptr;
  for (auto& [type, bundle] : m_Job.m_BundleTable) {
    // Only root types are fetched. Scene, for one, has Building as its parent and is passed over.
    if (bundle->Parent()) continue;
    // A type the list does not name has nothing to fetch.
    if (bundle->Hash().empty()) continue;
    // Only lengths are compared, so a launch with a current cache reads no archive.
    if (folder.Length(bundle->GetBundleNameWithHash()) == bundle->UncompressedFileSize()) continue;
    // The pointers are borrowed from the table, which must keep its entries for as long as the job
    // runs.
    m_Job.m_DownloadList.push_back(bundle.get());
    // Packaged archives are part of the total too, because their decode advances the same
    // progress.
    m_Job.m_TotalCompressedFileSize += bundle->CompressedFileSize();
    std::string packaged = SovoAssetBundleManager::PackagedPath(type, bundle->Hash());
    if (!hasResources || !engine::Services::GetResources().Exists(packaged)) ++m_Job.m_BundleCountToDownload;
  }
}

// --- fetching and decoding the archives ---

void SovoAssetBundleDownload::InnerState_DownloadBundle::Fail(const std::string& message) {
  // Copied before the request is released, since the text may belong to it. Callers must return
  // right after Fail, as the archive's working data is gone.
  m_Job.m_ErrorMsg = message;
  m_Request.reset();
  m_Bytes.reset();
  m_Decompression.reset();
  m_Fsm->ChangeState(eDownloadState::Error);
}

// The phase follows from which members are set: none for a new archive, m_Request while fetching,
// m_Decompression while decoding. One call passes through every phase that is ready, so packaged
// bytes are read, the decoder started and a first slice decoded in the same frame.
void SovoAssetBundleDownload::InnerState_DownloadBundle::UpdateState() {
  SovoAssetBundle* bundle = m_Job.Current();
  if (!bundle) {
    m_Fsm->ChangeState(eDownloadState::Done);
    return;
  }
  if (!m_Request && !m_Bytes && !m_Decompression) {
    std::string packaged = SovoAssetBundleManager::PackagedPath(bundle->BundleType(), bundle->Hash());
    if (engine::Services::Installed().resources && engine::Services::GetResources().Exists(packaged)) {
      m_Bytes = engine::Services::GetResources().Read(packaged);
      m_FromServer = false;
      engine::LogWarning("Read From Cache For {}", bundle->GetBundleNameWithHash());
    }
    // Without packaged bytes the archive comes from the server. m_FromServer remembers the source
    // for the count of fetched archives.
    if (!m_Bytes) {
      std::string url = SovoAssetBundleManager::Instance().DownloadUrl() + bundle->GetCompressedName();
      engine::LogInfo("Downloading: {}", url);
      m_Request = engine::Services::Web().Get(std::move(url));
      m_FromServer = true;
    }
  }
  // The request stays set during the decode, because its progress still feeds the counters below.
  // Without the test of m_Decompression the bytes would be taken from it again at each step.
  if (m_Request && !m_Bytes && !m_Decompression && m_Request->IsDone()) {
    if (m_Request->HasError()) {
      Fail(m_Request->Error());
      return;
    }
    m_Bytes = m_Request->Bytes();
  }
  try {
    if (m_Bytes && !m_Decompression) {
      m_Decompression = std::make_unique<BundleDecompression>(std::move(*m_Bytes), *bundle);
      // Moving the string out leaves the optional engaged, so it has to be emptied explicitly.
      m_Bytes.reset();
      m_Decompression->Decompress_Init();
    }
    if (m_Decompression && !m_Decompression->End()) {
      m_Decompression->Decompress_Update();
      // Ending in the same call lets the code below move on to the next archive without an extra
      // frame.
      if (m_Decompression->Finished()) m_Decompression->Decompress_End();
    }
  } catch (const std::exception& error) {
    // A failed decode would fail again at every step: the job ends here, and the next launch fetches the
    // archive again, as its cached file is not of the listed length.
    engine::LogError("Archive {} cannot be decoded: {}", bundle->GetBundleNameWithHash(), error.what());
    Fail("Archive " + bundle->GetBundleName() + " cannot be decoded: " + error.what());
    return;
  }

  // Both fractions are scaled by the listed compressed size, so fetch and decode add up in one
  // unit: 0.25 of 4000 bytes counts as 1000. A packaged archive has no request and counts 0 here
  // until it is finished.
  m_Job.m_DownloadingCompressedFileSize =
      m_Request ? static_cast<int64_t>(m_Request->DownloadProgress() * bundle->CompressedFileSize()) : 0;
  m_Job.m_DeCompressingFileSize =
      m_Decompression ? static_cast<int64_t>(m_Decompression->Progress() * bundle->CompressedFileSize()) : 0;

  if (m_Decompression && m_Decompression->End()) {
    if (m_FromServer) ++m_Job.m_CurrentDownloadIndex;
    m_Request.reset();
    m_Bytes.reset();
    m_Decompression.reset();
    // The running counters are cleared in the same step that books the full size as finished;
    // otherwise the archive would be counted twice in the total.
    m_Job.m_DownloadingCompressedFileSize = 0;
    m_Job.m_DeCompressingFileSize = 0;
    m_Job.m_DownloadedCompressedFileSize += bundle->CompressedFileSize();
    m_Job.m_DeCompressedFileSize += bundle->CompressedFileSize();
    ++m_Job.m_CurrentBundleIndex;
  }
  if (!m_Job.Current()) m_Fsm->ChangeState(eDownloadState::Done);
}

void SovoAssetBundleDownload::InnerState_DownloadBundle::ExitState() {
  m_Request.reset();
  m_Bytes.reset();
  m_Decompression.reset();
}

// Follows the marker's text to the previous cache file. Without a marker nothing is deleted. The
// file and its partial are tested separately, as either can exist without the other.
void SovoAssetBundleDownload::InnerState_DownloadBundle::DeleteOldBundle(const engine::DataFolder& folder,
                                                                         std::string_view markerName) {
  std::optional<std::string> old = folder.Read(markerName);
  if (!old) return;
  if (!IsPlainFileName(*old)) {
    engine::LogWarning("The marker {} names no file of the cache; nothing is deleted", markerName);
    return;
  }
  if (folder.Exists(*old)) folder.Delete(*old);
  // A decode that stopped with the process left its unfinished file beside the one the marker names.
  const std::string partial = engine::DataFolder::PartialName(*old);
  if (folder.Exists(partial)) folder.Delete(partial);
}

// --- one archive's decode ---

SovoAssetBundleDownload::InnerState_DownloadBundle::BundleDecompression::BundleDecompression(
    std::string bytes, SovoAssetBundle& bundle)
    : m_Bytes(std::move(bytes)), m_Bundle(bundle) {}

// Throws on failure, leaving the clean-up to UpdateState. If the header is refused, the marker
// still names the file just deleted, which DeleteOldBundle copes with by testing for existence.
void SovoAssetBundleDownload::InnerState_DownloadBundle::BundleDecompression::Decompress_Init() {
  const engine::DataFolder& folder = engine::Services::Data();
  const std::string markerName = m_Bundle.GetBundleName();
  const std::string outName = m_Bundle.GetBundleNameWithHash();
  // The archive may be open on the file about to be replaced.
  m_Bundle.UnloadAssetBundle(true);
  // Must come before the writer is opened: when the hash is unchanged, the marker names outName
  // itself, and a later deletion could hit the file being written.
  DeleteOldBundle(folder, markerName);
  DecompressFileLZMA_Init(outName);
  // From here the marker names the new file; should the decode stop half way, the next launch finds that
  // file short of its listed length and fetches the archive again.
  if (!folder.Write(markerName, outName))
    throw std::runtime_error("the marker " + markerName + " cannot be written");
}

void SovoAssetBundleDownload::InnerState_DownloadBundle::BundleDecompression::DecompressFileLZMA_Init(
    const std::string& outName) {
  // Guards the reads of bytes 0 to 12 below.
  if (m_Bytes.size() < kHeaderBytes)
    throw LzmaDecoder::Error("the download has " + std::to_string(m_Bytes.size()) +
                             " bytes, too few for a header");
  const auto* data = reinterpret_cast<const uint8_t*>(m_Bytes.data());
  uint64_t declared = 0;
  // The size is stored lowest byte first: 10 27 and six zero bytes give 0x10 + (0x27 << 8) =
  // 10000. The widening cast is needed because shifts go up to 56 bits.
  for (int i = 0; i < 8; ++i)
    declared |= static_cast<uint64_t>(data[5 + i]) << (8 * i);
  // The header's size must be the list's: a larger one would write past what the cache expects, and the
  // unknown-size marker is not used by the archives.
  if (declared != static_cast<uint64_t>(m_Bundle.UncompressedFileSize()))
    throw LzmaDecoder::Error("the stream declares " + std::to_string(declared) + " bytes, the list " +
                             std::to_string(m_Bundle.UncompressedFileSize()));
  m_Coder.SetDecoderProperties(std::span<const uint8_t>(data, 5));
  m_Output.emplace(engine::Services::Data().OpenWriter(outName));
  if (!m_Output->IsOpen()) throw std::runtime_error("the cache file " + outName + " cannot be created");
  // The callback points at the writer inside this object, and the coded span points into m_Bytes.
  // Neither may move or change before CodeEnd; the state therefore holds this object through a
  // unique_ptr.
  engine::DataFolder::Writer* output = &*m_Output;
  auto write = [output](std::span<const uint8_t> bytes) {
    if (!output->Append(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
      throw std::runtime_error("the cache file cannot be written");
  };
  std::span<const uint8_t> coded(data + kHeaderBytes, m_Bytes.size() - kHeaderBytes);
  m_Coder.CodeInit(coded, write, m_Bytes.size(), declared);
}

void SovoAssetBundleDownload::InnerState_DownloadBundle::BundleDecompression::Decompress_Update() {
  // One slice a call, so 33000000 decoded bytes need at least 100 calls.
  m_Progress = m_Coder.CodeUpdate(kDecodeStepBytes);
}

// m_End is set last, so a failed Commit throws with the archive still unfinished. The input is
// released only after CodeEnd, since the decoder reads from it.
void SovoAssetBundleDownload::InnerState_DownloadBundle::BundleDecompression::Decompress_End() {
  m_Coder.CodeEnd();
  if (!m_Output->Commit())
    throw std::runtime_error("the cache file " + m_Bundle.GetBundleNameWithHash() + " cannot be kept");
  m_Output.reset();
  m_Bytes.clear();
  m_Bytes.shrink_to_fit();
  m_End = true;
}

// --- the ends ---

void SovoAssetBundleDownload::InnerState_Done::EnterState() {
  // What the job held went with its states; nothing else waits to be released.
  engine::LogInfo("Archives are ready");
}

// Relies on m_ErrorMsg being set before the change of state, as the other states do.
void SovoAssetBundleDownload::InnerState_Error::EnterState() {
  engine::LogWarning("Archive download stopped: {}", m_Job.m_ErrorMsg);
}
