/*
 * Checks how level records turn into the spawning data that units are created from, and which keys
 * each record reads from a level file. Monsters and areas convert by themselves, while a wall
 * first asks a reader supplied by the host for its footprint. Expected numbers are often raw
 * fixed-point values, where 4000 stands for 1.0. The last case walks the Fields of each record
 * with a visitor that collects key names, so it pins both their spelling and their order.
 */
#include "simulation/level/LEData.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "simulation/brain/SovoAIEnums.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {
namespace {

TEST(LEData, AMonsterRecordWithOnlyItsPlaceTakesTheDefaults) {
  // The record is held by a shared_ptr because the result points back to it, as the last check of
  // this test shows.
  auto monster = std::make_shared<LEData_Monster>();
  monster->SetIDForPVELevel(3);
  monster->m_PosX = 0.0f;
  monster->m_PosZ = 12.5f;
  const SpawningInfo info = monster->GetSpawningInfo();
  EXPECT_EQ(info.m_TypeAI, eSovoAIType::ATBMonster);
  // Battle positions lie 7 cells further on both axes than the record's: 0 + 7 = 7 and 12.5 + 7 =
  // 19.5.
  EXPECT_EQ(info.m_Position, SovoVector2(7.0f, 19.5f));  // on the battle grid
  EXPECT_EQ(info.m_Direction, SovoVector2());
  EXPECT_EQ(info.m_Level, 1);
  EXPECT_EQ(info.m_Stars, 4);
  EXPECT_EQ(info.m_SkillOneLvl, 1);
  EXPECT_EQ(info.m_SkillTwoLvl, 1);
  EXPECT_EQ(info.m_PassiveSkillLvl, 1);
  EXPECT_EQ(info.m_BrainId, -1);
  EXPECT_TRUE(info.m_IsMine && info.m_IsDefense);
  EXPECT_EQ(info.m_SleepState, eSleepState::Awake);
  EXPECT_EQ(info.m_DropID, 0);
  // The record has no card list at all, which is kept apart from an empty one: here the pointer is
  // null.
  EXPECT_EQ(info.m_TCInfo, nullptr);
  for (const SovoFloat coef :
       {info.m_PveMonsterCoef.AttackCoef, info.m_PveMonsterCoef.DefCoef, info.m_PveMonsterCoef.HpCoef,
        info.m_PveMonsterCoef.CriticalRateCoef, info.m_PveMonsterCoef.MovementDurationCoef,
        info.m_PveMonsterCoef.ATBSpeedCoef, info.m_PveMonsterCoef.AgilityCoef})
    EXPECT_EQ(coef.v, 4000);
  EXPECT_EQ(info.m_LEData, monster);  // the client reads the record's own fields through it
}

TEST(LEData, AMonsterCarriesItsCardsCoefficientsAndFacing) {
  // This record lives on the stack with no shared_ptr owner, which is why m_LEData comes out null
  // at the end of the test.
  LEData_Monster monster;
  monster.m_DirX = 0.6f;
  monster.m_DirZ = -0.8f;
  monster.m_HPCoef = 2.5f;
  monster.m_AgilityCoef = -0.3f;
  monster.m_MonsterId = 41;
  monster.m_SleepState = eSleepState::SleepStanding;
  // Creates the optional list without cards. The result then carries a non-null m_TCInfo with a
  // count of 0.
  monster.m_TCList.emplace();
  EXPECT_EQ(monster.GetSpawningInfo().m_TCInfo->TCCount(), 0);  // an empty list is a list
  TCSpawningInfo::TCInfo card;
  card.Id = 9;
  card.StatInfo2.Type = 3;
  monster.m_TCList->push_back(card);
  const SpawningInfo info = monster.GetSpawningInfo();
  // Compared as raw values, since 0.6 and -0.8 are not exact floats: 0.6 * 4000 = 2400 and -0.8 *
  // 4000 = -3200.
  EXPECT_EQ(info.m_Direction, SovoVector2::FromRaw(2400, -3200));
  // 2.5 * 4000 = 10000. A negative coefficient is passed on with its sign: -0.3 * 4000 = -1200.
  EXPECT_EQ(info.m_PveMonsterCoef.HpCoef.v, 10000);
  EXPECT_EQ(info.m_PveMonsterCoef.AgilityCoef.v, -1200);
  EXPECT_EQ(info.m_IdAI, 41);
  EXPECT_EQ(info.m_SleepState, eSleepState::SleepStanding);
  // Must stop the test on failure, because the next line indexes the first card.
  ASSERT_EQ(info.m_TCInfo->TCCount(), 1);
  EXPECT_EQ(info.m_TCInfo->TCList()[0].StatInfo2.Type, 3);
  EXPECT_EQ(info.m_LEData, nullptr);  // a record no level holds
}

TEST(LEData, AreasKeepCityUnitsAndMeasureInHundredths) {
  auto area = std::make_shared<LEData_AreaTriggerSpawn>();
  area->m_LengthX = 2.5f;
  area->m_LengthZ = 4.0f;
  SpawningInfo info = area->GetSpawningInfo();
  EXPECT_EQ(info.m_TypeAI, eSovoAIType::ATBTriggerAreaSpawn);
  // An area at the origin stays at (0, 0), without the 7 cells that a monster's position gains.
  EXPECT_EQ(info.m_Position, SovoVector2());
  // Sizes are integers in hundredths of a cell: 2.5 * 100 = 250.
  EXPECT_EQ(info.m_SizeX, 250);
  EXPECT_EQ(info.m_SizeZ, 400);
  EXPECT_EQ(info.m_IdAI, 1);
  EXPECT_EQ(info.m_DropID, -1);
  EXPECT_EQ(info.m_PveMonsterCoef.AttackCoef.v, 4000);
  area->m_LengthX = 0.999f;
  area->m_LengthZ = 1.0e30f;  // bounded, not undefined
  info = area->GetSpawningInfo();
  // 0.999 * 100 = 99.9 is cut down to 99, not rounded to 100.
  EXPECT_EQ(info.m_SizeX, 99);
  // 1.0e30 * 100 is far outside the range of int32_t, where a bare float-to-int conversion is
  // undefined in C++. The test asks for a positive result and leaves the exact bound open.
  EXPECT_GT(info.m_SizeZ, 0);
  area->m_LengthX = std::numeric_limits<float>::quiet_NaN();
  // NaN compares false with everything, so a clamp by comparison alone would let it through; it
  // has to come out as 0.
  EXPECT_EQ(area->GetSpawningInfo().m_SizeX, 0);

  EXPECT_EQ(LEData_AreaTriggerEndGame().GetSovoAIType(), eSovoAIType::ATBTriggerAreaEndGame);
  EXPECT_EQ(LEData_AreaTriggerWakeUp().GetSovoAIType(), eSovoAIType::ATBTriggerAreaWakeUp);
}

TEST(LEData, AWallAsksTheHostForItsFootprintAndTurnsItUnlessOddlyOriented) {
  // Keeps copies of what the host was asked. The reader receives references, which need not
  // outlive the call.
  struct Asked {
    SpawningInfo info;
    std::string levelId;
  };
  std::vector<Asked> asked;
  const LEParamReader reader = [&](const SpawningInfo& info, const std::string& levelId) {
    // Each conversion adds an entry, so asked.back() further down belongs to the last one.
    asked.push_back({info, levelId});
    InputParam param;
    // The two sides differ so that a swapped footprint can be told from an unswapped one.
    param.m_SizeX = 2;
    param.m_SizeZ = 6;
    return param;
  };
  auto wall = std::make_shared<LEData_Wall>();
  wall->SetIDForPVELevel(8);
  wall->bid = 7;
  wall->group = 5;
  wall->posX = 3.5f;
  // The host's 2 by 6 stays as it is for orientations 1 and 3 and becomes 6 by 2 for 0 and 2. The
  // value -1 is swapped as well, although it is an odd number.
  for (const auto& [ori, sizeX, sizeZ] : {std::tuple{1, 2, 6}, {3, 2, 6}, {0, 6, 2}, {2, 6, 2}, {-1, 6, 2}}) {
    wall->ori = ori;
    const SpawningInfo info = wall->GetSpawningInfo("1_2_0", reader);
    EXPECT_EQ(info.m_SizeX, sizeX) << ori;
    EXPECT_EQ(info.m_SizeZ, sizeZ) << ori;
    EXPECT_EQ(info.m_Ori, ori);
  }
  const SpawningInfo info = wall->GetSpawningInfo("1_2_0", reader);
  EXPECT_EQ(info.m_TypeAI, eSovoAIType::Wall);
  EXPECT_EQ(info.m_IdAI, 7);
  EXPECT_EQ(info.m_Stars, 5);  // the group number
  EXPECT_EQ(info.m_UIdOutsideWorld, 8);
  EXPECT_EQ(info.m_Position, SovoVector2(3.5f, 0.0f));  // city grid, unmapped
  EXPECT_EQ(info.m_LEData, wall);
  // The host is asked before the position is written.
  EXPECT_EQ(asked.back().levelId, "1_2_0");
  // The host sees a zero position although posX is 3.5, while the group number is already in
  // m_Stars. A host can therefore size a wall by its kind or group but not by its place.
  EXPECT_EQ(asked.back().info.m_Position, SovoVector2());
  EXPECT_EQ(asked.back().info.m_Stars, 5);
  // A wall cannot do without the host: an empty reader is an assertion failure, not a default
  // size.
  EXPECT_THROW(wall->GetSpawningInfo("1_2_0", LEParamReader()), SovoAssertException);
}

// Collects the keys a record reads from the level file.
struct Keys {
  // A template, because Fields passes members of many types; the value is ignored and only the key
  // is kept.
  template <class T>
  void operator()(const char* key, T&) {
    names.emplace_back(key);
  }
  std::vector<std::string> names;
};

template <class Record>
std::vector<std::string> KeysOf() {
  // A default-constructed record is enough, because the keys come from the type and not from its
  // contents.
  Record record;
  Keys keys;
  record.Fields(keys);
  return keys.names;
}

TEST(LEData, EachRecordReadsTheKeysOfTheLevelFile) {
  using V = std::vector<std::string>;
  EXPECT_EQ(KeysOf<LEData_SpawnPoint>(),
            (V{"m_IdForPveLevel", "m_PosX", "m_PosZ", "m_DirX", "m_DirZ", "m_ForCount"}));
  EXPECT_EQ(KeysOf<LEData_Building>(),
            (V{"m_IdForPveLevel", "bid", "type", "level", "posX", "posZ", "ori", "data"}));
  // Spawn and wake-up areas read the same keys; the end-of-game area reads these and then one
  // more.
  const V area = {"m_IdForPveLevel", "m_PosX", "m_PosZ", "m_LengthX", "m_LengthZ", "m_AreaTriggerType"};
  EXPECT_EQ(KeysOf<LEData_AreaTriggerSpawn>(), area);
  EXPECT_EQ(KeysOf<LEData_AreaTriggerWakeUp>(), area);
  V endGame = area;
  endGame.push_back("m_NextLevel");
  EXPECT_EQ(KeysOf<LEData_AreaTriggerEndGame>(), endGame);
  // The comparison is ordered, so moving a field within the record fails here as surely as
  // renaming it.
  EXPECT_EQ(KeysOf<LEData_Monster>(), (V{"m_IdForPveLevel",
                                         "m_PosX",
                                         "m_PosZ",
                                         "m_DirX",
                                         "m_DirZ",
                                         "m_Level",
                                         "m_Star",
                                         "m_SkillOneLevel",
                                         "m_SkillTwoLevel",
                                         "m_PassiveSkillLevel",
                                         "m_AwakenLevel",
                                         "m_SleepState",
                                         "m_TCList",
                                         "m_AttackCoef",
                                         "m_DefenseCoef",
                                         "m_HPCoef",
                                         "m_CriticalRateCoef",
                                         "m_MovementDurationCoef",
                                         "m_ATBSpeedCoef",
                                         "m_AgilityCoef",
                                         "m_CamInitAngle",
                                         "m_DropID",
                                         "m_LEMonsterSpawnType",
                                         "m_TriggerSpawnId",
                                         "m_TriggerTimeDuration",
                                         "m_TriggerMonster1",
                                         "m_TriggerMonster2",
                                         "m_TriggerMonster3",
                                         "m_TriggerWakeUpId",
                                         "m_MonsterId",
                                         "m_Icon"}));
  EXPECT_EQ(
      KeysOf<LEData_Wall>(),
      (V{"m_IdForPveLevel", "bid", "posX", "posZ", "ori", "group", "hp", "m_LEWallTriggeredDestroyStyle",
         "m_DestroyTriggerMonsterPveId1", "m_DestroyTriggerMonsterPveId2", "m_DestroyTriggerMonsterPveId3",
         "m_LEWallSpawnType", "m_LEWallTriggeredSpawnStyle", "m_TriggerSpawnId"}));

  // Cards and their stats have no Fields member and are walked by free functions. A stat block
  // shows up as one key in the card, and its own keys are listed by a second walk.
  TCSpawningInfo::TCInfo card;
  Keys cardKeys;
  LECardFields(card, cardKeys);
  EXPECT_EQ(cardKeys.names, (V{"Id", "PassiveSkillId", "PassiveSkillLv", "PassiveSkillEnabled", "Star", "Exp",
                               "StatInfo1", "StatInfo2", "StatInfo3"}));
  Keys statKeys;
  LEStatFields(card.StatInfo1, statKeys);
  EXPECT_EQ(statKeys.names, V{"Type"});
}

}  // namespace
}  // namespace AILib
