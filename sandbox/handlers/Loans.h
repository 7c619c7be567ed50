#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/records/AllianceRecords.h"
#include "sandbox/Store.h"

namespace sandbox {

// Monsters lent between alliance members. A request for one stays open a day; a loan lasts a day, after which
// the monster goes home. Both live in the accounts' state: the requester's under "Reinforcement", the
// lender's on the monster itself ("Status" 1, "LentTo", "LentUntil").

inline constexpr int32_t kMonsterBooth = 29;
inline constexpr int64_t kLoanSeconds = 24 * 60 * 60;
// A monster's "Status": at home, lent, or in the town's defence.
inline constexpr int32_t kMonsterAtHome = 0;
inline constexpr int32_t kMonsterLent = 1;

struct LoanRequest {
  int32_t AllianceId = 0;
  std::string Message;
  int64_t Until = 0;       // open until then
  int32_t BoothLevel = 0;  // the requester's monster booth when he asked
  int32_t ChatId = 0;      // its alliance chat entry
};

struct Borrowed {
  int32_t Lender = 0;
  std::string LenderName;
  TorvProtocol::ReinforcementData Monster;  // "Expired": when it goes home, in Unix seconds
};

// The highest level a monster lent to a booth of that level may have; -1 without a booth.
int32_t BoothLevelCap(int32_t boothLevel);

// The account's request while it is open and for that alliance.
std::optional<LoanRequest> OpenRequestOf(const Account& account, int32_t allianceId, int64_t now);
void OpenRequest(Account& account, const LoanRequest& request);
std::optional<Borrowed> BorrowedOf(const Account& account);
// Whether the monster is at home: neither lent nor in the defence team.
bool IsIdle(const Account& account, const Json& monster);
// The lender's monster goes to the borrower for a day and answers the borrower's request.
void Lend(Account& lender, Json& monster, Account& borrower, int64_t now);
// Monsters whose loan has ended go home, and a borrowed one ended is given back.
void ReturnEndedLoans(Account& account, int64_t now);

}  // namespace sandbox
