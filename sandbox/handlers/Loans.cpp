/*
 * Keeps both sides of a monster loan in the accounts' JSON state. A requester's account holds a
 * request and, once Lend has answered it, a record of the borrowed monster, while the lender's own
 * monster carries the matching marks. Nothing runs on a timer: a request is judged against the
 * clock when it is read, and ended loans are cleared when ReturnEndedLoans is called for an
 * account. Each account is settled separately, so the two sides agree only because Lend gives them
 * the same end time.
 */
#include "sandbox/handlers/Loans.h"

#include "sandbox/handlers/Collection.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

constexpr const char* kLoansKey = "Reinforcement";

// For writing only: it creates the section, or replaces one that is not an object, so callers can
// assign keys directly. The readers below take a const account and go through Section instead.
Json& LoansOf(Account& account) {
  Json& loans = account.State[kLoansKey];
  if (!loans.is_object()) loans = Json::object();
  return loans;
}

}  // namespace

// Without a booth, or without a table row of the expected type, the result is -1, which is below
// any real monster level, so a "level <= cap" test fails.
int32_t BoothLevelCap(int32_t boothLevel) {
  if (boothLevel < 1) return -1;
  const auto* row = dynamic_cast<const ConfigLib::LevelCapLevelData*>(
      Tables().GetTableBuildingLevelData(kMonsterBooth, boothLevel));
  return row ? row->LevelCap : -1;
}

// A request made for another alliance counts as none, so changing alliance hides it without
// deleting it. The end is inclusive: with Until 1000 it is still open at 1000 and gone at 1001.
std::optional<LoanRequest> OpenRequestOf(const Account& account, int32_t allianceId, int64_t now) {
  auto found = Section(account, kLoansKey).find("Request");
  if (found == Section(account, kLoansKey).end() || !found->is_object()) return std::nullopt;
  LoanRequest request{.AllianceId = IntOf(*found, "AllianceId"),
                      .Message = TextOf(*found, "Message"),
                      .Until = found->value("Until", int64_t(0)),
                      .BoothLevel = IntOf(*found, "BoothLevel"),
                      .ChatId = IntOf(*found, "ChatId")};
  if (request.AllianceId != allianceId || request.Until < now) return std::nullopt;
  return request;
}

void OpenRequest(Account& account, const LoanRequest& request) {
  LoansOf(account)["Request"] = Json{{"AllianceId", request.AllianceId},
                                     {"Message", request.Message},
                                     {"Until", request.Until},
                                     {"BoothLevel", request.BoothLevel},
                                     {"ChatId", request.ChatId}};
}

std::optional<Borrowed> BorrowedOf(const Account& account) {
  auto found = Section(account, kLoansKey).find("Borrowed");
  if (found == Section(account, kLoansKey).end() || !found->is_object()) return std::nullopt;
  Borrowed borrowed{
      .Lender = IntOf(*found, "Lender"), .LenderName = TextOf(*found, "LenderName"), .Monster = {}};
  auto monster = found->find("Monster");
  // A record without a monster object still yields a Borrowed, with the Monster left at its
  // defaults.
  if (monster != found->end() && monster->is_object()) {
    StateReader reader(*monster);
    borrowed.Monster.Fields(reader);
  }
  return borrowed;
}

// Needs both tests because a defender is recorded in the team's slots, and its own "Status" may
// still say it is at home. Without a team list, the status alone decides.
bool IsIdle(const Account& account, const Json& monster) {
  if (IntOf(monster, "Status") != kMonsterAtHome) return false;
  const int32_t id = IntOf(monster, "Id");
  auto team = Section(account, "MonsterDefense").find("Defenes");
  if (team == Section(account, "MonsterDefense").end() || !team->is_array()) return true;
  for (const Json& slot : *team)
    if (slot.is_object() && IntOf(slot, "Id") == id) return false;
  return true;
}

// Checks nothing itself: whether the monster is idle, within the booth's cap and wanted by an open
// request is for the caller to settle first. The monster must be the entry in the lender's state,
// since it is marked in place.
void Lend(Account& lender, Json& monster, Account& borrower, int64_t now) {
  const int64_t until = now + kLoanSeconds;
  monster["Status"] = kMonsterLent;
  monster["LentTo"] = borrower.Uid;
  monster["LentUntil"] = until;
  Json& loans = LoansOf(borrower);
  loans.erase("Request");
  // A snapshot, so later upgrades by the lender do not reach the borrower. Any earlier borrowed
  // record is overwritten.
  loans["Borrowed"] = Json{{"Lender", lender.Uid},
                           {"LenderName", lender.NickName},
                           {"Monster",
                            {{"Id", IntOf(monster, "Id")},
                             {"Level", IntOf(monster, "Level")},
                             {"Star", IntOf(monster, "Star")},
                             {"SkillLevel", IntOf(monster, "Skill1Level")},
                             {"Skil2Level", IntOf(monster, "Skill2Level")},
                             {"Expired", until}}}};
}

void ReturnEndedLoans(Account& account, int64_t now) {
  auto owned = account.State.find("Monsters");
  if (owned != account.State.end() && owned->is_object() && owned->contains("Monsters")) {
    for (Json& monster : (*owned)["Monsters"]) {
      if (!monster.is_object() || IntOf(monster, "Status") != kMonsterLent) continue;
      // A loan made at 1000 runs until 87400, is kept at that second and ends from 87401. The
      // borrowed side below uses the same strict comparison. A missing "LentUntil" reads as 0 and
      // so counts as ended.
      if (monster.value("LentUntil", int64_t(0)) >= now) continue;
      monster["Status"] = kMonsterAtHome;
      monster.erase("LentTo");
      monster.erase("LentUntil");
    }
  }
  if (std::optional<Borrowed> borrowed = BorrowedOf(account); borrowed && borrowed->Monster.Expired < now)
    LoansOf(account).erase("Borrowed");
}

}  // namespace sandbox
