#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/WebRequest.h"

class NetworkEngine;

// One request of the per-service path: a signed form (or a plain fetch) to one of a group of alternative
// addresses, with its own retry, ignore and failure options.
class HttpRequest {
 public:
  using CallbackFunc = std::function<void(HttpRequest&)>;
  using FormFields = std::vector<std::pair<std::string, std::string>>;
  enum class FailOperationType { None = 0, ErrorDialog = 1 };

  HttpRequest(std::vector<std::string> urls, std::optional<FormFields> hash, std::string key,
              CallbackFunc callback, bool compression);

  // The address for the current try: the alternative at the engine's retry count, else the first.
  std::string Url() const;
  // The form signed with "verify": the MD5 of the fields sorted by name as "a=1&b=2" followed by the key.
  // Absent for a plain fetch.
  std::optional<engine::WebForm> GetForm() const;
  void Callback();

  bool CanRetryWhenErrorOrTimeout() const { return m_Retryable; }
  void SetCanRetryWhenErrorOrTimeout(bool retry) { m_Retryable = retry; }
  bool CanIgnoreWhenErrorOrTimeout() const { return m_Ignorable; }
  void SetCanIgnoreWhenErrorOrTimeout(bool ignore) { m_Ignorable = ignore; }
  FailOperationType FailOperation() const { return m_FailOperation; }
  void SetFailOperation(FailOperationType operation) { m_FailOperation = operation; }
  bool Compression() const { return m_Compression; }
  const std::string& Result() const { return m_Result; }
  void SetResult(std::string result) { m_Result = std::move(result); }

  int32_t SerialId = 0;

 private:
  std::vector<std::string> m_Url;
  std::optional<FormFields> m_Hash;
  std::string m_Key;
  bool m_Retryable = false;
  bool m_Ignorable = false;
  bool m_Compression = false;
  std::string m_Result;
  FailOperationType m_FailOperation = FailOperationType::ErrorDialog;
  CallbackFunc m_pFunc;
};

// The connection of the per-service request in flight.
class CommonHttpConnect {
 public:
  explicit CommonHttpConnect(NetworkEngine& engine) : m_Engine(engine) {}

  void Initial(std::shared_ptr<HttpRequest> request) { m_Request = std::move(request); }
  bool Connect();
  bool IsGotResponse();
  bool ParseResponse();
  // Gives up the request: calls it back and takes it off the queue.
  void Ignore();
  void Release();

  bool CanRetryWhenErrorOrTimeout() const { return m_Request && m_Request->CanRetryWhenErrorOrTimeout(); }
  bool CanIgnoreWhenErrorOrTimeout() const { return m_Request && m_Request->CanIgnoreWhenErrorOrTimeout(); }
  HttpRequest::FailOperationType FailOperation() const {
    return m_Request ? m_Request->FailOperation() : HttpRequest::FailOperationType::None;
  }
  std::string Url() const { return m_Request ? m_Request->Url() : std::string(); }

 private:
  NetworkEngine& m_Engine;
  std::shared_ptr<engine::WebRequest> www;
  std::shared_ptr<HttpRequest> m_Request;
};
