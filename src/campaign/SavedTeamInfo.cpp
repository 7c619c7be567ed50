/*
 * Keeps the teams in memory and moves them between that copy and the two stores. m_Changed ties
 * the file calls together: Save with ids and SetMonsterIds set it, Save() writes nothing without
 * it, and a finished write or a complete read clears it. A file write covers all five teams, while
 * the settings methods handle one team per call. OnSaveOrLoad is raised after an attempt to write
 * or read, failed ones included, but not when there was nothing to write or read.
 */
#include "campaign/SavedTeamInfo.h"

#include <filesystem>

#include "base/Files.h"
#include "campaign/TeamsFile.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"

SavedTeamInfo& SavedTeamInfo::instance() {
  static SavedTeamInfo* made = new SavedTeamInfo();  // never destroyed
  return *made;
}

SavedTeamInfo::SavedTeamInfo(std::string saveFolder) : m_SaveFolder(std::move(saveFolder)) {}

std::string SavedTeamInfo::TeamsFilePath() const {
  return (m_SaveFolder.empty() ? Utils::SAVE_PATH() : m_SaveFolder) + m_TeamsFileName;
}

void SavedTeamInfo::SetCurrentIdx(int32_t index) {
  if (index != m_CurrentIdx) m_Changed = true;
  m_CurrentIdx = index;
}

// Team 2 gives team_2_count here, and its last slot gives team_2_monsterIds_2 below. Stored
// settings are found by these exact strings, so a changed format would no longer find them.
std::string SavedTeamInfo::CountKey(int32_t teamIdx) {
  return "team_" + std::to_string(teamIdx) + "_count";
}
std::string SavedTeamInfo::SlotKey(int32_t teamIdx, int32_t slot) {
  return "team_" + std::to_string(teamIdx) + "_monsterIds_" + std::to_string(slot);
}

void SavedTeamInfo::Save(int32_t teamIdx, int32_t monsterId1, int32_t monsterId2, int32_t monsterId3) {
  // A team index outside 0 to 4 throws here, before the current team or the mark has changed.
  SavedTeam& team = teams.at(teamIdx);
  SetCurrentIdx(teamIdx);
  const std::array<int32_t, NUM_MONSTERS_PER_TEAM> ids{monsterId1, monsterId2, monsterId3};
  if (team.monsterIds != ids) m_Changed = true;
  team.monsterIds = ids;
  Save();
}

void SavedTeamInfo::Save() {
  if (!m_Changed) {
    DebugUtils::Log("No Changes since last load/save. Aborting save.");
    return;
  }
  teamsfile::Teams image{};
  for (size_t team = 0; team < teams.size(); ++team)
    image.at(team) = teams.at(team).monsterIds;
  const std::string bytes = teamsfile::Write(m_CurrentIdx, image);
  try {
    base::WriteFileAtomic(TeamsFilePath(), bytes);
    m_Changed = false;
  } catch (const base::FileError& error) {
    // Kept marked, so the next save tries again.
    DebugUtils::Error(error.what());
  }
  OnSaveOrLoad.Raise(*this);
}

void SavedTeamInfo::Load() {
  DebugUtils::Log("Loading Teams from " + TeamsFilePath());
  std::error_code error;
  // The error_code form gives false instead of throwing, so a missing file leaves the teams in
  // memory as they are.
  if (!std::filesystem::is_regular_file(TeamsFilePath(), error)) return;
  const std::optional<std::string> bytes = base::ReadFile(TeamsFilePath());
  if (!bytes) {
    DebugUtils::Error("cannot read " + TeamsFilePath());
    OnSaveOrLoad.Raise(*this);
    return;
  }
  if (bytes->empty()) return;
  const teamsfile::Contents read = teamsfile::Read(*bytes);
  if (read.currentIdx) SetCurrentIdx(ValidIndex(*read.currentIdx));
  // Field 7 belongs to team 7 / 3 = 2, slot 7 % 3 = 1. A short file replaces only the leading
  // slots.
  for (size_t field = 0; field < read.ids.size(); ++field)
    teams.at(field / NUM_MONSTERS_PER_TEAM).monsterIds.at(field % NUM_MONSTERS_PER_TEAM) = read.ids.at(field);
  const bool complete = read.Complete();
  // A complete read also clears the mark that SetCurrentIdx may just have set.
  if (complete) {
    m_Changed = false;
  } else {
    DebugUtils::Error("Teams file " + TeamsFilePath() + " ends after " + std::to_string(bytes->size()) +
                      " bytes");
  }
  OnSaveOrLoad.Raise(*this);
}

// Reads just the team that the settings name as current. An id the monster library does not find
// becomes 0, both in memory and in its key.
void SavedTeamInfo::LoadFromPrefs() {
  PrefsManager& prefs = *PrefsManager::getInst();
  SetCurrentIdx(ValidIndex(prefs.GetInt(kCurrentIdxKey)));
  SavedTeam& team = teams.at(m_CurrentIdx);
  const int32_t count = std::min(prefs.GetInt(CountKey(m_CurrentIdx)), NUM_MONSTERS_PER_TEAM);
  bool rewrote = false;
  for (int32_t slot = 0; slot < count; ++slot) {
    const int32_t id = prefs.GetInt(SlotKey(m_CurrentIdx, slot));
    if (MonsterInfoLibrary::instance().GetMyMonsterInfoById(id)) {
      team.monsterIds.at(slot) = id;
    } else {
      team.monsterIds.at(slot) = 0;
      prefs.SetInt(SlotKey(m_CurrentIdx, slot), 0);
      rewrote = true;
    }
  }
  if (rewrote) prefs.Save();
  // Moves the filled slots to the front, so {0, 7, 9} becomes {7, 9, 0}. The settings keys keep
  // their places.
  std::array<int32_t, NUM_MONSTERS_PER_TEAM> compact{};
  size_t filled = 0;
  for (int32_t id : team.monsterIds)
    if (id > 0) compact.at(filled++) = id;
  team.monsterIds = compact;
}

// Ids past the third are dropped and missing ones become 0, so {7} is held as {7, 0, 0}. The
// settings are written at once, while the file waits for the next Save.
void SavedTeamInfo::SetMonsterIds(int32_t teamIdx, const std::vector<int32_t>& ids) {
  SavedTeam& team = teams.at(teamIdx);
  for (size_t slot = 0; slot < team.monsterIds.size(); ++slot)
    team.monsterIds.at(slot) = slot < ids.size() ? ids.at(slot) : 0;
  SetPrefs(teamIdx, ids);
  m_Changed = true;
}

void SavedTeamInfo::SetPrefs(int32_t teamIdx, const std::vector<int32_t>& ids) {
  PrefsManager& prefs = *PrefsManager::getInst();
  const auto count = static_cast<int32_t>(std::min<size_t>(ids.size(), NUM_MONSTERS_PER_TEAM));
  prefs.SetInt(kCurrentIdxKey, teamIdx);
  prefs.SetInt(CountKey(teamIdx), count);
  // With two ids the key of slot 2 keeps its old value; the count stops LoadFromPrefs before it.
  for (int32_t slot = 0; slot < count; ++slot)
    prefs.SetInt(SlotKey(teamIdx, slot), ids.at(slot));
  prefs.Save();
}

std::vector<int32_t> SavedTeamInfo::GetMonsterIds(int32_t teamIdx, bool stripEmpty) const {
  std::vector<int32_t> ids;
  for (int32_t id : teams.at(teamIdx).monsterIds)
    if (!stripEmpty || !IsEmpty(id)) ids.push_back(id);
  return ids;
}

// The mark is lowered too, so a Save() right afterwards does not write the emptied teams.
void SavedTeamInfo::ForgetTeams() {
  teams = {};
  m_CurrentIdx = 0;
  m_Changed = false;
}

void SavedTeamInfo::Clear() {
  std::error_code error;
  // The error_code form does not throw, so the memory is reset whether or not there was a file.
  std::filesystem::remove(TeamsFilePath(), error);
  ForgetTeams();
}

void SavedTeamInfo::ClearTeamPrefs() {
  PrefsManager& prefs = *PrefsManager::getInst();
  prefs.DeleteKey(kCurrentIdxKey);
  for (int32_t team = 0; team < NUM_TEAMS; ++team) {
    prefs.DeleteKey(CountKey(team));
    for (int32_t slot = 0; slot < NUM_MONSTERS_PER_TEAM; ++slot)
      prefs.DeleteKey(SlotKey(team, slot));
  }
  prefs.Save();
  ForgetTeams();
}
