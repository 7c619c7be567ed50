#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/base/Text.h"
#include "protocol/base/TorvRequest.h"

namespace TorvProtocol {

// The kinds a field list may name, as C++ types:
//   int32_t, int64_t, float, Text                  scalars; replies carry them as JSON text
//   std::optional<int32_t|int64_t|float>            a reply number whose absence counts (no requests)
//   std::optional<R>                               a record R (a type with a Fields(auto&) list)
//   std::optional<std::vector<R>>                  a list of records
//   std::optional<std::vector<int32_t|int64_t|float|Text>>   a list of scalars
//   std::vector<int32_t>, std::vector<std::string> a list that the caller builds for a request
// A member that no list names (cRes, a record's client-side fields) never travels.

// How a reply treats a record nested in another record (or in a list element) whose value is not a JSON
// object: the session, city and social commands leave it at its defaults, the battle and economy commands
// refuse the reply. A command's own record gives defaults in both.
enum class eNesting { Lenient, Strict };

// Base of every concrete command. The derived class lists its wire fields once:
//
//   struct R_StartUpgrade : Command<R_StartUpgrade, 140006> {
//     using Command::Command;
//     std::optional<ResData> cRes;  // the caller's snapshot; never sent
//     int32_t cBUId = 0;
//     std::optional<ResData> sRes;
//     void Request(auto& field) { field("BUId", cBUId); }
//     void Reply(auto& field) { field("Res", sRes); }
//   };
//
// and the same two lists drive the client's request writer and reply reader and the sandbox's request
// reader and reply writer. A command without Request sends an empty "p"; one without Reply accepts any
// "d". The walks are defined out of line (FieldWalks.h), so a module's .cpp instantiates its commands with
// TORV_PROTOCOL_COMMAND and no header pulls in the JSON library.
template <class Derived, int32_t Id, eNesting Nesting = eNesting::Lenient>
class Command : public TorvRequest {
 public:
  static constexpr int32_t kCmdId = Id;
  static constexpr eNesting kNesting = Nesting;

  explicit Command(CallbackFunc callback = nullptr) : TorvRequest(std::move(callback)) { CmdId = Id; }

  nlohmann::ordered_json MakeRequestParam() override;
  bool ParseResponseData(const nlohmann::ordered_json& data) override;
};

}  // namespace TorvProtocol
