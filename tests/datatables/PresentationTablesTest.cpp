/*
 * Reads tables for models, sounds, tutorials, dialogues, portraits and tips through
 * ConfigLibInterface and checks how their rows are grouped. Several rows may build one entry:
 * tutorial rows join into a step, dialogue rows into a list per step and tips into a list per
 * type. A dialogue goes through tDialogues, which names the file holding its steps. Loaded tables
 * are kept, so a changed file is tested with a new ConfigLibInterface.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

TEST(PresentationTables, ModelVariantsByLevel) {
  TableFiles files;
  // The cell index is the level, and # separates the variants of one level.
  files.Put("tModelBuilding", {Cells({{0, "house"}, {1, "house_a#house_b#house_c"}, {30, "house_top"}})});
  ConfigLibInterface tables;
  const TableModelData& models = tables.GetTableModelBuildingData();
  EXPECT_EQ(models.GetModelName("house", 1, 1), "house_b");
  // Variants count from 0, and one past the end falls back to the first instead of wrapping round:
  // 5 of 3 gives house_a.
  EXPECT_EQ(models.GetModelName("house", 1, 5), "house_a");
  EXPECT_EQ(models.GetModelName("house", 30, 0), "house_top");
  EXPECT_EQ(models.GetModelName("house", 2, 0), "");
  EXPECT_EQ(models.GetModelName("tower", 1, 0), "");
}

TEST(PresentationTables, SoundsAreNumberedByRow) {
  TableFiles files;
  files.Put("tSound", {{"click", "0"}, {"None", "0"}, {"fanfare", "1"}});
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetTableSoundData(1).Name(), "None");
  // None occupies number 1 but cannot be found by name, so its row must stay to keep later sounds
  // numbered correctly.
  EXPECT_EQ(tables.GetTableSoundData("None"), nullptr);
  EXPECT_TRUE(tables.GetTableSoundData("fanfare")->FadeoutMusic());
  EXPECT_EQ(tables.GetTableSoundData("fanfare"), &tables.GetTableSoundData(2));
  EXPECT_THROW(tables.GetTableSoundData(3), KeyError);
  EXPECT_THROW(tables.GetTableSoundData(-1), KeyError);

  files.Put("tSound", {{"click", "0"}, {"none", "0"}, {"NONE", "0"}, {"click", "1"}});
  ConfigLibInterface repeated;
  // The name click stands twice, which fails the whole table, so even a request by number throws.
  EXPECT_THROW(repeated.GetTableSoundData(0), TableError);
}

TEST(PresentationTables, TutorialStepsAndDialogues) {
  TableFiles files;
  // Three rows form step 3. Its next step and first substep come from the first row, so the 99 in
  // the second is ignored. The last cell marks a key step only when it is 1, not 2.
  files.Put("tTutorial", {{"3", "4", "1", "2", "0", "5", "0", "0", "0", "0.5", "1"},
                          {"3", "99", "2", "3", "", "", "", "", "", "", "2"},
                          {"3", "", "3", "0"},
                          {"4", "5", "1", "0"}});
  files.Put("tDialogues", {{"7", "tDialogue_Harbour"}});
  // Steps are out of order and step 1 appears twice. The highest step is 3 despite four rows, and
  // both rows of step 1 are kept in file order.
  files.Put("tDialogue_Harbour", {{"1", "captain", "say", "Dlg_Hello", "1.5", "", "a", "b", "c"},
                                  {"3", "captain", "walk"},
                                  {"2", "player", "say"},
                                  {"1", "player", "nod"}});
  files.Put("tCharacterImage", {{"captain", "body_captain", "head_captain", "left"}});
  files.Put("tTips", {{"1", "Tip_Roads", "2"}, {"2", "Tip_Gold", "1"}, {"3", "Tip_Shops", "2"}});
  ConfigLibInterface tables;

  const StepData* step = tables.GetTutorialData(3);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->NextStepId, 4);
  EXPECT_EQ(step->FirstSubStepId, 1);
  EXPECT_EQ(step->SubSteps.size(), 3u);
  EXPECT_TRUE(step->SubSteps.at(1).KeyStep);
  EXPECT_FALSE(step->SubSteps.at(2).KeyStep);
  EXPECT_EQ(step->SubSteps.at(1).Delay, 0.5f);
  EXPECT_EQ(tables.GetTutorialData(5), nullptr);

  EXPECT_EQ(tables.GetDialogueMaxStep(7), 3);
  const auto& steps = tables.GetDialogueStepDatas(7);
  ASSERT_EQ(steps.at(1).size(), 2u);
  EXPECT_EQ(steps.at(1)[1].Action, "nod");
  EXPECT_EQ(steps.at(1)[0].ToDebugString(),
            "{Step=1\nTarget=captain\nAction=say\nContent=Dlg_Hello\nTime=1.5\nMode=\nParam1=a\nParam2="
            "b\nParam3=c\n}");
  EXPECT_EQ(files.Reads("tDialogue_Harbour"), 1);
  EXPECT_THROW(tables.GetDialogueStepDatas(8), KeyError);
  EXPECT_EQ(tables.GetCharImgData("captain")->Head, "head_captain");
  EXPECT_EQ(tables.GetCharImgData("mayor"), nullptr);
  // Tips are grouped by their third cell, so type 2 holds the first and third rows.
  ASSERT_EQ(tables.GetTipListByType(2).size(), 2u);
  EXPECT_EQ(tables.GetTipListByType(2)[1].TextId, "Tip_Shops");
  EXPECT_THROW(tables.GetTipListByType(3), KeyError);

  // Repeating a substep within a step is an error, unlike a repeated dialogue step.
  files.Put("tTutorial", {{"3", "4", "1"}, {"3", "4", "1"}});
  ConfigLibInterface repeated;
  EXPECT_THROW(repeated.GetTutorialData(3), TableError);
}

}  // namespace
}  // namespace ConfigLib
