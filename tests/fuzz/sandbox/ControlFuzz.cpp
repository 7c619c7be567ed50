// Any form posted to the sandbox's test endpoints (/control/ACTION) is answered 200 with JSON, 400 or 404,
// and leaves a sandbox that still logs its players in and answers them once its faults are lifted.
//
// Each input runs on a copy of one store in which a starter town ("fuzz-a", uid 1) and a rival ("fuzz-b", uid
// 2) have logged in. The input is lines, each an action, a space and its form as KEY=VALUE pairs joined by
// "&" (taken as they stand, as the server hands them over once decoded). At most kMaxLines lines count.
// Afterwards both players log in again and the town asks for its profile and its city.
//
// An input takes some milliseconds (a copy of the store and a sandbox on it):
// Runs in CI: 1500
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
#include <system_error>

#include "base/Json.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/sandbox/SandboxPosts.h"
#include "protocol/city/CityCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "sandbox/Sandbox.h"
#include "support/battle/ContentBattle.h"

namespace {

namespace fs = std::filesystem;
using base::Json;
using sandbox_fuzz::Player;

constexpr size_t kMaxLines = 8;
constexpr int kTemplateSeed = 1;
constexpr int kInputSeed = 2;
constexpr const char* kTownDevice = "fuzz-a";
constexpr const char* kRivalDevice = "fuzz-b";

struct World {
  std::unique_ptr<battletest::PackedContent> Content;
  sandbox::Settings Settings;
  fs::path Scratch;
  fs::path Template;  // the store every input starts from
};

World* s_World = nullptr;

void RemoveScratch() {
  if (s_World) {
    std::error_code error;
    fs::remove_all(s_World->Scratch, error);
  }
}

std::map<std::string, std::string> FormOf(std::string_view text) {
  std::map<std::string, std::string> form;
  while (!text.empty()) {
    const size_t amp = text.find('&');
    const std::string_view pair = text.substr(0, amp);
    const size_t equals = pair.find('=');
    form[std::string(pair.substr(0, equals))] =
        equals == std::string_view::npos ? std::string() : std::string(pair.substr(equals + 1));
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return form;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  s_World = new World;
  const fs::path content = battletest::PackedContent::Folder();
  s_World->Content = std::make_unique<battletest::PackedContent>(content);
  s_World->Scratch = sandbox_fuzz::ScratchFolder("torv-control-fuzz");
  std::atexit(RemoveScratch);
  s_World->Settings.AccountsDir = content.parent_path() / "sandbox" / "accounts";
  s_World->Settings.Control = true;
  s_World->Template = s_World->Scratch / "template";
  s_World->Settings.DataDir = s_World->Template;
  auto box = sandbox_fuzz::Open(s_World->Settings, *s_World->Content, kTemplateSeed);
  sandbox_fuzz::LogIn(*box, kTownDevice, "starter");
  sandbox_fuzz::LogIn(*box, kRivalDevice, "rival");
  s_World->Settings.DataDir = s_World->Scratch / "work";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path& work = s_World->Settings.DataDir;
  std::error_code error;
  fs::remove_all(work, error);
  fs::create_directories(work);
  fs::copy_file(s_World->Template / "sandbox.sqlite", work / "sandbox.sqlite");
  auto box = sandbox_fuzz::Open(s_World->Settings, *s_World->Content, kInputSeed);
  size_t lines = 0;
  for (size_t start = 0; start < input.size() && lines < kMaxLines; ++lines) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;
    const size_t space = line.find(' ');
    const std::string_view action = line.substr(0, space);
    const sandbox::Answer answer = box->Control(
        action, FormOf(space == std::string_view::npos ? std::string_view() : line.substr(space + 1)));
    Check(answer.Status == 200 || answer.Status == 400 || answer.Status == 404);
    if (answer.Status == 200) Check(base::TryParseJson(answer.Body).has_value());
  }
  // Whatever else the endpoints set, the players still log in and are answered once the faults, which
  // refuse, lose, garble or end posts on purpose, are lifted.
  Check(box->Control("fault", {{"kind", "none"}}).Status == 200);
  const Player town = sandbox_fuzz::LogIn(*box, kTownDevice, "starter", 2);
  sandbox_fuzz::LogIn(*box, kRivalDevice, "rival", 3);
  int32_t serial = 0;
  const std::shared_ptr<TorvRequest> reads[] = {std::make_shared<TorvProtocol::R_GetUserInfoInDetail>(),
                                                std::make_shared<TorvProtocol::R_GetMyBuildings>()};
  for (const std::shared_ptr<TorvRequest>& command : reads) {
    int hash = 0;
    Json request = command->ToDictionary(hash);
    sandbox_fuzz::PostOne(*box, town, ++serial, request["c"].get<std::string>(),
                          request.value("p", Json::object()));
  }
  return 0;
}
