#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

class WebClient;

// Text fields sent as an ordinary URL-encoded form body, in the order they were added.
class WebForm {
 public:
  WebForm& Add(std::string name, std::string value);
  const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_Fields; }
  // "name=value&..." with every byte outside the unreserved set percent-encoded.
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> m_Fields;
};

// Percent-encodes every byte but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);

enum class WebMethod { eGet, ePost };

struct WebRequestSpec {
  std::string url;
  WebMethod method = WebMethod::eGet;
  std::string body;         // sent as it is with a post
  std::string contentType;  // of the body; empty sends none
  // The whole exchange may take at most this long; 0 or less takes the client's default.
  float timeoutSeconds = 0;
};

// One web exchange, polled each frame. Nothing about it ever blocks: reading its state moves the transfer on
// without waiting. A status outside 200-299 ends it as an error, as a refused connection or a time-out does.
// Dropping the last pointer to a request in flight cancels it.
class WebRequest {
 public:
  explicit WebRequest(WebRequestSpec spec) : m_Spec(std::move(spec)) {}
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  const std::string& Url() const { return m_Spec.url; }
  const WebRequestSpec& Spec() const { return m_Spec; }

  // True once the exchange has ended, with a reply or with an error.
  bool IsDone();
  bool HasError() const { return !m_Error.empty(); }
  // The transport's error text; empty while in flight and after success.
  const std::string& Error() const { return m_Error; }
  // The HTTP status of the reply; 0 until one has arrived.
  int Status() const { return m_Status; }
  // The body received so far; the whole body once done.
  const std::string& Bytes() const { return m_Bytes; }
  // 0 to 1: bytes received over the announced length (0 while unknown, 1 once done).
  float DownloadProgress() const;
  // Ends the exchange now as the error "Aborted"; nothing when it has ended.
  void Abort();

 private:
  friend class WebClient;

  WebRequestSpec m_Spec;
  WebClient* m_Client = nullptr;
  bool m_Done = false;
  int m_Status = 0;
  std::string m_Error;
  std::string m_Bytes;
  int64_t m_ExpectedBytes = -1;
};

// Starts web exchanges and moves them on. The desktop client speaks HTTP and HTTPS only, with certificates
// verified.
class WebClient : public Service {
 public:
  WebClient() = default;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;
  // Ends every request it started that is still in flight with the error "The web client shut down", so
  // that no request, dropped later, reaches back into a client that is gone.
  ~WebClient() override;

  std::shared_ptr<WebRequest> Get(std::string url);
  std::shared_ptr<WebRequest> PostForm(std::string url, const WebForm& form);
  std::shared_ptr<WebRequest> Send(WebRequestSpec spec);

  // Moves every transfer on as far as it can go without waiting.
  void Update() override = 0;
  // Exchanges started and not yet ended.
  virtual int InFlight() const = 0;
  // Sleeps until some transfer has news or the time is up. Only for tools that run frames on a virtual
  // clock and must not let one pass while a reply is on its way; the game itself never waits.
  virtual void Wait(int maxMilliseconds) = 0;

 protected:
  // Takes the request on; an implementation that cannot start it calls Fail at once.
  virtual void Start(const std::shared_ptr<WebRequest>& request) = 0;
  // Called when a request is dropped or aborted while in flight.
  virtual void Cancel(WebRequest& request) = 0;

  static void Attach(WebRequest& request, WebClient* client) { request.m_Client = client; }
  static void Append(WebRequest& request, std::string_view bytes) { request.m_Bytes.append(bytes); }
  static void SetExpectedBytes(WebRequest& request, int64_t bytes) { request.m_ExpectedBytes = bytes; }
  static void SetStatus(WebRequest& request, int status) { request.m_Status = status; }
  // Ends the request: with an empty error when the status is 2xx, else with the error given or one that
  // names the status.
  static void Finish(WebRequest& request, std::string error);

  friend class WebRequest;

 private:
  // What Send started, while it may still be in flight.
  std::vector<std::weak_ptr<WebRequest>> m_Sent;
};

}  // namespace engine
