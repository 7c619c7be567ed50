/*
 * Checks how a PVE level is read from text made of pieces split at "|", each a short header, a
 * colon and a JSON object. The header picks the record type, and records are then kept in one list
 * per kind, where they can be found by id, counted, removed or cleared. A full load stops at the
 * first bad record, while the monster-only load passes over pieces it does not need. The last test
 * loads by file name through a source function that it must unregister before its local map goes
 * away.
 */
#include "battle/host/data/PVELevel.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "base/Json.h"
#include "battle/host/data/HostAssets.h"

using AILib::LEData_AreaTriggerEndGame;
using AILib::LEData_AreaTriggerSpawn;
using AILib::LEData_Monster;
using AILib::LEData_SpawnPoint;
using AILib::LEData_Wall;

namespace {

// Accepts the null that GetLEDataList returns for a kind without records and turns it into an
// empty vector. Ids come out in list order, which lets the tests check order too.
std::vector<int32_t> Ids(const std::vector<std::shared_ptr<AILib::LEData>>* list) {
  std::vector<int32_t> ids;
  if (list)
    for (const auto& record : *list)
      ids.push_back(record->IDForPVELevel());
  return ids;
}

TEST(PVELevel, ReadsEachRecordKindByItsHeaderAndSkipsEmptyPieces) {
  PVELevel level;
  // The adjacent literals join into one text. The leading bar and the double bar make the empty
  // pieces, and the second "l" record checks that a later one does not replace the first.
  level.LoadLevelDataFromText(
      R"(|l:{"m_GroundPrefab":"Desert","m_UnlockRegionData":[3,4]}||)"
      R"(m:{"m_MonsterId":41,"m_Level":7,"m_PosX":2.5,"m_SleepState":2,"m_Extra":"ignored",)"
      R"("m_TCList":[{"Id":9,"PassiveSkillEnabled":true,"StatInfo2":{"Type":3}}]}|)"
      R"(te:{"m_NextLevel":"1_1_1","m_LengthX":2}|t:{"m_IdForPveLevel":1}|s:{"m_IdForPveLevel":1,"m_PosX":1}|)"
      R"(w:{"bid":7,"hp":500}|b:{"bid":100,"data":"0101"}|u:{}|l:{"m_GroundPrefab":"Second"}|)");
  EXPECT_EQ(level.GroundPrefab(), "Desert");  // the first level record
  EXPECT_EQ(level.UnlockRegionData(), (std::vector<int32_t>{3, 4}));
  // The text gives this monster no id, so it was assigned 1, the smallest free one in its kind.
  const auto monster = level.FindLEData<LEData_Monster>(1);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->m_MonsterId, 41);
  EXPECT_EQ(monster->m_Level, 7);
  EXPECT_EQ(monster->m_Star, 4);  // a missing key keeps its default
  EXPECT_EQ(monster->m_PosX, 2.5f);
  EXPECT_EQ(monster->m_SleepState, AILib::eSleepState::SleepStanding);
  ASSERT_TRUE(monster->m_TCList.has_value());
  EXPECT_EQ(monster->m_TCList->at(0).Id, 9);
  EXPECT_TRUE(monster->m_TCList->at(0).PassiveSkillEnabled);
  EXPECT_EQ(monster->m_TCList->at(0).StatInfo2.Type, 3);
  // A missing list or text is an empty one.
  EXPECT_EQ(level.FindLEData<AILib::LEData_Building>(1)->data, "0101");
  EXPECT_EQ(level.FindLEData<AILib::LEData_AreaTriggerEndGame>(1)->m_NextLevel, "1_1_1");
  // With the keys left out altogether, the optional list must still be engaged, though empty, so
  // code that reads it needs no separate case for a missing list.
  PVELevel bare;
  bare.LoadLevelDataFromText("m:{}|te:{}");
  ASSERT_TRUE(bare.FindLEData<LEData_Monster>(1)->m_TCList.has_value());
  EXPECT_TRUE(bare.FindLEData<LEData_Monster>(1)->m_TCList->empty());
  EXPECT_EQ(bare.FindLEData<LEData_AreaTriggerEndGame>(1)->m_NextLevel, "");
  // "te:" is an end-game area, never a spawn area.
  EXPECT_EQ(level.GetLEDataListCount<LEData_AreaTriggerEndGame>(), 1);
  EXPECT_EQ(level.FindLEData<LEData_AreaTriggerEndGame>(1)->m_NextLevel, "1_1_1");
  EXPECT_EQ(level.GetLEDataListCount<LEData_AreaTriggerSpawn>(), 1);
  EXPECT_EQ(level.FindLEData<LEData_Wall>(1)->hp, 500);
  // Ids are given per kind, so a spawn point and a monster may both be 1.
  EXPECT_EQ(level.FindLEData<LEData_SpawnPoint>(1)->IDForPVELevel(), 1);
  // One list per kind: m, te, t, s, w, b and u.
  EXPECT_EQ(level.LEDataTable().size(), 7u);  // the level record is not the simulation's
}

TEST(PVELevel, RecordsWithoutIdsTakeTheSmallestFreeOne) {
  PVELevel level;
  level.LoadLevelDataFromText(R"(m:{}|m:{})");
  EXPECT_EQ(Ids(level.GetLEDataList<LEData_Monster>()), (std::vector<int32_t>{1, 2}));
  level.Reset();
  // The first record claims 2, so the second takes 1 and the third, finding both in use, takes 3.
  // List order stays that of the text, not of the ids.
  level.LoadLevelDataFromText(R"(m:{"m_IdForPveLevel":2}|m:{}|m:{})");
  EXPECT_EQ(Ids(level.GetLEDataList<LEData_Monster>()), (std::vector<int32_t>{2, 1, 3}));
  // Removal leaves the other records with their ids and order; nothing is renumbered.
  level.RemoveLEData(*level.FindLEData<LEData_Monster>(1));
  EXPECT_EQ(Ids(level.GetLEDataList<LEData_Monster>()), (std::vector<int32_t>{2, 3}));
  level.ClearLEDataList<LEData_Monster>();
  EXPECT_EQ(level.GetLEDataListCount<LEData_Monster>(), 0);
  // No wall was ever loaded, so the list itself is null and callers have to test for that before
  // looping.
  EXPECT_EQ(level.GetLEDataList<LEData_Wall>(), nullptr);
  EXPECT_EQ(level.FindLEData<LEData_Wall>(1), nullptr);
}

TEST(PVELevel, ABadRecordFailsTheFullLoadButNotTheMonsterList) {
  // A good monster, then an unknown header, then a piece that is only a line break. The full load
  // throws at the second piece; the monster-only load gets past both.
  const std::string trailing = "m:{\"m_MonsterId\":5}|x:{}|\n";
  PVELevel full;
  try {
    full.LoadLevelDataFromText(trailing);
    FAIL() << "loaded";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "unknown header");
  }
  EXPECT_EQ(full.GetLEDataListCount<LEData_Monster>(), 1);  // what came before stays
  PVELevel monsters;
  monsters.LoadLevelDataFromText_MonsterOnly(trailing);
  EXPECT_EQ(monsters.GetLEDataListCount<LEData_Monster>(), 1);

  // In order: text for a number, a fraction, a value above the 32-bit range, an array for the
  // record, a number too large for a float, a list item that is no object, JSON cut short, and a
  // space before the header. The exception type is left open.
  for (const char* bad :
       {R"(m:{"m_Level":"7"})", R"(m:{"m_Level":1.5})", R"(m:{"m_Level":3000000000})", R"(m:[1])",
        R"(m:{"m_PosX":1e300})", R"(m:{"m_TCList":[5]})", R"(m:{)", R"( m:{})"}) {
    PVELevel level;
    EXPECT_ANY_THROW(level.LoadLevelDataFromText(bad)) << bad;
  }
  PVELevel deep;
  // A hundred arrays opened and none closed must end as a JsonError, not as some other failure.
  EXPECT_THROW(deep.LoadLevelDataFromText("m:" + std::string(100, '[')), base::JsonError);
}

TEST(PVELevel, ALevelWithoutItsRecordKeepsTheDefaults) {
  PVELevel level;
  level.LoadLevelDataFromText(R"(s:{"m_PosX":2,"m_PosZ":3,"m_DirX":0.5,"m_DirZ":-1})");
  EXPECT_EQ(level.GroundPrefab(), "");
  EXPECT_TRUE(level.UnlockRegionData().empty());
  // The argument is a zero-based position in the list, not the record's id: this spawn point has
  // index 0, and both -1 and 1 give an empty optional.
  const auto place = level.GetSpawnPoint(0);
  ASSERT_TRUE(place.has_value());
  // Both coordinates are moved by 7, so (2, 3) becomes (9, 10). The direction is passed on
  // unshifted.
  EXPECT_EQ(place->position, AILib::SovoVector2(9.0f, 10.0f));  // on the battle grid
  EXPECT_EQ(place->direction, AILib::SovoVector2(0.5f, -1.0f));
  EXPECT_FALSE(level.GetSpawnPoint(-1));
  EXPECT_FALSE(level.GetSpawnPoint(1));
}

TEST(PVELevel, FilesComeFromTheLevelArchive) {
  std::map<std::string, std::string> files{{"1_1_0_json", R"(m:{"m_MonsterId":3})"}};
  // The lambda refers to the local map, so the sources are cleared at the end of the test. It
  // answers for one archive and the exact name only, so a load that asked for anything else would
  // find no monster.
  HostAssets::SetSources(
      [&](eHostArchive archive, const std::string& name) -> std::optional<std::string> {
        if (archive != eHostArchive::PveXml || !files.contains(name)) return std::nullopt;
        return files.at(name);
      },
      nullptr);
  PVELevel level;
  level.LoadLevelDataFromJson("1_1_0_json");
  EXPECT_EQ(level.FindLEData<LEData_Monster>(1)->m_MonsterId, 3);
  PVELevel missing;
  missing.LoadLevelDataFromJson("nowhere_json");  // loads nothing, fails nothing
  EXPECT_TRUE(missing.LEDataTable().empty());
  HostAssets::SetSources(nullptr, nullptr);
}

}  // namespace
