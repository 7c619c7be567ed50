/*
 * Builds a command's request envelope and applies the reply to it. ToDictionary asks
 * MakeRequestParam for the parameters. Respond reads the result code, then lets ParseResponseData
 * or ParseErrorCode decide whether the command is done and its callback runs.
 */
#include "protocol/base/TorvRequest.h"

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "protocol/base/ProtocolError.h"

using Json = nlohmann::ordered_json;

TorvRequest::TorvRequest(CallbackFunc callback) : m_pFunc(std::move(callback)) {}

TorvRequest::~TorvRequest() = default;

Json TorvRequest::ToDictionary(int& hash) {
  hash = 0;
  Json dictionary = Json::object();
  dictionary["o"] = SerialId;
  dictionary["c"] = std::to_string(CmdId);
  Json params = MakeRequestParam();
  // Null parameters leave "p" out, while the default empty object is still sent.
  if (!params.is_null()) dictionary["p"] = std::move(params);
  return dictionary;
}

Json TorvRequest::MakeRequestParam() {
  return Json::object();
}

void TorvRequest::Respond(const Json& result) {
  auto code = result.is_object() ? result.find("r") : result.end();
  if (!result.is_object() || code == result.end()) {
    // A reply without a code counts as failed with code 1 and takes the error path below.
    ResultFlag = 1;
  } else {
    // The envelope's numbers are JSON numbers; anything else is a broken reply, not a result code.
    if (!code->is_number_integer() ||
        (code->is_number_unsigned() &&
         code->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))) {
      throw TorvProtocol::ProtocolError("r: not a JSON integer");
    }
    ResultFlag = code->get<int64_t>();
    if (ResultFlag == 0) {
      auto data = result.find("d");
      // A missing "d" is passed on as null, which a command with a reply list refuses by throwing.
      if (ParseResponseData(data == result.end() ? Json(nullptr) : *data)) {
        // If the callback throws here, IsDone is not set; on the error path it is set beforehand.
        SendCallback();
        IsDone = true;
      }
      return;
    }
  }
  IsDone = ParseErrorCode();
  if (IsDone) SendCallback();
}

bool TorvRequest::ParseResponseData(const Json&) {
  return true;
}

// By default a failed command is not done and its callback does not run; an override returning
// true changes both.
bool TorvRequest::ParseErrorCode() {
  return false;
}

void TorvRequest::SendCallback() {
  if (m_pFunc) m_pFunc(*this);
}
