#include "sandbox/Handlers.h"

#include <cstdio>
#include <map>
#include <string_view>
#include <tuple>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/Json.h"

namespace sandbox {

namespace {

std::map<std::string, Handler, std::less<>>& Table() {
  static std::map<std::string, Handler, std::less<>> table;
  return table;
}

}  // namespace

bool Handlers::Register(const char* className, HandlerFunc run, HandlerOptions options) {
  Table()[className] = Handler{std::move(run), options};
  return true;
}

const Handler* Handlers::Find(const char* className) {
  auto found = Table().find(std::string_view(className));
  return found == Table().end() ? nullptr : &found->second;
}

Account& HandlerContext::Player() {
  if (!m_Player) {
    if (Uid <= 0) throw Refusal("no account logged in");
    m_Player = Db.LoadAccount(Uid);
    if (!m_Player) throw Refusal("the session's account is gone");
  }
  return *m_Player;
}

void HandlerContext::SavePlayer() {
  if (m_Player) Db.SaveAccount(*m_Player);
}

std::string HandlerContext::OpenSession(int32_t uid) {
  // A draw the store already holds (the draws seeded again as before) is drawn anew rather than refusing
  // the login.
  std::string id;
  do {
    std::string bytes(16, '\0');
    for (char& byte : bytes)
      byte = char(Random() & 0xFF);
    id = base::HexLower(bytes);
  } while (Db.FindSession(id));
  Db.OpenSession(id, uid, Time.NowSeconds());
  return id;
}

namespace {

// An account file's mails may be dated from the account's making: "SentAgo" seconds before it, a gift's
// "ExpiresIn" seconds after it.
void DateMails(Json& state, int64_t created) {
  for (const char* key : {"Mails", "Gifts"}) {
    auto list = state.find(key);
    if (list == state.end() || !list->is_array()) continue;
    for (Json& mail : *list) {
      if (!mail.is_object()) continue;
      for (auto [relative, absolute, sign] :
           {std::tuple{"SentAgo", "Time", -1}, {"ExpiresIn", "Expired", 1}}) {
        auto found = mail.find(relative);
        if (found == mail.end() || !found->is_number_integer()) continue;
        const int64_t seconds = found->get<int64_t>();
        mail.erase(relative);
        mail[absolute] = created + sign * seconds;
      }
    }
  }
}

// An account file's battle logs may be dated the same way: "Ago" seconds before the account's making, so
// that they are as old on any day the sandbox starts.
void DateBattleLogs(Json& state, int64_t created) {
  auto logs = state.find("BattleLogs");
  if (logs == state.end() || !logs->is_object()) return;
  for (const char* side : {"Defense", "Attack"}) {
    auto list = logs->find(side);
    if (list == logs->end() || !list->is_array()) continue;
    for (Json& log : *list) {
      if (!log.is_object()) continue;
      auto ago = log.find("Ago");
      if (ago == log.end() || !ago->is_number_integer()) continue;
      const int64_t seconds = ago->get<int64_t>();
      log.erase("Ago");
      log["Time"] = created - seconds;
    }
  }
}

}  // namespace

Account HandlerContext::CreateAccount(std::string_view accountFile) {
  const std::string name(accountFile.empty() ? std::string_view(Config.Account) : accountFile);
  if (!IsAccountFile(name)) throw std::runtime_error("no account file is called " + name);
  std::filesystem::path file = Config.AccountsDir / (name + ".json");
  std::optional<std::string> text = base::ReadFile(file);
  if (!text) throw std::runtime_error("cannot read the account file " + file.string());
  Account account;
  account.State = base::ParseJson(*text);
  account.Created = Time.NowSeconds();
  DateMails(account.State, account.Created);
  DateBattleLogs(account.State, account.Created);
  if (auto avatar = account.State.find("Avatar"); avatar != account.State.end() && avatar->is_string()) {
    account.Avatar = avatar->get<std::string>();
  }
  if (auto profile = account.State.find("Profile"); profile != account.State.end() && profile->is_object()) {
    (*profile)["Regtime"] = account.Created;
  }
  Db.CreateAccount(account);
  // Until the player names them, a new account and its city carry the names a fresh server gives.
  if (account.NickName.empty()) account.NickName = "Guest_" + std::to_string(account.Uid);
  if (auto profile = account.State.find("Profile"); profile != account.State.end() && profile->is_object()) {
    auto city = profile->find("CHName");
    if (city == profile->end() || !city->is_string() || city->get<std::string>().empty())
      (*profile)["CHName"] = account.NickName + "'s Town";
  }
  Db.SaveAccount(account);
  return account;
}

}  // namespace sandbox
