#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

// One exchange with the game server. A feature creates a command with its response callback, fills the
// request fields and hands it to the network engine, which stamps the serial, asks for the dictionary form
// when a batch leaves, and later hands over the reply element that names the serial. Concrete commands
// (namespace TorvProtocol) derive through TorvProtocol::Command, which writes and reads their fields from
// one field list.
class TorvRequest {
 public:
  using CallbackFunc = std::function<void(TorvRequest&)>;

  explicit TorvRequest(CallbackFunc callback = nullptr);
  virtual ~TorvRequest();
  TorvRequest(const TorvRequest&) = delete;
  TorvRequest& operator=(const TorvRequest&) = delete;

  // {"o": serial, "c": "<id as decimal text>", "p": {...}}; writes 0 to hash.
  virtual nlohmann::ordered_json ToDictionary(int& hash);
  // The request parameters; the base has none.
  virtual nlohmann::ordered_json MakeRequestParam();
  // Applies one reply element {"o", "r", "d"}: records the result, parses "d" on result 0 and calls back.
  // A "d" that the command cannot read throws TorvProtocol::ProtocolError: the command stays undone and
  // its callback does not run.
  virtual void Respond(const nlohmann::ordered_json& result);
  // Fills the reply fields; the base reads nothing.
  virtual bool ParseResponseData(const nlohmann::ordered_json& data);
  // Whether a non-zero result still counts as done.
  virtual bool ParseErrorCode();
  virtual void SendCallback();

  int32_t SerialId = 0;
  int32_t CmdId = 0;
  bool CanCombined = true;
  int64_t ResultFlag = 0;
  bool IsDone = false;
  CallbackFunc m_pFunc;
};
