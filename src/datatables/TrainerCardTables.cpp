/*
 * Parses the trainer card tables: the cards, their levels, experience, star ratios, level caps,
 * unlocks and prices. The ParseData methods walk the raw grid by row, read cells by column name
 * and store records in the table's own containers. They add to what is already there, so a table
 * is meant to be loaded once.
 */
#include "datatables/TrainerCardTables.h"

namespace ConfigLib {

void TableTrainerCards::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::TrainerCards> row(*m_Raw, r);
    TrainerCardData d;
    d.Id = row.Int("Id");
    d.Name = row.Str("Name");
    d.Description = row.Str("Description");
    d.Icon = row.Str("Icon");
    d.Star = row.Int("Star");
    d.TableFile = row.Str("TableFile");
    d.Stat_Type1 = row.Int("Stat_Type1");
    d.Stat_Type2 = row.Int("Stat_Type2");
    d.Skill_Type1 = row.Int("Skill_Type1");
    d.Skill_Tier1 = row.Int("Skill_Tier1");
    d.Skill_Type2 = row.Int("Skill_Type2");
    d.Skill_Tier2 = row.Int("Skill_Tier2");
    d.Promotion_Cost = row.Str("Promotion_Cost");
    d.Promotion_Id = row.Int("Promotion_Id");
    d.Sold_Price = row.Str("Sold_Price");
    // Moving d spares copying its strings; d.Id stays readable because moving an int only copies
    // it.
    AddUnique(TrainerCardDatas, d.Id, std::move(d), r);
  }
}

void TableTrainerCardsLevel::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::TrainerCardLevels> row(*m_Raw, r);
    // The values fill the record by position, so their order must match its fields.
    TrainerCardLevelData d{row.Int("Id"),    row.Int("Level"),      row.Int("Stat1"),
                           row.Int("Stat2"), row.Int("Sold_Price"), row.Str("Upgrade_Item")};
    // The first row of an Id sets its maximum and later rows can only raise it: levels 1, 3, 2
    // give 1, 3, 3. Rows needn't be sorted.
    auto [it, created] = MaxLevelById.try_emplace(d.Id, d.Level);
    if (!created && d.Level > it->second) it->second = d.Level;
    // The subscript creates the inner map on an Id's first row. A Level must be unique within its
    // Id, not across the table.
    AddUnique(TrainerCardLevelDatas[d.Id], d.Level, d, r);
  }
}

void TableServerTrainerCards::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Trainer> row(*m_Raw, r);
    TableServerTrainerCardData d{row.Int("TrainerId"),   row.Str("Comment"), row.Str("Name"),
                                 row.Str("Image"),       row.Int("Star"),    row.Str("SetPassive1"),
                                 row.Str("SetPassive2"), row.Int("IntExp")};
    AddUnique(TableServerTrainerCardsDic, d.TrainerId, d, r);
  }
}

void TableServerTrainerCardsExp::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::TrainerExp> row(*m_Raw, r);
    // Five values share the column name Star; the second argument, 0 to 4, picks among them.
    TableServerTrainerCardsExpData d{row.Int("Level"),   row.Int("Star", 0), row.Int("Star", 1),
                                     row.Int("Star", 2), row.Int("Star", 3), row.Int("Star", 4)};
    AddUnique(TableServerTrainerCardsDic, d.Level, d, r);
  }
}

void TableServerTrainerStarRatio::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::TrainerStarRatio> row(*m_Raw, r);
    // Unlike AddUnique, this quietly keeps the first ratio when a StarLevel repeats.
    m_dicStarRatio.try_emplace(row.Int("StarLevel"), row.Int("Ratio"));
  }
}

int TableServerTrainerStarRatio::GetStarRatio(int iStarLv) const {
  const int* ratio = FindOrNull(m_dicStarRatio, iStarLv);
  // An unknown star level gives 0, which looks the same as a stored ratio of 0.
  return ratio ? *ratio : 0;
}

void TableTrainerMaxLv::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::TrainerMaxLv> row(*m_Raw, r);
    // Here too the first row for a Star wins.
    m_dicMaxLvByStar.try_emplace(row.Int("Star"), row.Int("MaxLevel"));
  }
}

int TableTrainerMaxLv::GetMaxLvByStar(int iStar) const {
  const int* level = FindOrNull(m_dicMaxLvByStar, iStar);
  return level ? *level : 0;
}

void TableTrainerUnlock::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::TrainerUnlock> row(*m_Raw, r);
    // Rows are kept in file order without a key, so repeats are allowed.
    m_listTrainerUnlockInfo.push_back({row.Int("PopLv"), row.Int("PopMin"), row.Int("PopMax"),
                                       row.Int("UnlockTrainerId"), row.Int("TrainerStar")});
  }
}

void TableTcBuyPrice::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::TrainerCardBuyPrice> row(*m_Raw, r);
    // Prices are unique per pair of CHLevel and Star; the same Star may return under another
    // CHLevel.
    AddUnique(TCPriceDatas[row.Int("CHLevel")], row.Int("Star"),
              TCPriceData{row.Int("ResId"), row.Int("Price")}, r);
  }
}

TableTrainerCards::TableTrainerCards() = default;
TableTrainerCards::~TableTrainerCards() = default;
TableTrainerCardsLevel::TableTrainerCardsLevel() = default;
TableTrainerCardsLevel::~TableTrainerCardsLevel() = default;
TableServerTrainerCards::TableServerTrainerCards() = default;
TableServerTrainerCards::~TableServerTrainerCards() = default;
TableServerTrainerCardsExp::TableServerTrainerCardsExp() = default;
TableServerTrainerCardsExp::~TableServerTrainerCardsExp() = default;
TableServerTrainerStarRatio::TableServerTrainerStarRatio() = default;
TableServerTrainerStarRatio::~TableServerTrainerStarRatio() = default;
TableTrainerMaxLv::TableTrainerMaxLv() = default;
TableTrainerMaxLv::~TableTrainerMaxLv() = default;
TableTrainerUnlock::TableTrainerUnlock() = default;
TableTrainerUnlock::~TableTrainerUnlock() = default;
TableTcBuyPrice::TableTcBuyPrice() = default;
TableTcBuyPrice::~TableTcBuyPrice() = default;

}  // namespace ConfigLib
