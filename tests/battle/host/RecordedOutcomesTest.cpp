#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "support/SourceTree.h"
#include "support/battle/ContentBattle.h"

// A thousand battles on the shipped content, each a drawn level, a drawn team of three and a drawn seed, and
// what each came to when it was recorded: the winner, the ticks and a digest of the result key and of every
// battle monster's hit points at the end. Any change to the simulation that moves one tick, one point or one
// step of a walk shows here as the battle's line. The file holds only what a battle is played from and the
// digest; `TORV_RECORD_OUTCOMES=1` plays the same draw again and writes it anew (docs/battlehost.md).

namespace {

using battletest::BattleOutcome;
using battletest::TeamMember;

constexpr int kBattles = 1000;
constexpr int kShards = 10;
constexpr uint32_t kDrawSeed = 20261230;

std::filesystem::path FixturePath() {
  return testsupport::SourceDir() / "tests/battle/host/recorded-outcomes.txt";
}

struct Battle {
  uint32_t seed = 0;
  std::string level;
  std::vector<TeamMember> team;
};

// FNV-1a over 64-bit values.
uint64_t Digest(const BattleOutcome& outcome) {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](int64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xff;
      hash *= 1099511628211ull;
    }
  };
  add(outcome.key);
  add(static_cast<int64_t>(outcome.reason));
  add(static_cast<int64_t>(outcome.levels.size()));
  for (int64_t hp : outcome.hitPoints)
    add(hp);
  return hash;
}

// "<win> <ticks> <digest>", or why the battle did not end.
std::string ResultText(const BattleOutcome& outcome) {
  char text[64];
  std::snprintf(text, sizeof text, "%d %" PRId64 " %016" PRIx64, outcome.win ? 1 : 0, outcome.ticks,
                Digest(outcome));
  return outcome.ended ? text : std::string("unended ") + text;
}

std::string BattleText(const Battle& battle) {
  std::string text = std::to_string(battle.seed) + " " + battle.level;
  for (const TeamMember& m : battle.team)
    text += " " + std::to_string(m.id) + "." + std::to_string(m.level) + "." + std::to_string(m.stars) + "." +
            std::to_string(m.skill1) + "." + std::to_string(m.skill2) + "." + std::to_string(m.passive);
  return text;
}

// One fixture line: the battle, then " = ", then its result.
bool ParseLine(const std::string& line, Battle& battle, std::string& result) {
  const size_t split = line.find(" = ");
  if (split == std::string::npos) return false;
  result = line.substr(split + 3);
  std::istringstream in(line.substr(0, split));
  if (!(in >> battle.seed >> battle.level)) return false;
  std::string member;
  while (in >> member) {
    TeamMember m;
    char dot[5];
    std::istringstream fields(member);
    if (!(fields >> m.id >> dot[0] >> m.level >> dot[1] >> m.stars >> dot[2] >> m.skill1 >> dot[3] >>
          m.skill2 >> dot[4] >> m.passive))
      return false;
    battle.team.push_back(m);
  }
  return !battle.team.empty();
}

class RecordedOutcomes : public ::testing::TestWithParam<int> {
 protected:
  // The battle's result line; a battle that throws is recorded as such.
  std::string Play(const Battle& battle) {
    try {
      return ResultText(battletest::PlayLevel(m_Bridge, battle.level, battle.team, battle.seed));
    } catch (const std::exception& e) {
      return std::string("threw ") + e.what();
    }
  }

  // The thousand battles, drawn from the content's levels and monsters.
  std::vector<Battle> Draw() {
    const std::vector<std::string> levels = m_Tables.GetAllPveLevelIds(false);
    const std::vector<int> monsters = m_Tables.GetAllMonsterIds();
    std::mt19937 draw(kDrawSeed);
    auto pick = [&draw](int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); };
    std::vector<Battle> battles;
    for (int i = 0; i < kBattles && !levels.empty() && !monsters.empty(); ++i) {
      Battle battle;
      battle.seed = static_cast<uint32_t>(draw());
      battle.level = levels[static_cast<size_t>(pick(0, static_cast<int>(levels.size()) - 1))];
      for (int k = 0; k < 3; ++k) {
        TeamMember m;
        m.id = monsters[static_cast<size_t>(pick(0, static_cast<int>(monsters.size()) - 1))];
        m.level = pick(1, 30);
        m.stars = pick(1, 5);
        m.skill1 = pick(1, 5);
        m.skill2 = pick(1, 5);
        m.passive = pick(1, 4);  // a passive skill has five tiers, 0 to 4
        battle.team.push_back(m);
      }
      battles.push_back(std::move(battle));
    }
    return battles;
  }

  battletest::PackedContent m_Content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
};

// Each shard plays every tenth battle of the file, so that the thousand run side by side.
TEST_P(RecordedOutcomes, EveryBattleComesToWhatItCameToWhenRecorded) {
  if (std::getenv("TORV_RECORD_OUTCOMES")) {
    if (GetParam() != 0) GTEST_SKIP() << "the first shard writes the file";
    std::ofstream out(FixturePath(), std::ios::binary);
    out << "# seed level team (id.level.stars.skill1.skill2.passive) = win ticks digest\n";
    for (const Battle& battle : Draw())
      out << BattleText(battle) << " = " << Play(battle) << '\n';
    ASSERT_TRUE(out.good()) << FixturePath();
    return;
  }
  std::istringstream file(testsupport::ReadFile(FixturePath()));
  ASSERT_FALSE(file.str().empty()) << FixturePath();
  std::string line;
  int index = 0;
  int played = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    Battle battle;
    std::string recorded;
    ASSERT_TRUE(ParseLine(line, battle, recorded)) << line;
    if (index++ % kShards != GetParam()) continue;
    EXPECT_EQ(Play(battle), recorded) << BattleText(battle);
    ++played;
  }
  EXPECT_EQ(index, kBattles);
  EXPECT_EQ(played, kBattles / kShards);
}

INSTANTIATE_TEST_SUITE_P(Shards, RecordedOutcomes, ::testing::Range(0, kShards));

}  // namespace
