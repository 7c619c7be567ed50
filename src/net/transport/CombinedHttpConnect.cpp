/*
 * Takes one batch of queued commands through a single HTTP post. Initial selects the commands and
 * builds the form, Connect posts it, IsGotResponse is polled, ParseResponse applies the reply, and
 * Release clears everything for the next batch. The selected commands are held twice: the list
 * keeps the sending order, the map finds a command by serial when its reply element arrives.
 * Failures are reported through the engine's error fields as well as the return value.
 */
#include "net/transport/CombinedHttpConnect.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/Json.h"
#include "engine/services/Services.h"

#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/transport/GatewayAddress.h"
#include "net/transport/LogSafe.h"
#include "net/transport/NetworkDefine.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/base/BatchReply.h"
#include "protocol/base/TorvRequest.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kPrefix = "[Combinded Cnt] -- ";

std::string Now() {
  return std::to_string(GameTime::GetMilSecTime());
}

}  // namespace

// The address is cached for the whole class, so a later change to the configuration has no effect
// unless SetGameServerURL replaces it. Setting an empty address makes the next call read the
// configuration again.
std::string CombinedHttpConnect::GetGameServerURL() {
  if (s_GameServerURL.empty()) s_GameServerURL = GatewayAddress::FromSetting();
  return s_GameServerURL;
}

std::string CombinedHttpConnect::X(std::string_view input, std::string_view key) {
  std::string output(input);
  // An empty key leaves the input as it is, and also keeps the modulo below from dividing by zero.
  // With a two-byte key, input bytes 0, 1, 2 use key bytes 0, 1, 0.
  if (key.empty()) return output;
  for (size_t i = 0; i < output.size(); ++i)
    output[i] = char(output[i] ^ key[i % key.size()]);
  return output;
}

void CombinedHttpConnect::Initial(const std::list<std::shared_ptr<TorvRequest>>& queue, int32_t maxSerialId) {
  m_dicRequests.clear();
  m_listRequests.clear();
  // A command that cannot be combined travels alone when it reaches the head, without regard to
  // maxSerialId.
  if (!queue.empty() && !queue.front()->CanCombined) {
    m_listRequests.push_back(queue.front());
    m_dicRequests[queue.front()->SerialId] = queue.front();
  } else {
    bool metDone = false;
    for (const auto& request : queue) {
      // Stopping instead of skipping keeps the commands in order. If 5 and 7 can be combined but 6
      // cannot, the batch is 5 alone, then 6 goes by itself, then 7.
      if (!request->CanCombined || request->SerialId >= maxSerialId) break;
      if (request->IsDone) {
        metDone = true;
        continue;
      }
      m_dicRequests[request->SerialId] = request;
      m_listRequests.push_back(request);
    }
    if (metDone) {
      DebugUtils::Warning(std::string(kPrefix) + "Send same request!");
      // Done commands are purged only after the loop, because erasing from a list while walking it
      // would invalidate the iterator.
      m_Engine.RemoveDoneGameRequests();
    }
  }
  ContructRequestData();
}

void CombinedHttpConnect::ContructRequestData() {
  m_RequestForm.reset();
  m_RequestStringData.clear();
  m_RequestLogText.clear();
  // An empty batch leaves no form, which is what makes Connect return false.
  if (m_listRequests.empty()) return;

  GatewaySession session = m_Engine.CurrentSession();
  Json envelope = Json::object();
  envelope["u"] = session.Uid;
  envelope["t"] = m_listRequests.size();
  envelope["s"] = session.SessionId;
  Json commands = Json::array();
  for (const auto& request : m_listRequests) {
    int hash = 0;
    commands.push_back(request->ToDictionary(hash));
  }
  envelope["d"] = std::move(commands);
  m_RequestStringData = envelope.dump();
  // The log gets this copy with its secrets blanked, since the envelope carries the session id
  // under "s".
  m_RequestLogText = logsafe::Json(envelope);

  engine::WebForm form;
  form.Add("u", std::to_string(session.Uid));
  if (session.IsLoggedIn()) {
    std::string key = session.SessionIdBytes;
    if (key.empty()) key = GatewaySession::Of(session.Uid, session.SessionId).SessionIdBytes;
    // The order matters to the receiver, which has to undo Base64, then the XOR, then the
    // compression. Base64 comes last because scrambled bytes are not valid form text. The
    // signature below covers the encoded data, not the JSON.
    std::string data = base::Base64Encode(X(NetworkEngine::CompressFileOld(m_RequestStringData), key));
    form.Add("data", data);
    form.Add("k", base::Md5Hex(data + session.SessionId));
  } else {
    form.Add("data", m_RequestStringData);
    form.Add("k", base::Md5Hex(m_RequestStringData + session.SessionId));
  }
  m_RequestForm = std::move(form);
}

bool CombinedHttpConnect::Connect() {
  if (www || !m_RequestForm) return false;
  std::string url = GetGameServerURL();
  www = engine::Services::Web().PostForm(url, *m_RequestForm);
  DebugUtils::LogNetwork(std::string(kPrefix) + "Time: " + Now() + " Connect to " + url +
                         " requestStringData=" + m_RequestLogText);
  return true;
}

bool CombinedHttpConnect::IsGotResponse() {
  return www && www->IsDone();
}

bool CombinedHttpConnect::ParseResponse() {
  m_Engine.ErrorCode = 0;
  m_BrokenRequest.reset();
  if (!www) return false;
  if (www->HasError()) {
    m_Engine.ErrorCode = NetworkEngine::kCodeTransport;
    m_Engine.ErrorText = www->Error();
    DebugUtils::LogNetwork(std::string(kPrefix) + "Network response error:" + www->Error());
    return false;
  }

  std::optional<std::string> text;
  const std::string& body = www->Bytes();
  // The flag is used as a mask here, while CreateHttpRequestWithUri takes a bit number.
  if (NetworkDefine::sCompressedReponse & NetworkDefine::COMPRESSFLAG_GAME) {
    try {
      text = NetworkEngine::DecompressFile(body);
    } catch (const std::exception& failure) {
      // The body may carry anything; the report names its length only.
      std::string report =
          fmt::format("{}Exception when decompress the response from {}:\n msg={}:\n data={} bytes", kPrefix,
                      GetGameServerURL(), failure.what(), body.size());
      m_Engine.ErrorCode = NetworkEngine::kCodeUnreadable;
      m_Engine.ErrorText = report;
      DebugUtils::Error(std::string(kPrefix) + report);
    }
  } else {
    text = body;
    // The error text is filled even when the reply turns out well, so its presence does not mean
    // failure.
    m_Engine.ErrorText = logsafe::Text(body);
  }
  if (!text) return false;
  std::optional<Json> reply = base::TryParseJson(*text);
  std::string logged = reply ? logsafe::Json(*reply) : logsafe::Text(*text);
  DebugUtils::LogNetwork(std::string(kPrefix) + "Response :       Time: " + Now() + "\n" + logged);
  if (!reply) return false;
  // Commands leave the engine's queue through the callback, while m_dicRequests still holds a
  // shared pointer to each, so none is destroyed while the reply is being applied.
  const TorvProtocol::BatchOutcome outcome = TorvProtocol::ApplyBatchReply(
      *reply, m_dicRequests, [this](TorvRequest& request) { m_Engine.RemoveGameRequest(&request); });
  for (const std::string& warning : outcome.warnings)
    DebugUtils::Warning(std::string(kPrefix) + warning);
  if (outcome.errorCode) m_Engine.ErrorCode = *outcome.errorCode;
  if (outcome.errorSerialId) m_Engine.ErrorSerialId = *outcome.errorSerialId;
  if (outcome.errorCmdId) m_Engine.ErrorCmdId = *outcome.errorCmdId;
  if (outcome.broken) {
    // A reply that a command could not take ends the batch as unreadable, whatever else failed.
    m_BrokenRequest = outcome.broken;
    // Written after the outcome's own error fields so that the broken command's values replace
    // them.
    m_Engine.ErrorText = outcome.brokenText;
    m_Engine.ErrorCode = NetworkEngine::kCodeUnreadable;
    m_Engine.ErrorSerialId = m_BrokenRequest->SerialId;
    m_Engine.ErrorCmdId = m_BrokenRequest->CmdId;
  }
  return outcome.allSucceeded;
}

// Call this only when the reply and the batch are no longer needed: the raw bytes, Requests and
// Form are all emptied. Until www is dropped, Connect refuses to post again.
void CombinedHttpConnect::Release() {
  m_dicRequests.clear();
  m_listRequests.clear();
  m_RequestStringData.clear();
  m_RequestLogText.clear();
  m_RequestForm.reset();
  www.reset();
  m_BrokenRequest.reset();
}
