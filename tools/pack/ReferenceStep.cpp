// The last step: every name one piece of content gives another must lead somewhere. Battle, campaign and
// trainer-card rows name actions, skills, buffs, passives, step scripts, level files, levels, star
// conditions, rewards, drop groups, walls, monsters and texts; city rows name level tables, model items,
// step scripts, selection sounds, items, regions and texts; both name the pictures their rows show. A name
// that finds nothing fails the pack,
// naming the source and the row. Tables the content does not have yet are passed over.

#include <algorithm>
#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/format/RawTable.h"
#include "pack/Csv.h"
#include "pack/LevelFiles.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "pack/TextSources.h"

namespace pack {

namespace fs = std::filesystem;

namespace {

using namespace ConfigLib;

// An empty text is refused first, because all_of over nothing is true. Comparing with '0' and '9'
// keeps the test free of the locale and of signs: "-1" fails.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A level id is area_section_index, the index one digit.
bool IsLevelId(const std::string& id) {
  // "1_12_3" passes. "1_12_10" fails because its last part has two characters, and "1_12" fails
  // because it has only two parts.
  std::vector<std::string> parts = base::Split(id, '_');
  return parts.size() == 3 && AllDigits(parts[0]) && AllDigits(parts[1]) && parts[2].size() == 1 &&
         AllDigits(parts[2]);
}

// The sound a step line "TIME PlaySound name=NAME ..." plays; absent for every other line.
std::optional<std::string> PlayedSound(const std::string& line) {
  // Words are split on any whitespace, so indentation and a trailing carriage return don't matter.
  // "0.5 PlaySound name=hit volume=1" gives "hit": only the first three words are read, so name=
  // must directly follow the verb.
  std::istringstream words(line);
  std::string time, verb, name;
  if (!(words >> time >> verb >> name)) return std::nullopt;
  constexpr std::string_view kName = "name=";
  bool isTime =
      std::all_of(time.begin(), time.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  // A bare "name=" counts as no sound, so the caller gets either a name with at least one
  // character or nothing.
  if (!isTime || verb != "PlaySound" || !name.starts_with(kName) || name.size() == kName.size())
    return std::nullopt;
  return name.substr(kName.size());
}

// The action type the simulation gives its own meaning to; see eATBActionType.
constexpr int kComboAction = 1;
// Action and Monsters both compare a row's damage element with this value and fail the pack on a
// match.
constexpr int kMagicalElement = 2;
// What a level row names as its next level when none follows.
constexpr std::string_view kNoNextLevel =
    "None";  // the battle has no magical damage: a magical hit fails its formula

// Case is ignored, so "none", "None" and "NONE" all count. The cast to unsigned char is needed
// because tolower is undefined for negative char values.
bool NamesNone(std::string_view name) {
  static constexpr std::string_view kNone = "none";
  if (name.size() != kNone.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != kNone[i]) return false;
  return true;
}

// Holds all the checks and what they share. The constructor collects the text keys and sprite
// names, then Run walks the tables and sources, and the first broken name throws PackError, so one
// run reports one fault. Two kinds of look-up are mixed: some throw KeyError and go through Must,
// others give back something that tests false and are checked with an if. A new check has to use
// the form that fits its look-up. The object is meant to live only while the bytes handler set by
// CheckReferences is in place.
class References {
 public:
  // Without a texts folder m_TextKeys stays empty, which Text takes as "no texts yet" and lets
  // every key through.
  explicit References(Pack& pack) : m_Pack(pack) {
    fs::path texts = pack.Options().content / "texts";
    if (fs::is_directory(texts)) {
      for (const texts::Source& source : texts::ReadSources(texts, pack.Options().content))
        for (const texts::SourceText& text : source.texts)
          m_TextKeys.insert(text.key);
    }
    // Only the file's stem is kept, so a picture is named without its folder or extension: a file
    // icons/Sword.svg would be known as "Sword".
    for (const fs::path& file : pack.Sources("sprites", ".svg"))
      m_Sprites.insert(file.stem().string());
  }

  // Checks that start from a table are guarded by Has, so their look-ups don't run on a table that
  // was not packed. The unguarded calls either walk source files, where no files means no work, or
  // test for their tables inside. The order decides only which of several faults is reported
  // first.
  void Run() {
    if (Has("tATBActions")) Actions();
    if (Has("tATBSkills")) Skills();
    if (Has("tBuffs")) Buffs();
    if (Has("tMonsters")) Monsters();
    if (Has("tPassiveSkills")) Passives();
    if (Has("tWall")) Walls();
    if (Has("tRewards")) Rewards();
    if (Has("tPveSections")) Sections();
    if (Has("tPveLevels")) Levels();
    if (Has("tTrainerCards")) Cards();
    LevelFiles();
    if (Has("tBuildings")) {
      Buildings();
      CityModels();
    }
    if (Has("tRegionsCondition")) Regions();
    if (Has("tPlayerLevel")) PlayerLevels();
    if (Has("tLeague")) Leagues();
    City();
    StepScriptSounds();
    if (Has("tSelectSound")) SelectSounds();
    Sprites();
    Prefabs();
  }

 private:
  // Asks the packed data archive, not the tables folder, so a table counts as present once its
  // bytes have been added to the pack.
  bool Has(const std::string& file) const { return Entry(kDataArchive, file) != nullptr; }
  // Archives are a map of maps: archive name, then "kind/name", then the entry. A missing archive
  // and a missing entry both give null. The pointer leads into the pack's own map, so it must not
  // be kept across changes to the pack.
  const Pack::Entry* Entry(std::string_view archive, const std::string& name) const {
    auto type = m_Pack.Archives().find(std::string(archive));
    if (type == m_Pack.Archives().end()) return nullptr;
    auto it = type->second.find(std::string(kBytesKind) + "/" + name);
    return it == type->second.end() ? nullptr : &it->second;
  }
  // Builds the path shown in messages. Table::Make elsewhere in this class still finds the
  // ConfigLib name, since a name before :: is looked up only among types and namespaces, not
  // functions.
  static std::string Table(const std::string& file) { return "tables/" + file + ".csv"; }

  // A message reads like "tables/tWall.csv: wall 3: wall sizes are even". Callers rely on this not
  // returning: the code after a failed check dereferences what the check has just proved to be
  // there.
  [[noreturn]] static void Fail(const std::string& source, const std::string& row, const std::string& what) {
    throw PackError(source + ": " + row + ": " + what);
  }
  // An empty key means the row shows no text and passes.
  void Text(const std::string& source, const std::string& row, const std::string& key) const {
    if (key.empty() || m_TextKeys.empty() || m_TextKeys.contains(key)) return;
    Fail(source, row, "there is no text " + key);
  }
  // An empty name passes here, because for some columns a script is optional. Where one is
  // required, as for monsters, walls and buildings, the caller tests for the empty name itself.
  void Script(const std::string& source, const std::string& row, const std::string& name) const {
    if (name.empty() || NamesNone(name)) return;
    if (!Entry(kConfigArchive, name)) Fail(source, row, "there is no step script steps/" + name + ".txt");
  }
  // A sound named by content: none, or a recipe of the archive it is played from.
  void Sound(const std::string& source, const std::string& row, std::string_view archive,
             const std::string& name) const {
    // Sounds may also be written "null", in any case; scripts and models don't accept that word.
    if (name.empty() || NamesNone(name) || base::ToLowerAscii(name) == "null") return;
    auto type = m_Pack.Archives().find(std::string(archive));
    // A missing archive is treated like a missing recipe: unlike tables, sounds are not passed
    // over, so the first real sound name needs its archive.
    if (type != m_Pack.Archives().end() && type->second.contains("sound/" + name)) return;
    Fail(source, row, "there is no sound sounds/" + std::string(archive) + "/" + name + ".txt");
  }
  // Battle units play their step scripts' sounds from the battle archive.
  void StepScriptSounds() {
    // Goes through the script sources rather than the packed entries, so that a fault can name the
    // line, counted from 1.
    for (const fs::path& file : m_Pack.Sources("steps", ".txt")) {
      std::istringstream lines(m_Pack.ReadSource(file));
      std::string line;
      for (int number = 1; std::getline(lines, line); ++number) {
        if (std::optional<std::string> name = PlayedSound(line))
          Sound(m_Pack.SourceName(file), "line " + std::to_string(number), kBattleSoundArchive, *name);
      }
    }
  }
  void SelectSounds() {
    // Each item holds a list of cells, and each whole cell is taken as one sound name of the city
    // archive.
    for (const auto& [item, levels] : m_Tables.GetTableSelectSoundData().m_Data)
      for (const std::string& name : levels)
        Sound(Table("tSelectSound"), "item " + item, kCitySoundArchive, name);
  }

  // A key that must be in a table: the look-up throws KeyError when it is not.
  template <class F>
  static void Must(const std::string& source, const std::string& row, const std::string& what, F&& lookUp) {
    // Only KeyError becomes a pack fault; other exceptions pass through unchanged. The look-up's
    // result is thrown away, so a look-up that answers null instead of throwing would pass here
    // unnoticed and needs an if.
    try {
      lookUp();
    } catch (const KeyError&) {
      Fail(source, row, what);
    }
  }

  void Buff(const std::string& source, const std::string& row,
            const TableATBActionsListData::InnerBuffInfo& b) {
    // Id 0 is an unused buff slot. For the rest, the buff itself is tested first, so that an
    // unknown buff and a known buff lacking the level give different messages.
    if (b.m_BuffId == 0) return;
    if (!Has("tBuffs") || !m_Tables.GetBuffListData(b.m_BuffId))
      Fail(source, row, "buff " + std::to_string(b.m_BuffId) + " is not in tBuffs");
    Must(source, row, "buff " + std::to_string(b.m_BuffId) + " has no level " + std::to_string(b.m_BuffLv),
         [&] { m_Tables.GetBuffData(b.m_BuffId, b.m_BuffLv); });
  }
  // Serves both the rows of tATBActions and the action data inside each skill level, so source and
  // row are handed in by the caller and name the table the action came from.
  void Action(const std::string& source, const std::string& row, const TableATBActionsListData& a) {
    Text(source, row, a.m_ActionName);
    Text(source, row, a.m_ActionDetail);
    if (a.m_DamageElementType == kMagicalElement) Fail(source, row, "no damage is magical (element 2)");
    for (const auto* b : {&a.m_TargetBuff1, &a.m_TargetBuff2, &a.m_TargetBuff3, &a.m_TargetBuff4,
                          &a.m_SelfBuff1, &a.m_SelfBuff2, &a.m_SelfBuff3, &a.m_SelfBuff4})
      Buff(source, row, *b);
    // Id 0 means no action follows. Only one step is followed: the next action's own row is
    // checked when Actions reaches it, so a chain, even one that loops, needs no walk here.
    if (a.m_NextActionId != 0)
      Must(source, row, "next action " + std::to_string(a.m_NextActionId) + " is not in tATBActions",
           [&] { m_Tables.GetATBActionsListData(a.m_NextActionId); });
  }

  void Actions() {
    // Walks over a whole table load their own copy with Table::Make and iterate its map; m_Tables
    // is used for look-ups by key.
    auto table = Table::Make<TableATBActionsList>();
    for (const auto& [id, action] : table->m_ListData)
      Action(Table("tATBActions"), "action " + std::to_string(id), action);
  }

  void Skills() {
    auto table = Table::Make<TableATBSkills>();
    for (const auto& [id, skill] : table->m_ListData) {
      const std::string row = "skill " + std::to_string(id);
      Script(Table("tATBSkills"), row, skill.m_AmmoTemplate);
      Sound(Table("tATBSkills"), row, kBattleSoundArchive, skill.m_StartSound);
      Sound(Table("tATBSkills"), row, kBattleSoundArchive, skill.m_HitSound);
      // Level 1 is asked for through the same look-up path as other code would use, before the
      // whole level table is loaded below.
      Must(Table("tATBSkills"), row, "the skill's level file has no level 1",
           [&] { m_Tables.GetATBSkillLevelData(id, 1); });
      // One table type serves a separate file for each skill, so the file name has to be set
      // before Load. Each level row then goes through Action like any other action, with a source
      // such as "tables/ATBSkillLevels/NAME.csv".
      TableATBSkillLevels levels;
      levels.m_TableName = skill.m_TableName;
      levels.Load();
      for (const auto& [level, data] : levels.m_LevelData)
        Action(Table("ATBSkillLevels/" + skill.m_TableName), "level " + std::to_string(level),
               data.m_ActionData);
    }
  }

  void Buffs() {
    auto table = Table::Make<TableBuffList>();
    for (const auto& [id, buff] : table->m_ListData)
      Text(Table("tBuffs"), "buff " + std::to_string(id), buff.m_NameId);
  }

  void Monsters() {
    const std::string source = Table("tMonsters");
    // The monster checks run from the row's own texts, scripts and sounds to the rows of other
    // tables it leans on. Some later look-ups are not wrapped in Must because an earlier step has
    // already proved the key.
    for (int id : m_Tables.GetAllMonsterIds()) {
      const TableMonsterListData& m = m_Tables.GetMonsterListData(id);
      const std::string row = "monster " + std::to_string(id);
      Text(source, row, m.m_Name);
      Text(source, row, m.m_Description);
      Script(source, row, m.m_StepConfigFileName);
      // Needed besides Script, which lets an empty name through.
      if (m.m_StepConfigFileName.empty()) Fail(source, row, "a battle monster needs a step script");
      Script(source, row, m.m_AmmoTemplate);
      for (const std::string* sound : {&m.m_ComboStartSound1, &m.m_ComboStartSound2})
        Sound(source, row, kBattleSoundArchive, *sound);
      for (const auto* sounds :
           {&m.m_ComboLaunchSound1, &m.m_ComboLaunchSound2, &m.m_ComboHitSound1, &m.m_ComboHitSound2})
        for (const std::string& sound : *sounds)
          Sound(source, row, kBattleSoundArchive, sound);
      if (m.m_DamageElementType == kMagicalElement) Fail(source, row, "no damage is magical (element 2)");
      // Both ends are included: a minimum of 1 and a maximum of 30 ask for thirty levels, and one
      // gap among them fails the pack. When the minimum is above the maximum, nothing is asked.
      for (int level = m.m_MinLevel; level <= m.m_MaxLevel; ++level)
        Must(source, row, "its level file has no level " + std::to_string(level),
             [&] { m_Tables.GetMonsterData(id, level); });
      // Id 0 is an empty slot, so the monster may have fewer actions than the row has columns.
      for (int action : m.m_ActionIds) {
        if (action == 0) continue;
        Must(source, row, "action " + std::to_string(action) + " is not in tATBActions",
             [&] { m_Tables.GetATBActionsListData(action); });
      }
      // The first slot is reserved for the combo. This look-up can go without Must because the
      // loop above has already found every action that is not 0.
      if (m.m_ActionIds[0] != 0 &&
          m_Tables.GetATBActionsListData(m.m_ActionIds[0]).m_ActionType != kComboAction)
        Fail(source, row, "the first action is the combo");
      // insert reports false when the kind is already in the set, so skills of types 2 and 3 pass
      // and two of type 2 fail. The kind comes from the action look-up under the skill's own id,
      // after the skill has been found in tATBSkills.
      std::set<int> skillTypes;
      for (int skill : m.m_SkillIds) {
        if (skill == 0) continue;
        if (!m_Tables.GetATBSkillsData(skill))
          Fail(source, row, "skill " + std::to_string(skill) + " is not in tATBSkills");
        // A monster's two skills are told apart by their kind.
        if (!skillTypes.insert(m_Tables.GetATBActionsListData(skill).m_ActionType).second)
          Fail(source, row, "its two skills are of one kind");
      }
      if (m.PassivesId != 0)
        Must(source, row, "passive " + std::to_string(m.PassivesId) + " is not in tPassiveSkills",
             [&] { m_Tables.GetPassiveSkillData(m.PassivesId); });
      // Only the next form is looked up, and 0 means the monster has none. Its own data is checked
      // under its own id.
      if (m.m_EvolvesTo != 0)
        Must(source, row,
             "it evolves into monster " + std::to_string(m.m_EvolvesTo) + ", which is not listed",
             [&] { m_Tables.GetMonsterListData(m.m_EvolvesTo); });
    }
  }

  void Passives() {
    auto table = Table::Make<TablePassiveSkills>();
    for (const auto& [id, passive] : table->PassiveSkillDatas) {
      // Names and descriptions are optional in each of the four places, hence the test before each
      // dereference.
      for (size_t i = 0; i < 4; ++i) {
        if (passive.Names[i])
          Text(Table("tPassiveSkills"), "passive " + std::to_string(id), *passive.Names[i]);
        if (passive.Descriptions[i])
          Text(Table("tPassiveSkills"), "passive " + std::to_string(id), *passive.Descriptions[i]);
      }
    }
  }

  void Walls() {
    auto table = Table::Make<TableWall>();
    for (const auto& [id, wall] : table->m_DataTable) {
      const std::string row = "wall " + std::to_string(id);
      Script(Table("tWall"), row, wall.m_ConfigFile);
      // Script accepts an empty name, so the requirement is stated here.
      if (wall.m_ConfigFile.empty()) Fail(Table("tWall"), row, "a wall needs a step script");
      // The wall map stamps a wall around its centre cell: odd sizes fall between cells.
      if (wall.m_SizeX % 2 != 0 || wall.m_SizeZ % 2 != 0) Fail(Table("tWall"), row, "wall sizes are even");
    }
  }

  void Rewards() {
    auto table = Table::Make<TableRewards>();
    for (const auto& [id, reward] : table->m_ListData) {
      // No id is skipped here, not even 0: whatever m_DropIds holds must be a drop group. A pack
      // without tDrops therefore fails as soon as one reward names a group.
      for (int group : reward.m_DropIds) {
        if (!Has("tDrops") || !m_Tables.GetTableDropGroupData(group))
          Fail(Table("tRewards"), "reward " + std::to_string(id),
               "drop group " + std::to_string(group) + " is not in tDrops");
      }
    }
  }

  void Sections() {
    auto table = Table::Make<TablePveSections>();
    for (const auto& [id, section] : table->m_SectionDataDic) {
      const std::string row = "section " + std::to_string(id);
      Text(Table("tPveSections"), row, section.Name);
      // Without tPveAreas the area goes unchecked, while the section's name is still tested above.
      if (Has("tPveAreas"))
        Must(Table("tPveSections"), row, "area " + std::to_string(section.AId) + " is not in tPveAreas",
             [&] { m_Tables.GetPveAreaData(section.AId); });
    }
  }

  // What every level and wave shares: its file, the next level, its map.
  template <class Row>
  void Battle(const std::string& source, const std::string& row, const Row& level) {
    // Works for any row type with the fields File, NextLevel and m_MapSize, so levels and waves
    // share it. The packed file carries the suffix "_json". For the map size, n & (n - 1) clears
    // the lowest set bit: 16 & 15 is 0 and passes, 24 & 23 is 16 and fails. Size 0 is let through.
    if (level.File.empty() || !Entry(kPveLevelArchive, level.File + "_json"))
      Fail(source, row, "there is no level file levels/" + level.File + ".txt");
    m_LevelFilesUsed.insert(level.File);
    // The end marker is compared exactly: "None" ends the chain, while "none" would be looked up
    // as a level id.
    if (!level.NextLevel.empty() && level.NextLevel != kNoNextLevel && !IsLevel(level.NextLevel))
      Fail(source, row, "the next level " + level.NextLevel + " is neither a level nor a wave");
    // The path map's search needs a square of a power of two.
    if (level.m_MapSize != 0 && (level.m_MapSize & (level.m_MapSize - 1)) != 0)
      Fail(source, row, "the map size is a power of two");
  }

  // Turns two styles of look-up into one answer: levels give a result that can be tested, waves
  // throw KeyError, which here simply means no. It tests for the wave table but not for
  // tPveLevels, so callers must know that table is packed.
  bool IsLevel(const std::string& id) {
    if (m_Tables.GetPveLevelData(id)) return true;
    if (!Has("tPveSubLevels")) return false;
    try {
      m_Tables.GetSubLevelDataByLId(id);
      return true;
    } catch (const KeyError&) {
      return false;
    }
  }

  void Levels() {
    const std::string source = Table("tPveLevels");
    // Ordinary and event levels are listed separately, and each id is fetched with the same flag
    // it was listed under, which is why the pointer is used without a test.
    for (bool isEvent : {false, true}) {
      for (const std::string& id : m_Tables.GetAllPveLevelIds(isEvent)) {
        const LevelData& level = *m_Tables.GetPveLevelDataByType(id, isEvent);
        const std::string row = "level " + id;
        // The level's index within its section is one digit: ids are compared and sorted as text.
        if (!IsLevelId(id)) Fail(source, row, "a level id is area_section_index, one digit");
        Text(source, row, level.Name);
        Text(source, row, level.Goal);
        // BGM may hold several tracks parted by commas: "calm,boss" asks for both recipes in the
        // music archive. A space after the comma is not trimmed here.
        for (const std::string& track : base::Split(level.BGM, ','))
          Sound(source, row, kMusicArchive, track);
        AnyModel(source, row, level.CamTemplate);
        Battle(source, row, level);
        // Section 0 stands for no section.
        if (Has("tPveSections") && !m_Tables.GetSectionDataBySid(level.SId) && level.SId != 0)
          Fail(source, row, "section " + std::to_string(level.SId) + " is not in tPveSections");
        // A star set to 0 has no condition to look up.
        for (int star : {level.Star1Config, level.Star2Config, level.Star3Config}) {
          if (star == 0) continue;
          Must(source, row, "star condition " + std::to_string(star) + " is not in tStarsConfig",
               [&] { m_Tables.GetStarConfigByStar(star); });
        }
        // Reward 0 means nothing is given. Any other id needs both the table and the row, so
        // naming a reward without tRewards fails instead of being passed over.
        for (int reward :
             {level.RewardsOneId, level.RewardsTwoId, level.RewardsThreeId, level.RepeatRewardsId}) {
          if (reward != 0 && (!Has("tRewards") || !m_Tables.GetTableRewardsData(reward)))
            Fail(source, row, "reward " + std::to_string(reward) + " is not in tRewards");
        }
      }
    }
    // Waves are checked from here, so they are reached only when tPveLevels is packed, which
    // IsLevel relies on.
    if (Has("tPveSubLevels")) {
      auto waves = Table::Make<TablePveSubLevels>();
      for (const auto& [id, wave] : waves->PveSubLevelDatas)
        Battle(Table("tPveSubLevels"), "wave " + id, wave);
    }
  }

  void Cards() {
    auto table = Table::Make<TableTrainerCards>();
    const std::string source = Table("tTrainerCards");
    for (const auto& [id, card] : table->TrainerCardDatas) {
      const std::string row = "card " + std::to_string(id);
      Text(source, row, card.Name);
      Text(source, row, card.Description);
      // Asking for the highest level is enough to show that the level file knows the card; the
      // number itself is not used.
      Must(source, row, "its level file does not list it", [&] { m_Tables.GetTrainerCardMaxLevel(id); });
      // Tested against the table already loaded for the loop, so a card may be promoted to one
      // listed before or after it.
      if (card.Promotion_Id != 0 && !table->TrainerCardDatas.contains(card.Promotion_Id))
        Fail(source, row,
             "it is promoted to card " + std::to_string(card.Promotion_Id) + ", which is not listed");
    }
  }

  // Inside each level file: the monsters, walls and rewards its records name.
  void LevelFiles() {
    for (const fs::path& file : m_Pack.Sources("levels", ".txt")) {
      const std::string source = m_Pack.SourceName(file);
      // The source name goes along with the text, and each record keeps its line, so faults here
      // point at a line of the level file.
      LevelFile level = ReadLevelFile(m_Pack.ReadSource(file), source);
      auto at = [&](const LevelRecord& r) { return "line " + std::to_string(r.line); };
      for (const LevelRecord* r : level.Of("l:"))
        AnyModel(source, at(*r), r->Text("m_GroundPrefab"));
      for (const LevelRecord* r : level.Of("m:")) {
        int id = r->Int("m_MonsterId");
        // Here a missing table is a fault, not something to pass over: a placed monster can't
        // exist without it. The test comes before the look-ups that need the table.
        if (!Has("tMonsters")) Fail(source, at(*r), "there is no monster table");
        Must(source, at(*r), "monster " + std::to_string(id) + " is not in tMonsters",
             [&] { m_Tables.GetMonsterListData(id); });
        int lv = r->Int("m_Level", 1);
        Must(source, at(*r), "monster " + std::to_string(id) + " has no level " + std::to_string(lv),
             [&] { m_Tables.GetMonsterData(id, lv); });
        // The drop is a row of tRewards, not a drop group of tDrops. Only ids above 0 are looked
        // up, so 0 and negative values mean no drop.
        int drop = r->Int("m_DropID");
        if (drop > 0 && (!Has("tRewards") || !m_Tables.GetTableRewardsData(drop)))
          Fail(source, at(*r), "drop " + std::to_string(drop) + " is not in tRewards");
      }
      // Shared by the "w:" records and by those "b:" records whose type makes their bid a wall.
      auto wall = [&](const LevelRecord& r, int bid) {
        if (!Has("tWall") || !m_Tables.GetWallData(bid))
          Fail(source, at(r), "wall " + std::to_string(bid) + " is not in tWall");
      };
      for (const LevelRecord* r : level.Of("w:"))
        wall(*r, r->Int("bid"));
      for (const LevelRecord* r : level.Of("b:")) {
        int bid = r->Int("bid");
        // Must come before the type test and the look-ups, since a road cell's bid is not looked
        // up in either table.
        if (bid == 100) continue;  // a road cell
        // The type decides which table the bid belongs to: with type 4 it is a wall of tWall,
        // otherwise a building of tBuildings. The same number can mean different things in the
        // two.
        if (r->Int("type") == 4) {
          wall(*r, bid);
        } else if (!Has("tBuildings") || !m_Tables.GetTableBuildingsData(bid)) {
          Fail(source, at(*r), "building " + std::to_string(bid) + " is not in tBuildings");
        }
      }
      for (const LevelRecord* r : level.Of("te:")) {
        std::string next = r->Text("m_NextLevel");
        // Skipped without tPveLevels, because IsLevel looks there first.
        if (!next.empty() && next != kNoNextLevel && Has("tPveLevels") && !IsLevel(next))
          Fail(source, at(*r), "the next level " + next + " is neither a level nor a wave");
      }
    }
  }

  // An item list: empty, or a JSON array of {"id", "num"} whose values are texts of whole numbers, each id
  // an item of tConsumables.
  void Items(const std::string& source, const std::string& row, const std::string& text) {
    // [{"id": "5", "num": "10"}] passes if item 5 is listed. [{"id": 5, "num": 10}] fails, since
    // both values must be JSON strings. An empty text and an empty array both mean no items.
    if (text.empty()) return;
    std::optional<base::Json> list = base::TryParseJson(text);
    if (!list || !list->is_array()) Fail(source, row, "an item list is a JSON array: " + text);
    for (const base::Json& entry : *list) {
      // find is asked only of objects; for anything else the iterators stay default-made and must
      // not be compared with entry.end(). The condition below keeps to that by testing is_object
      // first, so the order of its parts matters.
      auto id = entry.is_object() ? entry.find("id") : base::Json::const_iterator{};
      auto num = entry.is_object() ? entry.find("num") : base::Json::const_iterator{};
      if (!entry.is_object() || id == entry.end() || num == entry.end() || !id->is_string() ||
          !num->is_string() || !base::ParseNumber<int>(id->get<std::string>()) ||
          !base::ParseNumber<int>(num->get<std::string>()))
        Fail(source, row, "an item is {\"id\": \"N\", \"num\": \"N\"} with texts of numbers: " + text);
      // The dereference relies on the check above having parsed this very text.
      const int item = *base::ParseNumber<int>(id->get<std::string>());
      if (!Has("tConsumables") || !m_Tables.GetTableConsumablesData(item))
        Fail(source, row, "item " + std::to_string(item) + " is not in tConsumables");
    }
  }

  void Buildings() {
    const std::string source = Table("tBuildings");
    // Null when the table is not packed, which switches off the model or selection sound checks
    // below without touching the others.
    const TableModelData* models = Has("tModelBuilding") ? &m_Tables.GetTableModelBuildingData() : nullptr;
    const TableModelData* sounds = Has("tSelectSound") ? &m_Tables.GetTableSelectSoundData() : nullptr;
    for (int id : m_Tables.GetAllBuildingIds()) {
      const BuildingCommonData& b = *m_Tables.GetTableBuildingsData(id);
      const std::string row = "building " + std::to_string(id);
      Text(source, row, b.NameTag);
      Text(source, row, b.Desc);
      // The level table is chosen by the building id; the row only names it.
      std::unique_ptr<TableBuildingLevel> levels = ConfigLibInterface::CreateTableBuildingLevel(id);
      // The two must agree exactly. A building without a level table must leave its TableName
      // empty, as the next check demands.
      if (levels && b.TableName != levels->GetFileName())
        Fail(source, row, "its level table is " + levels->GetFileName() + ", not \"" + b.TableName + "\"");
      if (!levels && !b.TableName.empty()) Fail(source, row, "it has no level table to name");
      // Stays 0 for a building without levels.
      int maxLevel = 0;
      if (levels) {
        // Has to come before the highest level is asked for, which needs the table. The loop then
        // visits each level from 1 up, so a gap below the highest is found: levels 1, 2 and 4 fail
        // at 3.
        if (!Has(levels->GetFileName())) Fail(source, row, "there is no " + Table(levels->GetFileName()));
        maxLevel = m_Tables.GetBuildingMaxLevel(id);
        for (int level = 1; level <= maxLevel; ++level) {
          const BuildingLevelData* data = m_Tables.GetTableBuildingLevelData(id, level);
          if (!data)
            Fail(Table(levels->GetFileName()), row, "level " + std::to_string(level) + " is missing");
          Items(Table(levels->GetFileName()), "level " + std::to_string(level), data->RequireItems);
        }
      }
      // Placed after the level checks, so the road's texts and level table are still tested and
      // only its script, model and selection sound are left out.
      if (id == static_cast<int>(eBuildingID::Road)) continue;  // the road grid picks road models itself
      // The model item doubles as the step script of the building's simulated unit.
      Script(source, row, b.ConfigFile);
      if (b.ConfigFile.empty()) Fail(source, row, "a building needs a model item and step script");
      if (models) {
        // A building without levels still shows something, so at least level 1 is asked for. With
        // a highest level of 3, levels 1, 2 and 3 each need a model name.
        for (int level = 1; level <= std::max(maxLevel, 1); ++level) {
          if (models->GetModelName(b.ConfigFile, level, 0).empty())
            Fail(Table("tModelBuilding"), row,
                 "item " + b.ConfigFile + " names no model for level " + std::to_string(level));
        }
      }
      // The loop above proves that names exist; this proves that the named models are in the
      // archive.
      if (models) BuildingModels(row, b.ConfigFile, *models);
      // Only the entry for level 1 is asked for, which shows that the item exists; the recipes
      // behind the names are checked by SelectSounds.
      if (sounds && !b.SelectSound.empty() && sounds->GetModelName(b.SelectSound, 1, 0).empty())
        Fail(Table("tSelectSound"), row, "there is no selection sound " + b.SelectSound);
    }
    // The hall's levels open regions 0 to 24 of the 5 x 5 grid.
    if (Has("tCityHall")) {
      // The hall is fetched as building 1. A level with no hall data, or with an empty
      // UnlockRegions, opens nothing and is passed over.
      for (int level = 1; level <= m_Tables.GetBuildingMaxLevel(1); ++level) {
        const auto* hall =
            dynamic_cast<const CityHallLevelData*>(m_Tables.GetTableBuildingLevelData(1, level));
        if (!hall || hall->UnlockRegions.empty()) continue;
        std::optional<base::Json> regions = base::TryParseJson(hall->UnlockRegions);
        const std::string row = "level " + std::to_string(level);
        if (!regions || !regions->is_array()) Fail(Table("tCityHall"), row, "UnlockRegions is a JSON array");
        for (const base::Json& r : *regions) {
          // Ids must be strings, so [3] fails and ["3"] passes; "25" is a number but lies beyond
          // the last region. The type is tested before get, which throws on a non-string.
          std::optional<int> index =
              r.is_string() ? base::ParseNumber<int>(r.get<std::string>()) : std::nullopt;
          if (!index || *index < 0 || *index > 24)
            Fail(Table("tCityHall"), row, "regions are \"0\" to \"24\"");
        }
      }
    }
  }

  // Whether an archive holds any model yet: one whose models are still to come is passed over, as tables are.
  bool HasModels(std::string_view archive) const {
    // The inner map is sorted by key, so all models stand together behind their "kind/" prefix.
    // lower_bound lands on the first key not below that prefix, and the archive holds a model
    // exactly when that key starts with it.
    auto type = m_Pack.Archives().find(std::string(archive));
    if (type == m_Pack.Archives().end()) return false;
    auto first = type->second.lower_bound(std::string(kModelKind) + "/");
    return first != type->second.end() && first->first.starts_with(std::string(kModelKind) + "/");
  }
  void Model(const std::string& source, const std::string& row, std::string_view archive,
             const std::string& name) const {
    // Strict: an archive that is missing or has no models fails too. Callers therefore ask
    // HasModels first.
    auto type = m_Pack.Archives().find(std::string(archive));
    if (type == m_Pack.Archives().end() || !type->second.contains(std::string(kModelKind) + "/" + name))
      Fail(source, row, "there is no model " + name + " in the " + std::string(archive) + " archive");
  }
  // A model of any archive: the prefabs step scripts show, battle grounds and camera set-ups. Checked once
  // the content has models at all.
  void AnyModel(const std::string& source, const std::string& row, const std::string& name) const {
    if (name.empty() || NamesNone(name)) return;
    // One pass answers two questions: whether some archive has this model, and whether any archive
    // has models at all. Only when the first is no and the second yes is the name a fault.
    bool any = false;
    for (const auto& [type, entries] : m_Pack.Archives()) {
      if (entries.contains(std::string(kModelKind) + "/" + name)) return;
      any = any || HasModels(type);
    }
    if (any) Fail(source, row, "there is no model " + name);
  }
  // Every model a step script's UsePrefab shows.
  void Prefabs() {
    for (const fs::path& file : m_Pack.Sources("steps", ".txt")) {
      const std::string source = m_Pack.SourceName(file);
      int line = 0;
      for (const std::string& text : base::Split(m_Pack.ReadSource(file), '\n')) {
        ++line;
        std::string_view code(text);
        // Cuts off a trailing comment, so a prefab named after '#' is not checked. With no '#',
        // find gives npos and the whole line stays.
        code = code.substr(0, code.find('#'));
        if (code.find("UsePrefab") == std::string_view::npos) continue;
        static constexpr std::string_view kPrefab = "prefab=";
        // The search minds case, so the verb UsePrefab itself is not mistaken for the "prefab="
        // field.
        size_t at = code.find(kPrefab);
        if (at == std::string_view::npos) continue;
        // A building's prefab (type 2) names its model item, whose models are checked with the buildings.
        if (code.find("type=2") != std::string_view::npos) continue;
        // The name runs to the next space, tab or carriage return: "UsePrefab type=1 prefab=Hit_01
        // x=2" gives "Hit_01". The carriage return matters for files with Windows line ends, since
        // the text was split on '\n' alone.
        std::string_view name = code.substr(at + kPrefab.size());
        name = name.substr(0, name.find_first_of(" \t\r"));
        AnyModel(source, "line " + std::to_string(line), std::string(name));
      }
    }
  }
  // Every variant of every level of a building's model item is a model of the building archive.
  void BuildingModels(const std::string& row, const std::string& item, const TableModelData& models) const {
    // Keeps Model from failing every building while the archive has no models yet.
    if (!HasModels(kBuildingArchive)) return;
    // A cell may list variants parted by '#': "HouseA#HouseB" needs both models, and empty pieces
    // are skipped. An item missing from the table returns quietly, as Buildings has already asked
    // for its names.
    const std::vector<std::string>* levels = FindOrNull(models.m_Data, item);
    if (!levels) return;
    for (const std::string& cell : *levels)
      for (const std::string& variant : base::Split(cell, '#'))
        if (!variant.empty()) Model(Table("tModelBuilding"), row, kBuildingArchive, variant);
  }
  // The models the city asks for by name: scaffolds and veils of footprints up to 4 x 4, the locked
  // regions' decorations and the ground.
  void CityModels() {
    if (!HasModels(kBuildingArchive)) return;
    const std::string source = "the city";
    // The name is built from x and then y, so 2 by 3 asks for "Scaffold_23" and 3 by 2 for
    // "Scaffold_32". All 16 pairs are needed, two models each; with 25 region decorations and the
    // ground that makes 58 models.
    for (int x = 1; x <= 4; ++x) {
      for (int y = 1; y <= 4; ++y) {
        const std::string sides = std::to_string(x) + std::to_string(y);
        Model(source, "construction", kBuildingArchive, "Scaffold_" + sides);
        Model(source, "construction", kBuildingArchive, "Veil_" + sides);
      }
    }
    for (int region = 0; region < 25; ++region)
      Model(source, "region " + std::to_string(region), kBuildingArchive, "tree_" + std::to_string(region));
    Model(source, "ground", kBuildingArchive, "Ground");
  }

  void Regions() {
    // A region's items are checked by the same rules as a building's required items, so a locked
    // region may also ask for none.
    auto table = Table::Make<TableRegions>();
    for (const auto& [index, region] : table->RegionDatas)
      Items(Table("tRegionsCondition"), "region " + std::to_string(index), region.Items);
  }

  void PlayerLevels() {
    auto table = Table::Make<TablePlayerLevel>();
    // An empty LevelUpReward passes: a level need not give anything.
    for (const auto& [level, data] : table->PlayerLevelDatas)
      Items(Table("tPlayerLevel"), "level " + std::to_string(level), data.LevelUpReward);
  }

  // Each league's name and the items of its season bonus.
  void Leagues() {
    auto table = Table::Make<TableLeague>();
    for (const auto& [id, league] : table->LeagueDatas) {
      const std::string row = "league " + std::to_string(id);
      Text(Table("tLeague"), row, league.Tier);
      Items(Table("tLeague"), row, league.PeriodBonus);
    }
  }

  // The smaller city and progress tables: the texts they show and the items they give.
  void City() {
    // Run calls this method without a guard, so each block tests for its own table and the absence
    // of one leaves the others checked.
    if (Has("tResource")) {
      for (const auto& [id, pack] : m_Tables.GetShopResourceDatas()) {
        Text(Table("tResource"), "pack " + std::to_string(id), pack.Name);
        Text(Table("tResource"), "pack " + std::to_string(id), pack.Description);
      }
    }
    if (Has("PlayerTitle")) {
      auto titles = Table::Make<PlayerTitleConfig>();
      for (const PlayerTitleConfigData& title : titles->m_ListData)
        Text(Table("PlayerTitle"), "level " + std::to_string(title.m_level), title.m_title);
    }
    if (Has("tTips")) {
      auto tips = Table::Make<TableTips>();
      for (const auto& [type, list] : tips->tipTypeDic)
        for (const TableTipData& tip : list)
          Text(Table("tTips"), "tip " + std::to_string(tip.Id), tip.TextId);
    }
    if (Has("tFeedback")) {
      auto feedback = Table::Make<TableFeedback>();
      for (const auto& [id, row] : feedback->FeedbackDatas) {
        const std::string where = "feedback " + std::to_string(id);
        // The type decides how Content is read, so an icon bubble must be left before the text is
        // parsed as JSON.
        if (row.Type == 0) continue;  // an icon bubble
        std::optional<base::Json> keys = base::TryParseJson(row.Content);
        // Stricter than an item list: empty content and an empty array both fail, since a text
        // bubble needs at least one text to show.
        if (!keys || !keys->is_array() || keys->empty())
          Fail(Table("tFeedback"), where, "a text bubble's content is a JSON array of text keys");
        for (const base::Json& key : *keys) {
          if (!key.is_string()) Fail(Table("tFeedback"), where, "a text bubble's content holds text keys");
          Text(Table("tFeedback"), where, key.get<std::string>());
        }
      }
    }
    if (Has("tConsumables")) {
      auto items = Table::Make<TableConsumables>();
      for (const auto& [id, row] : items->m_ConsumablesData) {
        Text(Table("tConsumables"), "item " + std::to_string(id), row.m_Name);
        Text(Table("tConsumables"), "item " + std::to_string(id), row.m_Description);
      }
    }
    // This table is read as one record, so the column name takes the place of a row in the
    // message.
    if (Has("tProperty")) Items(Table("tProperty"), "InvitedAward", m_Tables.GetPropertyData().InvitedRwd);
    // Crafted gems become the player's items.
    auto gem = [this](const std::string& source, const std::string& row, int id) {
      if (!Has("tConsumables") || !m_Tables.GetTableConsumablesData(id))
        Fail(source, row, "gem " + std::to_string(id) + " is not an item of tConsumables");
    };
    if (Has("tGemTime")) {
      auto gems = Table::Make<TableGemTime>();
      for (const auto& [id, seconds] : gems->GemTimeDatas)
        gem(Table("tGemTime"), "gem " + std::to_string(id), id);
    }
    if (Has("tGemFactory")) {
      const int factory = static_cast<int>(eBuildingID::GemFactory);
      for (int level = 1; level <= m_Tables.GetBuildingMaxLevel(factory); ++level) {
        // The cast gives null when the level is missing or is not a gem factory row. gems is then
        // left empty and the level fails below, whereas a hall level without data is passed over.
        const auto* row =
            dynamic_cast<const GemFactoryLevelData*>(m_Tables.GetTableBuildingLevelData(factory, level));
        std::optional<base::Json> gems = row ? base::TryParseJson(row->UnlockGems) : std::nullopt;
        const std::string where = "level " + std::to_string(level);
        if (!gems || !gems->is_array()) Fail(Table("tGemFactory"), where, "UnlockGems is a JSON array");
        for (const base::Json& id : *gems) {
          std::optional<int> number =
              id.is_string() ? base::ParseNumber<int>(id.get<std::string>()) : std::nullopt;
          // The list holds strings, so ["7"] passes this test and [7] does not. The number is then
          // checked as an item like the gems above.
          if (!number) Fail(Table("tGemFactory"), where, "UnlockGems holds gem ids as texts");
          gem(Table("tGemFactory"), where, *number);
        }
      }
    }
  }

  // The columns whose cells name a sprite: icons, portraits, splash pictures and bubbles. They are read from
  // the sources, so a fault names the line; a content folder without pictures yet is passed over.
  void Sprites() {
    struct Column {
      const char* table;
      const char* column;
    };
    static constexpr Column kColumns[] = {
        {"tMonsters", "Icon"},    {"tMonsters", "Splash"},    {"tATBActions", "Icon"},
        {"tBuffs", "ImageName"},  {"tPassiveSkills", "Icon"}, {"tWall", "Icon"},
        {"tPveSections", "Icon"}, {"tPveLevels", "Icon"},     {"tPveNPC", "NpcIcon"},
        {"tTrainer", "Image"},    {"tTrainerCards", "Icon"},  {"tConsumables", "IconSubpath"},
        {"tResource", "Icon"},    {"tFeedback", "Icon"},      {"tBuildings", "Icon"},
    };
    // No sprites at all means the pictures are still to come. From the first one on, every filled
    // cell in these columns must find its picture.
    if (m_Sprites.empty()) return;
    for (const Column& c : kColumns) {
      // The table need not be packed for this: the CSV source alone is read, and a table without a
      // file is skipped.
      const fs::path file = m_Pack.Options().content / "tables" / (std::string(c.table) + ".csv");
      if (!fs::is_regular_file(file)) continue;
      const std::string source = m_Pack.SourceName(file);
      std::vector<CsvRecord> records = ParseCsv(m_Pack.ReadSource(file), source);
      if (records.empty()) continue;
      const std::vector<std::string>& header = records.front().cells;
      // Columns are found by their header text, so their order in the file is free. A table
      // without the column is passed over, which also means a misspelt header switches its check
      // off.
      auto at = std::find(header.begin(), header.end(), c.column);
      if (at == header.end()) continue;
      const size_t index = static_cast<size_t>(at - header.begin());
      for (size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& cells = records[r].cells;
        // A row may be shorter than the header; a missing cell counts as an empty one, meaning no
        // picture.
        if (index >= cells.size() || cells[index].empty()) continue;
        // The cell must equal a file's stem, case included, and "none" has no special meaning
        // here. The record's own line is reported, as in "tables/tWall.csv:7: column Icon: there
        // is no sprite Brick in sprites/".
        if (!m_Sprites.contains(cells[index]))
          Fail(source + ":" + std::to_string(records[r].line), std::string("column ") + c.column,
               "there is no sprite " + cells[index] + " in sprites/");
      }
    }
  }

  // Only referred to, so the pack must outlive this object.
  Pack& m_Pack;
  ConfigLibInterface m_Tables;
  std::set<std::string> m_Sprites;
  // Empty means there are no texts yet, not that every key is wrong; see Text.
  std::set<std::string> m_TextKeys;
  std::set<std::string> m_LevelFilesUsed;
};

// Puts a handler in place through which tables read their bytes from the pack just built, runs the
// checks, and takes the handler away again. It works on finished entries, so anything added to the
// archives afterwards goes unchecked.
void CheckReferences(Pack& pack) {
  if (!pack.Options().followReferences) return;
  const auto& archives = pack.Archives();
  // The handler is shared by all tables and refers to this pack's archives, so it must not stay
  // behind once the step is over. An unknown archive or name gives nullopt; otherwise the table
  // gets its own copy of the bytes.
  RawTable::SetBytesHandler([&archives](const std::string& name) -> std::optional<std::vector<uint8_t>> {
    auto archive = archives.find(std::string(kDataArchive));
    if (archive == archives.end()) return std::nullopt;
    auto it = archive->second.find(std::string(kBytesKind) + "/" + name);
    if (it == archive->second.end()) return std::nullopt;
    return std::vector<uint8_t>(it->second.bytes.begin(), it->second.bytes.end());
  });
  // The handler is cleared on both ways out. Rethrowing keeps the original exception, so the
  // PackError with its source and row reaches the caller.
  try {
    // The temporary is destroyed at the end of this statement, while the handler is still in
    // place.
    References(pack).Run();
  } catch (...) {
    RawTable::SetBytesHandler({});
    throw;
  }
  RawTable::SetBytesHandler({});
}

// The step is registered by constructing this object when the program starts; nothing else in the
// file calls CheckReferences.
const RegisterPackStep kReferences("references", 90, CheckReferences);

}  // namespace

}  // namespace pack
