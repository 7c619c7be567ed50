#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/economy/BuildingTables.h"
#include "city/economy/CityLibUtility.h"
#include "content/ShippedContent.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "datatables/format/RawTable.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "simulation/core/SovoDebug.h"
#include "support/SourceTree.h"

// The city content that ships: its tables load, its level tables say what the economy library computes,
// and the two sandbox accounts are cities that the economy runs over without a fault.
namespace {

namespace fs = std::filesystem;
using namespace CityLib::CityLibUtility;

using testsupport::SourceDir;
using townshot::ShippedWithReferences;

class ShippedCity : public ::testing::Test {
 protected:
  ShippedCity() {
    const auto& data = ShippedWithReferences().Archives().at(std::string(pack::kDataArchive));
    ConfigLib::RawTable::SetBytesHandler(
        [&data](const std::string& name) -> std::optional<std::vector<uint8_t>> {
          auto it = data.find(std::string(pack::kBytesKind) + "/" + name);
          if (it == data.end()) return std::nullopt;
          return std::vector<uint8_t>(it->second.bytes.begin(), it->second.bytes.end());
        });
  }
  ~ShippedCity() override { ConfigLib::RawTable::SetBytesHandler(nullptr); }

  ConfigLib::ConfigLibInterface m_Tables;
};

template <class Record>
const Record& LevelOf(ConfigLib::ConfigLibInterface& tables, int bId, int level) {
  const auto* data = dynamic_cast<const Record*>(tables.GetTableBuildingLevelData(bId, level));
  if (!data)
    throw std::runtime_error("no level " + std::to_string(level) + " of building " + std::to_string(bId));
  return *data;
}

TEST_F(ShippedCity, EveryCityTableLoads) {
  for (int id : m_Tables.GetAllBuildingIds()) {
    SCOPED_TRACE(id);
    const ConfigLib::BuildingCommonData& b = *m_Tables.GetTableBuildingsData(id);
    EXPECT_EQ(b.Size.x, Constants_GetBuildingSizeFromBId(id).m_X);
    EXPECT_EQ(b.Size.y, Constants_GetBuildingSizeFromBId(id).m_Y);
    EXPECT_EQ(b.AoeType, BuffConstants_GetAoeTypeFromBId(id));
    EXPECT_EQ(b.AoeRecv, BuffConstants_GetAoeRecvFromBId(id));
    const bool levelled = ConfigLib::ConfigLibInterface::CreateTableBuildingLevel(id) != nullptr;
    EXPECT_EQ(m_Tables.GetBuildingMaxLevel(id) >= 1, levelled);
  }
  // Every building kind of the catalogue is there, the hall first.
  EXPECT_EQ(m_Tables.GetAllBuildingIds().size(), 54u);
  EXPECT_EQ(m_Tables.GetAllBuildingIds().front(), 1);
  for (int n = 1; n <= 240; ++n)
    EXPECT_NO_THROW(m_Tables.GetHousePop(n)) << "house " << n;
  for (int level = 1; level <= 3; ++level)
    EXPECT_GT(m_Tables.GetRoadCost(level), 0);
  for (int order = 0; order <= 24; ++order)
    EXPECT_NO_THROW(m_Tables.GetRegionData(order)) << "region order " << order;
  for (int type = 1; type <= 3; ++type)
    EXPECT_FALSE(m_Tables.GetTipListByType(type).empty()) << "tips of type " << type;
  for (int id = 1; id <= 29; ++id)
    EXPECT_NO_THROW(m_Tables.GetCityFeedbackData(id)) << "feedback " << id;
  for (int resource = 61; resource <= 67; ++resource)
    EXPECT_NE(m_Tables.GetTableConsumablesData(resource), nullptr) << "resource " << resource;
  for (int level = 1; level <= m_Tables.GetPlayerMaxLevel(); ++level)
    EXPECT_FALSE(m_Tables.GetPlayerTitleByLevel(level).empty());
  const ConfigLib::PropertyData& property = m_Tables.GetPropertyData();
  EXPECT_LT(property.TimeCvtCpSec, property.TimeCvtCpWeek);
  EXPECT_EQ(property.ReviveDiamond.size(), 3u);
  EXPECT_NE(m_Tables.GetShopResExchangeDatas(62), nullptr);
  EXPECT_FALSE(m_Tables.GetShopResourceDatas().empty());
  EXPECT_GT(m_Tables.GetGemTime(50100), 0);
  EXPECT_GT(m_Tables.GetConstructionCompayPrice(2), 0);
}

// The leagues climb by reputation; every league pays the same medals for a won raid and a held defence.
TEST_F(ShippedCity, TheLeaguesClimbByReputation) {
  const int steps[] = {0, 100, 300, 600, 1000, 1500, 2200, 3000};
  for (int rep : steps) {
    SCOPED_TRACE(rep);
    const ConfigLib::LeagueData* league = m_Tables.GetLeagueDataByRep(rep);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->ReqReputation, rep);
    EXPECT_EQ(league->AttackWinBonusesMedal, 3);
    EXPECT_EQ(league->DefendWinBonusesMedal, 2);
    EXPECT_FALSE(league->PeriodBonus.empty());
  }
  // Past the last rung the highest league stands.
  EXPECT_EQ(m_Tables.GetLeagueDataByRep(100000)->ReqReputation, 3000);
}

// The sound table keeps one row per sound id from 1; the ids without a sound are rows named just "none",
// so that a music range holds only tracks that exist and no filler is taken for a track.
TEST_F(ShippedCity, SoundRowsWithoutASoundAreNamedNone) {
  for (int row = 0; row < 118; ++row) {
    const std::string name = base::ToLowerAscii(m_Tables.GetTableSoundData(row).Name());
    SCOPED_TRACE(name);
    if (name.starts_with("none")) {
      EXPECT_EQ(name, "none");
    }
  }
  EXPECT_EQ(m_Tables.GetTableSoundData(51).Name(), "menu_bgm_1");
  EXPECT_EQ(m_Tables.GetTableSoundData(52).Name(), "none");
  EXPECT_EQ(m_Tables.GetTableSoundData(117).Name(), "general_item02");
}

// The level tables show what the economy library computes: the same storages, rates, populations and
// areas, level by level, and each kind stops where the library's tables do.
TEST_F(ShippedCity, LevelTablesMirrorTheEconomyLibrary) {
  using namespace ConfigLib;
  for (int bId : {1, 2, 3, 4})
    EXPECT_EQ(m_Tables.GetBuildingMaxLevel(bId), 10) << bId;
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(LevelOf<CityHallLevelData>(m_Tables, 1, level).Storage,
              Constants_GetCityHallGoldStorageByLevel(level));
    EXPECT_EQ(LevelOf<HouseLevelData>(m_Tables, 2, level).Capacity,
              Constants_GetHousePopulationByLevel(level));
    const auto& factory = LevelOf<FactoryLevelData>(m_Tables, 3, level);
    EXPECT_EQ(factory.Production, Constants_GetFactoryProductionRateByLevel(level));
    EXPECT_EQ(factory.Storage, Constants_GetFactoryProductionStorageByLevel(level));
    EXPECT_EQ(LevelOf<ShrineLevelData>(m_Tables, 4, level).Storage, Constants_GetShrineStorageByLevel(level));
    EXPECT_EQ(LevelOf<StorageLevelData>(m_Tables, 5, level).Storage, Constants_GetBankStorageByLevel(level));
    EXPECT_EQ(LevelOf<StorageLevelData>(m_Tables, 6, level).Storage,
              Constants_GetSupplyDepotStorageByLevel(level));
    EXPECT_EQ(LevelOf<StorageLevelData>(m_Tables, 7, level).Storage,
              Constants_GetMonumentStorageByLevel(level));
    for (int bId : {15, 18})
      EXPECT_EQ(LevelOf<AoeBuffLevelData>(m_Tables, bId, level).Capacity,
                BuffConstants_GetAoeCapacityFromBIdLevel(bId, level));
  }
  // Area generators: every level the library knows, and no more.
  for (int bId : {3, 4, 8, 9, 10, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 32, 33, 34, 35, 36, 37}) {
    SCOPED_TRACE(bId);
    int levels = 0;
    while (BuffConstants_GetAoeSizeFromBIdLevel(bId, levels + 1).m_X != 0)
      ++levels;
    EXPECT_EQ(m_Tables.GetBuildingMaxLevel(bId), levels);
    for (int level = 1; level <= levels; ++level) {
      const IntVector2 area = BuffConstants_GetAoeSizeFromBIdLevel(bId, level);
      ConfigLib::Dimension2D size;
      int value = 0;
      if (bId >= 32) {
        size = LevelOf<ClassLevelData>(m_Tables, bId, level).AoeSize;
      } else {
        const auto& data = LevelOf<AoeBuffLevelData>(m_Tables, bId, level);
        size = data.AoeSize;
        value = data.AoeValue;
        EXPECT_EQ(value, BuffConstants_GetAoeValueFromBIdLevel(bId, level)) << "level " << level;
      }
      EXPECT_EQ(size.x, area.m_X) << "level " << level;
      EXPECT_EQ(size.y, area.m_Y) << "level " << level;
    }
  }
  // The first builds are quick, so the first minutes of play show progress.
  for (int bId : {2, 3, 4, 15, 18, 51})
    EXPECT_LE(m_Tables.GetTableBuildingLevelData(bId, 1)->UpgradeTime, 60) << bId;
  EXPECT_LE(m_Tables.GetTableBuildingLevelData(1, 2)->UpgradeTime, 300);
}

// --- the sandbox accounts ----------------------------------------------------------------------------

struct Account {
  base::Json state;
  CityObjDic city;
  std::map<std::pair<int, int>, std::string> roads;  // cell -> its four connection levels
};

// Reads an account file's building strings as the client does: uid|bid|level|x|y|facing|variant, with
// a road's variant one field further on.
Account LoadAccount(ConfigLib::ConfigLibInterface& tables, const std::string& name) {
  Account account;
  account.state = base::ParseJson(*base::ReadFile(SourceDir() / "sandbox/accounts" / (name + ".json")));
  for (const base::Json& text : account.state.at("Buildings")) {
    std::vector<std::string> f = base::Split(text.get<std::string>(), '|');
    if (f.size() < 7) throw std::runtime_error("a building string is short: " + text.get<std::string>());
    auto number = [&](size_t i) {
      std::optional<int> n = base::ParseNumber<int>(f[i]);
      if (!n) throw std::runtime_error("not a number: " + text.get<std::string>());
      return *n;
    };
    auto object = std::make_shared<CityObjData>();
    object->UId = number(0);
    object->BId = number(1);
    object->Level = number(2);
    object->Pos = Dimension2D(number(3), number(4));
    object->Ori = static_cast<eFacing>(number(5));
    object->Var = object->BId == 100 && f.size() > 7 ? f[7] : f[6];
    const ConfigLib::BuildingCommonData* row = tables.GetTableBuildingsData(object->BId);
    if (!row) throw std::runtime_error("building " + std::to_string(object->BId) + " is not in tBuildings");
    object->Size = Dimension2D(row->Size.x, row->Size.y);
    object->BuildingType = static_cast<eBuildingType>(row->LogicType);
    object->CurState = eBuildingState::Normal;
    if (object->BId == 100) account.roads[{object->Pos.x, object->Pos.y}] = object->Var;
    if (!account.city.emplace(object->UId, object).second)
      throw std::runtime_error("uid " + std::to_string(object->UId) + " is used twice");
  }
  return account;
}

// Cells a building covers once turned to its facing.
std::vector<std::pair<int, int>> Cells(const CityObjData& o) {
  const bool turned = o.Ori == eFacing::South || o.Ori == eFacing::North;
  const int sx = turned ? o.Size.y : o.Size.x;
  const int sz = turned ? o.Size.x : o.Size.y;
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i < sx; ++i)
    for (int j = 0; j < sz; ++j)
      cells.emplace_back(o.Pos.x + i, o.Pos.y + j);
  return cells;
}

// Checks what every account must hold: objects within its regions and below the uid limit, no two on one
// cell, levels the tables know, roads that agree with their neighbours, the highway's cell open downwards.
void ExpectSoundCity(ConfigLib::ConfigLibInterface& tables, const Account& account) {
  std::set<int> regions;
  for (const base::Json& r : account.state.at("Regions"))
    regions.insert(r.get<int>());
  std::map<std::pair<int, int>, int> taken;
  std::map<int, int> counts;
  int hallLevel = 0;
  for (const auto& [uid, o] : account.city) {
    SCOPED_TRACE(o->ToString());
    EXPECT_LT(uid, 32768);
    if (o->BId == 1) hallLevel = o->Level;
    if (o->BId != 100) {
      ++counts[o->BId];
      EXPECT_NE(tables.GetTableBuildingLevelData(o->BId, o->Level), nullptr) << "a level the tables know";
    }
    for (const auto& cell : Cells(*o)) {
      EXPECT_TRUE(cell.first >= 0 && cell.first < 50 && cell.second >= 0 && cell.second < 50);
      EXPECT_TRUE(regions.contains(cell.first / 10 + cell.second / 10 * 5)) << "in an unlocked region";
      EXPECT_TRUE(taken.emplace(cell, uid).second) << "a cell taken twice";
    }
  }
  ASSERT_GE(hallLevel, 1);
  for (const auto& [bId, count] : counts) {
    const ConfigLib::BuildingCommonData* row = tables.GetTableBuildingsData(bId);
    EXPECT_LE(count, row->UnlockNum.at(hallLevel - 1))
        << "more of building " << bId << " than the hall allows";
  }
  // Each connection has its match, at the same level, in the neighbour it points at.
  constexpr int kDx[] = {0, -1, 0, 1}, kDy[] = {1, 0, -1, 0};
  constexpr int kOpposite[] = {2, 3, 0, 1};
  for (const auto& [cell, text] : account.roads) {
    ASSERT_EQ(text.size(), 4u);
    for (int side = 0; side < 4; ++side) {
      if (text[side] == '0') continue;
      if (cell == std::pair{27, 0} && side == 2) continue;  // down onto the highway
      auto neighbour = account.roads.find({cell.first + kDx[side], cell.second + kDy[side]});
      ASSERT_NE(neighbour, account.roads.end()) << cell.first << "," << cell.second << " side " << side;
      EXPECT_EQ(neighbour->second[kOpposite[side]], text[side]) << cell.first << "," << cell.second;
    }
  }
  ASSERT_TRUE(account.roads.contains({27, 0}));
  EXPECT_NE(account.roads.at({27, 0})[2], '0') << "the highway's cell is open downwards";
}

// Runs the economy as the sandbox will: every recomputation and collection, an hour apart, with no
// error reported; gold, faith and supplies build up.
void ExpectEconomyRuns(Account& account) {
  std::vector<std::string> errors;
  AILib::SovoDebug::LogErrorHandler([&errors](const std::string& line) { errors.push_back(line); });
  Context& context = CreateContext();
  ResetError(context);
  constexpr int32_t kStart = 1800000000;
  ProcessAll(account.city, kStart);
  ProcessAll(account.city, kStart + 60);  // the containers visit their houses from the second run on
  const int32_t later = kStart + 3600;
  ProcessAll(account.city, later);
  EXPECT_GT(ProcessEstimateGold(account.city, later), 0);
  EXPECT_GT(GetCityPopulation(account.city), 0);
  for (const auto& [uid, o] : account.city) {
    if (o->BId == 3) {
      EXPECT_GT(ProcessEstimateSupply(account.city, uid, later), 0) << o->ToString();
    }
    if (o->BId == 4) {
      EXPECT_GT(ProcessEstimateFaithShrine(account.city, uid, later), 0) << o->ToString();
    }
  }
  EXPECT_GT(ProcessCollectGold(account.city, later, 0, 100000000), 0);
  ProcessNewsFeed(account.city, later, 0);
  EXPECT_EQ(GetError(context), 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ProcessLayout(account.city);  // logs 1 when no two objects overlap
  EXPECT_EQ(errors, std::vector<std::string>{"1"});
  AILib::SovoDebug::LogErrorHandler(nullptr);
  // Every building fronts a street: one that does not gives and takes no area effects.
  for (const auto& [uid, o] : account.city) {
    if (o->BId != 100) {
      EXPECT_TRUE(IsConnectedToRoad(*o)) << "no street in front of " << o->ToString();
    }
  }
}

// The profile agrees with itself as a server keeps it: the level is the one its experience reaches in the
// level table, the stamina is within that level's limit, and the population is the city's own count.
void ExpectProfileAgrees(ConfigLib::ConfigLibInterface& tables, const Account& account) {
  const base::Json& profile = account.state.at("Profile");
  const int exp = profile.at("Exp").get<int>();
  int reached = 1;
  while (reached < tables.GetPlayerMaxLevel() && tables.GetPlayerLevelData(reached + 1).TotalExp <= exp)
    ++reached;
  EXPECT_EQ(profile.at("Level").get<int>(), reached) << "the level " << exp << " experience reaches";
  const ConfigLib::TableStaminaData* stamina = tables.GetTableStaminaDataByLevel(reached);
  ASSERT_NE(stamina, nullptr);
  EXPECT_LE(account.state.at("Stamina").at("Points").get<int>(), stamina->Stamina) << "the level's stamina";
  EXPECT_EQ(profile.at("Population").get<int>(), GetCityPopulation(account.city));
}

// An account file read as the client reads it, checked to make a sound town: its city, its economy and its
// profile.
Account LoadSoundAccount(ConfigLib::ConfigLibInterface& tables, const std::string& name) {
  Account account = LoadAccount(tables, name);
  ExpectSoundCity(tables, account);
  ExpectEconomyRuns(account);
  ExpectProfileAgrees(tables, account);
  return account;
}

// A new player's town: a level-1 hall and its roads, nothing else, and what the tutorial's main line asks
// of it. Each building it waits for has its spot free, open and fronting a road; the road lesson's cells
// are free and open; the player holds no monster, one trainer card for the trainer lesson, and within the
// hall's storage the gold the buildings before the first campaign battle cost (that battle's win pays for
// the dorm after it).
TEST_F(ShippedCity, TheFreshAccountIsAnEmptyTownReadyForTheTutorial) {
  Account fresh = LoadAccount(m_Tables, "fresh");
  ExpectSoundCity(m_Tables, fresh);
  ExpectProfileAgrees(m_Tables, fresh);
  const base::Json& profile = fresh.state.at("Profile");
  EXPECT_EQ(profile.at("GuideStep"), 0);
  EXPECT_EQ(profile.at("IsFirstPvpSearch"), 0);
  EXPECT_TRUE(fresh.state.at("Monsters").at("Monsters").empty());
  EXPECT_EQ(fresh.state.at("Cards").at("TrainerCards").size(), 1u);
  std::set<std::pair<int, int>> taken;
  for (const auto& [uid, o] : fresh.city) {
    EXPECT_TRUE(o->BId == 100 || (o->BId == 1 && o->Level == 1)) << o->ToString();
    for (const auto& cell : Cells(*o))
      taken.insert(cell);
  }
  std::set<int> regions;
  for (const base::Json& r : fresh.state.at("Regions"))
    regions.insert(r.get<int>());
  auto open = [&](int x, int y) { return regions.contains(x / 10 + y / 10 * 5); };

  TutorialManager& tutorial = *TutorialManager::Instance();
  tutorial.Reset();
  int gold = 0;
  int spots = 0;
  for (int id = 10; id > 0;) {
    const ConfigLib::StepData* step = m_Tables.GetTutorialData(id);
    ASSERT_NE(step, nullptr) << id;
    for (const auto& [sub, row] : step->SubSteps) {
      if (row.FinishCondition != static_cast<int>(eTutorialFinishCond::EstablishEnd)) continue;
      const ConfigLib::BuildingLevelData* first = m_Tables.GetTableBuildingLevelData(row.FinishV, 1);
      ASSERT_NE(first, nullptr) << "building " << row.FinishV;
      if (id < 75) gold += first->GoldCost;
      const std::optional<TutorialManager::Cell> spot = tutorial.BuildingPos(id);
      if (!spot) continue;
      ++spots;
      const ConfigLib::BuildingCommonData& kind = *m_Tables.GetTableBuildingsData(row.FinishV);
      bool fronts = false;
      for (int i = 0; i < kind.Size.x; ++i) {
        for (int j = 0; j < kind.Size.y; ++j) {
          const int x = spot->x + i, y = spot->y + j;
          EXPECT_FALSE(taken.contains({x, y})) << "step " << id << ": cell " << x << "," << y << " is taken";
          EXPECT_TRUE(open(x, y)) << "step " << id << ": cell " << x << "," << y << " is locked";
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            fronts = fronts || fresh.roads.contains({x + dx, y + dy});
        }
      }
      EXPECT_TRUE(fronts) << "the spot of step " << id << " fronts no road";
    }
    id = step->NextStepId;
  }
  EXPECT_EQ(spots, 9);
  for (const TutorialManager::Cell& cell : tutorial.RoadsPos()) {
    EXPECT_FALSE(taken.contains({cell.x, cell.y})) << cell.x << "," << cell.y;
    EXPECT_TRUE(open(cell.x, cell.y)) << cell.x << "," << cell.y;
  }
  EXPECT_TRUE(fresh.roads.contains({27, 18})) << "the lesson's road joins the street";
  const base::Json& resources = fresh.state.at("Resources");
  const int hallStorage = LevelOf<ConfigLib::CityHallLevelData>(m_Tables, 1, 1).Storage;
  EXPECT_EQ(resources.at("GoldLimit").get<int>(), hallStorage);
  EXPECT_LE(resources.at("Gold").get<int>(), hallStorage);
  EXPECT_GE(resources.at("Gold").get<int>(), gold);
  EXPECT_LE(resources.at("Faith").get<int>(), resources.at("FaithLimit").get<int>());
}

TEST_F(ShippedCity, TheStarterAccountIsAWorkingTown) {
  Account starter = LoadAccount(m_Tables, "starter");
  ExpectSoundCity(m_Tables, starter);
  std::map<int, std::vector<const CityObjData*>> kinds;
  for (const auto& [uid, o] : starter.city)
    kinds[o->BId].push_back(o.get());
  ASSERT_EQ(kinds[1].size(), 1u);
  EXPECT_EQ(kinds[1][0]->Level, 2);
  for (int bId : {51, 28, 30, 15, 18, 3, 4})
    EXPECT_EQ(kinds[bId].size(), 1u) << "building " << bId;
  EXPECT_GE(kinds[2].size(), 3u);
  EXPECT_EQ(starter.state["Monsters"]["Monsters"].size(), 5u);
  std::set<std::string> won;
  for (const base::Json& pass : starter.state["PvePassInfo"]["Pass"])
    if (pass["Win"] == 1) won.insert(pass["LId"].get<std::string>());
  EXPECT_EQ(won, (std::set<std::string>{"1_1_0", "1_1_1", "1_1_2", "1_1_3"}));
  for (const std::string& level : won)
    EXPECT_NE(m_Tables.GetPveLevelData(level), nullptr) << level;

  ExpectEconomyRuns(starter);
  ExpectProfileAgrees(m_Tables, starter);
  // Power, water and clean air reach every house.
  for (const NewsFeedInfo& house : ProcessAllHouseInfo(starter.city, 1800003600)) {
    SCOPED_TRACE(house.m_UId);
    EXPECT_GT(house.m_Population, 0);
    EXPECT_EQ(house.m_BoolLackElectricity, 0);
    EXPECT_EQ(house.m_BoolLackWater, 0);
    EXPECT_EQ(house.m_BoolPolluted, 0);
    EXPECT_EQ(house.m_BoolTrafficJam, 0);
  }
}

// The builder's town is the starter's with its hall at level 3 and what that hall has opened, holding the
// gold and the citizens for the buildings that the hall's next three levels ask for (and for the research lab
// it lacks) and the diamonds to raise the hall there at once, each level's gold and supplies within the
// stores (the instant upgrade needs room for them).
TEST_F(ShippedCity, TheBuilderAccountCanRaiseItsHallToSixAtOnce) {
  Account builder = LoadSoundAccount(m_Tables, "builder");
  int hallLevel = 0;
  for (const auto& [uid, o] : builder.city) {
    if (o->BId == 1) hallLevel = o->Level;
    EXPECT_NE(o->BId, 30) << "the research lab is built in the trainer cards' lesson";
  }
  ASSERT_EQ(hallLevel, 3);
  std::set<int> regions;
  for (const base::Json& r : builder.state.at("Regions"))
    regions.insert(r.get<int>());
  for (int level = 1; level <= hallLevel; ++level) {
    const auto& hall = LevelOf<ConfigLib::CityHallLevelData>(m_Tables, 1, level);
    for (const base::Json& region : base::ParseJson(hall.UnlockRegions))
      EXPECT_TRUE(regions.contains(base::ParseNumber<int>(region.get<std::string>()).value()))
          << "region " << region.get<std::string>() << " of hall level " << level;
  }

  const base::Json& resources = builder.state.at("Resources");
  const int goldLimit = resources.at("GoldLimit").get<int>();
  constexpr int kGold = 62;
  int diamonds = 0;
  for (int level = hallLevel + 1; level <= 6; ++level) {
    const auto& next = LevelOf<ConfigLib::CityHallLevelData>(m_Tables, 1, level);
    EXPECT_LE(next.GoldCost, goldLimit) << "level " << level;
    EXPECT_LE(next.SuppliesCost, resources.at("SuppliesLimit").get<int>()) << "level " << level;
    diamonds += ConfigLib::TimeToDiamond(m_Tables, next.UpgradeTime) +
                ConfigLib::ResourceToDiamond(m_Tables, kGold, goldLimit, next.GoldCost);
    for (const auto& [id, num] : BuildingHandlerManager::RequiredItems(next.RequireItems)) {
      const ConfigLib::TableConsumablesData* item = m_Tables.GetTableConsumablesData(id);
      ASSERT_NE(item, nullptr) << id;
      diamonds += num * m_Tables.GetTableConsumablesPrice(item->m_PirceGroupId, level - 1);
    }
  }
  EXPECT_GE(resources.at("Diamond").get<int>(), diamonds);

  int gold = 0;
  for (int bId : {8, 38, 19, 20, 30}) {  // police station, gem factory, hospital, university, research lab
    gold += m_Tables.GetTableBuildingLevelData(bId, 1)->GoldCost;
    EXPECT_GE(builder.state.at("Profile").at("Population").get<int>(), m_Tables.GetBuildingReqPop(bId, 1))
        << "the citizens building " << bId << " asks for";
  }
  EXPECT_GE(resources.at("Gold").get<int>(), gold);
  EXPECT_LE(resources.at("Gold").get<int>(), goldLimit);
}

// The veteran owns the starter's town with a stronger team, and Clover Meadow won but for its last level, so
// that level's win and the story after it are all that stand before the next section.
TEST_F(ShippedCity, TheVeteranAccountHasTheFirstSectionAllButDone) {
  Account veteran = LoadSoundAccount(m_Tables, "veteran");
  const base::Json& progress = veteran.state.at("PvePassInfo");
  EXPECT_EQ(progress.at("StoryId").get<int>(), 0) << "no story read yet";
  std::set<std::string> won;
  for (const base::Json& pass : progress.at("Pass"))
    if (pass.at("Win") == 1) won.insert(pass.at("LId").get<std::string>());
  const std::vector<std::string>* ids = m_Tables.GetAllPveLevelIdsForSID(1, false);
  ASSERT_TRUE(ids && ids->size() >= 2);
  const std::vector<std::string>& section = *ids;
  const std::string last = section.back();
  EXPECT_FALSE(won.count(last)) << "the section's last level is still to win";
  for (const std::string& level : section) {
    if (level == last || level == "0_0_0") continue;
    EXPECT_TRUE(won.count(level)) << level;
  }
  EXPECT_EQ(progress.at("LId").get<std::string>(), section.at(section.size() - 2));
  const std::vector<ConfigLib::StoryData>* stories = m_Tables.GetStoryByLevelID(last);
  EXPECT_TRUE(stories && !stories->empty()) << "a story follows the section's last level";
}

// The menagerie holds one monster of every kind in the monster table, and no defence team, so no search
// offers its town for a raid.
TEST_F(ShippedCity, TheMenagerieOwnsOneMonsterOfEveryKind) {
  Account menagerie = LoadSoundAccount(m_Tables, "menagerie");
  std::multiset<int> owned;
  for (const base::Json& m : menagerie.state.at("Monsters").at("Monsters")) {
    owned.insert(m.at("Id").get<int>());
    EXPECT_GE(m.at("Star").get<int>(), m_Tables.GetMonsterListData(m.at("Id").get<int>()).m_InitStar)
        << m.dump();
  }
  std::vector<int> kinds = m_Tables.GetAllMonsterIds();
  EXPECT_EQ(owned, std::multiset<int>(kinds.begin(), kinds.end()));
  EXPECT_TRUE(menagerie.state.at("MonsterDefense").at("Defenes").empty());
}

// The rival owns the starter's town with a guard post, three monsters under the post's cap and the
// veteran's level-30s above it, the first two sections won and the story after them read (raids open), 7
// diamonds, ten defence logs of an older client, each held or revenged, and two attack logs.
TEST_F(ShippedCity, TheRivalAccountCanDefendAndRaid) {
  Account rival = LoadSoundAccount(m_Tables, "rival");
  const base::Json& state = rival.state;
  EXPECT_EQ(state.at("Resources").at("Diamond").get<int>(), 7);

  std::vector<int> posts;
  for (const auto& [uid, o] : rival.city)
    if (o->BId == 29) posts.push_back(o->Level);
  ASSERT_EQ(posts.size(), 1u) << "one guard post";
  const int cap =
      dynamic_cast<const ConfigLib::LevelCapLevelData&>(*m_Tables.GetTableBuildingLevelData(29, posts[0]))
          .LevelCap;
  int under = 0;
  int thirty = 0;
  for (const base::Json& m : state.at("Monsters").at("Monsters")) {
    const int level = m.at("Level").get<int>();
    if (level <= cap) ++under;
    if (level == 30) ++thirty;
    EXPECT_TRUE(level <= cap || level == 30) << m.dump();
  }
  EXPECT_EQ(under, 3);
  EXPECT_EQ(thirty, 3);
  EXPECT_GT(30, cap);

  const base::Json& progress = state.at("PvePassInfo");
  std::set<std::string> won;
  for (const base::Json& pass : progress.at("Pass"))
    if (pass.at("Win") == 1) won.insert(pass.at("LId").get<std::string>());
  for (int section : {1, 2}) {
    const std::vector<std::string>* ids = m_Tables.GetAllPveLevelIdsForSID(section, false);
    ASSERT_TRUE(ids && !ids->empty());
    for (const std::string& level : *ids) {
      if (level == "0_0_0") continue;
      EXPECT_TRUE(won.count(level)) << level;
    }
  }
  const std::vector<ConfigLib::StoryData>* stories =
      m_Tables.GetStoryByLevelID(m_Tables.GetAllPveLevelIdsForSID(2, false)->back());
  ASSERT_TRUE(stories && !stories->empty());
  EXPECT_EQ(progress.at("StoryId").get<int>(), stories->back().StoryID) << "the second section's story read";

  const base::Json& logs = state.at("BattleLogs");
  ASSERT_EQ(logs.at("Defense").size(), 10u);
  EXPECT_EQ(logs.at("Attack").size(), 2u);
  for (const base::Json& log : logs.at("Defense")) {
    EXPECT_TRUE(log.at("Win") == 1 || log.at("revenged") == 1) << log.dump();
    EXPECT_FALSE(log.at("Version").get<std::string>().starts_with("0.9.8.")) << "an older client's";
  }
}

TEST_F(ShippedCity, TheLargeAccountFillsEveryRegion) {
  Account large = LoadAccount(m_Tables, "large");
  ExpectSoundCity(m_Tables, large);
  EXPECT_EQ(large.state["Regions"].size(), 25u);
  EXPECT_GE(large.city.size() - large.roads.size(), 300u);
  EXPECT_GE(large.roads.size(), 400u);
  ExpectEconomyRuns(large);
  ExpectProfileAgrees(m_Tables, large);
  // The last region was bought with 24 open, so the player has that unlock row's level.
  const int lastOrder = static_cast<int>(large.state["Regions"].size()) - 2;
  EXPECT_GE(large.state["Profile"]["Level"].get<int>(), m_Tables.GetRegionData(lastOrder).PlayerLevel);
}

// The collector's town is the starter's with its houses just short of 600 citizens, so that one more house
// passes it; its collection has a monster at the dorm's cap, one with the items for three
// levels, 18 trainer cards with two on monsters and one locked, and faith a little short of its limit.
TEST_F(ShippedCity, TheCollectorAccountHoldsWhatTheCollectionScreensNeed) {
  Account collector = LoadSoundAccount(m_Tables, "collector");
  const base::Json& state = collector.state;
  const int population = state.at("Profile").at("Population").get<int>();
  EXPECT_LT(population, 600);
  EXPECT_GT(population, 580);
  const int resting =
      state.at("Resources").at("FaithLimit").get<int>() - state.at("Resources").at("Faith").get<int>();
  EXPECT_EQ(resting, 100);

  int dormCap = 0;
  for (const auto& [uid, o] : collector.city)
    if (o->BId == 28)
      dormCap =
          dynamic_cast<const ConfigLib::LevelCapLevelData&>(*m_Tables.GetTableBuildingLevelData(28, o->Level))
              .LevelCap;
  std::map<int, const base::Json*> monsters;
  for (const base::Json& m : state.at("Monsters").at("Monsters"))
    monsters[m.at("Id").get<int>()] = &m;
  ASSERT_TRUE(monsters.contains(15));
  EXPECT_EQ(monsters[15]->at("Level").get<int>(), dormCap) << "a monster at the dorm's cap";
  ASSERT_TRUE(monsters.contains(14));
  EXPECT_EQ(monsters[14]->at("Level").get<int>(), 5);

  std::map<int, int> items;
  for (const base::Json& card : state.at("Cards").at("Cards"))
    items[card.at("Id").get<int>()] = card.at("Num").get<int>();
  EXPECT_EQ(items[5004], 6) << "the mage manuals of Frostfin's three levels from 5";
  EXPECT_GE(items[2004], 1) << "a mage gene";
  EXPECT_EQ(items[1001], 1) << "a gold card";
  ASSERT_NE(m_Tables.GetTableConsumablesData(1001), nullptr);
  EXPECT_EQ(m_Tables.GetTableConsumablesData(1001)->m_Type, 1) << "a resource card";

  const base::Json& cards = state.at("Cards").at("TrainerCards");
  EXPECT_EQ(cards.size(), 18u);
  std::set<int> worn;
  int locked = 0;
  for (const base::Json& card : cards) {
    if (card.at("Status").get<int>() == 1) worn.insert(card.at("CardId").get<int>());
    locked += card.at("Lock").get<int>();
  }
  EXPECT_EQ(locked, 1);
  std::set<int> inSlots;
  for (const auto& [id, m] : monsters)
    for (const char* slot : {"TCS1", "TCS2", "TCS3", "TCS4"})
      if (int uid = m->at(slot).get<int>()) inSlots.insert(uid);
  EXPECT_EQ(worn, inSlots) << "the worn cards are the ones in the monsters' slots";
  EXPECT_EQ(worn.size(), 2u);
}

}  // namespace
