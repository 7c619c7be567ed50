/*
 * Keeps one list of command classes for the whole program and turns a received id with its
 * parameters into a filled command. Register puts entries in place by id, and the lookups scan
 * that list. ReadRequest tries the classes of one id in list order and returns the first that can
 * read the parameters and selects them.
 */
#include "protocol/base/Catalogue.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "protocol/base/ProtocolError.h"

namespace TorvProtocol {

namespace {

// Kept sorted by id as classes register; a class goes after those of its id already there.
std::vector<CommandInfo>& Entries() {
  // Built on first use, since Register runs from static initialisers of other units, whose order
  // is not fixed.
  static std::vector<CommandInfo> entries;
  return entries;
}

}  // namespace

bool Catalogue::Register(const CommandInfo& info) {
  std::vector<CommandInfo>& entries = Entries();
  auto after = std::upper_bound(entries.begin(), entries.end(), info.CmdId,
                                [](int32_t cmdId, const CommandInfo& entry) { return cmdId < entry.CmdId; });
  // An insert may move the entries, so pointers from WithId or Find hold only until the next
  // Register.
  entries.insert(after, info);
  return true;
}

const std::vector<CommandInfo>& Catalogue::All() {
  return Entries();
}

std::vector<const CommandInfo*> Catalogue::WithId(int32_t cmdId) {
  std::vector<const CommandInfo*> found;
  for (const CommandInfo& info : All()) {
    if (info.CmdId == cmdId) found.push_back(&info);
  }
  return found;
}

const CommandInfo* Catalogue::Find(std::string_view name) {
  for (const CommandInfo& info : All()) {
    if (name == info.Name) return &info;
  }
  return nullptr;
}

ReceivedCommand Catalogue::ReadRequest(int32_t cmdId, const nlohmann::ordered_json& params) {
  std::vector<const CommandInfo*> candidates = WithId(cmdId);
  if (candidates.empty()) throw ProtocolError("no command " + std::to_string(cmdId));
  std::string reasons;
  for (const CommandInfo* info : candidates) {
    // A new command for each candidate, so fields filled before a failed read do not reach the
    // next one.
    std::shared_ptr<TorvRequest> command = info->Create();
    try {
      info->ReadRequest(*command, params);
    } catch (const ProtocolError& error) {
      // With a single class, its own error already names the key path and goes out unchanged.
      if (candidates.size() == 1) throw;
      reasons += std::string(reasons.empty() ? "" : "; ") + info->Name + ": " + error.what();
      continue;
    }
    if (!info->Selects || info->Selects(*command)) return {info, command};
    reasons += std::string(reasons.empty() ? "" : "; ") + info->Name + ": not selected";
  }
  throw ProtocolError("command " + std::to_string(cmdId) + " fits none of its classes (" + reasons + ")");
}

}  // namespace TorvProtocol
