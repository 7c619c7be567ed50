/*
 * Plays whole battles on the packed content and checks how they end. Both tests play levels
 * through the fixture's battle bridge with fixed teams and seeds. The replay test runs in two
 * processes: the first plays the levels, stores the recordings and keeps their keys, then starts
 * its own program again with TORV_REPLAY_FOLDER set. That second process replays the recordings
 * and writes keys.out, which the first compares with the keys it kept. The balance test needs no
 * files; it counts the starter team's wins in the first and last normal sections.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "support/battle/ContentBattle.h"

namespace fs = std::filesystem;
using battletest::BattleOutcome;
using battletest::TeamMember;

namespace {

// The team a new account starts with.
const std::vector<TeamMember> kStarterTeam = {{14, 5, 1, 1, 1, 1}, {15, 5, 1, 1, 1, 1}, {16, 5, 1, 1, 1, 1}};

class ContentBattles : public ::testing::Test {
 protected:
  std::vector<std::string> Levels() { return m_Tables.GetAllPveLevelIds(false); }
  // The sections of the first area in order.
  std::vector<int> Sections() {
    const std::vector<int>& areas = m_Tables.GetAllPveAreaIds();
    if (areas.empty()) return {};
    const std::vector<int>* sections = m_Tables.GetSidListByAid(areas.front());
    std::vector<int> normal;
    // A missing list counts as empty. The list's order is kept, so front() and back() of the
    // result are the first and last section.
    for (int sid : sections ? *sections : std::vector<int>{})
      if (sid < 1000) normal.push_back(sid);  // hard sections are a normal one's number plus 1000
    return normal;
  }
  // A team drawn from the monsters of the content.
  std::vector<TeamMember> DrawnTeam(uint32_t seed) {
    std::vector<int> ids = m_Tables.GetAllMonsterIds();
    std::mt19937 draw(seed);
    std::vector<TeamMember> team;
    // An empty id list gives an empty team; without that check ids.size() - 1 would wrap round.
    // The same monster can be drawn twice.
    for (int i = 0; i < 3 && !ids.empty(); ++i) {
      const int level = std::uniform_int_distribution<int>(1, 30)(draw);
      const int stars = std::uniform_int_distribution<int>(1, 5)(draw);
      team.push_back(
          {ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(draw)], level, stars, 1, 1});
    }
    return team;
  }

  battletest::PackedContent m_Content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
};

// Replays every recording of a folder and writes "<file> <key> <ended>" lines beside them.
void ReplayFolder(SovoOstraLibInterface& bridge, const fs::path& folder) {
  std::ofstream keys(folder / "keys.out");
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.path().extension() != ".replay") continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const BattleOutcome outcome = battletest::ReplayBattle(bridge, text.str());
    // The first process reads this line back with >>, so a recording's name must hold no spaces;
    // the bool goes out as 0 or 1.
    keys << file.path().stem().string() << ' ' << outcome.key << ' ' << outcome.ended << '\n';
  }
}

TEST_F(ContentBattles, EveryLevelEndsAndReplaysToItsKeyInASecondProcess) {
  // The second process: replays what the first one recorded.
  if (const char* folder = std::getenv("TORV_REPLAY_FOLDER")) {
    ReplayFolder(m_Bridge, folder);
    // Without this return the second process would go on to play the levels and start a process of
    // its own.
    return;
  }
  const std::vector<std::string> levels = Levels();
  ASSERT_FALSE(levels.empty());
  const fs::path folder = fs::temp_directory_path() / ("torv-content-battles-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::map<std::string, int64_t> keys;
  const std::vector<std::vector<TeamMember>> teams = {
      kStarterTeam, {{14, 30, 5, 5, 5}, {15, 30, 5, 5, 5}, {16, 30, 5, 5, 5}}, DrawnTeam(7)};
  for (const std::string& level : levels) {
    for (size_t team = 0; team < teams.size(); ++team) {
      for (uint32_t seed : {1u, 977u}) {
        BattleOutcome outcome;
        try {
          outcome = battletest::PlayLevel(m_Bridge, level, teams[team], seed);
        } catch (const std::exception& e) {
          ADD_FAILURE() << level << " team " << team << " seed " << seed << ": " << e.what();
          // A battle that threw leaves neither a recording nor a key, so the count at the end can
          // still match.
          continue;
        }
        const std::string name = level + "-team" + std::to_string(team) + "-seed" + std::to_string(seed);
        EXPECT_TRUE(outcome.ended) << name << " ran " << outcome.ticks << " ticks";
        // The temporary stream closes at the end of this statement, so the recording is written
        // out before the second process looks for it.
        std::ofstream(folder / (name + ".replay"), std::ios::binary) << outcome.replay;
        keys[name] = outcome.key;
      }
    }
  }
  // Resolved here, because inside the command /proc/self would mean the shell or env, not this
  // program.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  // The second process runs this test alone, whichever shard of the program's tests the first one ran.
  const std::string command =
      "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS TORV_REPLAY_FOLDER='" + folder.string() + "' '" +
      self.string() +
      "' --gtest_filter=ContentBattles.EveryLevelEndsAndReplaysToItsKeyInASecondProcess"
      " > '" +
      (folder / "child.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "the replaying process failed; see " << folder / "child.log";
  std::ifstream replayed(folder / "keys.out");
  std::string name;
  int64_t key = 0;
  bool ended = false;
  size_t count = 0;
  while (replayed >> name >> key >> ended) {
    ++count;
    EXPECT_EQ(key, keys.at(name)) << name;
    EXPECT_TRUE(ended) << name;
  }
  // Reading stops at the first line that does not parse, so a short count shows lost results: 10
  // levels without a throw make 10 x 3 x 2 = 60 lines.
  EXPECT_EQ(count, keys.size());
  if (!HasFailure()) fs::remove_all(folder);
}

TEST_F(ContentBattles, TheStarterTeamWinsTheFirstSectionButNotTheLast) {
  const std::vector<int> sections = Sections();
  ASSERT_GE(sections.size(), 2u);
  // Wins of each level of a section over four seeds.
  auto wins = [this](int section) {
    std::vector<std::pair<std::string, int>> results;
    const std::vector<std::string>* levels = m_Tables.GetAllPveLevelIdsForSID(section, false);
    // No list gives an empty result, which the ASSERT_FALSE checks below turn into a failure
    // instead of a loop that checks nothing.
    if (!levels) return results;
    for (const std::string& level : *levels) {
      int won = 0;
      for (uint32_t seed = 1; seed <= 4; ++seed) {
        const BattleOutcome outcome = battletest::PlayLevel(m_Bridge, level, kStarterTeam, seed);
        EXPECT_TRUE(outcome.ended) << level << " seed " << seed;
        won += outcome.win ? 1 : 0;
      }
      results.emplace_back(level, won);
    }
    return results;
  };
  const auto first = wins(sections.front());
  ASSERT_FALSE(first.empty());
  for (const auto& [level, won] : first)
    EXPECT_GE(won, 3) << level << " won " << won << " of 4";  // a section's last level is a close fight
  const auto last = wins(sections.back());
  ASSERT_FALSE(last.empty());
  for (const auto& [level, won] : last)
    EXPECT_EQ(won, 0) << level << " won " << won << " of 4";
}

}  // namespace
