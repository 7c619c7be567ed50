#include <algorithm>

#include "base/Crypto.h"
#include "base/Parse.h"
#include "base/Utf.h"
#include "datatables/ConfigLibInterface.h"
#include "sandbox/Passwords.h"
#include "sandbox/Sandbox.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Points.h"

namespace sandbox {

namespace {

std::optional<int64_t> Number(const std::map<std::string, std::string>& form, const char* key) {
  auto found = form.find(key);
  if (found == form.end()) return std::nullopt;
  return base::ParseNumber<int64_t>(found->second);
}

Answer JsonAnswer(const Json& value) {
  return Answer{200, value.dump(), "application/json"};
}

Answer Bad(const char* why) {
  return Answer{400, std::string(why) + "\n", "text/plain"};
}

// The campaign's normal levels in table order: the sections from the first, the event areas left out.
std::vector<std::string> NormalLevels() {
  constexpr int32_t kEventArea = 100;
  std::vector<std::string> levels;
  for (const std::string& id : ConfigLib::ConfigLibInterface::Instance().GetAllPveLevelIds(false)) {
    const size_t first = id.find('_');
    const size_t second = first == std::string::npos ? first : id.find('_', first + 1);
    if (second == std::string::npos) continue;
    const int32_t section = base::ParseNumberOr<int32_t>(id.substr(first + 1, second - first - 1), 0);
    if (section >= 1 && section < kEventArea) levels.push_back(id);
  }
  return levels;
}

// Where an account stands in the tutorial and the campaign, for a script that starts at a later door: the
// stored step, `level` the highest reached (the next to play) with every normal level before it won with
// every star, and the last story read.
std::optional<std::string> SetProgress(Account& account, const std::map<std::string, std::string>& form) {
  if (auto step = Number(form, "step")) account.State["Profile"]["GuideStep"] = *step;
  Json& progress = account.State["PvePassInfo"];
  if (!progress.is_object()) progress = Json::object();
  if (auto level = form.find("level"); level != form.end()) {
    const std::vector<std::string> levels = NormalLevels();
    auto last = std::find(levels.begin(), levels.end(), level->second);
    if (last == levels.end()) return "no such level";
    Json passed = Json::array();
    for (auto at = levels.begin(); at != last; ++at)
      passed.push_back({{"LId", *at}, {"Win", 1}, {"Star", "1#1#1"}});
    progress["Pass"] = std::move(passed);
    progress["LId"] = level->second;
  }
  if (auto story = Number(form, "story")) progress["StoryId"] = *story;
  return std::nullopt;
}

}  // namespace

// The test endpoints: what a scripted run needs to set up the sandbox and to see what it kept.
Answer Sandbox::Control(std::string_view action, const std::map<std::string, std::string>& form) {
  std::lock_guard lock(m_Mutex);
  // What the endpoints keep and answer is JSON text: a form that is no UTF-8 is refused before any of it
  // is kept.
  for (const auto& [key, value] : form)
    if (!base::IsValidUtf8(key) || !base::IsValidUtf8(value)) return Bad("the form is not UTF-8");
  if (action == "clock") {
    if (auto now = Number(form, "now")) m_Clock.Set(*now);
    if (auto skip = Number(form, "skip")) m_Clock.Skip(*skip);
    return JsonAnswer({{"now", m_Clock.NowMs()}});
  }
  if (action == "views") {
    // At most this many rewarded views a day from now on, today's included (below 0: the table's).
    auto left = Number(form, "left");
    if (!left) return Bad("views needs left");
    m_Settings.DailyViews = int(*left);
    return JsonAnswer({{"views", *left}});
  }
  if (action == "seed") {
    auto value = Number(form, "value");
    if (!value) return Bad("seed needs a value");
    m_Random.seed(uint64_t(*value));
    return JsonAnswer({{"seed", *value}});
  }
  if (action == "fault") {
    auto found = form.find("kind");
    int count = int(Number(form, "count").value_or(1));
    if (found == form.end() || count < 0) return Bad("fault needs a kind");
    const std::string& kind = found->second;
    if (kind == "refuse" || kind == "lose" || kind == "garble" || kind == "kill" || kind == "commit")
      m_Faults.PostCmd = int32_t(Number(form, "cmd").value_or(0));
    if (found->second == "refuse") {
      m_Faults.Refuse = count;
    } else if (found->second == "lose") {
      m_Faults.Lose = count;
    } else if (found->second == "garble") {
      m_Faults.Garble = count;
    } else if (found->second == "kill") {
      m_Faults.Kill = count;
    } else if (found->second == "commit") {
      m_Faults.Commit = count;
    } else if (found->second == "tamper") {
      m_Faults.Tamper = count;
    } else if (found->second == "status") {
      std::optional<int64_t> cmd = Number(form, "cmd");
      if (!cmd) return Bad("a status fault needs a command");
      m_Faults.StatusCount = count;
      m_Faults.StatusCmd = int32_t(*cmd);
    } else if (found->second == "result") {
      auto code = Number(form, "code");
      if (!code) return Bad("a result fault needs a code");
      m_Faults.ResultCount = count;
      m_Faults.ResultCmd = int32_t(Number(form, "cmd").value_or(0));
      m_Faults.ResultCode = *code;
    } else if (found->second == "none") {
      m_Faults = Faults{};
    } else {
      return Bad("unknown fault");
    }
    return JsonAnswer({{"fault", found->second}, {"count", count}});
  }
  if (action == "version") {
    // The versions the start-up parameters name: a newer game makes the client ask for an update.
    auto game = Number(form, "game");
    auto check = Number(form, "check");
    if (!game && !check) return Bad("version needs game or check");
    if (game) m_Settings.GameVersion = *game;
    if (check) m_Settings.CheckVersion = *check;
    return JsonAnswer({{"game", m_Settings.GameVersion}, {"check", m_Settings.CheckVersion}});
  }
  if (action == "email") {
    auto uid = Number(form, "uid");
    auto email = form.find("email");
    auto password = form.find("password");
    if (!uid || email == form.end() || password == form.end())
      return Bad("email needs uid, email and password");
    std::optional<Account> account = m_Store.LoadAccount(int32_t(*uid));
    if (!account) return Bad("no such account");
    account->Email = email->second;
    account->PasswordHash = SealPassword(base::Md5Hex(password->second + m_Settings.PasswordSalt));
    m_Store.SaveAccount(*account);
    return JsonAnswer({{"uid", account->Uid}});
  }
  if (action == "device") {
    // Which account file the device's first login takes; a device that has an account keeps it.
    auto device = form.find("device");
    auto file = form.find("account");
    if (device == form.end() || device->second.empty() || file == form.end())
      return Bad("device needs a device and an account");
    if (!IsAccountFile(file->second)) return Bad("no such account file");
    m_Store.SetDeviceAccount(device->second, file->second);
    return JsonAnswer({{"device", device->second}, {"account", file->second}});
  }
  if (action == "tutorial") {
    auto uid = Number(form, "uid");
    if (!uid) return Bad("tutorial needs a uid");
    if (!form.count("step") && !form.count("level") && !form.count("story"))
      return Bad("tutorial needs a step, a level or a story");
    for (const char* key : {"step", "story"})
      if (form.count(key) && !Number(form, key)) return Bad("a step and a story are numbers");
    std::optional<Account> account = m_Store.LoadAccount(int32_t(*uid));
    if (!account) return Bad("no such account");
    if (std::optional<std::string> fault = SetProgress(*account, form)) return Bad(fault->c_str());
    m_Store.SaveAccount(*account);
    return JsonAnswer({{"uid", account->Uid},
                       {"GuideStep", account->State["Profile"]["GuideStep"]},
                       {"PvePassInfo", account->State["PvePassInfo"]}});
  }
  if (action == "ran") {
    // How many commands of an id the sandbox has run for a player, refused ones too, since it started.
    auto uid = Number(form, "uid");
    auto cmd = Number(form, "cmd");
    if (!uid || !cmd) return Bad("ran needs uid and cmd");
    auto found = m_Ran.find({int32_t(*uid), int32_t(*cmd)});
    return JsonAnswer({{"uid", *uid}, {"cmd", *cmd}, {"count", found == m_Ran.end() ? 0 : found->second}});
  }
  if (action == "notice") {
    auto uid = Number(form, "uid");
    auto nid = Number(form, "nid");
    if (!uid || !nid) return Bad("notice needs uid and nid");
    m_Store.AddNotice(int32_t(*uid), int32_t(*nid), int32_t(Number(form, "nc").value_or(0)));
    return JsonAnswer({{"uid", *uid}});
  }
  if (action == "bugs") {
    Json reports = Json::array();
    for (const BugReport& report : m_Store.BugReports()) {
      reports.push_back({{"uid", report.Uid}, {"at", report.At}, {"text", report.Text}});
    }
    return JsonAnswer(reports);
  }
  if (action == "account") {
    auto uid = Number(form, "uid");
    std::optional<Account> account = uid ? m_Store.LoadAccount(int32_t(*uid)) : std::nullopt;
    if (!account) return Answer{404, "no such account\n", "text/plain"};
    // The stamina and the keys as they stand at the sandbox's clock, refilled on a copy: the store keeps its
    // counters as the last command left them.
    Account counted = *account;
    const int64_t now = m_Clock.NowSeconds();
    Json& stamina = PointsOf(counted, "Stamina");
    Json& keys = PointsOf(counted, "Keys");
    ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
    if (const ConfigLib::TableStaminaData* row = tables.GetTableStaminaDataByLevel(PlayerLevelOf(counted)))
      RefillPoints(stamina, row->RenewTime, row->Stamina, now);
    if (const ConfigLib::TableKeyData* rules = tables.GetKeyData())
      RefillPoints(keys, rules->RenewTime, rules->MaxNum, now);
    return JsonAnswer({{"Uid", account->Uid},
                       {"DeviceId", account->DeviceId},
                       {"SocialId", account->SocialId},
                       {"Email", account->Email},
                       {"NickName", account->NickName},
                       {"Avatar", account->Avatar},
                       {"LastOnline", account->LastOnline},
                       {"State", account->State},
                       {"Now", {{"Stamina", IntOf(stamina, "Points")}, {"Keys", IntOf(keys, "Points")}}}});
  }
  return Answer{404, "no such control\n", "text/plain"};
}

}  // namespace sandbox
