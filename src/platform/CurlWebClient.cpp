/*
 * Runs many HTTP exchanges at once by polling. Start configures an easy handle and adds it to the
 * shared multi handle, Update moves all transfers on and finishes the completed ones, and Wait
 * sleeps until there is activity before it updates. A transfer sits in m_Transfers from a
 * successful start until Release detaches and frees it. Progress depends on Update or Wait being
 * called regularly, and nothing here locks, so calls on one client must not overlap.
 */
#include "platform/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/scene/Log.h"

namespace platform {

using engine::WebRequest;

// One exchange in flight. Its address must not change, because curl holds pointers to it and to
// its error buffer; hence the vector stores unique_ptrs. The request is not owned and must stay
// alive until it is ended or cancelled.
struct CurlTransfer {
  CURL* easy = nullptr;
  WebRequest* request = nullptr;
  int64_t maxBytes = 0;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* handle) {
  return static_cast<CURLM*>(handle);
}

// Clients may be created on several threads, and call_once lets exactly one of them run the global
// setup while the others wait for it.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(float seconds) {
  return static_cast<long>(std::max(1.0f, seconds * 1000.0f));
}

}  // namespace

// libcurl's callbacks reach the request through these, which may touch its protected state.
struct CurlCallbacks : engine::WebClient {
  // The limit is tested before appending, so the stored reply cannot pass it: with a limit of 100
  // and 90 bytes held, a chunk of 10 is kept and one of 11 stops the transfer.
  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    const size_t bytes = size * count;
    if (static_cast<int64_t>(transfer.request->Bytes().size() + bytes) > transfer.maxBytes) {
      transfer.tooLarge = true;
      return 0;  // makes curl stop the transfer with a write error
    }
    Append(*transfer.request, std::string_view(data, bytes));
    return bytes;
  }
  // curl reports a total of 0 while the length is unknown, so only a positive one is passed on.
  // Returning anything but 0 would normally abort the transfer.
  static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<CurlTransfer*>(user);
    if (downloadTotal > 0) SetExpectedBytes(*transfer.request, downloadTotal);
    return 0;
  }
  // The status goes in before Finish, so whatever runs on finishing can already read it.
  static void End(WebRequest& request, int status, std::string error) {
    SetStatus(request, status);
    Finish(request, std::move(error));
  }
};

CurlWebClient::CurlWebClient() : CurlWebClient(Options{}) {}

CurlWebClient::CurlWebClient(Options options) : m_Options(options) {
  InitialiseCurlOnce();
  m_Multi = curl_multi_init();
}

// Requests still in flight are ended with an error, so their owners are not left waiting. Release
// shrinks the vector, which ends the loop, and every easy handle is gone before the multi handle
// is cleaned up.
CurlWebClient::~CurlWebClient() {
  while (!m_Transfers.empty()) {
    CurlTransfer& transfer = *m_Transfers.back();
    CurlCallbacks::End(*transfer.request, 0, "The web client shut down");
    Release(transfer);
  }
  curl_multi_cleanup(Multi(m_Multi));
}

// A transfer that cannot start ends its request inside this call, with status 0 and an error, and
// is not added to m_Transfers.
void CurlWebClient::Start(const std::shared_ptr<WebRequest>& request) {
  const engine::WebRequestSpec& spec = request->Spec();
  auto transfer = std::make_unique<CurlTransfer>();
  transfer->request = request.get();
  transfer->maxBytes = m_Options.maxReplyBytes;
  CURL* easy = curl_easy_init();
  if (!easy || !m_Multi) {
    if (easy) curl_easy_cleanup(easy);
    CurlCallbacks::End(*request, 0, "The web client could not start a transfer");
    return;
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlCallbacks::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlCallbacks::OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
  // curl leaves progress reports off by default; without this line OnProgress would not be called.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(m_Options.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                   Milliseconds(spec.timeoutSeconds > 0 ? spec.timeoutSeconds : m_Options.timeoutSeconds));
  // Large bodies would otherwise wait a second for a "100 Continue" that simple servers never send.
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  if (!spec.contentType.empty()) {
    transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + spec.contentType).c_str());
  }
  // curl does not copy the list, so the transfer keeps it until the easy handle has been cleaned
  // up.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  if (spec.method == engine::WebMethod::ePost) {
    // The body stays in the request, which cancels the transfer before it lets the body go.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    // Also turns the request into a POST. The explicit length lets the body contain zero bytes,
    // where curl would otherwise measure it with strlen.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, spec.body.data());
  } else {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  // The handle did not join the multi handle and the transfer is not in the vector, so both curl
  // objects are freed by hand here instead of through Release.
  if (curl_multi_add_handle(Multi(m_Multi), easy) != CURLM_OK) {
    curl_slist_free_all(transfer->headers);
    curl_easy_cleanup(easy);
    CurlCallbacks::End(*request, 0, "The web client could not start a transfer");
    return;
  }
  m_Transfers.push_back(std::move(transfer));
}

// The easy handle leaves the multi handle before its cleanup, as libcurl requires, and the header
// list goes after the handle that used it. Erasing destroys the transfer, so the caller's
// reference is dead on return.
void CurlWebClient::Release(CurlTransfer& transfer) {
  curl_multi_remove_handle(Multi(m_Multi), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  curl_slist_free_all(transfer.headers);
  auto it = std::find_if(m_Transfers.begin(), m_Transfers.end(),
                         [&](const std::unique_ptr<CurlTransfer>& item) { return item.get() == &transfer; });
  if (it != m_Transfers.end()) m_Transfers.erase(it);
}

// Ends the transfer silently, setting neither status nor error. A request that is not in flight is
// ignored.
void CurlWebClient::Cancel(WebRequest& request) {
  auto it =
      std::find_if(m_Transfers.begin(), m_Transfers.end(),
                   [&](const std::unique_ptr<CurlTransfer>& item) { return item->request == &request; });
  if (it != m_Transfers.end()) Release(**it);
}

void CurlWebClient::Update() {
  if (m_Transfers.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(m_Multi), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(m_Multi), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(
        m_Transfers.begin(), m_Transfers.end(),
        [&](const std::unique_ptr<CurlTransfer>& item) { return item->easy == message->easy_handle; });
    if (it == m_Transfers.end()) continue;
    CurlTransfer& transfer = **it;
    // Stays 0 when no HTTP response arrived, for example after a refused connection.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // Tested first, since curl itself would report only a write error. A reply such as 404 counts
    // as a success for curl, so it leaves the error empty and shows in the status alone.
    if (transfer.tooLarge) {
      error = "The reply is longer than " + std::to_string(m_Options.maxReplyBytes) + " bytes";
    } else if (message->data.result != CURLE_OK) {
      error = transfer.error[0] ? transfer.error : curl_easy_strerror(message->data.result);
    }
    CurlCallbacks::End(*transfer.request, static_cast<int>(status), std::move(error));
    Release(transfer);
  }
}

// Returns at once when nothing is in flight instead of sleeping out the time. A negative limit
// counts as 0.
void CurlWebClient::Wait(int maxMilliseconds) {
  if (m_Transfers.empty()) return;
  curl_multi_poll(Multi(m_Multi), nullptr, 0, std::max(0, maxMilliseconds), nullptr);
  Update();
}

}  // namespace platform
