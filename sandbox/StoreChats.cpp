/*
 * Stores chat lines in one table that serves both global and alliance chat, where an alliance_id
 * of 0 marks a global line. One column list, one row reader and one binder are shared by the
 * methods, so the order of columns has to agree among them and with the SQL of the insert and the
 * update. Ids grow as lines are added, and readers poll by passing the highest id they already
 * have.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "sandbox/Store.h"

namespace sandbox {

namespace {

// ReadChat takes these by index, starting with the id at 0. Reordering them here without changing
// the reader would put values into the wrong fields.
constexpr const char* kChatColumns =
    "id, alliance_id, language, type, color, uid, nickname, avatar, level, message, target_id, time, status, "
    "sender_uid, sender_name, monster_id, expires, booth_level";

StoredChat ReadChat(SQLite::Statement& row) {
  return StoredChat{.Id = row.getColumn(0).getInt(),
                    .AllianceId = row.getColumn(1).getInt(),
                    .Language = row.getColumn(2).getString(),
                    .Type = row.getColumn(3).getInt(),
                    .Color = row.getColumn(4).getInt(),
                    .Uid = row.getColumn(5).getInt(),
                    .NickName = row.getColumn(6).getString(),
                    .Avatar = row.getColumn(7).getString(),
                    .Level = row.getColumn(8).getInt(),
                    .Message = row.getColumn(9).getString(),
                    .TargetId = row.getColumn(10).getString(),
                    .Time = row.getColumn(11).getInt64(),
                    .Status = row.getColumn(12).getInt(),
                    .SenderUid = row.getColumn(13).getInt(),
                    .SenderName = row.getColumn(14).getString(),
                    .MonsterId = row.getColumn(15).getInt(),
                    .Expires = row.getColumn(16).getInt64(),
                    .BoothLevel = row.getColumn(17).getInt()};
}

// Binds every column but the id, from the first placeholder on.
void BindChat(SQLite::Statement& query, const StoredChat& chat) {
  // Placeholders count from 1 and leave out the id, so alliance_id is 1 here and also 1 in
  // ReadChat, where columns count from 0 and the id comes first. AddChat and SaveChat must name
  // their 17 columns in this order.
  query.bind(1, chat.AllianceId);
  query.bind(2, chat.Language);
  query.bind(3, chat.Type);
  query.bind(4, chat.Color);
  query.bind(5, chat.Uid);
  query.bind(6, chat.NickName);
  query.bind(7, chat.Avatar);
  query.bind(8, chat.Level);
  query.bind(9, chat.Message);
  query.bind(10, chat.TargetId);
  // The cast picks the 64-bit overload of bind, whatever integer type the field has.
  query.bind(11, static_cast<int64_t>(chat.Time));
  query.bind(12, chat.Status);
  query.bind(13, chat.SenderUid);
  query.bind(14, chat.SenderName);
  query.bind(15, chat.MonsterId);
  query.bind(16, static_cast<int64_t>(chat.Expires));
  query.bind(17, chat.BoothLevel);
}

// Steps the statement to its end, so its parameters must be bound beforehand. No rows give an
// empty vector.
std::vector<StoredChat> ReadChats(SQLite::Statement& query) {
  std::vector<StoredChat> chats;
  while (query.executeStep())
    chats.push_back(ReadChat(query));
  return chats;
}

}  // namespace

// Ignores chat.Id and returns the id that the database assigned.
int32_t Store::AddChat(const StoredChat& chat) {
  SQLite::Statement query(
      *m_Db,
      "INSERT INTO chats (alliance_id, language, type, color, uid, nickname, avatar, level, "
      "message, target_id, time, status, sender_uid, sender_name, monster_id, expires, "
      "booth_level) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  BindChat(query, chat);
  query.exec();
  return static_cast<int32_t>(m_Db->getLastInsertRowid());
}

std::optional<StoredChat> Store::LoadChat(int32_t id) {
  SQLite::Statement query(*m_Db, std::string("SELECT ") + kChatColumns + " FROM chats WHERE id = ?");
  query.bind(1, id);
  if (!query.executeStep()) return std::nullopt;
  return ReadChat(query);
}

// Overwrites all columns except the id, so the caller should pass a complete chat, typically one
// from LoadChat with some fields changed. An unknown id changes nothing.
void Store::SaveChat(const StoredChat& chat) {
  SQLite::Statement query(
      *m_Db,
      "UPDATE chats SET alliance_id = ?, language = ?, type = ?, color = ?, uid = ?, "
      "nickname = ?, avatar = ?, level = ?, message = ?, target_id = ?, time = ?, status = ?, "
      "sender_uid = ?, sender_name = ?, monster_id = ?, expires = ?, booth_level = ? "
      "WHERE id = ?");
  BindChat(query, chat);
  // The id follows the 17 values of BindChat; a further column there moves this placeholder as
  // well.
  query.bind(18, chat.Id);
  query.exec();
}

bool Store::DeleteChat(int32_t id) {
  SQLite::Statement query(*m_Db, "DELETE FROM chats WHERE id = ?");
  query.bind(1, id);
  return query.exec() > 0;
}

// Returns the newest lines first. With ids 11 to 20 stored, a maxId of 12 and a limit of 3, the
// result is 20, 19, 18, and 13 to 17 are left out. SQLite treats a negative limit as no limit.
std::vector<StoredChat> Store::GlobalChatsAbove(std::string_view language, int32_t maxId, int limit) {
  SQLite::Statement query(*m_Db, std::string("SELECT ") + kChatColumns +
                                     " FROM chats WHERE alliance_id = 0 AND language = ? AND id > ? "
                                     "ORDER BY id DESC LIMIT ?");
  // bind copies the text, so the temporary string may end with this statement.
  query.bind(1, std::string(language));
  query.bind(2, maxId);
  query.bind(3, limit);
  return ReadChats(query);
}

// Same order and limit as the global query but without a language filter, so alliance members see
// lines in every language.
std::vector<StoredChat> Store::AllianceChatsAbove(int32_t allianceId, int32_t maxId, int limit) {
  SQLite::Statement query(*m_Db, std::string("SELECT ") + kChatColumns +
                                     " FROM chats WHERE alliance_id = ? AND id > ? ORDER BY id DESC LIMIT ?");
  query.bind(1, allianceId);
  query.bind(2, maxId);
  query.bind(3, limit);
  return ReadChats(query);
}

}  // namespace sandbox
