/*
 * Declares the file layouts, records and table classes for trainer cards, trainers and the star,
 * level, unlock and price tables around them. Each column list fixes where a field sits in a row,
 * and a schema ties that list to a kind and a file name. The classes derived from Table return
 * their schema's file name from GetFileName, so the name is written once, in the schema. Each
 * class declares its own ParseData and keeps its rows in a public container: an ordered map keyed
 * by int, a map of maps, or a plain vector.
 */
#pragma once

#include <string>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

namespace columns {
using enum eCellType;
// Positions need not be contiguous: 4 and 7 are not declared here, so no declared field reads
// them, but they still occupy places in the file. The highest position is 16, which makes Width()
// 17. Changing an index moves the field to another file column without any compile error.
inline constexpr Column TrainerCards[] = {
    {0, "Id", Int},
    {1, "Name", Text},
    {2, "Description", Text},
    {3, "Icon", Text},
    {5, "Star", Int},
    {6, "TableFile", Text},
    {8, "Stat_Type1", Int},
    {9, "Stat_Type2", Int},
    {10, "Skill_Type1", Int},
    {11, "Skill_Tier1", Int},
    {12, "Skill_Type2", Int},
    {13, "Skill_Tier2", Int},
    {14, "Promotion_Cost", Text},
    {15, "Promotion_Id", Int},
    {16, "Sold_Price", Text},
};
// Sold_Price is an integer here, while the TrainerCards layout declares a column of the same name
// as text. The two must be read with different getters.
inline constexpr Column TrainerCardLevels[] = {{0, "Id", Int},         {1, "Level", Int},
                                               {2, "Stat1", Int},      {3, "Stat2", Int},
                                               {4, "Sold_Price", Int}, {5, "Upgrade_Item", Text}};
// Position 5 is not declared, so Star at 4 is followed by SetPassive1 at 6. The passives are plain
// text to CheckCell, which accepts whatever they contain.
inline constexpr Column Trainer[] = {{0, "TrainerId", Int},    {1, "Comment", Text}, {2, "Name", Text},
                                     {3, "Image", Text},       {4, "Star", Int},     {6, "SetPassive1", Text},
                                     {7, "SetPassive2", Text}, {8, "IntExp", Int}};
// Star is one field over five adjacent columns: index 1, separator 0, count 5 and the default
// stride 1 give positions 1 to 5. ColumnHeader names them Star1 to Star5, and the layout is 6
// columns wide.
inline constexpr Column TrainerExp[] = {{0, "Level", Int}, {1, "Star", Int, 0, 5}};
inline constexpr Column TrainerStarRatio[] = {{0, "StarLevel", Int}, {1, "Ratio", Int}};
inline constexpr Column TrainerMaxLv[] = {{0, "Star", Int}, {1, "MaxLevel", Int}};
inline constexpr Column TrainerUnlock[] = {{0, "PopLv", Int},
                                           {1, "PopMin", Int},
                                           {2, "PopMax", Int},
                                           {3, "UnlockTrainerId", Int},
                                           {4, "TrainerStar", Int}};
inline constexpr Column TrainerCardBuyPrice[] = {
    {0, "CHLevel", Int}, {1, "Star", Int}, {2, "ResId", Int}, {3, "Price", Int}};
}  // namespace columns

namespace schema {
// A schema holds only a span over its column list, so that list must have static storage, as the
// inline constexpr arrays above do. The same property lets a schema serve as the reference
// template argument of Row and Col.
inline constexpr TableSchema TrainerCards{"TrainerCards", "tTrainerCards", columns::TrainerCards};
// With an empty file name this layout is not found by FindSchemaByFile, which skips empty names.
// It has to be looked up by its kind.
inline constexpr TableSchema TrainerCardLevels{"TrainerCardLevels", "", columns::TrainerCardLevels};
inline constexpr TableSchema Trainer{"Trainer", "tTrainer", columns::Trainer};
inline constexpr TableSchema TrainerExp{"TrainerExp", "tTrainerExp", columns::TrainerExp};
inline constexpr TableSchema TrainerStarRatio{"TrainerStarRatio", "tTrainerStarRatio",
                                              columns::TrainerStarRatio};
inline constexpr TableSchema TrainerMaxLv{"TrainerMaxLv", "tTrainerMaxLv", columns::TrainerMaxLv};
inline constexpr TableSchema TrainerUnlock{"TrainerUnlock", "tTriainerUnlock", columns::TrainerUnlock};
inline constexpr TableSchema TrainerCardBuyPrice{"TrainerCardBuyPrice", "tTrainerCardBuyPrice",
                                                 columns::TrainerCardBuyPrice};
}  // namespace schema

// Fields carry the column names of the TrainerCards layout. Promotion_Cost and Sold_Price stay
// text, matching their column type, so code that needs numbers from them must parse them itself.
struct TrainerCardData {
  int Id = 0;
  std::string Name;
  std::string Description;
  std::string Icon;
  int Star = 0;
  std::string TableFile;
  int Stat_Type1 = 0;
  int Stat_Type2 = 0;
  int Skill_Type1 = 0;
  int Skill_Tier1 = 0;
  int Skill_Type2 = 0;
  int Skill_Tier2 = 0;
  std::string Promotion_Cost;
  int Promotion_Id = 0;
  std::string Sold_Price;
};

class TableTrainerCards : public Table {
 public:
  TableTrainerCards();
  ~TableTrainerCards() override;

  // Copies the schema's string_view into a string the caller owns.
  std::string GetFileName() const override { return std::string(schema::TrainerCards.file); }
  void ParseData() override;
  base::OrderedMap<int, TrainerCardData> TrainerCardDatas;
};

struct TrainerCardLevelData {
  int Id = 0;
  int Level = 0;
  int Stat1 = 0;
  int Stat2 = 0;
  int Sold_Price = 0;
  std::string Upgrade_Item;
};

// A level file of cards: rows of (card id, level).
class TableTrainerCardsLevel : public EntityTable {
 public:
  TableTrainerCardsLevel();
  ~TableTrainerCardsLevel() override;

  void ParseData() override;
  // Holds a single int per key, beside the full records in the nested map below.
  base::OrderedMap<int, int> MaxLevelById;
  // Two look-ups reach a record: the outer key selects an inner map, and the inner key selects the
  // record in it.
  base::OrderedMap<int, base::OrderedMap<int, TrainerCardLevelData>> TrainerCardLevelDatas;
};

struct TableServerTrainerCardData {
  int TrainerId = 0;
  std::string Comment;
  std::string Name;
  std::string Image;
  int Star = 0;
  std::string SetPassive1;
  std::string SetPassive2;
  // Its column is named IntExp, without the prefix, and a look-up by column name must use that
  // spelling.
  int m_IntExp = 0;
};

class TableServerTrainerCards : public Table {
 public:
  TableServerTrainerCards();
  ~TableServerTrainerCards() override;

  std::string GetFileName() const override { return std::string(schema::Trainer.file); }
  void ParseData() override;
  base::OrderedMap<int, TableServerTrainerCardData> TableServerTrainerCardsDic;
};

// The five star fields correspond to the five positions of the single Star column in the
// TrainerExp layout: Star1 is i = 0 at position 1, Star5 is i = 4 at position 5.
struct TableServerTrainerCardsExpData {
  int Level = 0;
  int Star1 = 0, Star2 = 0, Star3 = 0, Star4 = 0, Star5 = 0;
};

class TableServerTrainerCardsExp : public Table {
 public:
  TableServerTrainerCardsExp();
  ~TableServerTrainerCardsExp() override;

  std::string GetFileName() const override { return std::string(schema::TrainerExp.file); }
  void ParseData() override;
  base::OrderedMap<int, TableServerTrainerCardsExpData> TableServerTrainerCardsDic;
};

// Ratios by star level; the first row of a star level counts.
class TableServerTrainerStarRatio : public Table {
 public:
  TableServerTrainerStarRatio();
  ~TableServerTrainerStarRatio() override;

  std::string GetFileName() const override { return std::string(schema::TrainerStarRatio.file); }
  void ParseData() override;
  // Being const, the look-up cannot add an entry to m_dicStarRatio for a star level that is not
  // there.
  int GetStarRatio(int iStarLv) const;
  base::OrderedMap<int, int> m_dicStarRatio;
};

// Highest card level by star count; the first row of a star count counts.
class TableTrainerMaxLv : public Table {
 public:
  TableTrainerMaxLv();
  ~TableTrainerMaxLv() override;

  std::string GetFileName() const override { return std::string(schema::TrainerMaxLv.file); }
  void ParseData() override;
  int GetMaxLvByStar(int iStar) const;
  base::OrderedMap<int, int> m_dicMaxLvByStar;
};

struct TrainerUnlockInfo {
  int PopLv = 0;
  int PopMin = 0;
  int PopMax = 0;
  int UnlockTrainerId = 0;
  int TrainerStar = 0;
};

class TableTrainerUnlock : public Table {
 public:
  TableTrainerUnlock();
  ~TableTrainerUnlock() override;

  std::string GetFileName() const override { return std::string(schema::TrainerUnlock.file); }
  void ParseData() override;
  // Returns a reference to the member, not a copy. It stays valid only as long as this table
  // lives, and changes to the vector show through it.
  const std::vector<TrainerUnlockInfo>& GetAllTrainerUnlockInfo() const { return m_listTrainerUnlockInfo; }
  // A list rather than a map, so several rows may share a PopLv, and order is that of insertion.
  std::vector<TrainerUnlockInfo> m_listTrainerUnlockInfo;
};

// The city-hall level and star grade are not repeated in the record; they exist only as the keys
// of TCPriceDatas.
struct TCPriceData {
  int ResId = 0;
  int Price = 0;
};

// Card prices by city-hall level, then star grade.
class TableTcBuyPrice : public Table {
 public:
  TableTcBuyPrice();
  ~TableTcBuyPrice() override;

  std::string GetFileName() const override { return std::string(schema::TrainerCardBuyPrice.file); }
  void ParseData() override;
  base::OrderedMap<int, base::OrderedMap<int, TCPriceData>> TCPriceDatas;
};

}  // namespace ConfigLib
