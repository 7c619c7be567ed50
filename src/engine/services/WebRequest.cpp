/*
 * Encodes form text and carries a web request from its start to its end. WebClient::Send links a
 * request to its client and hands it to the transport's Start; the transport ends it through
 * Finish, which settles the error and breaks the link. While m_Client is set and m_Done is false,
 * the request polls and cancels through that pointer.
 */
#include "engine/services/WebRequest.h"

#include <algorithm>

namespace engine {

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, so that bytes from 0x80 up give a table index from 0 to 15 below; a space, 0x20,
    // becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                            byte == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

WebForm& WebForm::Add(std::string name, std::string value) {
  m_Fields.emplace_back(std::move(name), std::move(value));
  return *this;
}

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : m_Fields) {
    if (!out.empty()) out.push_back('&');
    out += UrlEncode(name);
    out.push_back('=');
    out += UrlEncode(value);
  }
  return out;
}

WebRequest::~WebRequest() {
  if (!m_Done && m_Client) m_Client->Cancel(*this);
}

bool WebRequest::IsDone() {
  if (!m_Done && m_Client) m_Client->Update();
  return m_Done;
}

float WebRequest::DownloadProgress() const {
  if (m_Done) return 1;
  if (m_ExpectedBytes <= 0) return 0;
  // 50 of 200 bytes give 0.25; the cap holds when more arrives than was announced.
  return std::min(1.0f, static_cast<float>(static_cast<double>(m_Bytes.size()) / m_ExpectedBytes));
}

void WebRequest::Abort() {
  if (m_Done) return;
  if (m_Client) m_Client->Cancel(*this);
  m_Client = nullptr;
  m_Done = true;
  m_Error = "Aborted";
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url) {
  WebRequestSpec spec;
  spec.url = std::move(url);
  return Send(std::move(spec));
}

std::shared_ptr<WebRequest> WebClient::PostForm(std::string url, const WebForm& form) {
  WebRequestSpec spec;
  spec.url = std::move(url);
  spec.method = WebMethod::ePost;
  spec.body = form.Encode();
  spec.contentType = "application/x-www-form-urlencoded";
  return Send(std::move(spec));
}

// The derived client is already destroyed here, so Cancel can't be called; Finish clears m_Client
// instead.
WebClient::~WebClient() {
  for (const std::weak_ptr<WebRequest>& sent : m_Sent) {
    if (std::shared_ptr<WebRequest> request = sent.lock(); request && request->m_Client == this)
      Finish(*request, "The web client shut down");
  }
}

std::shared_ptr<WebRequest> WebClient::Send(WebRequestSpec spec) {
  std::erase_if(m_Sent, [](const std::weak_ptr<WebRequest>& sent) {
    const std::shared_ptr<WebRequest> request = sent.lock();
    return !request || request->m_Done;
  });
  auto request = std::make_shared<WebRequest>(std::move(spec));
  // Linked and listed before Start, which may finish the request at once and clear the link again.
  request->m_Client = this;
  m_Sent.push_back(request);
  Start(request);
  return request;
}

void WebClient::Finish(WebRequest& request, std::string error) {
  if (request.m_Done) return;
  // An error passed in wins over the status; without one, 404 gives "HTTP status 404".
  if (error.empty() && (request.m_Status < 200 || request.m_Status > 299)) {
    error = request.m_Status == 0 ? "No reply" : "HTTP status " + std::to_string(request.m_Status);
  }
  request.m_Error = std::move(error);
  request.m_Done = true;
  request.m_Client = nullptr;
}

}  // namespace engine
