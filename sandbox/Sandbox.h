#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "sandbox/Clock.h"
#include "sandbox/Settings.h"
#include "sandbox/Store.h"

namespace httplib {
class Server;
}

namespace sandbox {

// Faults that a test injects through the control endpoints; each counts down as it strikes.
struct Faults {
  int Refuse = 0;  // answer the next posts with 503, running nothing
  int Lose = 0;    // run the next batches, keep their replies, then answer 503 as if the reply were lost
  int Garble = 0;  // run the next batches and answer bytes that do not inflate
  int Kill = 0;    // run the next batch, keep its replies, then end the process before answering
  int Commit = 0;  // run the next batches and fail their commit, keeping nothing, as a full disk would
  int32_t PostCmd =
      0;  // refuse, lose, garble, kill and commit strike only posts holding this command; 0: any
  int ResultCount = 0;
  int32_t ResultCmd = 0;   // 0: any command
  int64_t ResultCode = 0;  // answer the next matching commands with this result, running nothing
  int Tamper = 0;          // change one character of the next battle reports, as if changed on the way
  int StatusCount = 0;
  int32_t StatusCmd = 0;  // answer the next commands of this id "Status" 0, running nothing
};

// An HTTP answer before it goes out.
struct Answer {
  int Status = 200;
  std::string Body;
  std::string ContentType = "text/plain";
};

// The stand-in server: the gateway, the archives, the pages the start-up parameters name and, with
// --control, the test endpoints. One batch or control request at a time touches the store.
class Sandbox {
 public:
  explicit Sandbox(Settings settings);
  ~Sandbox();

  // Serves on 127.0.0.1 until Stop; calls ready with the base address once listening.
  bool Run(const std::function<void(const std::string& baseUrl)>& ready);
  void Stop();

  // The gateway: a form-encoded post, answered with a zlib-compressed reply array.
  Answer Post(std::string_view body);
  // A file of the archive folder; a path that climbs out of it is refused.
  Answer Archive(std::string_view path);
  Answer Control(std::string_view action, const std::map<std::string, std::string>& form);

  const std::string& BaseUrl() const { return m_BaseUrl; }

 private:
  Answer RunBatch(int32_t uid, const std::string& sessionId, bool plain, const Json& commands);

  Settings m_Settings;
  Store m_Store;
  Clock m_Clock;
  Faults m_Faults;
  // How many commands of each id the sandbox has run for each player since it started.
  std::map<std::pair<int32_t, int32_t>, int64_t> m_Ran;
  std::mt19937_64 m_Random;
  std::mutex m_Mutex;
  std::string m_BaseUrl;
  std::unique_ptr<httplib::Server> m_Server;
};

// application/x-www-form-urlencoded: absent when a field is malformed or named twice.
std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body);

}  // namespace sandbox
