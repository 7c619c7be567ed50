// Any account file, and the state the store keeps of it, is read by the sandbox without a crash: a device's
// first login takes the file (or refuses it), every command that only reads is answered, one element per
// batch by serial, and a sandbox opened again on the same store, which reads the account back from it,
// answers a login and the same commands too. A handler may refuse what it cannot read; the batch never
// fails.
//
// The input is the name of one of the shipped account files on its first line and a JSON merge patch over
// that file after it (a null removes a key, an array replaces the whole list); text after the line that is
// no JSON object is written as the account file itself. The result is the "fresh" account file of a scratch
// folder, which a new device takes.
//
// An input takes some milliseconds (a new store, a sandbox on it, then another):
// Runs in CI: 400
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "base/Json.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/sandbox/SandboxPosts.h"
#include "protocol/base/Catalogue.h"
#include "protocol/base/ProtocolError.h"
#include "sandbox/Handlers.h"
#include "sandbox/Settings.h"
#include "support/battle/ContentBattle.h"

namespace {

namespace fs = std::filesystem;
using base::Json;
using sandbox_fuzz::Player;

constexpr const char* kDevice = "fuzz-account";
constexpr int kSeed = 3;

struct World {
  std::unique_ptr<battletest::PackedContent> Content;
  sandbox::Settings Settings;
  fs::path Scratch;
  std::map<std::string, Json, std::less<>> Accounts;  // the shipped account files, read once
  // The default request of every command whose handler only reads: what a client asks after login.
  std::vector<std::pair<int32_t, Json>> Reads;
};

World* s_World = nullptr;

void RemoveScratch() {
  if (s_World) {
    std::error_code error;
    fs::remove_all(s_World->Scratch, error);
  }
}

// Posts every reading command; a refusal is an answer too.
void PostReads(sandbox::Sandbox& box, const Player& player, int32_t& serial) {
  for (const auto& [cmdId, params] : s_World->Reads)
    sandbox_fuzz::PostOne(box, player, ++serial, std::to_string(cmdId), params);
}

// The account file the input makes: the named shipped file with the patch merged in, or the text itself.
std::string AccountText(std::string_view input) {
  const size_t line = input.find('\n');
  const std::string_view name = input.substr(0, line);
  const std::string_view rest = line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
  auto base = s_World->Accounts.find(name);
  if (base == s_World->Accounts.end()) base = s_World->Accounts.find("starter");
  std::optional<Json> patch = base::TryParseJson(rest);
  if (!patch) return std::string(rest);
  if (!patch->is_object()) return patch->dump();
  Json merged = base->second;
  merged.merge_patch(*patch);
  return merged.dump();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  s_World = new World;
  const fs::path content = battletest::PackedContent::Folder();
  s_World->Content = std::make_unique<battletest::PackedContent>(content);
  s_World->Scratch = sandbox_fuzz::ScratchFolder("torv-account-fuzz");
  std::atexit(RemoveScratch);
  const fs::path shipped = content.parent_path() / "sandbox" / "accounts";
  for (std::string_view name : sandbox::kAccountFiles) {
    std::optional<std::string> text = base::ReadFile(shipped / (std::string(name) + ".json"));
    Check(text.has_value());
    s_World->Accounts.emplace(std::string(name), base::ParseJson(*text));
  }
  s_World->Settings.AccountsDir = s_World->Scratch / "accounts";
  s_World->Settings.DataDir = s_World->Scratch / "work";
  fs::create_directories(s_World->Settings.AccountsDir);
  for (const TorvProtocol::CommandInfo& info : TorvProtocol::Catalogue::All()) {
    const sandbox::Handler* handler = sandbox::Handlers::Find(info.Name);
    if (!handler || !handler->Options.Repeatable || handler->Options.BeforeLogin) continue;
    const nlohmann::ordered_json params = info.Create()->MakeRequestParam();
    // A command whose default request picks none of its id's classes (a leaderboard without its kind) is
    // asked by the client only with its parameters filled in.
    try {
      if (TorvProtocol::Catalogue::ReadRequest(info.CmdId, params).Info != &info) continue;
    } catch (const TorvProtocol::ProtocolError&) {
      continue;
    }
    s_World->Reads.emplace_back(info.CmdId, params);
  }
  Check(!s_World->Reads.empty());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const sandbox::Settings& settings = s_World->Settings;
  base::WriteFileAtomic(settings.AccountsDir / "fresh.json", AccountText(input));
  std::error_code error;
  fs::remove_all(settings.DataDir, error);
  fs::create_directories(settings.DataDir);
  int32_t serial = 0;
  {
    auto box = sandbox_fuzz::Open(settings, *s_World->Content, kSeed);
    const Player player = sandbox_fuzz::TryLogIn(*box, kDevice, "fresh");
    if (player.Uid == 0) return 0;
    PostReads(*box, player, serial);
  }
  // The account as the store kept it, read back by a sandbox opened again.
  auto again = sandbox_fuzz::Open(settings, *s_World->Content, kSeed + 1);
  const Player player = sandbox_fuzz::TryLogIn(*again, kDevice, "fresh", 2);
  Check(player.Uid > 0);
  PostReads(*again, player, serial);
  return 0;
}
