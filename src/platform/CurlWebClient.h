#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/WebRequest.h"

namespace platform {

struct CurlTransfer;

// The desktop's web client: every transfer runs inside one libcurl multi handle that is moved on without
// waiting, so a closed port, a silent server or a slow download never holds up a frame. HTTP and HTTPS only,
// certificates and host names verified; a GET follows up to five redirects, a post none.
class CurlWebClient : public engine::WebClient {
 public:
  struct Options {
    float timeoutSeconds = 60;  // a whole exchange, unless the request names its own
    float connectTimeoutSeconds = 15;
    int64_t maxReplyBytes = int64_t{512} << 20;  // a longer reply ends as an error
  };

  CurlWebClient();
  explicit CurlWebClient(Options options);
  ~CurlWebClient() override;

  void Update() override;
  int InFlight() const override { return static_cast<int>(m_Transfers.size()); }
  void Wait(int maxMilliseconds) override;

 protected:
  void Start(const std::shared_ptr<engine::WebRequest>& request) override;
  void Cancel(engine::WebRequest& request) override;

 private:
  void Release(CurlTransfer& transfer);

  Options m_Options;
  void* m_Multi = nullptr;
  std::vector<std::unique_ptr<CurlTransfer>> m_Transfers;
};

}  // namespace platform
