// The saved teams: the 64-byte team file, the settings keys battle preparation writes, and what is kept
// when a file is short, a stored index is out of range, a write fails or the player logs out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/TempFolder.h"
#include "base/Files.h"
#include "campaign/SavedTeamInfo.h"
#include "collection/model/ContentTables.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/services/Services.h"
#include "foundation/PrefsManager.h"
#include "platform/FileSettingsStore.h"

namespace {

// Each test changes the teams through SavedTeamInfo, then checks three things: the bytes on disk,
// the settings keys, and the count of OnSaveOrLoad events. A second SavedTeamInfo on the same
// folder shows what a fresh start would read back. Members are built in declaration order, so the
// settings service is installed before the teams exist and outlives them.
class SavedTeams : public ::testing::Test {
 protected:
  SavedTeams() {
    teams.OnSaveOrLoad.Add(this, [this](SavedTeamInfo&) { ++events; });
  }
  // Owned monsters are read from tables a later test no longer has.
  void TearDown() override { MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt); }

  // A missing file reads as an empty string here, so a test that cares about the difference checks
  // the path itself.
  std::string FileBytes() const { return base::ReadFile(teams.TeamsFilePath()).value_or(""); }
  void WriteFile(const std::string& bytes) const { base::WriteFileAtomic(teams.TeamsFilePath(), bytes); }
  static std::string Le(std::initializer_list<int32_t> values) {
    std::string bytes;
    // Casting to unsigned keeps the shift well defined for negative values, and the bytes come out
    // lowest first on any host: 300 is 0x12C and gives 2C 01 00 00.
    for (int32_t value : values)
      for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
    return bytes;
  }

  static engine::ServiceSet Set(platform::FileSettingsStore& settings) {
    engine::ServiceSet set;
    set.settings = &settings;
    return set;
  }

  collectiontest::ContentTables tables;  // the monster rows the collection reads
  TempFolder temp;
  platform::FileSettingsStore settings{temp.Path() / "settings.json"};
  engine::ScopedServices services{Set(settings)};
  std::string folder = (temp.Path() / "saves").string();
  SavedTeamInfo teams{folder};
  int events = 0;
};

TEST_F(SavedTeams, TheFileIsSixteenLittleEndianNumbersWrittenOnlyAfterAChange) {
  teams.Save(2, 7, 8, 300);
  // The first number is the current index and each team takes three after it, so team 2 starts at
  // 1 + 2 * 3 = 7.
  EXPECT_EQ(FileBytes(), Le({2, 0, 0, 0, 0, 0, 0, 7, 8, 300, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(events, 1);
  teams.Save(2, 7, 8, 300);  // nothing differs
  teams.Save();
  EXPECT_EQ(events, 1) << "no write and no event without a change";

  SavedTeamInfo other(folder);
  other.Load();
  EXPECT_EQ(other.CurrentIdx(), 2);
  EXPECT_EQ(other.GetMonsterIds(2, false), (std::vector<int32_t>{7, 8, 300}));
  EXPECT_FALSE(other.Changed());
}

TEST_F(SavedTeams, ShortFilesKeepWhatWasReadAndStoredIndicesOutsideTheTeamsReadAsTheFirst) {
  // Ten bytes: two whole numbers and half of a third. The index becomes 3, 41 lands in the first
  // slot of team 0, and the two loose bytes are dropped.
  WriteFile(Le({3, 41}) + "ab");
  teams.Load();
  EXPECT_EQ(events, 1) << "a short file still raises the event";
  EXPECT_EQ(teams.CurrentIdx(), 3);
  EXPECT_EQ(teams.GetMonsterIds(0, false), (std::vector<int32_t>{41, 0, 0}));
  EXPECT_TRUE(teams.Changed()) << "the short read leaves the change mark the index set";

  WriteFile(Le({9, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  teams.Load();
  EXPECT_EQ(teams.CurrentIdx(), 0);
  PrefsManager::getInst()->SetInt(SavedTeamInfo::kCurrentIdxKey, -4);
  teams.LoadFromPrefs();
  EXPECT_EQ(teams.CurrentIdx(), 0);

  WriteFile("");
  teams.Load();
  // The two events are the short and the full load; neither LoadFromPrefs nor the empty file added
  // one.
  EXPECT_EQ(events, 2) << "an empty file is no file";
}

TEST_F(SavedTeams, AFailedWriteKeepsTheChangeMarkSoTheNextSaveTriesAgain) {
  std::filesystem::create_directories(teams.TeamsFilePath());  // a folder where the file goes
  teams.Save(0, 5, 0, 0);
  EXPECT_TRUE(teams.Changed());
  // The event is raised even though nothing reached the disk, so listeners can't take it as proof
  // of a write.
  EXPECT_EQ(events, 1);
  std::filesystem::remove_all(teams.TeamsFilePath());
  teams.Save();
  EXPECT_FALSE(teams.Changed());
  EXPECT_EQ(FileBytes().size(), 64u);
}

TEST_F(SavedTeams, TheSettingsKeysHoldTheCurrentTeamOfOwnedMonstersCompacted) {
  MonsterInfoLibrary::instance().LoadMyDataFromServer({{14, 5, 1}, {15, 5, 1}});
  teams.SetMonsterIds(0, {15, 999, 14});
  EXPECT_EQ(PrefsManager::getInst()->GetInt("team_0_count"), 3);
  // SetMonsterIds stores ids as given; ownership is only checked when the keys are loaded.
  EXPECT_EQ(PrefsManager::getInst()->GetInt("team_0_monsterIds_1"), 999);

  SavedTeamInfo fresh(folder);
  fresh.LoadFromPrefs();
  EXPECT_EQ(fresh.GetMonsterIds(0, false), (std::vector<int32_t>{15, 14, 0}))
      << "the unowned id leaves a gap";
  EXPECT_EQ(fresh.GetMonsterIds(0, true), (std::vector<int32_t>{15, 14}));
  // The stored slot is emptied in place: it reads 0, not the 14 that the returned list moves up.
  EXPECT_EQ(PrefsManager::getInst()->GetInt("team_0_monsterIds_1"), 0) << "its key is rewritten";

  teams.SetMonsterIds(0, {14});
  // A shorter list replaces the whole team, so no id from the earlier three survives in the later
  // slots.
  EXPECT_EQ(teams.GetMonsterIds(0, false), (std::vector<int32_t>{14, 0, 0}));
  EXPECT_EQ(PrefsManager::getInst()->GetInt("team_0_count"), 1);
}

TEST_F(SavedTeams, LoggingOutOrANewAccountForgetsTheTeamsInMemoryToo) {
  teams.Save(1, 14, 15, 16);
  teams.ClearTeamPrefs();
  EXPECT_EQ(teams.GetMonsterIds(1, true), std::vector<int32_t>{});
  EXPECT_EQ(teams.CurrentIdx(), 0);
  EXPECT_EQ(PrefsManager::getInst()->GetInt("team_0_count"), 0);

  teams.Save(0, 14, 0, 0);
  teams.Clear();
  EXPECT_FALSE(std::filesystem::exists(teams.TeamsFilePath()));
  EXPECT_EQ(teams.GetMonsterIds(0, true), std::vector<int32_t>{});
}

}  // namespace
