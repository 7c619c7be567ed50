/*
 * Declares the tables behind what the player sees and hears: models, sounds, character images,
 * display texts, dialogues, the tutorial and tips. The column arrays and schemas come first, then
 * for each table a record type and a class that names its file and parses its rows into public
 * containers. Seven tables with the same layout share TableModel and differ just in the schema
 * given to ModelTable. Dialogues take two stages: TableDialogues maps an id to a table file, and a
 * TableDialogueStep holds the steps of one dialogue.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

namespace columns {
using enum eCellType;
// Item name, then the model variants of levels 1 to 30, each a "#" list.
inline constexpr Column Model[] = {{0, "ItemName", Text}, {1, "Level", TextList, '#', 30}};
// There is no id column: a sound's number comes from its row, so inserting or reordering rows
// changes the numbers.
inline constexpr Column Sound[] = {{0, "Name", Text}, {1, "FadeoutMusic", Flag}};
inline constexpr Column CharacterImage[] = {
    {0, "Key", Text}, {1, "Body", Text}, {2, "Head", Text}, {3, "Pos", Text}};
inline constexpr Column DisplayIds[] = {{0, "Id", Int}, {1, "Text", Text}};
inline constexpr Column Dialogues[] = {{0, "Id", Int}, {1, "TableFile", Text}};
inline constexpr Column DialogueSteps[] = {{0, "Step", Int},     {1, "Target", Text}, {2, "Action", Text},
                                           {3, "Content", Text}, {4, "Time", Float},  {5, "Mode", Text},
                                           {6, "Param1", Text},  {7, "Param2", Text}, {8, "Param3", Text}};
// The step's own NextStepId sits beside the sub-step cells, so it is repeated on each row of a
// step.
inline constexpr Column Tutorial[] = {
    {0, "StepId", Int},         {1, "NextStepId", Int}, {2, "SubStepId", Int}, {3, "NextSubStepId", Int},
    {4, "StartCondition", Int}, {5, "Action", Int},     {6, "ActionV", Int},   {7, "FinishCondition", Int},
    {8, "FinishV", Int},        {9, "Delay", Float},    {10, "KeyStep", Flag}};
inline constexpr Column Tips[] = {{0, "Id", Int}, {1, "TextId", Text}, {2, "Type", Int}};
}  // namespace columns

namespace schema {
// The seven model schemas point at the same Column array, so a change to columns::Model affects
// all of them.
inline constexpr TableSchema ModelBuilding{"ModelBuilding", "tModelBuilding", columns::Model};
inline constexpr TableSchema ModelWall{"ModelWall", "tModelWall", columns::Model};
inline constexpr TableSchema ModelMonster{"ModelMonster", "tModelMonster", columns::Model};
inline constexpr TableSchema ModelAmmo{"ModelAmmo", "tModelAmmo", columns::Model};
inline constexpr TableSchema ModelTurret{"ModelTurret", "tModelTurret", columns::Model};
inline constexpr TableSchema ModelUnit{"ModelUnit", "tModelUnit", columns::Model};
inline constexpr TableSchema SelectSound{"SelectSound", "tSelectSound", columns::Model};
// The schema, the column array and the row struct are separate names kept in separate scopes;
// schema::Sound and columns::Sound can therefore share a name.
inline constexpr TableSchema Sound{"Sound", "tSound", columns::Sound};
inline constexpr TableSchema CharacterImage{"CharacterImage", "tCharacterImage", columns::CharacterImage};
inline constexpr TableSchema DisplayIds{"DisplayIds", "tDisplayIds", columns::DisplayIds};
inline constexpr TableSchema Dialogues{"Dialogues", "tDialogues", columns::Dialogues};
inline constexpr TableSchema DialogueSteps{"DialogueSteps", "", columns::DialogueSteps};
inline constexpr TableSchema Tutorial{"Tutorial", "tTutorial", columns::Tutorial};
inline constexpr TableSchema Tips{"Tips", "tTips", columns::Tips};
}  // namespace schema

// --- models ------------------------------------------------------------------------------------------

class TableModelData {
 public:
  // Must equal the cell count of the Level column, since ParseData reads that many cells. ItemName
  // takes column 0, so level 1 is column 1 and level 30 is column 30.
  static constexpr int kLevels = 30;

  // The variant at `index` of the item's level cell, or the first variant when `index` is past the last;
  // empty for an unknown item.
  std::string GetModelName(const std::string& itemName, int level, int index) const;

  // Cells are kept whole and split on each lookup, so the variants of a level are still joined by
  // "#" here.
  base::OrderedMap<std::string, std::vector<std::string>> m_Data;  // item -> its 30 level cells
};

// Which model (or sound) an item shows at each level.
class TableModel : public Table {
 public:
  // Holds the parsing shared by the model tables and leaves the file name to ModelTable.
  TableModel();
  ~TableModel() override;

  void ParseData() override;
  TableModelData m_Data;
};

// Takes the schema by reference as a template argument, so each schema gives a distinct type with
// its own file name and no data member for it. This works because the schemas are inline constexpr
// objects with a fixed identity across the program.
template <const TableSchema& Schema>
class ModelTable : public TableModel {
 public:
  std::string GetFileName() const override { return std::string(Schema.file); }
};

using TableModelBuilding = ModelTable<schema::ModelBuilding>;
using TableModelWall = ModelTable<schema::ModelWall>;
using TableModelMonster = ModelTable<schema::ModelMonster>;
using TableModelAmmo = ModelTable<schema::ModelAmmo>;
using TableModelTurret = ModelTable<schema::ModelTurret>;
using TableModelUnit = ModelTable<schema::ModelUnit>;
using TableSelectSound = ModelTable<schema::SelectSound>;

// Compiled once, in PresentationTables.cpp.
extern template class ModelTable<schema::ModelBuilding>;
// Tells other source files not to instantiate the class themselves. A new model table needs a
// schema, an alias, a line here and the matching definition in the source file.
extern template class ModelTable<schema::ModelWall>;
extern template class ModelTable<schema::ModelMonster>;
extern template class ModelTable<schema::ModelAmmo>;
extern template class ModelTable<schema::ModelTurret>;
extern template class ModelTable<schema::ModelUnit>;
extern template class ModelTable<schema::SelectSound>;

// --- sounds, pictures, display ids -------------------------------------------------------------------

class TableSoundData {
 public:
  // Takes the name by value and moves it in, so a temporary string is not copied. The class has no
  // setters, so the list and the map can share one object without either seeing it change.
  TableSoundData(std::string name, bool fadeoutMusic)
      : m_Name(std::move(name)), m_FadeoutMusic(fadeoutMusic) {}
  const std::string& Name() const { return m_Name; }
  bool FadeoutMusic() const { return m_FadeoutMusic; }

 private:
  std::string m_Name;
  bool m_FadeoutMusic;
};

// Every sound; a sound's number is its row. Rows named "none" are numbered but not named.
class TableSound : public Table {
 public:
  TableSound();
  ~TableSound() override;

  std::string GetFileName() const override { return std::string(schema::Sound.file); }
  void ParseData() override;
  // Throws KeyError for a number outside the list, so the reference is valid whenever the call
  // returns.
  const TableSoundData& GetTableSoundData(int id) const;
  // Returns null for an unknown name, and also for "none", which is never entered in the map. The
  // table keeps ownership of the result.
  const TableSoundData* GetTableSoundData(const std::string& name) const;

  std::vector<std::shared_ptr<TableSoundData>> m_ListData;
  // Points at the same objects as m_ListData, so it can be smaller than the list but holds no
  // sound of its own.
  base::OrderedMap<std::string, std::shared_ptr<TableSoundData>> m_TableData;
};

struct CharImageData {
  std::string Body;
  std::string Head;
  std::string Pos;
};

class TableCharImages : public Table {
 public:
  TableCharImages();
  ~TableCharImages() override;

  std::string GetFileName() const override { return std::string(schema::CharacterImage.file); }
  void ParseData() override;
  base::OrderedMap<std::string, CharImageData> CharImageDatas;
};

class TableDisplayIds : public Table {
 public:
  TableDisplayIds();
  ~TableDisplayIds() override;

  std::string GetFileName() const override { return std::string(schema::DisplayIds.file); }
  void ParseData() override;
  base::OrderedMap<int, std::string> DisplayIdDatas;
};

// --- dialogues and tutorial --------------------------------------------------------------------------

struct DialogueData {
  int Id = 0;
  // Names the table with this dialogue's steps; the steps themselves are not stored here.
  std::string TableFile;
};

class TableDialogues : public Table {
 public:
  TableDialogues();
  ~TableDialogues() override;

  std::string GetFileName() const override { return std::string(schema::Dialogues.file); }
  void ParseData() override;
  base::OrderedMap<int, DialogueData> DialogueDatas;
};

// One event of a dialogue step. ParseData fills it by position, so the order of these fields must
// match the order of the values there.
struct DialogueEventData {
  int Step = 0;
  std::string Target;
  std::string Action;
  std::string Content;
  float Time = 0;
  std::string Mode;
  std::string Param1;
  std::string Param2;
  std::string Param3;

  std::string ToDebugString() const;
};

// One dialogue's steps, each a list of events in row order.
class TableDialogueStep : public EntityTable {
 public:
  TableDialogueStep();
  ~TableDialogueStep() override;

  void ParseData() override;
  base::OrderedMap<int, std::vector<DialogueEventData>> DialogueStepDatas;
  // The highest step number seen, not the number of steps: steps 1, 2 and 5 give 5.
  int MaxStep = 0;
};

// One tutorial row. It repeats its StepId, so a copy of it can still be traced to its step.
struct SubStepData {
  int StepId = 0;
  int SubStepId = 0;
  int NextSubStepId = 0;
  int StartCondition = 0;
  int Action = 0;
  int ActionV = 0;
  int FinishCondition = 0;
  int FinishV = 0;
  float Delay = 0;
  bool KeyStep = false;
};

struct StepData {
  int StepId = 0;
  int NextStepId = 0;
  // The sub-step of the step's first row in the file, which need not be the one with the lowest
  // id.
  int FirstSubStepId = 0;
  base::OrderedMap<int, SubStepData> SubSteps;
};

class TableTutorial : public Table {
 public:
  TableTutorial();
  ~TableTutorial() override;

  std::string GetFileName() const override { return std::string(schema::Tutorial.file); }
  void ParseData() override;
  base::OrderedMap<int, StepData> TutorialDatas;
};

struct TableTipData {
  int Id = 0;
  std::string TextId;
  int Type = 0;
};

// Loading-screen tips by type.
class TableTips : public Table {
 public:
  TableTips();
  ~TableTips() override;

  std::string GetFileName() const override { return std::string(schema::Tips.file); }
  void ParseData() override;
  // The reference points into the table, so copy the list if it must outlive it.
  const std::vector<TableTipData>& GetTableListByType(int type) const;
  // A type gets its list when its first row is parsed, so a type without tips has no entry instead
  // of an empty list.
  base::OrderedMap<int, std::vector<TableTipData>> tipTypeDic;
};

}  // namespace ConfigLib
