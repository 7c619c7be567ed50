/*
 * Keeps alliances, their members and the applications to join them in SQLite, through prepared
 * statements on the connection behind m_Db. Queries select columns in a fixed order, and the Read
 * helpers turn the current row into a struct by position, so a column list and its reader have to
 * change together. Names are looked up by a case-folded key that is written once, when the
 * alliance is created. A player's route runs from application to membership, and gaining
 * membership clears that player's applications.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "base/Utf.h"
#include "sandbox/Store.h"

namespace sandbox {

namespace {}  // namespace

// "Riverwatch", "RIVERWATCH" and "riverWatch" are one name.
std::string AllianceNameKey(std::string_view name) {
  // Folding works on code points rather than bytes, because the letters outside ASCII take several
  // bytes in UTF-8. Each point is replaced by exactly one point, so the key has as many points as
  // the name. Changing these rules would leave the keys already stored out of step with the ones
  // computed for lookups.
  std::u32string points = base::DecodeUtf8(name);
  for (char32_t& point : points) {
    // In these blocks upper and lower case letters alternate, but the parity of the capital
    // differs by range. 0x100 is an even capital and becomes 0x101, while 0x141 is an odd capital
    // and becomes 0x142. The parity test below keeps letters that are already small as they are.
    const bool evenPairs = (point >= 0x100 && point <= 0x137) || (point >= 0x14A && point <= 0x177);
    const bool oddPairs = (point >= 0x139 && point <= 0x148) || (point >= 0x179 && point <= 0x17E);
    // Basic Latin, Latin-1, Greek and Cyrillic capitals sit 0x20 below their small letters: 0x41
    // becomes 0x61 and 0x410 becomes 0x430. 0xD7 is the multiplication sign and 0x3A2 is
    // unassigned, so both are left out. The Cyrillic capitals from 0x400 to 0x40F lie 0x50 below
    // theirs, so 0x401 becomes 0x451.
    if ((point >= U'A' && point <= U'Z') || (point >= 0xC0 && point <= 0xDE && point != 0xD7) ||
        (point >= 0x391 && point <= 0x3AB && point != 0x3A2) || (point >= 0x410 && point <= 0x42F))
      point += 0x20;
    else if (point >= 0x400 && point <= 0x40F)
      point += 0x50;
    else if ((evenPairs && point % 2 == 0) || (oddPairs && point % 2 == 1))
      point += 1;
  }
  return base::EncodeUtf8(points);
}

namespace {

// ReadAlliance reads these by position, so a new column belongs at the end or needs its indexes
// shifted. name_key is left out because it serves only for matching.
constexpr const char* kAllianceColumns =
    "id, name, symbol, type, language, required_rep, war_frequency, description, created, last_recruit";

// Expects a statement that has just stepped onto a row and that selected kAllianceColumns.
StoredAlliance ReadAlliance(SQLite::Statement& row) {
  StoredAlliance alliance;
  alliance.Id = row.getColumn(0).getInt();
  alliance.Name = row.getColumn(1).getString();
  alliance.Symbol = row.getColumn(2).getInt();
  alliance.Type = row.getColumn(3).getInt();
  alliance.Language = row.getColumn(4).getString();
  alliance.RequiredRep = row.getColumn(5).getInt();
  alliance.WarFrequency = row.getColumn(6).getInt();
  alliance.Description = row.getColumn(7).getString();
  alliance.Created = row.getColumn(8).getInt64();
  alliance.LastRecruit = row.getColumn(9).getInt64();
  return alliance;
}

// Both member queries spell out their columns in this order; the indexes here depend on it.
StoredMember ReadMember(SQLite::Statement& row) {
  return StoredMember{.AllianceId = row.getColumn(0).getInt(),
                      .Uid = row.getColumn(1).getInt(),
                      .Permission = row.getColumn(2).getInt(),
                      .Joined = row.getColumn(3).getInt64(),
                      .RFOffered = row.getColumn(4).getInt(),
                      .RFReceived = row.getColumn(5).getInt()};
}

StoredApplication ReadApplication(SQLite::Statement& row) {
  return StoredApplication{.AllianceId = row.getColumn(0).getInt(),
                           .Uid = row.getColumn(1).getInt(),
                           .Message = row.getColumn(2).getString(),
                           .At = row.getColumn(3).getInt64()};
}

}  // namespace

// The Id in the argument is ignored, since the database assigns one and it is returned. The
// display name and its folded key are stored side by side. A failed insert throws from exec, so no
// id is returned for it.
int32_t Store::CreateAlliance(const StoredAlliance& alliance) {
  SQLite::Statement insert(*m_Db,
                           "INSERT INTO alliances (name, name_key, symbol, type, language, required_rep, "
                           "war_frequency, description, created, last_recruit) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(1, alliance.Name);
  insert.bind(2, AllianceNameKey(alliance.Name));
  insert.bind(3, alliance.Symbol);
  insert.bind(4, alliance.Type);
  insert.bind(5, alliance.Language);
  insert.bind(6, alliance.RequiredRep);
  insert.bind(7, alliance.WarFrequency);
  insert.bind(8, alliance.Description);
  insert.bind(9, alliance.Created);
  insert.bind(10, alliance.LastRecruit);
  insert.exec();
  // The last row id belongs to the connection, so it must be read before another insert runs on
  // it.
  return int32_t(m_Db->getLastInsertRowid());
}

std::optional<StoredAlliance> Store::LoadAlliance(int32_t id) {
  SQLite::Statement query(*m_Db, std::string("SELECT ") + kAllianceColumns + " FROM alliances WHERE id = ?");
  query.bind(1, id);
  if (!query.executeStep()) return std::nullopt;
  return ReadAlliance(query);
}

// Folds the given name the same way as CreateAlliance did, so "RIVERWATCH" finds an alliance
// stored as "Riverwatch", and the result carries the name as first spelled.
std::optional<StoredAlliance> Store::FindAllianceByName(std::string_view name) {
  SQLite::Statement query(*m_Db,
                          std::string("SELECT ") + kAllianceColumns + " FROM alliances WHERE name_key = ?");
  query.bind(1, AllianceNameKey(name));
  if (!query.executeStep()) return std::nullopt;
  return ReadAlliance(query);
}

// The name stays as it was created.
void Store::SaveAlliance(const StoredAlliance& alliance) {
  // Besides the name and its key, the creation time is also left untouched, even if the struct
  // holds a different one. An unknown Id matches no row and passes silently.
  SQLite::Statement update(*m_Db,
                           "UPDATE alliances SET symbol = ?, type = ?, language = ?, required_rep = ?, "
                           "war_frequency = ?, description = ?, last_recruit = ? WHERE id = ?");
  update.bind(1, alliance.Symbol);
  update.bind(2, alliance.Type);
  update.bind(3, alliance.Language);
  update.bind(4, alliance.RequiredRep);
  update.bind(5, alliance.WarFrequency);
  update.bind(6, alliance.Description);
  update.bind(7, alliance.LastRecruit);
  update.bind(8, alliance.Id);
  update.exec();
}

// Dependent rows go first and the alliance itself last. The id must be that of a real alliance:
// chats with alliance_id 0 are the global ones, and passing 0 would delete them too.
void Store::DeleteAlliance(int32_t id) {
  for (const char* sql : {"DELETE FROM alliance_members WHERE alliance_id = ?",
                          "DELETE FROM alliance_applications WHERE alliance_id = ?",
                          "DELETE FROM chats WHERE alliance_id = ?", "DELETE FROM alliances WHERE id = ?"}) {
    // Every statement in the list has exactly one placeholder, which takes the alliance id.
    // Another one added here must keep to that.
    SQLite::Statement remove(*m_Db, sql);
    remove.bind(1, id);
    remove.exec();
  }
}

std::vector<StoredAlliance> Store::Alliances() {
  SQLite::Statement query(*m_Db, std::string("SELECT ") + kAllianceColumns + " FROM alliances ORDER BY id");
  std::vector<StoredAlliance> alliances;
  while (query.executeStep())
    alliances.push_back(ReadAlliance(query));
  return alliances;
}

std::optional<StoredMember> Store::MembershipOf(int32_t uid) {
  SQLite::Statement query(*m_Db,
                          "SELECT alliance_id, uid, permission, joined, rf_offered, rf_received FROM "
                          "alliance_members WHERE uid = ?");
  query.bind(1, uid);
  if (!query.executeStep()) return std::nullopt;
  return ReadMember(query);
}

// Sorted by ascending permission value, then by earliest joining time; uid settles ties, so the
// order is the same on every call.
std::vector<StoredMember> Store::MembersOf(int32_t allianceId) {
  SQLite::Statement query(
      *m_Db,
      "SELECT alliance_id, uid, permission, joined, rf_offered, rf_received FROM alliance_members "
      "WHERE alliance_id = ? ORDER BY permission, joined, uid");
  query.bind(1, allianceId);
  std::vector<StoredMember> members;
  while (query.executeStep())
    members.push_back(ReadMember(query));
  return members;
}

int32_t Store::MemberCount(int32_t allianceId) {
  SQLite::Statement query(*m_Db, "SELECT COUNT(*) FROM alliance_members WHERE alliance_id = ?");
  query.bind(1, allianceId);
  // COUNT(*) yields one row even when nothing matches, so the step needs no check and an unknown
  // alliance counts 0.
  query.executeStep();
  return query.getColumn(0).getInt();
}

// When the insert collides with a unique key, the old row is replaced whole, not merged. The loan
// counters are not listed, so the new row starts them at their column defaults.
void Store::AddMember(int32_t allianceId, int32_t uid, int32_t permission, int64_t at) {
  SQLite::Statement insert(*m_Db,
                           "INSERT OR REPLACE INTO alliance_members (uid, alliance_id, permission, joined) "
                           "VALUES (?, ?, ?, ?)");
  insert.bind(1, uid);
  insert.bind(2, allianceId);
  insert.bind(3, permission);
  insert.bind(4, at);
  insert.exec();
  // Drops the player's applications to every alliance, not just the one joined.
  SQLite::Statement clear(*m_Db, "DELETE FROM alliance_applications WHERE uid = ?");
  clear.bind(1, uid);
  clear.exec();
}

void Store::SetPermission(int32_t uid, int32_t permission) {
  SQLite::Statement update(*m_Db, "UPDATE alliance_members SET permission = ? WHERE uid = ?");
  update.bind(1, permission);
  update.bind(2, uid);
  update.exec();
}

void Store::RemoveMember(int32_t uid) {
  SQLite::Statement remove(*m_Db, "DELETE FROM alliance_members WHERE uid = ?");
  remove.bind(1, uid);
  remove.exec();
}

// With lender 7 and borrower 9, the row of 7 gains one in rf_offered and the row of 9 gains one in
// rf_received. A uid without a membership row is skipped silently.
void Store::CountLoan(int32_t lenderUid, int32_t borrowerUid) {
  for (const auto& [uid, column] :
       {std::pair{lenderUid, "rf_offered"}, std::pair{borrowerUid, "rf_received"}}) {
    // A placeholder cannot stand for a column name, so it is joined into the text; it comes only
    // from the two literals above. The increment happens inside SQL, without reading the old count
    // first.
    SQLite::Statement update(
        *m_Db, std::string("UPDATE alliance_members SET ") + column + " = " + column + " + 1 WHERE uid = ?");
    update.bind(1, uid);
    update.exec();
  }
}

void Store::AddApplication(const StoredApplication& application) {
  SQLite::Statement insert(*m_Db,
                           "INSERT OR REPLACE INTO alliance_applications (alliance_id, uid, message, at) "
                           "VALUES (?, ?, ?, ?)");
  insert.bind(1, application.AllianceId);
  insert.bind(2, application.Uid);
  insert.bind(3, application.Message);
  insert.bind(4, application.At);
  insert.exec();
}

std::optional<StoredApplication> Store::ApplicationOf(int32_t allianceId, int32_t uid) {
  SQLite::Statement query(*m_Db,
                          "SELECT alliance_id, uid, message, at FROM alliance_applications "
                          "WHERE alliance_id = ? AND uid = ?");
  query.bind(1, allianceId);
  query.bind(2, uid);
  if (!query.executeStep()) return std::nullopt;
  return ReadApplication(query);
}

// True only if an application was there to delete, which lets a caller tell a withdrawn one from
// one already gone.
bool Store::RemoveApplication(int32_t allianceId, int32_t uid) {
  SQLite::Statement remove(*m_Db, "DELETE FROM alliance_applications WHERE alliance_id = ? AND uid = ?");
  remove.bind(1, allianceId);
  remove.bind(2, uid);
  return remove.exec() == 1;
}

std::vector<StoredApplication> Store::ApplicationsTo(int32_t allianceId) {
  // Oldest application first, with uid deciding between equal times.
  SQLite::Statement query(*m_Db,
                          "SELECT alliance_id, uid, message, at FROM alliance_applications "
                          "WHERE alliance_id = ? ORDER BY at, uid");
  query.bind(1, allianceId);
  std::vector<StoredApplication> applications;
  while (query.executeStep())
    applications.push_back(ReadApplication(query));
  return applications;
}

}  // namespace sandbox
