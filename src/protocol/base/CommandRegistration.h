#pragma once

// Included by the module files that define commands: instantiates the shared walks for a class and enters
// it in the catalogue. Use inside namespace TorvProtocol, once per class:
//
//   TORV_PROTOCOL_COMMAND(R_StartUpgrade);

#include <memory>

#include "protocol/base/Catalogue.h"
#include "protocol/base/FieldWalks.h"

namespace TorvProtocol {

template <class D>
CommandInfo MakeCommandInfo(const char* name) {
  CommandInfo info;
  info.CmdId = D::kCmdId;
  info.Name = name;
  info.Create = []() -> std::shared_ptr<TorvRequest> { return std::make_shared<D>(); };
  info.ReadRequest = [](TorvRequest& command, const Json& params) {
    TorvProtocol::ReadRequest(static_cast<D&>(command), params);
  };
  info.WriteReply = [](TorvRequest& command) { return TorvProtocol::WriteReply(static_cast<D&>(command)); };
  if constexpr (requires(const D& command) {
                  { D::Selects(command) } -> std::same_as<bool>;
                }) {
    info.Selects = [](TorvRequest& command) { return D::Selects(static_cast<const D&>(command)); };
  }
  info.RequestSchema = &TorvProtocol::RequestSchema<D>;
  info.ReplySchema = &TorvProtocol::ReplySchema<D>;
  info.AcceptsAnyReply = !walk::HasReply<D>;
  return info;
}

}  // namespace TorvProtocol

#define TORV_PROTOCOL_COMMAND(Class)                                           \
  template class TorvProtocol::Command<Class, Class::kCmdId, Class::kNesting>; \
  [[maybe_unused]] static const bool s_Registered_##Class =                    \
      ::TorvProtocol::Catalogue::Register(::TorvProtocol::MakeCommandInfo<Class>(#Class))
