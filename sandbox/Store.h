#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace SQLite {
class Database;
}

namespace sandbox {

using Json = nlohmann::ordered_json;

// One player's account. What the player owns (profile, totals, city, regions ...) is the JSON of State, in
// the shape of the account files; the ids that log the player in have columns of their own.
struct Account {
  int32_t Uid = 0;
  std::string DeviceId;       // the device that logs in as this account, or empty
  std::string SocialId;       // the bound games-service player, or empty
  std::string SocialAccount;  // that player's name
  std::string Email;          // the bound e-mail account, or empty
  std::string PasswordHash;   // the seal of its password hash (sandbox/Passwords.h)
  std::string NickName;
  std::string Avatar = "guest";
  int64_t Created = 0;  // Unix seconds
  int64_t LastOnline = 0;
  Json State = Json::object();
};

struct Session {
  std::string Id;
  int32_t Uid = 0;
  int64_t LastSeen = 0;   // Unix seconds of the last post
  bool Replaced = false;  // a later login of the same account took over
};

struct BugReport {
  int64_t Id = 0;
  int32_t Uid = 0;
  int64_t At = 0;
  std::string Text;
};

// An alliance as the sandbox keeps it. Its members and the applications waiting for it are rows of their
// own (StoredMember, StoredApplication).
struct StoredAlliance {
  int32_t Id = 0;
  std::string Name;
  int32_t Symbol = 1;
  int32_t Type = 1;  // 1 anyone joins at once, 2 players apply, 3 closed
  std::string Language = "EN";
  int32_t RequiredRep = 0;
  int32_t WarFrequency = 1;
  std::string Description;
  int64_t Created = 0;      // Unix seconds
  int64_t LastRecruit = 0;  // Unix seconds of the last recruitment post; 0 for none
};

// A player's place in an alliance; a player belongs to one alliance at most. Permission: 1 leader,
// 2 officer, 3 member.
struct StoredMember {
  int32_t AllianceId = 0;
  int32_t Uid = 0;
  int32_t Permission = 3;
  int64_t Joined = 0;
  int32_t RFOffered = 0;   // monsters he has lent to members
  int32_t RFReceived = 0;  // monsters members have lent him
};

// The form of an alliance name that uniqueness and search compare: Latin, Greek and Cyrillic letters in
// lower case.
std::string AllianceNameKey(std::string_view name);

// A player's application to join an alliance, waiting for an officer's answer.
struct StoredApplication {
  int32_t AllianceId = 0;
  int32_t Uid = 0;
  std::string Message;
  int64_t At = 0;
};

// The sandbox's SQLite file. Not thread-safe: the gateway runs one batch at a time, each in one transaction,
// and a reply leaves only once its batch is committed, so a killed sandbox restarts with every answered
// command kept.
// One chat entry. The global chat's entries have AllianceId 0 and a language channel; an alliance's have
// its id. Ids run in one sequence over both.
struct StoredChat {
  int32_t Id = 0;
  int32_t AllianceId = 0;
  std::string Language;
  int32_t Type = 1;   // 1 message, 2 recruitment, 3 reinforcement request, 4 replay, 5 application
  int32_t Color = 1;  // 1 a player's, 2 a member joined, 3 a member left
  int32_t Uid = 0;
  std::string NickName;
  std::string Avatar;  // the avatar's number
  int32_t Level = 0;
  std::string Message;
  std::string TargetId;  // an alliance, a player, a request or a replay
  int64_t Time = 0;
  int32_t Status = 0;  // 1 open, 2 fulfilled, other settled
  int32_t SenderUid = 0;
  std::string SenderName;
  int32_t MonsterId = 0;
  int64_t Expires = 0;
  int32_t BoothLevel = 0;
};

class Store {
 public:
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // A batch: everything between Begin and Commit is one transaction; a failed command is undone alone
  // through a savepoint.
  void Begin();
  void Commit();
  void Rollback();
  void Savepoint();
  void ReleaseSavepoint();
  void RollbackSavepoint();

  std::optional<Account> LoadAccount(int32_t uid);
  std::optional<Account> FindByDevice(std::string_view deviceId);
  std::optional<Account> FindBySocial(std::string_view socialId);
  std::optional<Account> FindByEmail(std::string_view email);
  // The newest account of exactly this nickname; an empty name finds nobody.
  std::optional<Account> FindByNickName(std::string_view nickName);
  // Gives the account its uid.
  void CreateAccount(Account& account);
  void SaveAccount(const Account& account);
  // Every account's uid, oldest first.
  std::vector<int32_t> AccountUids();
  // A device or games-service id logs in as one account only: every other account gives it up.
  void ReleaseDevice(std::string_view deviceId, int32_t keeperUid);
  void ReleaseSocial(std::string_view socialId, int32_t keeperUid);

  // The new session replaces every other session of its account.
  void OpenSession(const std::string& id, int32_t uid, int64_t now);
  std::optional<Session> FindSession(std::string_view id);
  // The account's sessions, newest first.
  std::vector<Session> SessionsOf(int32_t uid, int limit);
  void TouchSession(std::string_view id, int64_t now);

  // The reply element that answered serial in scope, if the same request was answered before.
  std::optional<std::string> KeptReply(std::string_view scope, int32_t serial, std::string_view requestHash,
                                       int64_t notBefore);
  void KeepReply(std::string_view scope, int32_t serial, std::string_view requestHash, std::string_view reply,
                 int64_t now);

  // Forgets the kept replies of a scope older than a time.
  void ForgetReplies(std::string_view scope, int64_t before);
  // Drops the kept replies of a scope whose text holds `text`.
  void ForgetRepliesNaming(std::string_view scope, std::string_view text);
  // Drops the kept replies of every session last posted to before `lastPostBefore` that a later login
  // replaced or that has not been posted to since `expiredBefore`.
  void ForgetEndedSessionsReplies(int64_t lastPostBefore, int64_t expiredBefore);

  void AddBugReport(int32_t uid, int64_t at, std::string_view text);
  std::vector<BugReport> BugReports();

  // The account file that a device's first login makes its account from, over the sandbox's own.
  void SetDeviceAccount(std::string_view deviceId, std::string_view accountFile);
  std::optional<std::string> DeviceAccount(std::string_view deviceId);

  // Friendships hold both ways: adding one befriends each with the other.
  bool AreFriends(int32_t uid, int32_t otherUid);
  void AddFriendship(int32_t uid, int32_t otherUid, int64_t at);
  // The account's friends, oldest friendship first.
  std::vector<int32_t> FriendsOf(int32_t uid);
  // Friend requests waiting for their receiver; a second request of the same pair is not added (false).
  bool AddFriendRequest(int32_t fromUid, int32_t toUid, int64_t at);
  std::optional<int64_t> FriendRequestTime(int32_t fromUid, int32_t toUid);
  bool RemoveFriendRequest(int32_t fromUid, int32_t toUid);
  // The requests waiting for the account, oldest first: each sender's uid and the request's time.
  std::vector<std::pair<int32_t, int64_t>> FriendRequestsTo(int32_t toUid);

  // Alliances. Names are unique ignoring case; deleting an alliance drops its members, applications and
  // chat.
  int32_t CreateAlliance(const StoredAlliance& alliance);
  std::optional<StoredAlliance> LoadAlliance(int32_t id);
  std::optional<StoredAlliance> FindAllianceByName(std::string_view name);
  void SaveAlliance(const StoredAlliance& alliance);
  void DeleteAlliance(int32_t id);
  // Every alliance, oldest first.
  std::vector<StoredAlliance> Alliances();

  // The player's membership, if he is in an alliance.
  std::optional<StoredMember> MembershipOf(int32_t uid);
  // The alliance's members by rank (leader, officers, members), each rank by joining time.
  std::vector<StoredMember> MembersOf(int32_t allianceId);
  int32_t MemberCount(int32_t allianceId);
  // Adding a member ends every application he had waiting.
  void AddMember(int32_t allianceId, int32_t uid, int32_t permission, int64_t at);
  void SetPermission(int32_t uid, int32_t permission);
  void RemoveMember(int32_t uid);
  // Counts a loan: one more lent by lender and one more received by borrower, where they are members.
  void CountLoan(int32_t lenderUid, int32_t borrowerUid);

  // One application of a player to an alliance at a time; a second replaces the first.
  void AddApplication(const StoredApplication& application);
  std::optional<StoredApplication> ApplicationOf(int32_t allianceId, int32_t uid);
  bool RemoveApplication(int32_t allianceId, int32_t uid);
  // The applications waiting for an alliance, oldest first.
  std::vector<StoredApplication> ApplicationsTo(int32_t allianceId);

  // Chats. A fetch gives the newest `limit` entries above maxId, newest first.
  int32_t AddChat(const StoredChat& chat);
  std::optional<StoredChat> LoadChat(int32_t id);
  void SaveChat(const StoredChat& chat);
  bool DeleteChat(int32_t id);
  std::vector<StoredChat> GlobalChatsAbove(std::string_view language, int32_t maxId, int limit);
  std::vector<StoredChat> AllianceChatsAbove(int32_t allianceId, int32_t maxId, int limit);

  // Server-side events for the player's next heartbeat.
  void AddNotice(int32_t uid, int32_t nid, int32_t nc);
  std::vector<std::pair<int32_t, int32_t>> TakeNotices(int32_t uid);

 private:
  void SealOldPasswords();
  std::optional<Account> FindAccount(const char* where, std::string_view value);

  std::unique_ptr<SQLite::Database> m_Db;
};

}  // namespace sandbox
