#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"

// The player's attack teams on the device: five teams of three monster ids and the current team. Two stores
// hold them: the settings keys, which battle preparation writes on every change of team 0, and the file
// "myteams" in the save folder, a 64-byte image of all five teams written before every battle and read by the
// team buttons.
//
// The file is 16 little-endian 32-bit integers: the current team, then teams 0 to 4, three slots each.
class SavedTeamInfo {
 public:
  static constexpr int NUM_TEAMS = 5;
  static constexpr int NUM_MONSTERS_PER_TEAM = 3;
  static constexpr int kFileBytes = 4 * (1 + NUM_TEAMS * NUM_MONSTERS_PER_TEAM);

  struct SavedTeam {
    // A value below 1 is an empty slot.
    std::array<int32_t, NUM_MONSTERS_PER_TEAM> monsterIds{};
  };

  // The one object of the client, over the save folder.
  static SavedTeamInfo& instance();
  // An object over another folder (the tests' own); none means the save folder, found at the first file
  // access.
  explicit SavedTeamInfo(std::string saveFolder = {});

  int32_t CurrentIdx() const { return m_CurrentIdx; }
  void SetCurrentIdx(int32_t index);

  base::Event<SavedTeamInfo&> OnSaveOrLoad;

  void Save(int32_t teamIdx, int32_t monsterId1, int32_t monsterId2, int32_t monsterId3);
  void Save();
  void Load();
  void LoadFromPrefs();
  void SetMonsterIds(int32_t teamIdx, const std::vector<int32_t>& ids);
  void SetPrefs(int32_t teamIdx, const std::vector<int32_t>& ids);
  std::vector<int32_t> GetMonsterIds(int32_t teamIdx, bool stripEmpty) const;
  static bool IsEmpty(int32_t monsterId) { return monsterId < 1; }

  // Deletes the file and forgets the teams held in memory, which belong to the account that wrote them.
  void Clear();
  // Deletes the team keys of the settings and forgets the teams held in memory.
  void ClearTeamPrefs();

  bool Changed() const { return m_Changed; }
  const std::array<SavedTeam, NUM_TEAMS>& Teams() const { return teams; }
  std::string TeamsFilePath() const;

  static std::string CountKey(int32_t teamIdx);
  static std::string SlotKey(int32_t teamIdx, int32_t slot);
  static constexpr const char* kCurrentIdxKey = "CurrentIdx";

 private:
  void ForgetTeams();
  // A stored index outside the teams reads as team 0.
  static int32_t ValidIndex(int32_t index) { return index >= 0 && index < NUM_TEAMS ? index : 0; }

  std::array<SavedTeam, NUM_TEAMS> teams{};
  int32_t m_CurrentIdx = 0;
  bool m_Changed = false;
  std::string m_SaveFolder;
  std::string m_TeamsFileName = "/myteams";
};
