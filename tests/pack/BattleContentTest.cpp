/*
 * Checks how battle content is validated and packed: readable step scripts and level files become
 * compact one-line texts, and bad input is refused with a message that names its place. The first
 * four tests hand text straight to the translator or level reader, with FaultOf turning a thrown
 * pack::PackError into a string that a table of cases can be matched against. The last two run on
 * a scratch folder whose tables, scripts and levels name each other; SetUp writes it whole, and
 * each case then breaks a single link in it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "datatables/format/RawTable.h"
#include "pack/LevelFiles.h"
#include "pack/Pack.h"
#include "pack/ScratchContent.h"
#include "pack/StepScripts.h"
#include "simulation/state/SovoAIStateStepData.h"

namespace fs = std::filesystem;

namespace {

// Only pack::PackError becomes text; an exception of another type passes through and fails the
// running test. A call that throws nothing gives "no error", which matches none of the expected
// messages, so input that is wrongly accepted still shows up as a failed case.
std::string FaultOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const pack::PackError& e) {
    return e.what();
  }
  return "no error";
}

TEST(StepScripts, ReadableStepsBecomeTheOneLineFormWithNamesAsNumbers) {
  // The sample mixes what the translator has to drop (a comment line, a trailing comment, a blank
  // line, indentation) with what it has to convert: state, command and brain names, a branch, and
  // a state used as a parameter value.
  const std::string packed = pack::TranslateStepScript(
      "# a slime\n"
      "Init\n"
      "  0    UseBrain brain=ATBMonster   # the battle monster's brain\n"
      "  0    UsePrefab prefab=mon_slime\n"
      "\n"
      "ATB_Ready_Movement\n"
      "  0    LoopStart\n"
      "  0.5  PlayAnimation anim=walk path=2\n"
      "  0.6  Loop\n"
      "ATB_Skill2\n"
      "  0    UseStepConfig state=ATB_Ready_Movement\n"
      "  0.25 ShakeCamera amount=1*2*3 during=0.5\n",
      "steps/slime.txt");
  // States are joined by "|||", a state's number and its steps by ";", and the fields of a step by
  // ",". A field is name:type:value; here 1 goes with delays and durations, 2 with whole numbers
  // and names turned into numbers, 4 with plain text and 6 with the starred triple. For example
  // "0.5 PlayAnimation anim=walk path=2" becomes "c:2:3,t:1:0.5,r:2:2,anim:4:walk": path fills r,
  // which is 0 for steps that give none. ATB_Ready_Movement is 46 both as a heading and as the
  // value of state=.
  EXPECT_EQ(packed,
            "9;c:2:17,t:1:0,r:2:0,brain:2:8;c:2:2,t:1:0,r:2:0,prefab:4:mon_slime"
            "|||46;c:2:18,t:1:0,r:2:0;c:2:3,t:1:0.5,r:2:2,anim:4:walk;c:2:1,t:1:0.6,r:2:0"
            "|||17;c:2:22,t:1:0,r:2:0,state:2:46;c:2:13,t:1:0.25,r:2:0,amount:6:1*2*3,during:1:0.5");
  // And the simulation reads it as written.
  const AILib::SovoAIStateStepFile file = AILib::SovoAIStateStepData::ParseData(packed);
  // An assertion that stops the test, because the next line indexes step 1 and must not run on a
  // shorter list.
  ASSERT_EQ(file.at(AILib::eSovoAIState::ATB_Ready_Movement).size(), 3u);
  EXPECT_EQ(file.at(AILib::eSovoAIState::ATB_Ready_Movement)[1].r, AILib::eSovoRandomPath::Path2);
}

TEST(StepScripts, FaultsNameTheLine) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"Walkin\n", "steps/x.txt:1: \"Walkin\" is no AI state"},
      {"  0 DoNothing\n", "steps/x.txt:1: a step before any state"},
      {"Idle\n  0 Dance\n", "steps/x.txt:2: \"Dance\" is no step command"},
      {"Idle\n  soon DoNothing\n", "steps/x.txt:2: \"soon\" is no delay in seconds"},
      {"Idle\n  0 PlayAnimation tempo=3\n", "steps/x.txt:2: PlayAnimation has no parameter tempo"},
      {"Idle\n  0 PlayEffect max=many\n", "steps/x.txt:2: \"many\" is no Int for max"},
      {"Idle\n  0 PlayEffect name=a:b\n", "steps/x.txt:2: the value of name holds one of , : ; |"},
      {"Idle\n  0 PlaySound name=a name=b\n", "steps/x.txt:2: parameter name is given twice"},
      {"Idle\n  0 DoNothing path=6\n", "steps/x.txt:2: path is a branch from 0 (always) to 5"},
      {"Idle\n  0 LaunchAmmo\n", "steps/x.txt:2: LaunchAmmo cannot run in the simulation"},
      {"Idle\nIdle\n", "steps/x.txt:2: state Idle has a script already"},
      {"ATB_Ready_Movement\n  0 PlayAnimation anim=walk\n",
       "steps/x.txt:1: the walk (ATB_Ready_Movement) must end in a Loop step"},
      {"AmmoFlying\n  0 LoopStart\n  0.2 Loop\n", "steps/x.txt:1: a flight (AmmoFlying) must not loop"},
      {"AmmoFlyingBackward\n  0.2 Loop\n", "steps/x.txt:1: a flight (AmmoFlyingBackward) must not loop"},
  };
  for (const Case& c : cases) {
    const std::string fault = FaultOf([&] { pack::TranslateStepScript(c.text, "steps/x.txt"); });
    EXPECT_NE(fault.find(c.expected), std::string::npos) << c.text << " gave " << fault;
  }
}

TEST(LevelFiles, RecordsAreJoinedWithoutWhiteSpaceAndGivenTheReadersIds) {
  // Key order and numbers stay as written; only the white space between JSON tokens goes. The
  // second "m:" record gives no id, and since 2 is taken by the first it gets 1. That id lives in
  // the parsed record only: the packed text of the record is left without one. Its
  // m_TriggerSpawnId 1 points to the "t:" record on a later line, so references can be resolved
  // only after all records have been read and numbered.
  const pack::LevelFile level = pack::ReadLevelFile(
      "# two pups behind a spawn area\n"
      "l: {\"m_GroundPrefab\": \"ground_meadow\", \"m_UnlockRegionData\": [1, 2]}\n"
      "  m: {\"m_IdForPveLevel\": 2, \"m_MonsterId\": 1, \"m_PosX\": 10.5}\n"
      "m: {\"m_MonsterId\": 1, \"m_LEMonsterSpawnType\": 1, \"m_TriggerSpawnId\": 1}\n"
      "te: {\"m_NextLevel\": \"1_1_2\"}\n"
      "t: {\"m_PosX\": 30, \"m_LengthX\": 8, \"m_LengthZ\": 50}\n",
      "levels/x.txt");
  EXPECT_EQ(level.packed,
            "l:{\"m_GroundPrefab\":\"ground_meadow\",\"m_UnlockRegionData\":[1,2]}|"
            "m:{\"m_IdForPveLevel\":2,\"m_MonsterId\":1,\"m_PosX\":10.5}|"
            "m:{\"m_MonsterId\":1,\"m_LEMonsterSpawnType\":1,\"m_TriggerSpawnId\":1}|"
            "te:{\"m_NextLevel\":\"1_1_2\"}|t:{\"m_PosX\":30,\"m_LengthX\":8,\"m_LengthZ\":50}");
  // Two monsters must be there before the next line indexes the second one.
  ASSERT_EQ(level.Of("m:").size(), 2u);
  EXPECT_EQ(level.Of("m:")[1]->id, 1);   // the smallest id its kind leaves free
  EXPECT_EQ(level.Of("t:").size(), 1u);  // "te:" is never read as "t:"
  EXPECT_EQ(level.Of("te:")[0]->Text("m_NextLevel"), "1_1_2");
}

TEST(LevelFiles, FaultsNameTheLine) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Ids left out are filled in before references are checked, which the last cases rely on: the
  // lone "t: {}" becomes spawn area 1, so a reference to area 2 fails, and the lone "m: {}"
  // becomes monster 1, so monster 4 is not found. The "|" is refused in texts because it separates
  // the packed records. For the trailing comma only file and line are expected, as the rest is not
  // pinned down here.
  const Case cases[] = {
      {"x: {}\n", "levels/x.txt:1: the record has no known header"},
      {"m: {\"m_MonsterId\": 1,}\n", "levels/x.txt:1: "},
      {"m: [1]\n", "levels/x.txt:1: a record is a JSON object"},
      {"m: {\"m_Monster\": 1}\n", "levels/x.txt:1: \"m_Monster\" is no field of a \"m:\" record"},
      {"m: {\"m_Level\": 1.5}\n", "levels/x.txt:1: m_Level is a whole number"},
      {"m: {\"m_SleepState\": 7}\n", "levels/x.txt:1: m_SleepState is not one of its kind's numbers"},
      {"b: {\"data\": 3}\n", "levels/x.txt:1: data is a text"},
      {"te: {\"m_NextLevel\": \"a|b\"}\n", "levels/x.txt:1: no text of a record may hold \"|\""},
      {"m: {\"m_TCList\": [{\"Id\": 1, \"Colour\": 2}]}\n",
       "levels/x.txt:1: \"Colour\" is no field of a card"},
      {"w: {\"m_IdForPveLevel\": 1}\nw: {\"m_IdForPveLevel\": 1}\n",
       "levels/x.txt:2: id 1 is taken in its kind"},
      {"m: {\"m_TriggerSpawnId\": 2}\nt: {}\n", "levels/x.txt:1: m_TriggerSpawnId: there is no spawn area 2"},
      {"m: {\"m_TriggerWakeUpId\": 1}\n", "levels/x.txt:1: m_TriggerWakeUpId: there is no wake-up area 1"},
      {"m: {}\nw: {\"m_DestroyTriggerMonsterPveId2\": 4}\n",
       "levels/x.txt:2: m_DestroyTriggerMonsterPveId2: there is no monster 4"},
  };
  for (const Case& c : cases) {
    const std::string fault = FaultOf([&] { pack::ReadLevelFile(c.text, "levels/x.txt"); });
    // A substring search, so an expected text may be just the start of the message, as in the
    // trailing comma case.
    EXPECT_NE(fault.find(c.expected), std::string::npos) << c.text << " gave " << fault;
  }
}

// The references between battle tables, scripts and levels.
class BattleReferences : public ScratchContent {
 protected:
  // Also called by hand before each case below, so it has to clear the folder and write every file
  // again. The links run from tPveLevels to the level file, from there to monster 1 at level 2,
  // and from the monster's row to its level table, its step script and actions 11 and 9.
  void SetUp() override {
    Clear();
    // Action 9 has type 9, the combo, and action 11 does not. The monster lists 11 first, as a
    // combo in first place is a fault of its own.
    Write("tables/tATBActions.csv", "ActionId,ActionType,ActionName,CastRange\n11,1,,0\n9,9,,0\n");
    Write(
        "tables/tMonsters.csv",
        "MonsterId,TableName,MinLevel,MaxLevel,StepConfigFileName,AmmoTemplate,ActionIds1,ActionIds2,Weights,"
        "HitEffects\n1,Monster_Pup,1,2,mon_pup,none,11,9,\"1,1,0,0,0,0\",\",,,,,\"\n");
    // One row for each level from MinLevel 1 to MaxLevel 2; the level file also asks for level 2.
    Write("tables/MonsterLevels/Monster_Pup.csv", "Level,MaxHP\n1,100\n2,110\n");
    Write("steps/mon_pup.txt", "Init\n  0 UseBrain brain=ATBMonster\n");
    Write("tables/tPveLevels.csv", "LId,SId,File,NextLevel,MapSize\n1_1_1,0,lv_1_1_1,None,64\n");
    Write("levels/lv_1_1_1.txt", "m: {\"m_MonsterId\": 1, \"m_Level\": 2}\n");
  }
};

// The unbroken content has to pack, or a case in the next test could be reporting a fault of the
// fixture instead of its own.
TEST_F(BattleReferences, WellFormedContentPacks) {
  EXPECT_EQ(Fault(), "no error");
}

TEST_F(BattleReferences, EachDanglingNameIsNamed) {
  struct Case {
    std::string path, text, expected;
  };
  // The path is the file that gets replaced, while the message names the file that holds the
  // broken reference, and these can differ: dropping level 2 from Monster_Pup.csv is reported on
  // tMonsters.csv, whose row promises it. The same happens when action 11 becomes a combo. The
  // number cases sit just outside their rule: 48 lies between the powers 32 and 64, 1_1_10 has a
  // two-digit index, and a wall of 2 by 3 has one odd side.
  const Case cases[] = {
      {"tables/tATBActions.csv", "ActionId,ActionType,CastRange,NextActionId\n11,1,0,12\n9,9,0,0\n",
       "tables/tATBActions.csv: action 11: next action 12 is not in tATBActions"},
      {"tables/tATBActions.csv", "ActionId,ActionType,CastRange,TargetBuffs\n11,1,0,5:1:::0\n9,9,0,\n",
       "tables/tATBActions.csv: action 11: buff 5 is not in tBuffs"},
      {"tables/tATBActions.csv", "ActionId,ActionType,CastRange,DamageElementType\n11,1,0,2\n9,9,0,1\n",
       "tables/tATBActions.csv: action 11: no damage is magical (element 2)"},
      {"tables/tATBActions.csv", "ActionId,ActionType,CastRange\n11,9,0\n9,9,0\n",
       "tables/tMonsters.csv: monster 1: the first action is the combo"},
      {"steps/mon_pup.txt", "", ""},
      {"tables/MonsterLevels/Monster_Pup.csv", "Level,MaxHP\n1,100\n",
       "tables/tMonsters.csv: monster 1: its level file has no level 2"},
      {"tables/tPveLevels.csv", "LId,SId,File,NextLevel,MapSize\n1_1_1,0,lv_1_1_9,None,64\n",
       "tables/tPveLevels.csv: level 1_1_1: there is no level file levels/lv_1_1_9.txt"},
      {"tables/tPveLevels.csv", "LId,SId,File,NextLevel,MapSize\n1_1_1,0,lv_1_1_1,1_1_2,64\n",
       "tables/tPveLevels.csv: level 1_1_1: the next level 1_1_2 is neither a level nor a wave"},
      {"tables/tPveLevels.csv", "LId,SId,File,NextLevel,MapSize\n1_1_1,0,lv_1_1_1,None,48\n",
       "tables/tPveLevels.csv: level 1_1_1: the map size is a power of two"},
      {"tables/tPveLevels.csv", "LId,SId,File,NextLevel,MapSize\n1_1_10,0,lv_1_1_1,None,64\n",
       "tables/tPveLevels.csv: level 1_1_10: a level id is area_section_index, one digit"},
      {"levels/lv_1_1_1.txt", "m: {\"m_MonsterId\": 3}\n",
       "levels/lv_1_1_1.txt: line 1: monster 3 is not in tMonsters"},
      {"levels/lv_1_1_1.txt", "m: {\"m_MonsterId\": 1, \"m_Level\": 3}\n",
       "levels/lv_1_1_1.txt: line 1: monster 1 has no level 3"},
      {"levels/lv_1_1_1.txt", "w: {\"bid\": 4}\n", "levels/lv_1_1_1.txt: line 1: wall 4 is not in tWall"},
      {"tables/tWall.csv", "WallId,ConfigFile,SizeX,SizeZ\n4,mon_pup,2,3\n",
       "tables/tWall.csv: wall 4: wall sizes are even"},
  };
  for (const Case& c : cases) {
    // Puts back what the previous case broke; otherwise that older fault could be reported first
    // and hide the one expected now.
    SetUp();
    // This entry stands for a script that does not exist, which writing a text cannot express, so
    // the file is deleted and the loop moves on before Write would create it again.
    if (c.path == "steps/mon_pup.txt") {
      fs::remove(m_Root / "content" / c.path);
      EXPECT_NE(Fault().find("tables/tMonsters.csv: monster 1: there is no step script steps/mon_pup.txt"),
                std::string::npos)
          << Fault();
      continue;
    }
    Write(c.path, c.text);
    EXPECT_NE(Fault().find(c.expected), std::string::npos) << c.path << " gave " << Fault();
  }
}

}  // namespace
