/*
 * Checks how TextWithTableValue replaces placeholders in braces with values from skill and buff
 * tables. The fixture writes small CSV and text sources, packs them, serves the tables from the
 * packer's in-memory entries and the texts from its output folder, and loads English. A
 * placeholder is a chain of parts joined by dots: one selects a skill, the next a buff slot, then
 * comes a value and any arithmetic on it. A value that cannot be found shows as "#@!".
 */
#include "datatables/texts/TextWithTableValue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/services/Services.h"
#include "pack/Pack.h"
#include "platform/FolderResources.h"

namespace fs = std::filesystem;

namespace {

// Skill 101 (two levels) puts buff 7 on its target and buffs 7 and 8 on itself; its tables and the buff
// names' texts go through the packer and are read by the game's facade and text service.
class TextWithTableValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root =
        fs::temp_directory_path() /
        ("torv-skilltext-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(m_Root);
    Write("tables/tATBSkills.csv", "ActionId,TableName\n101,tSkill101\n");
    // A buff entry starts with the buff's id and level, so "7:2" is buff 7 at level 2. At skill
    // level 1 the target slot t0 is therefore 7 at level 2, and the own slots s0 and s1 are 7 and
    // 8 at level 1.
    Write("tables/ATBSkillLevels/tSkill101.csv",
          "ActionId,Level,CastRange,TargetBuffs,SelfBuffs\n"
          "101,1,1,7:2:fx:exit:2,\"7:1:fx:exit:2,8:1:fx:exit:1\"\n"
          "101,2,1,7:2:fx:exit:2,\"8:2:fx:exit:2\"\n");
    Write("tables/tBuffs.csv", "BuffId,TableName,NameId\n7,tBuff7,Buff_Burn\n8,tBuff8,Buff_Haste\n");
    Write("tables/BuffLevels/tBuff7.csv",
          "Level,AttackDamage,Speed,DurationTurns,DurationSecs\n1,0.25,0.8,3,1.5\n2,0.5,0.6,4,2\n");
    Write("tables/BuffLevels/tBuff8.csv",
          "Level,AttackDamage,Speed,Critical\n1,-0.1,1.2,0.05\n2,0.3,1.4,0.07\n");
    Write("texts/Buffs.txt", "Buff_Burn, , Burn\nBuff_Haste, , Haste {x}\n");
    pack::PackOptions options;
    options.content = m_Root / "content";
    options.out = m_Root / "out";
    // Collect gives the entries in memory, which spares decoding the archive; Run writes the
    // resource folder the texts come from.
    pack::Pack pack = pack::Collect(options);
    pack::Run(options);
    m_Files = pack.Archives().at("Data");
    ConfigLib::ConfigLibInterface::BytesHandler(
        [this](const std::string& name) -> std::optional<std::vector<uint8_t>> {
          auto it = m_Files.find("bytes/" + name);
          if (it == m_Files.end()) return std::nullopt;
          return std::vector<uint8_t>(it->second.bytes.begin(), it->second.bytes.end());
        });
    m_Resources = std::make_unique<platform::FolderResources>(options.out / "resources");
    engine::ServiceSet set;
    set.resources = m_Resources.get();
    // Must be installed before the load below, which finds the text files through it.
    m_Services = std::make_unique<engine::ScopedServices>(set);
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
  }
  void TearDown() override {
    // The handler refers to this fixture and must be gone before the fixture is.
    ConfigLib::ConfigLibInterface::BytesHandler({});
    // Ends the services while the resources they point to still exist.
    m_Services.reset();
    fs::remove_all(m_Root);
  }
  void Write(const std::string& path, const std::string& text) {
    base::WriteFileAtomic(m_Root / "content" / path, text);
  }

  fs::path m_Root;
  std::map<std::string, pack::Pack::Entry> m_Files;
  std::unique_ptr<platform::FolderResources> m_Resources;
  std::unique_ptr<engine::ScopedServices> m_Services;
};

TEST_F(TextWithTableValueTest, PlaceholdersShowTheSelectedBuffsValues) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The arithmetic runs from left to right: -0.1 becomes 0.1, then 1.1, then -1.9, then -0.95.
  // GetChangeABS gives the distance from 1 in percent, so 0.8 shows 20. A skill stays selected for
  // the later placeholders of a text but not for the next text, which is why "level2" alone finds
  // nothing.
  const Case cases[] = {
      {"Deals {a101.s0.AttackDamage.Multiply100}% more", "Deals 25% more"},
      {"{A101.S0.attackdamage.multiply100}", "25"},  // names in any case
      {"{a101.AttackDamage}", "#@!"},                // no buff selected
      {"[{a101}]", "[]"},                            // selecting alone shows nothing
      {"{a101.s1.Speed} {a101.s1.Critical}", "1.2 0.05"},
      {"{a101.t0.DurationTurns} turns, {a101.t0.DurationSecs} s", "4 turns, 2 s"},
      {"{a101.s0.Speed.GetChangeABS}", "20"},
      {"{a101.s1.AttackDamage.Abs.Plus1.Minus3.Devide2}", "-0.95"},
      {"{a101.s0.Name} and {a101.s1.Name}", "Burn and Haste {x}"},      // a value's braces are never expanded
      {"{a101.s0.AttackDamage} then {AttackDamage}", "0.25 then #@!"},  // the buff is forgotten
      {"{a101.s0.AttackDamage}, {level2.s0.AttackDamage}", "0.25, 0.3"},  // the skill is kept
      {"{a101.s2.Speed} {a101.s9.Speed}", "#@! #@!"},  // an empty slot, a slot out of range
      {"{level2.s0.Speed}", "#@!"},                    // no skill selected yet
      {"no placeholder", "no placeholder"},
      {"open {a101 only", "open {a101 only"},
      {"} first {a101.s0.Speed}", "} first 0.8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextWithTableValue::GetBuffText(c.text), c.expected) << c.text;
}

TEST_F(TextWithTableValueTest, UnknownPartsAreLoggedAndLeaveTheValue) {
  engine::LogCapture log;
  // "1.5" splits into the multiplier 1 and a part "5" that no command takes.
  EXPECT_EQ(TextWithTableValue::GetBuffText("{a101.s0.AttackDamage.Multiply1.5}"), "0.25");
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Unknown cmd: 5"), 1);
  // Empty braces hold one part with no name: it is logged as unknown and leaves no text behind.
  EXPECT_EQ(TextWithTableValue::GetBuffText("x{}y"), "xy");
  // The search text also matches the earlier "Unknown cmd: 5", hence 2.
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Unknown cmd: "), 2);
  EXPECT_EQ(TextWithTableValue::GetBuffText("{a999.s0.Speed}"), "#@!");  // a missing skill is logged
  EXPECT_GE(log.Count(engine::LogLevel::eError, "missing skill"), 1);
}

}  // namespace
