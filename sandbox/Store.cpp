#include "sandbox/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "base/Json.h"
#include "sandbox/Passwords.h"

namespace sandbox {

namespace {

// Runs at every open. IF NOT EXISTS leaves a table that is already there as it is, so a column
// added here does not reach an existing file by itself. The account indexes are not unique: two
// rows may hold the same device or social id until one is released. The key (scope, serial) leaves
// room for one kept reply per serial.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  uid INTEGER PRIMARY KEY AUTOINCREMENT,
  device_id TEXT NOT NULL DEFAULT '',
  social_id TEXT NOT NULL DEFAULT '',
  social_account TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL DEFAULT '',
  nickname TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT 'guest',
  created INTEGER NOT NULL DEFAULT 0,
  last_online INTEGER NOT NULL DEFAULT 0,
  state TEXT NOT NULL DEFAULT '{}');
CREATE INDEX IF NOT EXISTS accounts_device ON accounts(device_id);
CREATE INDEX IF NOT EXISTS accounts_social ON accounts(social_id);
CREATE INDEX IF NOT EXISTS accounts_email ON accounts(email);
CREATE TABLE IF NOT EXISTS sessions (
  id TEXT PRIMARY KEY,
  uid INTEGER NOT NULL,
  created INTEGER NOT NULL,
  last_seen INTEGER NOT NULL,
  replaced INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS sessions_uid ON sessions(uid);
CREATE TABLE IF NOT EXISTS replies (
  scope TEXT NOT NULL,
  serial INTEGER NOT NULL,
  request_hash TEXT NOT NULL,
  reply TEXT NOT NULL,
  at INTEGER NOT NULL,
  PRIMARY KEY (scope, serial));
CREATE TABLE IF NOT EXISTS bug_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  at INTEGER NOT NULL,
  text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS device_accounts (
  device_id TEXT PRIMARY KEY,
  account TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS friendships (
  uid INTEGER NOT NULL,
  friend_uid INTEGER NOT NULL,
  since INTEGER NOT NULL,
  PRIMARY KEY (uid, friend_uid));
CREATE TABLE IF NOT EXISTS friend_requests (
  from_uid INTEGER NOT NULL,
  to_uid INTEGER NOT NULL,
  at INTEGER NOT NULL,
  PRIMARY KEY (from_uid, to_uid));
CREATE TABLE IF NOT EXISTS alliances (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  name_key TEXT NOT NULL UNIQUE,
  symbol INTEGER NOT NULL,
  type INTEGER NOT NULL,
  language TEXT NOT NULL,
  required_rep INTEGER NOT NULL,
  war_frequency INTEGER NOT NULL,
  description TEXT NOT NULL,
  created INTEGER NOT NULL,
  last_recruit INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS alliance_members (
  uid INTEGER PRIMARY KEY,
  alliance_id INTEGER NOT NULL,
  permission INTEGER NOT NULL,
  joined INTEGER NOT NULL,
  rf_offered INTEGER NOT NULL DEFAULT 0,
  rf_received INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS alliance_members_alliance ON alliance_members(alliance_id);
CREATE TABLE IF NOT EXISTS alliance_applications (
  alliance_id INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  message TEXT NOT NULL,
  at INTEGER NOT NULL,
  PRIMARY KEY (alliance_id, uid));
CREATE TABLE IF NOT EXISTS chats (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  alliance_id INTEGER NOT NULL,
  language TEXT NOT NULL,
  type INTEGER NOT NULL,
  color INTEGER NOT NULL,
  uid INTEGER NOT NULL,
  nickname TEXT NOT NULL,
  avatar TEXT NOT NULL,
  level INTEGER NOT NULL,
  message TEXT NOT NULL,
  target_id TEXT NOT NULL,
  time INTEGER NOT NULL,
  status INTEGER NOT NULL,
  sender_uid INTEGER NOT NULL,
  sender_name TEXT NOT NULL,
  monster_id INTEGER NOT NULL,
  expires INTEGER NOT NULL,
  booth_level INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chats_channel ON chats(alliance_id, language, id);
CREATE TABLE IF NOT EXISTS notices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  uid INTEGER NOT NULL,
  nid INTEGER NOT NULL,
  nc INTEGER NOT NULL);
)";

// ReadAccount picks these columns by position, 0 for uid up to 10 for state, so the list and its
// indexes have to change together.
constexpr const char* kAccountColumns =
    "uid, device_id, social_id, social_account, email, password_hash, nickname, avatar, created, "
    "last_online, state";

// The statement must stand on a row, that is, executeStep has just returned true. Columns count
// from 0 here, while bound parameters count from 1.
Account ReadAccount(SQLite::Statement& row) {
  Account account;
  account.Uid = row.getColumn(0).getInt();
  account.DeviceId = row.getColumn(1).getString();
  account.SocialId = row.getColumn(2).getString();
  account.SocialAccount = row.getColumn(3).getString();
  account.Email = row.getColumn(4).getString();
  account.PasswordHash = row.getColumn(5).getString();
  account.NickName = row.getColumn(6).getString();
  account.Avatar = row.getColumn(7).getString();
  account.Created = row.getColumn(8).getInt64();
  account.LastOnline = row.getColumn(9).getInt64();
  account.State = base::ParseJson(row.getColumn(10).getString());
  return account;
}

}  // namespace

Store::Store(const std::filesystem::path& file)
    : m_Db(std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)) {
  // WAL with a full sync: a commit is on disk before the reply that follows it leaves.
  m_Db->exec("PRAGMA journal_mode=WAL");
  m_Db->exec("PRAGMA synchronous=FULL");
  // What a row no longer holds is overwritten, not left in the file's free space.
  m_Db->exec("PRAGMA secure_delete=ON");
  m_Db->exec(kSchema);
  // Comes last: it reads the accounts table, which a new file has only after the schema has run,
  // and it relies on secure_delete already being on when it overwrites the old hashes.
  SealOldPasswords();
}

// Stores written before passwords were sealed hold the client's hash itself: each is sealed in its place,
// and the file is checkpointed so the old pages leave the log as well.
void Store::SealOldPasswords() {
  // The rows to change are collected first and updated after the query has run to its end, so the
  // table is not altered under a running SELECT. An empty hash means no password and is left
  // empty.
  std::vector<std::pair<int32_t, std::string>> open;
  SQLite::Statement query(*m_Db, "SELECT uid, password_hash FROM accounts WHERE password_hash != ''");
  while (query.executeStep()) {
    std::string stored = query.getColumn(1).getString();
    if (!IsSealedPassword(stored)) open.emplace_back(query.getColumn(0).getInt(), std::move(stored));
  }
  // With nothing left to seal, a start ends here without a write or a checkpoint.
  if (open.empty()) return;
  // The transaction rolls back on destruction unless it was committed. If sealing throws halfway,
  // every row keeps its old value and the next start begins again.
  SQLite::Transaction transaction(*m_Db);
  for (const auto& [uid, stored] : open) {
    SQLite::Statement update(*m_Db, "UPDATE accounts SET password_hash = ? WHERE uid = ?");
    update.bind(1, SealPassword(stored));
    update.bind(2, uid);
    update.exec();
  }
  transaction.commit();
  // Has to follow the commit, since a checkpoint cannot run inside the connection's own write
  // transaction. TRUNCATE moves the log's pages into the database file and then cuts the log to
  // zero length.
  m_Db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Defined here because the header only declares SQLite::Database, and unique_ptr needs the
// complete type to delete it.
Store::~Store() = default;

// IMMEDIATE takes the write lock now instead of at the first write, so a lock held by another
// connection shows up before any command has run. SQLite transactions do not nest: a second Begin
// before Commit or Rollback fails.
void Store::Begin() {
  m_Db->exec("BEGIN IMMEDIATE");
}
void Store::Commit() {
  m_Db->exec("COMMIT");
}
void Store::Rollback() {
  m_Db->exec("ROLLBACK");
}
// The name is fixed, so the release and rollback below act on the most recent savepoint of that
// name.
void Store::Savepoint() {
  m_Db->exec("SAVEPOINT command");
}
void Store::ReleaseSavepoint() {
  m_Db->exec("RELEASE command");
}
// ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then removes it. The
// batch's transaction goes on, with the earlier commands' changes intact.
void Store::RollbackSavepoint() {
  m_Db->exec("ROLLBACK TO command");
  m_Db->exec("RELEASE command");
}

// The condition becomes part of the SQL text, so it must be a constant of this code with exactly
// one placeholder; the value itself is only ever bound. If several accounts match, the highest uid
// wins: of accounts 3 and 7 with the same e-mail, 7 is returned.
std::optional<Account> Store::FindAccount(const char* where, std::string_view value) {
  SQLite::Statement query(*m_Db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + where +
                                     " ORDER BY uid DESC LIMIT 1");
  query.bind(1, std::string(value));
  if (!query.executeStep()) return std::nullopt;
  return ReadAccount(query);
}

std::vector<int32_t> Store::AccountUids() {
  SQLite::Statement query(*m_Db, "SELECT uid FROM accounts ORDER BY uid");
  std::vector<int32_t> uids;
  while (query.executeStep())
    uids.push_back(query.getColumn(0).getInt());
  return uids;
}

// The uid is bound as text to fit the shared lookup. The column's INTEGER affinity makes SQLite
// compare it as a number, so "42" finds uid 42.
std::optional<Account> Store::LoadAccount(int32_t uid) {
  return FindAccount("uid = ?", std::to_string(uid));
}

// An empty string in the column means that the account has no device. Without this check, an empty
// id would match the newest such account.
std::optional<Account> Store::FindByDevice(std::string_view deviceId) {
  if (deviceId.empty()) return std::nullopt;
  return FindAccount("device_id = ?", deviceId);
}

std::optional<Account> Store::FindBySocial(std::string_view socialId) {
  if (socialId.empty()) return std::nullopt;
  return FindAccount("social_id = ?", socialId);
}

std::optional<Account> Store::FindByEmail(std::string_view email) {
  if (email.empty()) return std::nullopt;
  return FindAccount("email = ?", email);
}

std::optional<Account> Store::FindByNickName(std::string_view nickName) {
  if (nickName.empty()) return std::nullopt;
  return FindAccount("nickname = ?", nickName);
}

// Inserts a nearly empty row just to obtain the uid, then fills it through SaveAccount. Whatever
// Uid the caller had set is overwritten. These are two statements, so only a surrounding
// transaction makes them one step.
void Store::CreateAccount(Account& account) {
  SQLite::Statement insert(*m_Db, "INSERT INTO accounts (created) VALUES (?)");
  insert.bind(1, account.Created);
  insert.exec();
  account.Uid = int32_t(m_Db->getLastInsertRowid());
  SaveAccount(account);
}

// Writes the whole row, not just what changed: of two copies of one account, the one saved last
// wins in every field. The uid must already exist, as an UPDATE that matches no row changes
// nothing and reports no error.
void Store::SaveAccount(const Account& account) {
  SQLite::Statement update(*m_Db,
                           "UPDATE accounts SET device_id = ?, social_id = ?, social_account = ?, email = ?, "
                           "password_hash = ?, nickname = ?, avatar = ?, created = ?, last_online = ?, "
                           "state = ? WHERE uid = ?");
  update.bind(1, account.DeviceId);
  update.bind(2, account.SocialId);
  update.bind(3, account.SocialAccount);
  update.bind(4, account.Email);
  update.bind(5, account.PasswordHash);
  update.bind(6, account.NickName);
  update.bind(7, account.Avatar);
  update.bind(8, account.Created);
  update.bind(9, account.LastOnline);
  // The JSON is stored as text and parsed again by ReadAccount. dump throws if a string in it is
  // not valid UTF-8, and then nothing of this save is written.
  update.bind(10, account.State.dump());
  update.bind(11, account.Uid);
  update.exec();
}

// Only takes the id away from others; the keeper's own row is untouched and gets the id through
// SaveAccount. With accounts 3 and 5 on one device and keeper 5, just 3 is cleared. An Account
// loaded before this call still carries the id and would write it back if saved.
void Store::ReleaseDevice(std::string_view deviceId, int32_t keeperUid) {
  SQLite::Statement update(*m_Db, "UPDATE accounts SET device_id = '' WHERE device_id = ? AND uid != ?");
  update.bind(1, std::string(deviceId));
  update.bind(2, keeperUid);
  update.exec();
}

// The player's name goes together with the id, since it describes the binding that ends here.
void Store::ReleaseSocial(std::string_view socialId, int32_t keeperUid) {
  SQLite::Statement update(
      *m_Db, "UPDATE accounts SET social_id = '', social_account = '' WHERE social_id = ? AND uid != ?");
  update.bind(1, std::string(socialId));
  update.bind(2, keeperUid);
  update.exec();
}

// The old sessions are marked before the new row is inserted; the other way round, the new session
// would be marked as replaced too. Replaced rows stay in the table, so a late post with an old id
// can be told from one with an unknown id.
void Store::OpenSession(const std::string& id, int32_t uid, int64_t now) {
  SQLite::Statement replace(*m_Db, "UPDATE sessions SET replaced = 1 WHERE uid = ?");
  replace.bind(1, uid);
  replace.exec();
  SQLite::Statement insert(*m_Db, "INSERT INTO sessions (id, uid, created, last_seen) VALUES (?, ?, ?, ?)");
  insert.bind(1, id);
  insert.bind(2, uid);
  insert.bind(3, now);
  insert.bind(4, now);
  insert.exec();
}

// Also returns sessions that were replaced or have long been idle. Whether one still counts is for
// the caller to judge from Replaced and LastSeen.
std::optional<Session> Store::FindSession(std::string_view id) {
  SQLite::Statement query(*m_Db, "SELECT id, uid, last_seen, replaced FROM sessions WHERE id = ?");
  query.bind(1, std::string(id));
  if (!query.executeStep()) return std::nullopt;
  return Session{query.getColumn(0).getString(), query.getColumn(1).getInt(), query.getColumn(2).getInt64(),
                 query.getColumn(3).getInt() != 0};
}

// Ordered by rowid, as several logins can fall within the same second of the created time.
std::vector<Session> Store::SessionsOf(int32_t uid, int limit) {
  SQLite::Statement query(*m_Db,
                          "SELECT id, uid, last_seen, replaced FROM sessions WHERE uid = ? "
                          "ORDER BY rowid DESC LIMIT ?");
  query.bind(1, uid);
  query.bind(2, limit);
  std::vector<Session> sessions;
  while (query.executeStep()) {
    sessions.push_back({query.getColumn(0).getString(), query.getColumn(1).getInt(),
                        query.getColumn(2).getInt64(), query.getColumn(3).getInt() != 0});
  }
  return sessions;
}

// LastSeen is what ForgetEndedSessionsReplies later measures by. An unknown id changes nothing.
void Store::TouchSession(std::string_view id, int64_t now) {
  SQLite::Statement update(*m_Db, "UPDATE sessions SET last_seen = ? WHERE id = ?");
  update.bind(1, now);
  update.bind(2, std::string(id));
  update.exec();
}

// The scope, serial and hash must all match, so a serial reused for a different request finds
// nothing, just like a new one. The time limit is inclusive: with notBefore 1000, a reply kept at
// 1000 is found and one kept at 999 is not.
std::optional<std::string> Store::KeptReply(std::string_view scope, int32_t serial,
                                            std::string_view requestHash, int64_t notBefore) {
  SQLite::Statement query(*m_Db,
                          "SELECT reply FROM replies WHERE scope = ? AND serial = ? AND request_hash = ? "
                          "AND at >= ?");
  query.bind(1, std::string(scope));
  query.bind(2, serial);
  query.bind(3, std::string(requestHash));
  query.bind(4, notBefore);
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getString();
}

// Replaces whatever the scope held under this serial, even if that answered a request with another
// hash.
void Store::KeepReply(std::string_view scope, int32_t serial, std::string_view requestHash,
                      std::string_view reply, int64_t now) {
  SQLite::Statement insert(*m_Db,
                           "INSERT OR REPLACE INTO replies (scope, serial, request_hash, reply, at) "
                           "VALUES (?, ?, ?, ?, ?)");
  insert.bind(1, std::string(scope));
  insert.bind(2, serial);
  insert.bind(3, std::string(requestHash));
  insert.bind(4, std::string(reply));
  insert.bind(5, now);
  insert.exec();
}

// The limit is exclusive, the counterpart of KeptReply: given the same time, this deletes exactly
// the replies that KeptReply would no longer return.
void Store::ForgetReplies(std::string_view scope, int64_t before) {
  SQLite::Statement remove(*m_Db, "DELETE FROM replies WHERE scope = ? AND at < ?");
  remove.bind(1, std::string(scope));
  remove.bind(2, before);
  remove.exec();
}

// instr looks for the literal text with case respected, so % and _ have no special meaning as they
// would with LIKE. A match inside a longer word counts as well.
void Store::ForgetRepliesNaming(std::string_view scope, std::string_view text) {
  SQLite::Statement remove(*m_Db, "DELETE FROM replies WHERE scope = ? AND instr(reply, ?) > 0");
  remove.bind(1, std::string(scope));
  remove.bind(2, std::string(text));
  remove.exec();
}

// Finds the replies whose scope is a session's id; the session rows themselves stay. With
// lastPostBefore 1000 and expiredBefore 500, a session last seen at 900 loses its replies only if
// it was replaced, one last seen at 400 loses them either way, and one last seen at 1000 keeps
// them.
void Store::ForgetEndedSessionsReplies(int64_t lastPostBefore, int64_t expiredBefore) {
  SQLite::Statement remove(*m_Db,
                           "DELETE FROM replies WHERE scope IN (SELECT id FROM sessions WHERE last_seen < ? "
                           "AND (replaced = 1 OR last_seen < ?))");
  remove.bind(1, lastPostBefore);
  remove.bind(2, expiredBefore);
  remove.exec();
}

void Store::AddBugReport(int32_t uid, int64_t at, std::string_view text) {
  SQLite::Statement insert(*m_Db, "INSERT INTO bug_reports (uid, at, text) VALUES (?, ?, ?)");
  insert.bind(1, uid);
  insert.bind(2, at);
  insert.bind(3, std::string(text));
  insert.exec();
}

std::vector<BugReport> Store::BugReports() {
  SQLite::Statement query(*m_Db, "SELECT id, uid, at, text FROM bug_reports ORDER BY id");
  std::vector<BugReport> reports;
  while (query.executeStep()) {
    reports.push_back({query.getColumn(0).getInt64(), query.getColumn(1).getInt(),
                       query.getColumn(2).getInt64(), query.getColumn(3).getString()});
  }
  return reports;
}

// The device is the primary key, so a later choice replaces the earlier one.
void Store::SetDeviceAccount(std::string_view deviceId, std::string_view accountFile) {
  SQLite::Statement insert(*m_Db,
                           "INSERT OR REPLACE INTO device_accounts (device_id, account) VALUES (?, ?)");
  insert.bind(1, std::string(deviceId));
  insert.bind(2, std::string(accountFile));
  insert.exec();
}

std::optional<std::string> Store::DeviceAccount(std::string_view deviceId) {
  SQLite::Statement query(*m_Db, "SELECT account FROM device_accounts WHERE device_id = ?");
  query.bind(1, std::string(deviceId));
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getString();
}

// One direction is enough to ask for, because AddFriendship stores both.
bool Store::AreFriends(int32_t uid, int32_t otherUid) {
  SQLite::Statement query(*m_Db, "SELECT 1 FROM friendships WHERE uid = ? AND friend_uid = ?");
  query.bind(1, uid);
  query.bind(2, otherUid);
  return query.executeStep();
}

// Writes two rows: for 3 and 7, both (3, 7) and (7, 3). A row that is already there is ignored and
// keeps its first date, so repeating the call does no harm.
void Store::AddFriendship(int32_t uid, int32_t otherUid, int64_t at) {
  for (const auto& [one, other] : {std::pair{uid, otherUid}, std::pair{otherUid, uid}}) {
    SQLite::Statement insert(*m_Db,
                             "INSERT OR IGNORE INTO friendships (uid, friend_uid, since) VALUES (?, ?, ?)");
    insert.bind(1, one);
    insert.bind(2, other);
    insert.bind(3, at);
    insert.exec();
  }
}

// The uid breaks ties between friendships of the same second, which keeps the order stable from
// call to call.
std::vector<int32_t> Store::FriendsOf(int32_t uid) {
  SQLite::Statement query(*m_Db,
                          "SELECT friend_uid FROM friendships WHERE uid = ? ORDER BY since, friend_uid");
  query.bind(1, uid);
  std::vector<int32_t> friends;
  while (query.executeStep())
    friends.push_back(query.getColumn(0).getInt());
  return friends;
}

// exec returns the number of rows changed, which is 0 when the pair was already there; the first
// request's time then stays. The pair has a direction: a request from 3 to 7 does not block one
// from 7 to 3.
bool Store::AddFriendRequest(int32_t fromUid, int32_t toUid, int64_t at) {
  SQLite::Statement insert(*m_Db,
                           "INSERT OR IGNORE INTO friend_requests (from_uid, to_uid, at) VALUES (?, ?, ?)");
  insert.bind(1, fromUid);
  insert.bind(2, toUid);
  insert.bind(3, at);
  return insert.exec() == 1;
}

std::optional<int64_t> Store::FriendRequestTime(int32_t fromUid, int32_t toUid) {
  SQLite::Statement query(*m_Db, "SELECT at FROM friend_requests WHERE from_uid = ? AND to_uid = ?");
  query.bind(1, fromUid);
  query.bind(2, toUid);
  if (!query.executeStep()) return std::nullopt;
  return query.getColumn(0).getInt64();
}

// True only if a request was waiting in this direction. One going the other way is left alone.
bool Store::RemoveFriendRequest(int32_t fromUid, int32_t toUid) {
  SQLite::Statement remove(*m_Db, "DELETE FROM friend_requests WHERE from_uid = ? AND to_uid = ?");
  remove.bind(1, fromUid);
  remove.bind(2, toUid);
  return remove.exec() == 1;
}

std::vector<std::pair<int32_t, int64_t>> Store::FriendRequestsTo(int32_t toUid) {
  SQLite::Statement query(*m_Db,
                          "SELECT from_uid, at FROM friend_requests WHERE to_uid = ? ORDER BY at, from_uid");
  query.bind(1, toUid);
  std::vector<std::pair<int32_t, int64_t>> requests;
  while (query.executeStep())
    requests.emplace_back(query.getColumn(0).getInt(), query.getColumn(1).getInt64());
  return requests;
}

void Store::AddNotice(int32_t uid, int32_t nid, int32_t nc) {
  SQLite::Statement insert(*m_Db, "INSERT INTO notices (uid, nid, nc) VALUES (?, ?, ?)");
  insert.bind(1, uid);
  insert.bind(2, nid);
  insert.bind(3, nc);
  insert.exec();
}

// Reads and then deletes, so each notice is handed out once and a second call returns an empty
// list. Inside a batch both steps belong to its transaction: if that is rolled back, the notices
// are there again for the next call.
std::vector<std::pair<int32_t, int32_t>> Store::TakeNotices(int32_t uid) {
  SQLite::Statement query(*m_Db, "SELECT nid, nc FROM notices WHERE uid = ? ORDER BY id");
  query.bind(1, uid);
  std::vector<std::pair<int32_t, int32_t>> notices;
  while (query.executeStep())
    notices.emplace_back(query.getColumn(0).getInt(), query.getColumn(1).getInt());
  SQLite::Statement clear(*m_Db, "DELETE FROM notices WHERE uid = ?");
  clear.bind(1, uid);
  clear.exec();
  return notices;
}

}  // namespace sandbox
