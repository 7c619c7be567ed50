#pragma once

// What the sandbox's fuzz targets share: a scratch folder in memory, a sandbox at a fixed instant over the
// packed content, and posting commands to it as a client does, every batch checked to be answered 200 with
// one element by serial.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Json.h"
#include "base/Zlib.h"
#include "fuzz/FuzzCheck.h"
#include "protocol/session/AccountCommands.h"
#include "sandbox/Sandbox.h"
#include "support/GatewayForm.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_fuzz {

namespace fs = std::filesystem;
using base::Json;

inline constexpr int64_t kNowMs = 1798000000000;  // a fixed instant, so that every run sees the same day

struct Player {
  int32_t Uid = 0;
  std::string SessionId;
};

// A new folder under /dev/shm when there is one, named after `name`.
inline fs::path ScratchFolder(const std::string& name) {
  const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (base / (name + "-XXXXXX")).string();
  Check(mkdtemp(pattern.data()) != nullptr);
  return pattern;
}

// A sandbox on the store of `settings.DataDir`, at the fixed instant, with its draws seeded.
inline std::unique_ptr<sandbox::Sandbox> Open(const sandbox::Settings& settings,
                                              battletest::PackedContent& content, int seed) {
  auto box = std::make_unique<sandbox::Sandbox>(settings);
  // The sandbox installs the readers of its own archive folder; the tables come from the packed content.
  content.Install();
  box->Control("clock", {{"now", std::to_string(kNowMs)}});
  box->Control("seed", {{"value", std::to_string(seed)}});
  return box;
}

inline Json Elements(const sandbox::Answer& answer) {
  Check(answer.Status == 200);
  return base::ParseJson(base::ZlibInflate(answer.Body));
}

// Posts one command as the player; the reply element of the batch.
inline Json PostOne(sandbox::Sandbox& box, const Player& player, int32_t serial, const std::string& cmd,
                    const Json& params) {
  Json element = {{"o", serial}, {"c", cmd}, {"p", params}};
  Json elements =
      Elements(box.Post(sandbox_test::GatewayForm(player.Uid, player.SessionId, Json::array({element}))));
  Check(elements.is_array() && elements.size() == 1 && elements[0].is_object());
  Check(elements[0].value("o", -1) == serial);
  return elements[0];
}

// Posts one command as the player and hands it its answer.
inline void Send(sandbox::Sandbox& box, const Player& player, int32_t serial, TorvRequest& command) {
  int hash = 0;
  Json request = command.ToDictionary(hash);
  command.Respond(
      PostOne(box, player, serial, request["c"].get<std::string>(), request.value("p", Json::object())));
}

// The device's login, its first taking the account file named; no player when the login is refused.
inline Player TryLogIn(sandbox::Sandbox& box, const std::string& device, const std::string& account,
                       int32_t serial = 1) {
  Check(box.Control("device", {{"device", device}, {"account", account}}).Status == 200);
  TorvProtocol::R_DeviceIDLogin login;
  login.cDevice_type = 2;
  login.cDevice_id = device;
  login.cDevice_id_renew = "";
  login.m_pFunc = [](TorvRequest&) {};
  int hash = 0;
  Json request = login.ToDictionary(hash);
  const Json element =
      PostOne(box, Player{}, serial, request["c"].get<std::string>(), request.value("p", Json::object()));
  if (element.value("r", -1) != 0) return {};
  login.Respond(element);
  Check(login.sUid > 0 && !login.sSessionId.value_or("").empty());
  return Player{login.sUid, login.sSessionId.value_or("")};
}

inline Player LogIn(sandbox::Sandbox& box, const std::string& device, const std::string& account,
                    int32_t serial = 1) {
  Player player = TryLogIn(box, device, account, serial);
  Check(player.Uid > 0);
  return player;
}

}  // namespace sandbox_fuzz
