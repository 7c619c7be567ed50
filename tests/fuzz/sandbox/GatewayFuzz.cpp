// Any commands a logged-in client may post, with any parameters, go through the gateway and its handlers:
// every well-signed batch is answered with one element per command, by serial; a handler answers or refuses
// but never fails the batch; every answer that says it succeeded reads back in the client's own command; and
// each post, sent again under its serials, gets the same answer unless its command only reads.
//
// Each input runs on the same sandbox: a copy of one store in which a large town ("fuzz-a", uid 1) and a
// rival ("fuzz-b", uid 2, who leads the alliance "Riverwatch", id 1, and has written in its chat) are
// logged in. The input is lines, each a command id, a space and the JSON object of its parameters, posted
// by the large town, by the rival when the line starts with "@", or before any login (as a phone that
// has not logged in yet) when it starts with "~"; or "+SECONDS", which moves the sandbox's clock on (both
// log in again after it). At most kMaxLines lines count, each command a batch of its own.
//
// An input takes some milliseconds (a copy of the store and a sandbox on it):
// Runs in CI: 3000
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "base/Parse.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/sandbox/SandboxPosts.h"
#include "protocol/base/Catalogue.h"
#include "protocol/base/ProtocolError.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "sandbox/Handlers.h"
#include "support/battle/ContentBattle.h"

namespace {

namespace fs = std::filesystem;
using base::Json;
using sandbox_fuzz::LogIn;
using sandbox_fuzz::Player;
using sandbox_fuzz::PostOne;
using sandbox_fuzz::Send;
using TorvProtocol::Catalogue;

constexpr size_t kMaxLines = 8;
constexpr int64_t kMaxSkipSeconds = 400LL * 86400;
// Logins before a session are plain posts whose serials the sandbox keeps apart from the session's.
constexpr int32_t kLoginSerial = 100;
constexpr int32_t kPlainSerial = 1000;
constexpr int kTemplateSeed = 1;
constexpr int kInputSeed = 2;
constexpr const char* kTownDevice = "fuzz-a";
constexpr const char* kRivalDevice = "fuzz-b";

struct World {
  std::unique_ptr<battletest::PackedContent> Content;
  sandbox::Settings Settings;
  fs::path Template;  // the store every input starts from
  Player Town;
  Player Rival;
};

World* s_World = nullptr;

void RemoveScratch() {
  if (s_World) {
    std::error_code error;
    fs::remove_all(s_World->Settings.DataDir.parent_path(), error);
  }
}

// A sandbox on the store of `dataDir`: the template's with one seed, each input's with another, so that an
// input's logins draw session ids the store has not given.
std::unique_ptr<sandbox::Sandbox> Open(const fs::path& dataDir, int seed) {
  sandbox::Settings settings = s_World->Settings;
  settings.DataDir = dataDir;
  return sandbox_fuzz::Open(settings, *s_World->Content, seed);
}

void MakeTemplate() {
  auto box = Open(s_World->Template, kTemplateSeed);
  s_World->Town = LogIn(*box, kTownDevice, "large");
  s_World->Rival = LogIn(*box, kRivalDevice, "rival");
  const Player& rival = s_World->Rival;
  TorvProtocol::R_AllianceCreate found;
  found.cAName = "Riverwatch";
  found.cASymbol = 7;
  found.cAType = 1;
  found.cALanguage = "EN";
  found.cARep = 0;
  found.cAWarFre = 1;
  found.cADesc = "";
  Send(*box, rival, 1, found);
  Check(found.sAId > 0);
  TorvProtocol::R_SendAllianceChat say;
  say.cMsg = "Who lends a water monster?";
  Send(*box, rival, 2, say);
}

// The store of the template, copied over the work folder's.
void Reset(const fs::path& work) {
  std::error_code error;
  fs::remove_all(work, error);
  fs::create_directories(work);
  fs::copy_file(s_World->Template / "sandbox.sqlite", work / "sandbox.sqlite");
}

// A reply element that says the command ran reads in the client's command of the class the sandbox chose.
void CheckReadable(int32_t cmdId, const Json& params, const Json& element) {
  if (element.value("r", -1) != 0) return;
  TorvProtocol::ReceivedCommand received;
  try {
    received = Catalogue::ReadRequest(cmdId, params);
  } catch (const TorvProtocol::ProtocolError&) {
    std::abort();  // the sandbox answered a command it could not read
  }
  std::shared_ptr<TorvRequest> command = received.Info->Create();
  command->m_pFunc = [](TorvRequest&) {};
  try {
    command->Respond(element);
  } catch (const TorvProtocol::ProtocolError& error) {
    std::fprintf(stderr, "the client cannot read the answer to %s: %s\n%s\n", received.Info->Name,
                 error.what(), element.dump().c_str());
    std::abort();
  }
}

// Whether the sandbox answers the command afresh every time rather than from the reply it kept.
bool OnlyReads(int32_t cmdId, const Json& params) {
  try {
    const sandbox::Handler* handler =
        sandbox::Handlers::Find(Catalogue::ReadRequest(cmdId, params).Info->Name);
    return handler && handler->Options.Repeatable;
  } catch (const TorvProtocol::ProtocolError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  s_World = new World;
  const fs::path content = battletest::PackedContent::Folder();
  s_World->Content = std::make_unique<battletest::PackedContent>(content);
  const fs::path scratch = sandbox_fuzz::ScratchFolder("torv-gateway-fuzz");
  s_World->Settings.AccountsDir = content.parent_path() / "sandbox" / "accounts";
  s_World->Settings.DataDir = scratch / "work";
  s_World->Template = scratch / "template";
  std::atexit(RemoveScratch);
  MakeTemplate();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path work = s_World->Settings.DataDir;
  Reset(work);
  std::unique_ptr<sandbox::Sandbox> box = Open(work, kInputSeed);
  Player town = s_World->Town;
  Player rival = s_World->Rival;
  int32_t serial = 0;
  size_t lines = 0;
  for (size_t start = 0; start < input.size() && lines < kMaxLines; ++lines) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view line = input.substr(start, end - start);
    start = end + 1;
    if (line.starts_with("+")) {
      const int64_t seconds = base::ParseNumber<int64_t>(line.substr(1)).value_or(0);
      if (seconds <= 0 || seconds > kMaxSkipSeconds) continue;
      // The clock moves on, and the players, whose sessions may have timed out meanwhile, log in again.
      box->Control("clock", {{"skip", std::to_string(seconds * 1000)}});
      town = LogIn(*box, kTownDevice, "large", kLoginSerial + 2 * int32_t(lines));
      rival = LogIn(*box, kRivalDevice, "rival", kLoginSerial + 2 * int32_t(lines) + 1);
      continue;
    }
    const bool byRival = line.starts_with("@");
    const bool beforeLogin = line.starts_with("~");
    if (byRival || beforeLogin) line.remove_prefix(1);
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) continue;
    const std::optional<int32_t> cmdId = base::ParseNumber<int32_t>(line.substr(0, space));
    std::optional<Json> params = base::TryParseJson(line.substr(space + 1));
    if (!cmdId || !params || !params->is_object()) continue;
    const Player poster = beforeLogin ? Player{} : byRival ? rival : town;
    // Posts before login share one scope of serials with the template's logins and the fresh ones above.
    const int32_t postSerial = beforeLogin ? kPlainSerial + int32_t(lines) : ++serial;
    const Json element = PostOne(*box, poster, postSerial, std::to_string(*cmdId), *params);
    CheckReadable(*cmdId, *params, element);
    // The same post again, as a client sends it when the answer was lost, is answered as before and runs
    // nothing a second time, unless the command only reads.
    const Json again = PostOne(*box, poster, postSerial, std::to_string(*cmdId), *params);
    if (!OnlyReads(*cmdId, *params)) Check(again == element);
  }
  return 0;
}
