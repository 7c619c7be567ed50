/*
 * Parses the tables that track and reward a player's progress: levels, titles, achievements,
 * missions, news, feedback, leagues, medals, payments and monster crates. The ParseData methods
 * read each row by column name and store it in a map by id or level, or in a list where row order
 * matters. Titles and leagues also have searches that pick a row by range, and these depend on the
 * order in which the rows are held. Payments choose among several store files that share one row
 * layout.
 */
#include "datatables/ProgressTables.h"

namespace ConfigLib {

void TablePlayerLevel::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PlayerLevel> row(*m_Raw, r);
    // Values are matched to members by position, and three of them are ints, so swapping two would
    // compile and mix up the data.
    PlayerLevelData d{row.Int("Level"), row.Int("Exp"), row.Int("TotalExp"), row.Str("LevelUpReward")};
    AddUnique(PlayerLevelDatas, d.Level, d, r);
    // Tracks the highest level seen, so the rows need not be sorted for it to be right.
    MaxLevel = std::max(MaxLevel, d.Level);
  }
}

void PlayerTitleConfig::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PlayerTitle> row(*m_Raw, r);
    m_ListData.push_back({row.Int("Level"), row.Str("Title")});
  }
}

// Each row's title holds from its own level up to just below the next row's, so rows must be in
// rising level order. With rows 1, 10 and 20, level 12 gets the title of row 10 and level 20 that
// of row 20. An empty table gives an empty string.
std::string PlayerTitleConfig::GetTitleByLevel(int level) const {
  for (std::size_t i = 0; i < m_ListData.size(); ++i) {
    // Comes before the range test because that test reads row i + 1, which does not exist for the
    // last row. The last row has no upper limit.
    if (i + 1 == m_ListData.size()) return m_ListData[i].m_title;
    if (m_ListData[i].m_level <= level && m_ListData[i + 1].m_level > level) return m_ListData[i].m_title;
  }
  return {};
}

void TableAchievements::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Achievements> row(*m_Raw, r);
    AchievementData d;
    d.Id = row.Int("Id");
    d.Level = row.Int("Level");
    d.Type = row.Int("Type");
    d.Name = row.Str("Name");
    d.Description = row.Str("Description");
    d.Icon = row.Str("Icon");
    d.TargetValue = row.Int("TargetValue");
    d.PrerequisiteId = row.Int("PrerequisiteId");
    d.PrerequisiteLevel = row.Int("PrerequisiteLevel");
    d.Rewards = row.Str("Rewards");
    d.Active = row.One("Active");
    // One achievement has a row per level, so the key is the pair: operator[] makes the inner map
    // on the first row of an id, and uniqueness is checked among that id's levels.
    AddUnique(AchievementDatas[d.Id], d.Level, d, r);
  }
}

namespace {

// Shared by both mission tables, with the schema as the parameter that differs. Each schema must
// therefore have all the column names read here. Rows go into a vector, so file order is kept and
// a repeated id does not clash.
template <const TableSchema& S>
std::vector<MissionData> ReadMissions(const RawTable& raw) {
  std::vector<MissionData> missions;
  for (int r = 0; r < raw._nRows; ++r) {
    Row<S> row(raw, r);
    MissionData d;
    d.Id = row.Int("Id");
    d.Level = row.Int("Level");
    d.TypeID = row.Int("TypeID");
    d.Icon = row.Str("Icon");
    d.Title = row.Str("Title");
    d.PopupText = row.Str("PopupText");
    d.Description = row.Str("Description");
    d.TargetId = row.Int("TargetId");
    d.TargetVariable = row.Str("TargetVariable");
    d.CharacterImage = row.Str("CharacterImage");
    d.CharacterDialog = row.Str("CharacterDialog");
    d.PrerequisiteID = row.Int("PrerequisiteID");
    d.PrerequisiteLevel = row.Int("PrerequisiteLevel");
    d.StartTime = row.Int("StartTime");
    d.EndTime = row.Int("EndTime");
    d.Rewards = row.Str("Rewards");
    missions.push_back(std::move(d));
  }
  return missions;
}

}  // namespace

void TableDailyMissions::ParseData() {
  // Assigns the whole list, so parsing again replaces the missions instead of adding to them.
  Datas = ReadMissions<schema::DailyMissions>(*m_Raw);
}
void TableNormalMissions::ParseData() {
  Datas = ReadMissions<schema::NormalMissions>(*m_Raw);
}

void TableNewsFeed::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::NewsFeed> row(*m_Raw, r);
    // Filled by position: Titles, Pictures and News are all strings, so their order here must
    // follow that of NewsFeedData.
    NewsFeedData d{row.Int("Id"),      row.Int("Category"), row.Str("Titles"), row.Str("Pictures"),
                   row.Int("PicType"), row.Str("News"),     row.Int("Weight")};
    AddUnique(NewsFeedDatas, d.Id, d, r);
  }
}

void TableFeedback::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Feedback> row(*m_Raw, r);
    FeedbackData d{row.Int("Id"), row.Int("Type"), row.Str("Icon"), row.Str("Content")};
    AddUnique(FeedbackDatas, d.Id, d, r);
  }
}

void TableLeague::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::League> row(*m_Raw, r);
    LeagueData d;
    d.Id = row.Int("Id");
    d.Tier = row.Str("Tier");
    d.ReqReputation = row.Int("ReqReputation");
    d.ReputationReset = row.Int("ReputationReset");
    d.BonusGold = row.Int("BonusGold");
    d.BonusFaith = row.Int("BonusFaith");
    d.AttackWinBonusesMedal = row.Int("AttackWinBonusesMedal");
    d.AttackLoseBonusesMedal = row.Int("AttackLoseBonusesMedal");
    d.DefendWinBonusesMedal = row.Int("DefendWinBonusesMedal");
    d.PeriodBonus = row.Str("PeriodBonus");
    // Copied before the record is moved into the map, as it is needed both as the key and for
    // MaxId.
    int id = d.Id;
    AddUnique(LeagueDatas, id, std::move(d), r);
    MaxId = std::max(MaxId, id);
  }
}

// Returns the first league, in map order, whose requirement is at least rep, so the requirement
// acts as an upper limit. With 100, 200 and 300 in that order, 150 and 200 both give the 200
// league, and 400 is past them all and gives the 300 one. The pointer belongs to the table.
const LeagueData* TableLeague::GetLeagueDataByRep(int rep) const {
  const LeagueData* highest = nullptr;
  for (const auto& [id, league] : LeagueDatas) {
    // Remembers the fallback for a rep above all requirements. Negative requirements are left out
    // of it, and on a tie the league met first stays.
    if (league.ReqReputation >= 0 && (!highest || league.ReqReputation > highest->ReqReputation)) {
      highest = &league;
    }
    if (league.ReqReputation >= rep) return &league;
  }
  // Null when the table is empty, or when no league matched and all requirements are negative.
  return highest;
}

void TableMedal::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Medal> row(*m_Raw, r);
    MedalShopData d{row.Int("Id"),      row.Str("Title"), row.Str("Description"), row.Str("Icon"),
                    row.Str("Rewards"), row.Int("Count"), row.Float("Period"),    row.Int("Price")};
    AddUnique(MedalDatas, d.Id, d, r);
  }
}

// The platform number is a position in the array: 0 is iOS, 1 Google Play, 2 Steam, 3 the Windows
// Store and 4 Amazon. Any other number gives an empty name.
std::string TablePayment::FileOfStore(int platform) {
  // The order is part of the contract with callers, so a new store goes at the end. Raising
  // kStores without adding an entry would leave a null pointer that the return line dereferences.
  static constexpr const TableSchema* kStoreFiles[kStores] = {
      &schema::PaymentiOS, &schema::PaymentGooglePlay, &schema::PaymentSteam, &schema::PaymentWindowsStore,
      &schema::PaymentAmazon};
  if (platform < 0 || platform >= kStores) return {};
  return std::string(kStoreFiles[platform]->file);
}

void TablePayment::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    // The iOS schema reads the rows whichever store the file is for, so the store files must keep
    // the same columns.
    Row<schema::PaymentiOS> row(*m_Raw, r);
    PaymentData d;
    d.Id = row.Int("Id");
    d.Type = row.Int("Type");
    d.Title = row.Str("Title");
    d.Description = row.Str("Description");
    d.Icon = row.Str("Icon");
    d.Amount = row.Int("Amount");
    d.ProductId = row.Str("ProductId");
    d.Price = row.Float("Price");
    d.BuyTimes = row.Int("BuyTimes");
    d.InShop = row.One("InShop");
    // Moving the record leaves d.Id intact, since moving an int just copies it, so it can be the
    // key in the same call.
    AddUnique(PaymentDatas, d.Id, std::move(d), r);
  }
}

void TableMonsterCrates::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::MonsterCrates> row(*m_Raw, r);
    ShopCrateData d;
    d.Id = row.Int("Id");
    d.Name = row.Str("Name");
    d.Description = row.Str("Description");
    d.Icon = row.Str("Icon");
    d.FreeChances = row.Int("FreeChances");
    d.Time = row.Int("Time");
    d.Cost = row.Str("Cost");
    // Read as a number and tested, so 1 and 2 both mean true, and 0 or a negative value means
    // false.
    d.Permanent = row.Int("Permanent") > 0;
    AddUnique(MonsterCrateDatas, d.Id, std::move(d), r);
  }
}

// Defined out of line so that building and destroying the tables' maps and lists is compiled here
// once.
TablePlayerLevel::TablePlayerLevel() = default;
TablePlayerLevel::~TablePlayerLevel() = default;
PlayerTitleConfig::PlayerTitleConfig() = default;
PlayerTitleConfig::~PlayerTitleConfig() = default;
TableAchievements::TableAchievements() = default;
TableAchievements::~TableAchievements() = default;
TableDailyMissions::TableDailyMissions() = default;
TableDailyMissions::~TableDailyMissions() = default;
TableNormalMissions::TableNormalMissions() = default;
TableNormalMissions::~TableNormalMissions() = default;
TableNewsFeed::TableNewsFeed() = default;
TableNewsFeed::~TableNewsFeed() = default;
TableFeedback::TableFeedback() = default;
TableFeedback::~TableFeedback() = default;
TableLeague::TableLeague() = default;
TableLeague::~TableLeague() = default;
TableMedal::TableMedal() = default;
TableMedal::~TableMedal() = default;
TablePayment::TablePayment() = default;
TablePayment::~TablePayment() = default;
TableMonsterCrates::TableMonsterCrates() = default;
TableMonsterCrates::~TableMonsterCrates() = default;

}  // namespace ConfigLib
