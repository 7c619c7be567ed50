// The per-service request path: one signed request at a time, to a group of alternative addresses.
#include "net/transport/HttpRequest.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Crypto.h"
#include "engine/services/Services.h"

#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/transport/LogSafe.h"
#include "net/transport/NetworkDefine.h"
#include "net/transport/NetworkEngine.h"

namespace {

constexpr const char* kRequestLogPrefix = "[Common Cnt] -- ";

std::string NowMilliseconds() {
  return std::to_string(GameTime::GetMilSecTime());
}

}  // namespace

HttpRequest::HttpRequest(std::vector<std::string> urls, std::optional<FormFields> hash, std::string key,
                         CallbackFunc callback, bool compression)
    : m_Url(std::move(urls)),
      m_Hash(std::move(hash)),
      m_Key(std::move(key)),
      m_Compression(compression),
      m_pFunc(std::move(callback)) {}

// The answer changes with the engine's retry count. With two addresses, try 0 uses the first,
// retry 1 the second, and retry 2 and later the first again; it does not cycle. If the chosen
// entry is empty, the first non-empty one is used, and with none the result is empty.
std::string HttpRequest::Url() const {
  if (m_Url.empty()) return {};
  // Clamped before the cast, since a negative count would become a huge index.
  auto retry = size_t(std::max(0, NetworkEngine::instance().RetryTimes()));
  const std::string& chosen = retry < m_Url.size() ? m_Url[retry] : m_Url.front();
  if (!chosen.empty()) return chosen;
  for (const std::string& url : m_Url) {
    if (!url.empty()) return url;
  }
  return {};
}

std::optional<engine::WebForm> HttpRequest::GetForm() const {
  if (!m_Hash) return std::nullopt;
  FormFields fields = *m_Hash;
  // The signature depends on this order. Fields b=2 and a=1 with key K are signed as the MD5 of
  // "a=1&b=2K"; fields of the same name keep the order they were given in.
  std::stable_sort(fields.begin(), fields.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  engine::WebForm form;
  std::string signed_;
  std::string names;
  for (const auto& [name, value] : fields) {
    form.Add(name, value);
    signed_ += name + "=" + value + "&";
    names += names.empty() ? name : "&" + name;
  }
  // Drops the last "&". The check matters because pop_back on an empty string is undefined.
  if (!signed_.empty()) signed_.pop_back();
  // Added after the loop, so the signature does not cover itself. The key enters the digest only
  // and is not sent as a field.
  form.Add("verify", base::Md5Hex(signed_ + m_Key));
  // The values and the signature may log a player in: the log names the fields only.
  DebugUtils::LogNetwork("[Http Request] :         Time :" + NowMilliseconds() + ". \n" + Url() +
                         "\n[data]:" + names);
  return form;
}

void HttpRequest::Callback() {
  // Calling an empty std::function would throw, so a request may be made without a callback.
  if (m_pFunc) m_pFunc(*this);
}

bool CommonHttpConnect::Connect() {
  if (www || !m_Request) return false;
  std::string url = m_Request->Url();
  std::optional<engine::WebForm> form = m_Request->GetForm();
  // A request without fields has no form and is fetched with GET.
  www = form ? engine::Services::Web().PostForm(url, *form) : engine::Services::Web().Get(url);
  DebugUtils::LogNetwork(std::string(kRequestLogPrefix) + "Connecting to " + url);
  return true;
}

bool CommonHttpConnect::IsGotResponse() {
  return www && www->IsDone();
}

bool CommonHttpConnect::ParseResponse() {
  if (!www || !m_Request) return false;
  std::string url = m_Request->Url();
  if (www->HasError()) {
    m_Engine.ErrorCode = NetworkEngine::kCodeServiceTransport;
    m_Engine.ErrorText = url + www->Error();
    DebugUtils::LogNetwork(std::string(kRequestLogPrefix) + "Response error: " + *m_Engine.ErrorText);
    return false;
  }
  const std::string& body = www->Bytes();
  std::string text;
  if (m_Request->Compression()) {
    try {
      text = NetworkEngine::DecompressFile(body);
    } catch (const std::exception& failure) {
      std::string report =
          fmt::format("Exception when decompress the response from {}:\n msg={}:\n data={} bytes", url,
                      failure.what(), body.size());
      m_Engine.ErrorCode = NetworkEngine::kCodeUnreadable;
      m_Engine.ErrorText = report;
      DebugUtils::Error(std::string(kRequestLogPrefix) + report);
      return false;
    }
    DebugUtils::LogNetwork(std::string(kRequestLogPrefix) + "Receive " + std::to_string(body.size()) +
                           " bytes, decompressed size is " + std::to_string(text.size()));
  } else {
    text = body;
    m_Engine.ErrorText = logsafe::Text(body);
  }
  // Only the first character is checked, not the whole JSON. Anything that does not open with a
  // brace or bracket, leading white space included, counts as a failure, and the request stays in
  // the queue.
  if (text.empty() || (text.front() != '{' && text.front() != '[')) return false;
  m_Request->SetResult(text);
  // This local pointer keeps the request alive through its removal from the queue and through a
  // callback that might release the connection.
  std::shared_ptr<HttpRequest> request = m_Request;
  // Removed before the callback, so code run by the callback no longer finds this request queued.
  m_Engine.RemoveHttpRequest(request.get());
  try {
    request->Callback();
  } catch (const std::exception& failure) {
    m_Engine.ErrorCode = NetworkEngine::kCodeUnreadable;
    m_Engine.ErrorText = std::string("per-service reply not applied: ") + failure.what();
    DebugUtils::Warning(std::string(kRequestLogPrefix) + *m_Engine.ErrorText);
    return false;
  }
  DebugUtils::LogNetwork(std::string(kRequestLogPrefix) + "Response:        Time :" + NowMilliseconds() +
                         ".\n" + logsafe::Text(text));
  return true;
}

// The callback runs here without a usable reply: Result is empty unless a reply had got as far as
// SetResult, so callbacks of ignorable requests must cope with an empty text.
void CommonHttpConnect::Ignore() {
  if (!m_Request) return;
  std::shared_ptr<HttpRequest> request = m_Request;
  m_Engine.RemoveHttpRequest(request.get());
  request->Callback();
}

// Drops the request as well as the post. Afterwards the retry and ignore options read false and
// FailOperation reads None, so read them first; Connect needs a new Initial.
void CommonHttpConnect::Release() {
  www.reset();
  m_Request.reset();
}

std::shared_ptr<HttpRequest> NetworkEngine::CreateHttpRequestWithUri(
    const std::vector<std::string>& urls, std::string_view uri,
    std::optional<std::vector<std::pair<std::string, std::string>>> hash, std::string key,
    std::function<void(HttpRequest&)> callback, int32_t appFlag) {
  std::vector<std::string> full;
  for (const std::string& url : urls)
    full.push_back(url + std::string(uri));
  // appFlag is a bit number: 3 tests the value 8. Numbers outside 0 to 30 mean an uncompressed
  // reply and are kept away from the shift.
  bool compression =
      appFlag >= 0 && appFlag < 31 && ((NetworkDefine::sCompressedReponse >> appFlag) & 1) != 0;
  auto request = std::make_shared<HttpRequest>(std::move(full), std::move(hash), std::move(key),
                                               std::move(callback), compression);
  request->SerialId = NextSerialId();
  std::lock_guard hold(m_HttpRequestsLock);
  m_HttpRequests.push_back(request);
  return request;
}

// Polled while a per-service request is in flight. It does nothing until a reply arrives or the
// timeout passes. Success and retry each return on their own; the clean-up at the end is reached
// only when the request is given up.
void NetworkEngine::CheckCurrentCommonConnectStatus() {
  CommonHttpConnect* connect = m_CommonHttpConnect.get();
  if (!connect) {
    m_State = eState::Idle;
    return;
  }
  // The first try is not counted, so a limit of 3 allows up to four tries.
  bool canRetry = m_RetryTimes < NetworkDefine::sMaxRetryTime;
  if (connect->IsGotResponse()) {
    bool parsed = connect->ParseResponse();
    if (!parsed && connect->CanIgnoreWhenErrorOrTimeout()) connect->Ignore();
    if (parsed) {
      m_State = eState::Idle;
      // Success after a retry means an alternative address answered, so the address groups are
      // reordered to put its kind first. This must come before the count is reset and before
      // Release, because Url depends on both.
      if (m_RetryTimes > 0) {
        if (IsIPStyle(connect->Url())) {
          NetworkDefine::RegroupURLWithIPFirst();
        } else {
          NetworkDefine::RegroupURLWithURLFirst();
        }
      }
      m_RetryTimes = 0;
      connect->Release();
      return;
    }
    if (connect->CanRetryWhenErrorOrTimeout() && canRetry) {
      RetryCommon();
      return;
    }
    m_State = eState::Idle;
    // The option decides whether the player sees a box. Without it the state stays Idle and the
    // failure passes without one.
    if (connect->FailOperation() == HttpRequest::FailOperationType::ErrorDialog) {
      ShowNoNetworkBox();
      m_HasReportedError = false;
      m_State = eState::DataError;
    }
  } else if (m_CurTime - m_ConnectTime > NetworkDefine::sConnectTimeout) {
    if (connect->CanIgnoreWhenErrorOrTimeout()) {
      // Given up silently: called back, and never a box, also once the retries are used up.
      connect->Ignore();
      if (canRetry) {
        RetryCommon();
        return;
      }
      m_State = eState::Idle;
    } else if (connect->CanRetryWhenErrorOrTimeout() && canRetry) {
      RetryCommon();
      return;
    } else {
      m_State = eState::Idle;
      if (connect->FailOperation() == HttpRequest::FailOperationType::ErrorDialog) {
        ShowNoNetworkBox();
        m_State = eState::Timeout;
      }
    }
  } else {
    return;
  }
  CloseWaitingHint();
  Clear();
  connect->Release();
}

void NetworkEngine::RetryCommon() {
  // Raising the count is what moves Url on to the next alternative address.
  ++m_RetryTimes;
  m_State = eState::Idle;
  m_WaitingDialog = true;
  OpenWaitingHint();
  DebugUtils::LogNetwork(std::string(kRequestLogPrefix) + "Retry " + std::to_string(m_RetryTimes));
  // Releasing the connection does not take the request off the queue, so it can be handed to
  // Initial again for the next try.
  if (m_CommonHttpConnect) m_CommonHttpConnect->Release();
}
