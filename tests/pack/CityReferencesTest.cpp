/*
 * Checks that names in the city's content lead somewhere: from buildings to level tables, models,
 * step scripts and sounds, and from item lists to items. The fixture writes a small folder in
 * which every link holds, and a test replaces or removes one file and looks for the message that
 * Fault() gives for it. The later tests cover sounds played by step scripts and, once models are
 * present, the models that the tables and the city itself ask for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pack/ScratchContent.h"

namespace fs = std::filesystem;

namespace {

// A scratch content folder with one house kind, its level table, model item and step script, one item,
// a hall and one feedback row: the names the city's rows give each other.
class CityReferences : public ScratchContent {
 protected:
  // Runs before each test and again before each case of the dangling-name test, so it starts from
  // an empty folder. Quotes inside a quoted CSV cell are doubled: the UnlockRegions cell below
  // reads as ["2","7"] once parsed.
  void SetUp() override {
    Clear();
    // The hall leaves SelectSound empty, which is allowed; the house names select_house, which
    // leads through tSelectSound to the sound file written further down.
    Write("tables/tBuildings.csv",
          "BId,ConfigFile,Size,TableName,SelectSound\n"
          "1,bld_hall,\"4,4\",tCityHall,\n"
          "2,bld_house,\"2,2\",tHouse,select_house\n");
    Write("tables/tCityHall.csv", "Level,UnlockRegions\n1,\"[\"\"2\"\",\"\"7\"\"]\"\n");
    // Level 1 needs nothing, and an empty cell is a valid way to say so. Level 2 needs five of
    // item 61, with both numbers written as texts, and tConsumables has to list that item.
    Write("tables/tHouse.csv",
          "Level,RequireItems\n1,\n2,\"[{\"\"id\"\":\"\"61\"\",\"\"num\"\":\"\"5\"\"}]\"\n");
    // The hall has one row in its level table and may leave Level2 empty; the house has two rows
    // and needs a model for both.
    Write("tables/tModelBuilding.csv",
          "ItemName,Level1,Level2\nbld_hall,hall_a,\nbld_house,house_a,house_b\n");
    Write("tables/tSelectSound.csv", "ItemName,Level1\nselect_house,sfx_select_house\n");
    Write("sounds/CitySound/sfx_select_house.txt", "triangle len=0.1 f=440 vol=0.4 decay=20\n");
    Write("tables/tConsumables.csv", "Id,Name\n61,\n");
    Write("tables/tFeedback.csv", "Id,Type,Content\n2,1,\"[\"\"Feedback_NoRoad\"\"]\"\n");
    Write("steps/bld_hall.txt", "Init\n  0 UseBrain brain=Building\n");
    Write("steps/bld_house.txt", "Init\n  0 UseBrain brain=Building\n");
  }
};

// Shows that the fixture itself has no fault, so that a message in the next test comes from the
// file its case replaced.
TEST_F(CityReferences, WellFormedContentPacks) {
  EXPECT_EQ(Fault(), "no error");
}

TEST_F(CityReferences, EachDanglingNameIsNamed) {
  struct Case {
    std::string path, text, expected;
  };
  // Some cases change the target and not the row that refers to it: cutting Level2 from
  // tModelBuilding leaves house level 2 without a model, and renaming the selection sound leaves
  // building 2 pointing at nothing. Others break a value's form, such as the item id 61 written as
  // a number instead of a text, or region 25 where the last one is 24. Gem times and region
  // conditions have no file in the fixture, so those cases add one.
  const Case cases[] = {
      {"tables/tHouse.csv", "Level,RequireItems\n1,\"[{\"\"id\"\":\"\"9\"\",\"\"num\"\":\"\"1\"\"}]\"\n",
       "tables/tHouse.csv: level 1: item 9 is not in tConsumables"},
      {"tables/tHouse.csv", "Level,RequireItems\n1,\"[{\"\"id\"\":61,\"\"num\"\":\"\"1\"\"}]\"\n",
       "tables/tHouse.csv: level 1: an item is {\"id\": \"N\", \"num\": \"N\"} with texts of numbers"},
      {"tables/tHouse.csv", "Level,RequireItems\n1,61\n",
       "tables/tHouse.csv: level 1: an item list is a JSON array"},
      {"tables/tBuildings.csv",
       "BId,ConfigFile,Size,TableName\n1,bld_hall,\"4,4\",tCityHall\n2,bld_house,\"2,2\",tHome\n",
       "tables/tBuildings.csv: building 2: its level table is tHouse, not \"tHome\""},
      {"tables/tBuildings.csv",
       "BId,ConfigFile,Size,TableName\n1,bld_hall,\"4,4\",tCityHall\n2,,\"2,2\",tHouse\n",
       "tables/tBuildings.csv: building 2: a building needs a model item and step script"},
      {"tables/tBuildings.csv",
       "BId,ConfigFile,Size,TableName\n1,bld_hall,\"4,4\",tCityHall\n11,bld_house,\"1,1\",tHouse\n",
       "tables/tBuildings.csv: building 11: it has no level table to name"},
      {"tables/tModelBuilding.csv", "ItemName,Level1\nbld_hall,hall_a\nbld_house,house_a\n",
       "tables/tModelBuilding.csv: building 2: item bld_house names no model for level 2"},
      {"tables/tSelectSound.csv", "ItemName,Level1\nselect_hall,sfx_select_hall\n",
       "tables/tSelectSound.csv: building 2: there is no selection sound select_house"},
      {"tables/tSelectSound.csv", "ItemName,Level1\nselect_house,sfx_select_nothing\n",
       "tables/tSelectSound.csv: item select_house: there is no sound "
       "sounds/CitySound/sfx_select_nothing.txt"},
      {"tables/tCityHall.csv", "Level,UnlockRegions\n1,\"[\"\"25\"\"]\"\n",
       "tables/tCityHall.csv: level 1: regions are \"0\" to \"24\""},
      {"tables/tFeedback.csv", "Id,Type,Content\n2,1,Feedback_NoRoad\n",
       "tables/tFeedback.csv: feedback 2: a text bubble's content is a JSON array of text keys"},
      {"tables/tGemTime.csv", "GemId,Time\n9,60\n",
       "tables/tGemTime.csv: gem 9: gem 9 is not an item of tConsumables"},
      {"tables/tRegionsCondition.csv", "Index,Items\n1,\"[{\"\"id\"\":\"\"62\"\",\"\"num\"\":\"\"1\"\"}]\"\n",
       "tables/tRegionsCondition.csv: region 1: item 62 is not in tConsumables"},
  };
  for (const Case& c : cases) {
    // Starts every case from whole content; the replaced file of the last case would otherwise
    // stay broken.
    SetUp();
    Write(c.path, c.text);
    EXPECT_NE(Fault().find(c.expected), std::string::npos) << c.path << " gave " << Fault();
  }
  // A building's step script is its model item's name.
  SetUp();
  // Deleted by hand after a fresh SetUp, because the case table can only write files, not take one
  // away.
  fs::remove(m_Root / "content/steps/bld_house.txt");
  EXPECT_NE(Fault().find("tables/tBuildings.csv: building 2: there is no step script steps/bld_house.txt"),
            std::string::npos)
      << Fault();
}

// A step script's "TIME PlaySound name=NAME ..." lines play from the battle archive: each name must be a
// sound there, read up to the white space or line end that follows it.
TEST_F(CityReferences, StepScriptSoundsAreInTheBattleArchive) {
  Write("sounds/BattleSound/sfx_swing.txt", "triangle len=0.1 f=440 vol=0.4 decay=20\n");
  const std::string step = "Init\n  0 UseBrain brain=Building\n";
  struct Case {
    std::string line, expected;
  };
  // The accepted lines vary the white space: a tab after the delay and several spaces before the
  // parameter, then a carriage return at the end, which must not become part of the sound's name.
  const Case cases[] = {
      {"  0.25\tPlaySound   name=sfx_swing", "no error"},
      {"  0 PlaySound name=sfx_swing\r", "no error"},
      {"  0 PlaySound name=sfx_gone",
       "steps/bld_house.txt: line 3: there is no sound sounds/BattleSound/sfx_gone.txt"},
      // A sound of another archive is not played from the battle's.
      {"  1.5 PlaySound name=sfx_select_house",
       "steps/bld_house.txt: line 3: there is no sound sounds/BattleSound/sfx_select_house.txt"},
  };
  for (const Case& c : cases) {
    // No SetUp is needed between these cases, as each one overwrites the same script and touches
    // nothing else.
    Write("steps/bld_house.txt", step + c.line + "\n");
    EXPECT_NE(Fault().find(c.expected), std::string::npos) << c.line << " gave " << Fault();
  }
}

// Once the building archive holds models, every model a building item names and every one the city asks
// for by name must be among them; variants of a level are separated by '#'.
TEST_F(CityReferences, ModelsTheCityNamesAreInTheBuildingArchive) {
  // Gives house level 1 two variants, so that both house_a and house_a2 are required.
  Write("tables/tModelBuilding.csv",
        "ItemName,Level1,Level2\nbld_hall,hall_a,\nbld_house,house_a#house_a2,house_b\n");
  std::vector<std::string> models = {"hall_a", "house_a", "house_a2", "house_b", "Ground"};
  // Footprints from 1 by 1 to 4 by 4 give 16 scaffolds and 16 veils, named by their two digits: x
  // = 4 and y = 3 make Veil_43.
  for (int x = 1; x <= 4; ++x) {
    for (int y = 1; y <= 4; ++y) {
      models.push_back("Scaffold_" + std::to_string(x) + std::to_string(y));
      models.push_back("Veil_" + std::to_string(x) + std::to_string(y));
    }
  }
  for (int region = 0; region < 25; ++region)
    models.push_back("tree_" + std::to_string(region));
  // Empties the models folder before writing every name but one, so the model left out by the
  // previous case is back and only the current one is absent. An empty name matches no model and
  // leaves nothing out.
  auto writeModels = [&](const std::string& except) {
    fs::remove_all(m_Root / "content/models");
    for (const std::string& name : models)
      if (name != except) Write("models/Building/" + name + ".xml", "<Object/>");
  };
  // The full set must pack first; the other tests write no models at all and so never meet this
  // check.
  writeModels("");
  EXPECT_EQ(Fault(), "no error");
  // Covers both sources of names: a model from a table is reported on the building's row, while
  // one the city asks for by itself is reported under "the city" with the part that needs it.
  const std::pair<const char*, const char*> cases[] = {
      {"house_a2",
       "tables/tModelBuilding.csv: building 2: there is no model house_a2 in the Building archive"},
      {"house_b", "tables/tModelBuilding.csv: building 2: there is no model house_b in the Building archive"},
      {"Veil_43", "the city: construction: there is no model Veil_43 in the Building archive"},
      {"tree_24", "the city: region 24: there is no model tree_24 in the Building archive"},
      {"Ground", "the city: ground: there is no model Ground in the Building archive"},
  };
  for (const auto& [missing, expected] : cases) {
    writeModels(missing);
    EXPECT_NE(Fault().find(expected), std::string::npos) << missing << " gave " << Fault();
  }
}

}  // namespace
