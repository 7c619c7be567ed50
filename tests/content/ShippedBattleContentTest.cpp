#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "battle/host/data/HostAssets.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "content/ShippedContent.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/format/RawTable.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/buff/SovoBuffEnums.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/level/LEData.h"

// The content that ships, packed as the build packs it and read through the host's own loaders: every table
// loads, every unit the tables describe can be made, and every campaign level can be played to its end.
namespace {

using AILib::eATBActionType;
using AILib::eATBTargetType;
using AILib::eSovoAIType;
using AILib::SovoAILibInterface;

using townshot::ShippedWithReferences;

class ShippedContent : public ::testing::Test {
 protected:
  ShippedContent() {
    const auto& data = ShippedWithReferences().Archives().at(std::string(pack::kDataArchive));
    auto find = [&data](const std::string& name) -> const std::string* {
      auto it = data.find(std::string(pack::kBytesKind) + "/" + name);
      return it == data.end() ? nullptr : &it->second.bytes;
    };
    auto bytes = [find](const std::string& name) -> std::optional<std::vector<uint8_t>> {
      const std::string* b = find(name);
      if (!b) return std::nullopt;
      return std::vector<uint8_t>(b->begin(), b->end());
    };
    // The step scripts and level files live inside the data archive, like the tables.
    HostAssets::SetSources(
        [find](eHostArchive, const std::string& name) -> std::optional<std::string> {
          const std::string* b = find(name);
          if (!b) return std::nullopt;
          return *b;
        },
        [bytes](eHostArchive, const std::string& name) { return bytes(name); });
    ConfigLib::RawTable::SetBytesHandler(bytes);
    HostServices::Current().log = [this](HostServices::eLogLevel level, const std::string& text) {
      if (level == HostServices::eLogLevel::Error) m_Errors.push_back(text);
    };
    HostServices::Current().drawSeed = [] { return 777u; };
    // A beaten team is not brought back.
    HostServices::Current().askRespawn = [this](int32_t, const std::string&) { m_RespawnAsked = true; };
  }
  ~ShippedContent() override {
    HostServices::Current() = HostServices();
    HostAssets::SetSources(nullptr, nullptr);
    ConfigLib::RawTable::SetBytesHandler(nullptr);
  }

  static SovoAILibInterface& Facade() { return SovoAILibInterface::Instance(); }

  // A battle monster of the player's team, without trainer cards.
  static AILib::SpawningInfo Unit(int32_t monster, int32_t level, int32_t stars) {
    AILib::SpawningInfo info;
    info.m_TypeAI = eSovoAIType::ATBMonster;
    info.m_IdAI = monster;
    info.m_Level = level;
    info.m_Stars = stars;
    info.m_SkillOneLvl = info.m_SkillTwoLvl = 5;
    info.m_PassiveSkillLvl = 1;
    info.m_IsMine = true;
    info.m_IsDefense = false;
    info.m_DropID = -1;
    info.m_TCInfo = std::make_shared<AILib::TCSpawningInfo>();
    info.m_PveMonsterCoef = AILib::PveMonsterCoef(std::vector<AILib::SovoFloat>{});  // every coefficient 1
    return info;
  }

  // What a battle on one campaign level came to.
  struct Outcome {
    bool ended = false;
    bool won = false;
    bool exception = false;
    int levels = 0;  // how many levels (waves) it went through
    float seconds = 0;
  };

  // Plays a level with a team of three at the given strength, awakened so that they use both skills,
  // everyone driven by the AI.
  Outcome Play(const std::string& levelId, const std::vector<int32_t>& team, int level, int stars) {
    auto platform = std::make_unique<SovoPlatform_GamePlay>();
    SovoPlatform_GamePlay* live = platform.get();
    m_Bridge.Reset(AILib::eSovoPeerType::SinglePlayer, std::move(platform), false);
    AILib::SovoContextObject* context = m_Bridge.ContextObj();
    Facade().LoadLevel(context, AILib::eGameMode::Battle, levelId, false);
    Outcome outcome;
    outcome.levels = 1;
    for (int32_t monster : team) {
      AILib::SpawningInfo info = Unit(monster, level, stars);
      info.m_AwakenLevel = 2;
      info.m_RNum = static_cast<int32_t>(team.size());
      Facade().CreateAI(context, info);
    }
    for (int32_t id = 0; id < 1000; ++id) {
      AILib::Param param;
      if (Facade().GetParam(context, 2000000 + id, param) && !param.m_Info.m_Defense &&
          param.m_Info.m_InputParam.m_AIType == eSovoAIType::ATBMonster)
        Facade().SetAIDriven(context, 2000000 + id, true);
    }
    Facade().MonsterDataReady(context);
    constexpr int kTickLimit = 30000;  // ten minutes of battle
    for (int tick = 0; tick < kTickLimit && !live->Exception(); ++tick) {
      live->Tick();
      if (m_RespawnAsked) {
        m_RespawnAsked = false;
        Facade().GiveRespawnYesNoResult(context, false);
      }
      AILib::GameResult result;
      Facade().GetGameResultInfo(context, result);
      if (result.m_GameEnded) {
        outcome.ended = true;
        outcome.won = result.m_Win;
        break;
      }
      if (result.m_LevelEnded) {  // won, and another level follows
        Facade().LoadNextLevel(context);
        ++outcome.levels;
      }
    }
    outcome.exception = live->Exception();
    outcome.seconds = Facade().GetBattleTimePassed(context).floatValue();
    return outcome;
  }

  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
  std::vector<std::string> m_Errors;
  bool m_RespawnAsked = false;
};

TEST_F(ShippedContent, TheRosterCoversEveryClassAffinityAndTheIdsTheGameNames) {
  std::set<int> classes, affinities, ids;
  for (int id : m_Tables.GetAllMonsterIds()) {
    const ConfigLib::TableMonsterListData& m = m_Tables.GetMonsterListData(id);
    ids.insert(id);
    classes.insert(m.m_MonsterClass);
    affinities.insert(m.m_Affinity);
    EXPECT_EQ(m_Tables.GetATBActionsListData(m.m_ActionIds[0]).m_ActionType, 1) << id;  // a combo first
    bool loots = false;
    for (int action : m.m_ActionIds)
      if (action != 0 && m_Tables.GetATBActionsListData(action).m_ActionType == 9) loots = true;
    EXPECT_TRUE(loots) << id;
    EXPECT_NE(m.m_SkillIds[0], 0) << id;
    EXPECT_NE(m.m_SkillIds[1], 0) << id;
    EXPECT_NO_THROW(m_Tables.GetPassiveSkillData(m.PassivesId)) << id;
    for (int evo = 2; evo <= 5; ++evo)
      EXPECT_NE(m_Tables.GetMonEvoData(id, evo), nullptr) << id << " evolution " << evo;
    for (int level = m.m_MinLevel; level <= m.m_MaxLevel; ++level)
      EXPECT_NO_THROW(m_Tables.GetMonsterCostByLevel(level)) << level;
    // Every kind of action it can take has its decision rows against monsters and walls.
    for (int action : {m.m_ActionIds[0], m.m_SkillIds[0], m.m_SkillIds[1]}) {
      const int type = m_Tables.GetATBActionsListData(action).m_ActionType;
      EXPECT_TRUE(static_cast<bool>(m_Tables.GetTableDecisionData(type, 0))) << id << " action " << action;
    }
  }
  EXPECT_GE(ids.size(), 12u);
  for (int id : {1, 2, 4, 5, 6, 8, 9, 10, 14, 15, 16, 2002})
    EXPECT_TRUE(ids.contains(id)) << id;
  EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(affinities, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(ShippedContent, BetweenThemTheMonstersFightInEveryWay) {
  std::set<std::string> ways;
  for (int id : m_Tables.GetAllMonsterIds()) {
    const AILib::InputParam unit = m_Bridge.LoadParam(Unit(id, 1, 1), "");
    ways.insert(unit.m_AmmoType == AILib::eSovoAmmoType::Melee ? "melee" : "projectile");
    for (int32_t skill : {unit.m_SkillId1, unit.m_SkillId2}) {
      const AILib::ATBActionParam p = m_Bridge.LoadATBActionParam(skill, 1);
      const auto& b = p.m_BasicActionParam;
      if (b.m_TargetType == eATBTargetType::TargetLine) ways.insert("lane");
      if ((b.m_TargetType == eATBTargetType::SelfCenteredAOE ||
           b.m_TargetType == eATBTargetType::TargetEnemy_TargetCentered) &&
          p.m_ExtraSkillParam.m_AOERange > AILib::SovoFloat::ZERO)
        ways.insert("circle");
      for (const AILib::InnerBuffInfo* buff : {&b.m_TargetBuff1, &b.m_TargetBuff2}) {
        if (buff->m_BuffId == AILib::eSovoBuff::None) continue;
        const AILib::BuffInputParam effect = m_Bridge.LoadBuffParam(buff->m_BuffId, buff->m_BuffLv);
        const int64_t category = static_cast<int64_t>(effect.m_BuffCategory);
        if (category & static_cast<int64_t>(AILib::eSovoBuffCategory::Stunned)) ways.insert("stun");
        if (effect.m_PhysicalDamageTakenScale > AILib::SovoFloat::ZERO &&
            effect.m_PhysicalDamageTakenScale < AILib::SovoFloat(1.0f))
          ways.insert("shield");
        if (effect.m_DOTTrue < AILib::SovoFloat::ZERO) ways.insert("heal");
        if (effect.m_DOTPhysical > AILib::SovoFloat::ZERO || effect.m_DOTTrue > AILib::SovoFloat::ZERO)
          ways.insert("damage over time");
      }
    }
  }
  EXPECT_EQ(ways, (std::set<std::string>{"circle", "damage over time", "heal", "lane", "melee", "projectile",
                                         "shield", "stun"}));
}

TEST_F(ShippedContent, EveryMonsterLoadsAtEveryLevelStarAndSkillLevel) {
  for (int id : m_Tables.GetAllMonsterIds()) {
    const ConfigLib::TableMonsterListData& m = m_Tables.GetMonsterListData(id);
    for (int level : {m.m_MinLevel, m.m_MaxLevel}) {
      for (int stars = 1; stars <= 5; ++stars) {
        const AILib::InputParam unit = m_Bridge.LoadParam(Unit(id, level, stars), "");
        EXPECT_GT(unit.m_MaxHP, AILib::SovoFloat::ZERO) << id;
        EXPECT_GT(unit.m_AttackDamage, AILib::SovoFloat::ZERO) << id;
        EXPECT_GT(unit.m_ATB.m_ATBSpeed, AILib::SovoFloat::ZERO) << id;
        // Critical damage is a percentage that the battle divides by 100: a critical hit is never weaker
        // than a normal one, nor more than three times as strong.
        EXPECT_GE(unit.m_CriticalDmg.floatValue(), 100.0f) << id << " level " << level;
        EXPECT_LE(unit.m_CriticalDmg.floatValue(), 300.0f) << id << " level " << level;
      }
    }
    for (int skill : m.m_SkillIds) {
      for (int level = 1; level <= 5; ++level)
        EXPECT_NO_THROW(m_Bridge.LoadATBActionParam(skill, level)) << skill << " level " << level;
    }
  }
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(ShippedContent, EveryCampaignLevelCanBeWonAndTheLastOnesBeatAWeakTeam) {
  std::vector<std::string> ids = m_Tables.GetAllPveLevelIds(false);
  EXPECT_GE(ids.size(), 17u);
  // Teams in turn from the whole roster, so that every monster fights somewhere.
  const std::vector<int> roster = m_Tables.GetAllMonsterIds();
  size_t next = 0;
  for (const std::string& id : ids) {
    std::vector<int32_t> team;
    for (int i = 0; i < 3; ++i)
      team.push_back(roster[next++ % roster.size()]);
    const Outcome strong = Play(id, team, 30, 5);
    EXPECT_FALSE(strong.exception) << id << ": " << (m_Errors.empty() ? "" : m_Errors.back());
    EXPECT_TRUE(strong.ended) << id;
    EXPECT_TRUE(strong.won) << id << " after " << strong.seconds << " s, team " << team[0] << " " << team[1]
                            << " " << team[2];
    const ConfigLib::LevelData& row = *m_Tables.GetPveLevelData(id);
    if (row.NextLevel != "None") {
      EXPECT_EQ(strong.levels, 2) << id;
    }
  }
  // The campaign gets harder: a fresh team of level 1 falls in the final level.
  const Outcome weak = Play("1_3_5", {16, 4, 6}, 1, 1);
  EXPECT_TRUE(weak.ended);
  EXPECT_FALSE(weak.won);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

// A melee strike is cast from within the striker's reach of the target's centre, and the cells a monster
// stands on are closed to other walkers: against the roster's widest monsters the spot where the reach begins
// lies on the rim of the target's own cells, from some sides and spots of its cell. Wherever it stands, the
// striker walks up and lands its strike in the turn it was chosen in.
TEST_F(ShippedContent, AMeleeStrikeLandsOnEveryMonsterFromEverySideAndSpot) {
  const std::vector<int> roster = m_Tables.GetAllMonsterIds();
  int striker = 0;
  for (int id : roster) {
    if (m_Bridge.LoadParam(Unit(id, 1, 1), "").m_AmmoType == AILib::eSovoAmmoType::Melee) {
      striker = id;
      break;
    }
  }
  ASSERT_NE(striker, 0);
  const int32_t combo = m_Tables.GetMonsterListData(striker).m_ActionIds[0];
  std::set<int32_t> sizes;
  const AILib::SovoVector2 centre(AILib::SovoFloat(21.0f), AILib::SovoFloat(32.0f));
  const std::vector<AILib::SovoVector2> sides = {{AILib::SovoFloat(-9.0f), AILib::SovoFloat(0.0f)},
                                                 {AILib::SovoFloat(9.0f), AILib::SovoFloat(0.0f)},
                                                 {AILib::SovoFloat(0.0f), AILib::SovoFloat(-9.0f)},
                                                 {AILib::SovoFloat(0.0f), AILib::SovoFloat(9.0f)}};
  for (int target : roster) {
    const int32_t size = m_Bridge.LoadParam(Unit(target, 1, 1), "").m_SizeX;
    if (!sizes.insert(size).second) continue;  // one monster of each footprint
    for (float offset : {0.0f, 0.12f, 0.5f, 0.62f}) {
      for (const AILib::SovoVector2& side : sides) {
        SCOPED_TRACE("target " + std::to_string(target) + " of size " + std::to_string(size) + " offset " +
                     std::to_string(offset) + " from " + side.ToString());
        auto platform = std::make_unique<SovoPlatform_GamePlay>();
        SovoPlatform_GamePlay* live = platform.get();
        m_Bridge.Reset(AILib::eSovoPeerType::SinglePlayer, std::move(platform), false);
        AILib::SovoContextObject* context = m_Bridge.ContextObj();
        Facade().LoadLevel(context, AILib::eGameMode::Battle, "0_0_0", false);
        const AILib::SovoVector2 spot =
            centre + AILib::SovoVector2(AILib::SovoFloat(offset), AILib::SovoFloat(offset / 2));
        // The target sleeps where it stands: only the striker acts.
        AILib::SpawningInfo enemy = Unit(target, 1, 1);
        enemy.m_IsDefense = true;
        enemy.m_Position = spot;
        enemy.m_SleepState = AILib::eSleepState::SleepStanding;
        Facade().CreateAI(context, enemy);
        AILib::SpawningInfo guard = Unit(striker, 1, 1);
        guard.m_Position = spot + side;
        Facade().CreateAI(context, guard);
        Facade().MonsterDataReady(context);
        int32_t enemyId = 0;
        int32_t guardId = 0;
        AILib::Param param;
        for (int32_t id = 2000000; id < 2000010; ++id) {
          if (Facade().GetParam(context, id, param)) (param.m_Info.m_Defense ? enemyId : guardId) = id;
        }
        ASSERT_TRUE(enemyId != 0 && guardId != 0);
        ASSERT_TRUE(Facade().GetParam(context, enemyId, param));
        const AILib::SovoVector2 at = param.m_Info.m_Position;
        const AILib::SovoFloat full = param.m_Info.m_HP;
        bool chosen = false;
        int32_t turn = 0;
        AILib::SovoFloat hp = full;
        for (int tick = 0; tick < 1500 && !live->Exception(); ++tick) {
          live->Tick();
          AILib::Param actor;
          if (!chosen && Facade().GetATBInterludeActorParam(context, actor) &&
              actor.m_Info.m_BrainId == guardId && actor.m_Info.m_ATBInfo.m_WaitingForInput) {
            Facade().InputATBForInterludeActor(context, combo, enemyId, at);
            chosen = true;
            turn = actor.m_Info.m_ATBInfo.m_TurnsCount;
          }
          ASSERT_TRUE(Facade().GetParam(context, enemyId, param));
          hp = param.m_Info.m_HP;
          ASSERT_TRUE(Facade().GetParam(context, guardId, actor));
          // Struck, or the turn it was chosen in is over.
          if (hp < full || (chosen && actor.m_Info.m_ATBInfo.m_TurnsCount > turn)) break;
        }
        EXPECT_FALSE(live->Exception());
        EXPECT_TRUE(chosen);
        EXPECT_LT(hp, full);
      }
    }
  }
  EXPECT_GE(sizes.size(), 3u);  // down to the widest, the defence lesson's invader
}

TEST_F(ShippedContent, LevelMonstersLeaveTheCoefficientsAReplayDropsAtOne) {
  // A replay carries only the attack, defence and HP coefficients of a spawned monster; any other
  // coefficient set in a level file would make the battle play back differently from how it was fought.
  std::vector<std::string> files;
  for (const std::string& id : m_Tables.GetAllPveLevelIds(false)) {
    const ConfigLib::LevelData& row = *m_Tables.GetPveLevelData(id);
    files.push_back(row.File);
    if (row.NextLevel != "None") files.push_back(m_Tables.GetSubLevelDataByLId(row.NextLevel).File);
  }
  size_t monsters = 0;
  for (const std::string& file : files) {
    PVELevel level;
    level.LoadLevelDataFromJson(file + "_json");
    const auto found = level.LEDataTable().find(static_cast<int32_t>(AILib::eLEDataType::Monster));
    if (found == level.LEDataTable().end()) {
      // The defence lesson's one enemy is the invader the tutorial brings, not a monster of its file.
      EXPECT_EQ(file, "lv_0_0_0");
      continue;
    }
    for (const auto& record : found->second) {
      const auto& monster = static_cast<const AILib::LEData_Monster&>(*record);
      SCOPED_TRACE(file + " monster " + std::to_string(monster.IDForPVELevel()));
      EXPECT_EQ(monster.m_CriticalRateCoef, 1.0f);
      EXPECT_EQ(monster.m_MovementDurationCoef, 1.0f);
      EXPECT_EQ(monster.m_ATBSpeedCoef, 1.0f);
      EXPECT_EQ(monster.m_AgilityCoef, 1.0f);
      ++monsters;
    }
  }
  EXPECT_GE(monsters, files.size());
}

}  // namespace
