/*
 * Lays out the tables for player progress, missions, news, leagues and shops, and declares the
 * record types and classes that hold their parsed rows. A column list feeds a schema, which ties
 * it to a name and a file; a table class takes its file name from that schema, except
 * TablePayment, which has to be given one. Table::Load asks for the name, reads the grid and then
 * calls ParseData, whose job is to fill the public containers declared here. Those containers
 * start out empty, so a table must be loaded before its records are read.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

namespace columns {
using enum eCellType;
// The using-enum line above lets these lists write Int, Text, Float and Flag without a prefix.
// Because a list is inline constexpr, all units that include this header share one object, and a
// schema can be built from it at compile time.
inline constexpr Column PlayerLevel[] = {
    {0, "Level", Int}, {1, "Exp", Int}, {2, "TotalExp", Int}, {3, "LevelUpReward", Text}};
inline constexpr Column PlayerTitle[] = {{0, "Level", Int}, {1, "Title", Text}};
inline constexpr Column Achievements[] = {
    {0, "Id", Int},          {1, "Level", Int},          {2, "Type", Int},
    {3, "Name", Text},       {4, "Description", Text},   {5, "Icon", Text},
    {6, "TargetValue", Int}, {7, "PrerequisiteId", Int}, {8, "PrerequisiteLevel", Int},
    {9, "Rewards", Text},    {10, "Active", Flag},
};
// The columns that both mission layouts share, up to number 14. Numbers 3 and 10 are passed over,
// so an entry's number can't be worked out from its place in the list: Icon is the fourth entry,
// which would be 3 counted from zero, but its number is 4. The list ends without a comma, so
// whoever uses it writes the comma before the next entry.
#define TORV_MISSION_COLUMNS                                                                               \
  {0, "Id", Int}, {1, "Level", Int}, {2, "TypeID", Int}, {4, "Icon", Text}, {5, "Title", Text},            \
      {6, "PopupText", Text}, {7, "Description", Text}, {8, "TargetId", Int}, {9, "TargetVariable", Text}, \
      {11, "CharacterImage", Text}, {12, "CharacterDialog", Text}, {13, "PrerequisiteID", Int}, {          \
    14, "PrerequisiteLevel", Int                                                                           \
  }
// Carries on at 15, straight after the shared columns.
inline constexpr Column DailyMissions[] = {
    TORV_MISSION_COLUMNS, {15, "StartTime", Int}, {16, "EndTime", Int}, {17, "Rewards", Text}};
// The closing three columns have the same names as in the daily layout but sit two further on:
// StartTime is 17 here and 15 there. Keeping the names equal lets one MissionData describe rows of
// both kinds, while the numbers must stay separate.
inline constexpr Column NormalMissions[] = {
    TORV_MISSION_COLUMNS, {17, "StartTime", Int}, {18, "EndTime", Int}, {19, "Rewards", Text}};
#undef TORV_MISSION_COLUMNS
inline constexpr Column NewsFeed[] = {{0, "Id", Int},        {1, "Category", Int}, {2, "Titles", Text},
                                      {3, "Pictures", Text}, {4, "PicType", Int},  {5, "News", Text},
                                      {6, "Weight", Int}};
inline constexpr Column Feedback[] = {
    {0, "Id", Int}, {1, "Type", Int}, {2, "Icon", Text}, {3, "Content", Text}};
inline constexpr Column League[] = {
    {0, "Id", Int},
    {1, "Tier", Text},
    {2, "ReqReputation", Int},
    {3, "ReputationReset", Int},
    {4, "BonusGold", Int},
    {5, "BonusFaith", Int},
    {6, "AttackWinBonusesMedal", Int},
    {7, "AttackLoseBonusesMedal", Int},
    {8, "DefendWinBonusesMedal", Int},
    {9, "PeriodBonus", Text},
};
inline constexpr Column Medal[] = {{0, "Id", Int},       {2, "Title", Text},   {3, "Description", Text},
                                   {4, "Icon", Text},    {5, "Rewards", Text}, {6, "Count", Int},
                                   {7, "Period", Float}, {8, "Price", Int}};
// One layout serves the five payment schemas below, so a change here reaches every store's file.
// The numbers jump from 8 to 13 between BuyTimes and InShop; 9 to 12 are not declared.
inline constexpr Column Payment[] = {{0, "Id", Int},           {1, "Type", Int},    {2, "Title", Text},
                                     {3, "Description", Text}, {4, "Icon", Text},   {5, "Amount", Int},
                                     {6, "ProductId", Text},   {7, "Price", Float}, {8, "BuyTimes", Int},
                                     {13, "InShop", Flag}};
// Numbers 7 and 8 are not declared, so Permanent follows Cost with number 9.
inline constexpr Column MonsterCrates[] = {
    {0, "Id", Int},          {1, "Name", Text}, {2, "Description", Text}, {3, "Icon", Text},
    {4, "FreeChances", Int}, {5, "Time", Int},  {6, "Cost", Text},        {9, "Permanent", Flag}};
}  // namespace columns

namespace schema {
// These schemas have static storage and thus a fixed address, which lets the entry list in
// Schemas.cpp refer to them by pointer in a constant array.
inline constexpr TableSchema PlayerLevel{"PlayerLevel", "tPlayerLevel", columns::PlayerLevel};
// The one schema here whose two strings are equal; the others put a "t" before the second. A file
// name should therefore be read from the schema and not built from the table's name.
inline constexpr TableSchema PlayerTitle{"PlayerTitle", "PlayerTitle", columns::PlayerTitle};
inline constexpr TableSchema Achievements{"Achievements", "tAchievements", columns::Achievements};
inline constexpr TableSchema DailyMissions{"DailyMissions", "tDailyMissions", columns::DailyMissions};
inline constexpr TableSchema NormalMissions{"NormalMissions", "tNormalMissions", columns::NormalMissions};
inline constexpr TableSchema NewsFeed{"NewsFeed", "tNewsFeed", columns::NewsFeed};
inline constexpr TableSchema Feedback{"Feedback", "tFeedback", columns::Feedback};
inline constexpr TableSchema League{"League", "tLeague", columns::League};
inline constexpr TableSchema Medal{"Medal", "tMedal", columns::Medal};
// The five payment schemas differ in their strings alone. NewTableOf picks an entry by kind, so
// the kinds must stay distinct for a store to reach its own file.
inline constexpr TableSchema PaymentiOS{"PaymentiOS", "tPaymentiOS", columns::Payment};
inline constexpr TableSchema PaymentGooglePlay{"PaymentGooglePlay", "tPaymentGooglePlay", columns::Payment};
inline constexpr TableSchema PaymentSteam{"PaymentSteam", "tPaymentSteam", columns::Payment};
inline constexpr TableSchema PaymentWindowsStore{"PaymentWindowsStore", "tPaymentWindowsStore",
                                                 columns::Payment};
inline constexpr TableSchema PaymentAmazon{"PaymentAmazon", "tPaymentAmazon", columns::Payment};
inline constexpr TableSchema MonsterCrates{"MonsterCrates", "tMonsterCrates", columns::MonsterCrates};
}  // namespace schema

struct PlayerLevelData {
  int Level = 0;
  int Exp = 0;
  int TotalExp = 0;
  std::string LevelUpReward;
};

class TablePlayerLevel : public Table {
 public:
  TablePlayerLevel();
  ~TablePlayerLevel() override;

  // Load calls this first and stops early on an empty name. Taking the name from the schema keeps
  // it written in one place, so the class and the schema list can't drift apart.
  std::string GetFileName() const override { return std::string(schema::PlayerLevel.file); }
  void ParseData() override;
  base::OrderedMap<int, PlayerLevelData> PlayerLevelDatas;
  // Starts at 0, which is also what a table that was never loaded reports.
  int MaxLevel = 0;
};

struct PlayerTitleConfigData {
  int m_level = 0;
  std::string m_title;
};

// Titles by the level from which they hold, ascending.
class PlayerTitleConfig : public Table {
 public:
  PlayerTitleConfig();
  ~PlayerTitleConfig() override;

  std::string GetFileName() const override { return std::string(schema::PlayerTitle.file); }
  void ParseData() override;
  std::string GetTitleByLevel(int level) const;
  // A vector, unlike the keyed tables around it: it keeps the order in which rows are added and
  // does not itself refuse a level that appears twice.
  std::vector<PlayerTitleConfigData> m_ListData;
};

struct AchievementData {
  int Id = 0;
  int Level = 0;
  int Type = 0;
  std::string Name;
  std::string Description;
  std::string Icon;
  int TargetValue = 0;
  int PrerequisiteId = 0;
  int PrerequisiteLevel = 0;
  std::string Rewards;
  bool Active = false;
};

class TableAchievements : public Table {
 public:
  TableAchievements();
  ~TableAchievements() override;

  std::string GetFileName() const override { return std::string(schema::Achievements.file); }
  void ParseData() override;
  // Two int keys lead to a record, so one outer key can hold several records. A lookup has to
  // check both steps, since an outer key that exists doesn't mean the inner one does.
  base::OrderedMap<int, base::OrderedMap<int, AchievementData>> AchievementDatas;
};

// Shared by the daily and the normal missions. The two layouts number StartTime, EndTime and
// Rewards differently, but the record has no trace of that.
struct MissionData {
  int Id = 0;
  int Level = 0;
  int TypeID = 0;
  std::string Icon;
  std::string Title;
  std::string PopupText;
  std::string Description;
  int TargetId = 0;
  std::string TargetVariable;
  std::string CharacterImage;
  std::string CharacterDialog;
  int PrerequisiteID = 0;
  int PrerequisiteLevel = 0;
  int StartTime = 0;
  int EndTime = 0;
  std::string Rewards;
};

class TableDailyMissions : public Table {
 public:
  TableDailyMissions();
  ~TableDailyMissions() override;

  std::string GetFileName() const override { return std::string(schema::DailyMissions.file); }
  void ParseData() override;
  // A plain list with no key, so finding a mission by Id means walking through it, and the
  // container itself accepts repeated Ids.
  std::vector<MissionData> Datas;
};

class TableNormalMissions : public Table {
 public:
  TableNormalMissions();
  ~TableNormalMissions() override;

  std::string GetFileName() const override { return std::string(schema::NormalMissions.file); }
  void ParseData() override;
  std::vector<MissionData> Datas;
};

struct NewsFeedData {
  int Id = 0;
  int Category = 0;
  std::string Titles;
  std::string Pictures;
  int PicType = 0;
  std::string News;
  int Weight = 0;
};

class TableNewsFeed : public Table {
 public:
  TableNewsFeed();
  ~TableNewsFeed() override;

  std::string GetFileName() const override { return std::string(schema::NewsFeed.file); }
  void ParseData() override;
  base::OrderedMap<int, NewsFeedData> NewsFeedDatas;
};

struct FeedbackData {
  int Id = 0;
  int Type = 0;
  std::string Icon;
  std::string Content;
};

class TableFeedback : public Table {
 public:
  TableFeedback();
  ~TableFeedback() override;

  std::string GetFileName() const override { return std::string(schema::Feedback.file); }
  void ParseData() override;
  base::OrderedMap<int, FeedbackData> FeedbackDatas;
};

struct LeagueData {
  int Id = 0;
  std::string Tier;
  int ReqReputation = 0;
  int ReputationReset = 0;
  int BonusGold = 0;
  int BonusFaith = 0;
  int AttackWinBonusesMedal = 0;
  int AttackLoseBonusesMedal = 0;
  int DefendWinBonusesMedal = 0;
  std::string PeriodBonus;
};

class TableLeague : public Table {
 public:
  TableLeague();
  ~TableLeague() override;

  std::string GetFileName() const override { return std::string(schema::League.file); }
  // GetLeagueDataByRep hands out a pointer to const, so callers can read a league but not change
  // it through the result.
  void ParseData() override;
  // The first league (in row order) that requires at least `rep`, else the one requiring the most.
  const LeagueData* GetLeagueDataByRep(int rep) const;

  base::OrderedMap<int, LeagueData> LeagueDatas;
  // Starts at 0, so before loading it names no league that was read.
  int MaxId = 0;
};

struct MedalShopData {
  int Id = 0;
  std::string Title;
  std::string Description;
  std::string Icon;
  std::string Rewards;
  int Count = 0;
  float Period = 0;
  int Price = 0;
};

class TableMedal : public Table {
 public:
  TableMedal();
  ~TableMedal() override;

  std::string GetFileName() const override { return std::string(schema::Medal.file); }
  void ParseData() override;
  base::OrderedMap<int, MedalShopData> MedalDatas;
};

struct PaymentData {
  int Id = 0;
  int Type = 0;
  std::string Title;
  std::string Description;
  std::string Icon;
  int Amount = 0;
  std::string ProductId;
  float Price = 0;
  int BuyTimes = 0;
  bool InShop = false;
};

// The products of one store; the file is chosen by the store number.
class TablePayment : public EntityTable {
 public:
  // Construction leaves m_TableName empty, and Load returns at once on an empty name without
  // parsing. Set the name first, for instance from FileOfStore, or the table stays empty without
  // an error.
  TablePayment();
  ~TablePayment() override;

  // Matches both the store numbers 0 to 4 and the five payment schemas above; adding a store means
  // changing all of them, along with the entry list in Schemas.cpp.
  static constexpr int kStores = 5;
  // The file of a store number, or empty outside 0 to 4.
  static std::string FileOfStore(int platform);

  void ParseData() override;
  // Holds the products of the one file this object was named after, so two stores need two
  // TablePayment objects.
  base::OrderedMap<int, PaymentData> PaymentDatas;
};

struct ShopCrateData {
  int Id = 0;
  std::string Name;
  std::string Description;
  std::string Icon;
  int FreeChances = 0;
  int Time = 0;
  std::string Cost;
  bool Permanent = false;
};

class TableMonsterCrates : public Table {
 public:
  TableMonsterCrates();
  ~TableMonsterCrates() override;

  std::string GetFileName() const override { return std::string(schema::MonsterCrates.file); }
  void ParseData() override;
  base::OrderedMap<int, ShopCrateData> MonsterCrateDatas;
};

}  // namespace ConfigLib
