/*
 * Turns raw rows into the model, sound, picture, dialogue, tutorial and tip tables and answers
 * lookups on them. The ParseData methods share one shape: visit the rows in order, wrap each in a
 * Row bound to a schema, read cells by column name and store the record. Where a key stands for
 * one record, the row number goes to AddUnique with it; where a key groups several, as for
 * dialogue steps and tips, records are appended in row order.
 */
#include "datatables/PresentationTables.h"

#include "base/Format.h"
#include "base/Strings.h"

namespace ConfigLib {
namespace {

// Matches the whole name in any ASCII letter case, so None and NONE count but none2 does not.
bool IsNone(const std::string& name) {
  return base::EqualsIgnoringCaseAscii(name, "none");
}

}  // namespace

std::string TableModelData::GetModelName(const std::string& itemName, int level, int index) const {
  const std::vector<std::string>* levels = FindOrNull(m_Data, itemName);
  if (!levels) return {};
  // Levels count from 1 and the vector from 0, so level 1 reads entry 0. Since at() checks the
  // range, level 0 or 31 throws std::out_of_range; the cast turns -1 into a huge index, which is
  // caught too.
  const std::string& cell = levels->at(std::size_t(level - 1));
  std::vector<std::string> variants = base::Split(cell, '#');
  // For a cell of a#b#c, index 1 gives b, while 3 or -1 falls back to a.
  return index >= 0 && std::size_t(index) < variants.size() ? variants[index] : variants.front();
}

void TableModel::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    // All model tables share columns::Model, so the building schema reads the rows of each of
    // them.
    Row<schema::ModelBuilding> row(*m_Raw, r);
    std::vector<std::string> levels;
    for (int i = 0; i < TableModelData::kLevels; ++i)
      levels.push_back(row.Str("Level", i));
    AddUnique(m_Data.m_Data, row.Str("ItemName"), std::move(levels), r);
  }
}

void TableSound::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Sound> row(*m_Raw, r);
    auto sound = std::make_shared<TableSoundData>(row.Str("Name"), row.Flag("FadeoutMusic"));
    // Every row goes in, "none" included, because a sound's number is its position here; skipping
    // one would renumber all that follow.
    m_ListData.push_back(sound);
    // "none" rows can occur many times, so they stay out of the map, where they would compete for
    // one key. The list and the map share the same object.
    if (!IsNone(sound->Name())) AddUnique(m_TableData, sound->Name(), sound, r);
  }
}

const TableSoundData& TableSound::GetTableSoundData(int id) const {
  // The sign is tested before the cast, as a negative id has no meaning as a size_t. A bad number
  // throws KeyError, whereas the lookup by name returns null.
  if (id < 0 || std::size_t(id) >= m_ListData.size()) {
    throw KeyError("Sound number " + std::to_string(id) + " is not in the table.");
  }
  return *m_ListData[std::size_t(id)];
}

const TableSoundData* TableSound::GetTableSoundData(const std::string& name) const {
  auto it = m_TableData.find(name);
  return it == m_TableData.end() ? nullptr : it->second.get();
}

void TableCharImages::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::CharacterImage> row(*m_Raw, r);
    AddUnique(CharImageDatas, row.Str("Key"), CharImageData{row.Str("Body"), row.Str("Head"), row.Str("Pos")},
              r);
  }
}

void TableDisplayIds::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::DisplayIds> row(*m_Raw, r);
    AddUnique(DisplayIdDatas, row.Int("Id"), row.Str("Text"), r);
  }
}

void TableDialogues::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Dialogues> row(*m_Raw, r);
    DialogueData d{row.Int("Id"), row.Str("TableFile")};
    AddUnique(DialogueDatas, d.Id, d, r);
  }
}

std::string DialogueEventData::ToDebugString() const {
  return "{Step=" + std::to_string(Step) + "\nTarget=" + Target + "\nAction=" + Action +
         "\nContent=" + Content + "\nTime=" + base::Format("{0}", Time) + "\nMode=" + Mode +
         "\nParam1=" + Param1 + "\nParam2=" + Param2 + "\nParam3=" + Param3 + "\n}";
}

void TableDialogueStep::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::DialogueSteps> row(*m_Raw, r);
    DialogueEventData d{row.Int("Step"),    row.Str("Target"), row.Str("Action"),
                        row.Str("Content"), row.Float("Time"), row.Str("Mode"),
                        row.Str("Param1"),  row.Str("Param2"), row.Str("Param3")};
    // Starts from 0, so an empty dialogue leaves MaxStep at 0.
    MaxStep = std::max(MaxStep, d.Step);
    // Rows with the same step collect under one key, and their order in the file is the order of
    // the events.
    DialogueStepDatas[d.Step].push_back(std::move(d));
  }
}

void TableTutorial::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Tutorial> row(*m_Raw, r);
    SubStepData sub;
    sub.StepId = row.Int("StepId");
    sub.SubStepId = row.Int("SubStepId");
    sub.NextSubStepId = row.Int("NextSubStepId");
    sub.StartCondition = row.Int("StartCondition");
    sub.Action = row.Int("Action");
    sub.ActionV = row.Int("ActionV");
    sub.FinishCondition = row.Int("FinishCondition");
    sub.FinishV = row.Int("FinishV");
    sub.Delay = row.Float("Delay");
    sub.KeyStep = row.One("KeyStep");
    // The first row of a step creates it and supplies NextStepId and FirstSubStepId. Later rows
    // add just their sub-step, so their NextStepId cell is not read. With rows for sub-steps 10
    // and then 11, FirstSubStepId is 10.
    auto [it, created] = TutorialDatas.try_emplace(sub.StepId);
    StepData& step = it->second;
    if (created) {
      step.StepId = sub.StepId;
      step.NextStepId = row.Int("NextStepId");
      step.FirstSubStepId = sub.SubStepId;
    }
    // Sub-step ids need to be unique within a step but may recur in another. try_emplace keeps the
    // earlier record, and the repeat is reported against its column.
    if (!step.SubSteps.try_emplace(sub.SubStepId, sub).second) {
      row.Fail("SubStepId", "repeats a sub-step of its step");
    }
  }
}

// Uses a find, as operator[] would add an empty list for an unknown type and is not available on a
// const table.
const std::vector<TableTipData>& TableTips::GetTableListByType(int type) const {
  return MustFind(tipTypeDic, type, "Tip type");
}

void TableTips::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Tips> row(*m_Raw, r);
    TableTipData d{row.Int("Id"), row.Str("TextId"), row.Int("Type")};
    tipTypeDic[d.Type].push_back(std::move(d));
  }
}

// Defaulted here and not in the header, so the code that builds and destroys the tables is
// compiled in one place.
TableModel::TableModel() = default;
TableModel::~TableModel() = default;
TableSound::TableSound() = default;
TableSound::~TableSound() = default;
TableCharImages::TableCharImages() = default;
TableCharImages::~TableCharImages() = default;
TableDisplayIds::TableDisplayIds() = default;
TableDisplayIds::~TableDisplayIds() = default;
TableDialogues::TableDialogues() = default;
TableDialogues::~TableDialogues() = default;
TableDialogueStep::TableDialogueStep() = default;
TableDialogueStep::~TableDialogueStep() = default;
TableTutorial::TableTutorial() = default;
TableTutorial::~TableTutorial() = default;
TableTips::TableTips() = default;
TableTips::~TableTips() = default;

// These match the extern template lines in the header one for one. An extern line without its
// partner here can leave the linker without the class's code.
template class ModelTable<schema::ModelBuilding>;
template class ModelTable<schema::ModelWall>;
template class ModelTable<schema::ModelMonster>;
template class ModelTable<schema::ModelAmmo>;
template class ModelTable<schema::ModelTurret>;
template class ModelTable<schema::ModelUnit>;
template class ModelTable<schema::SelectSound>;

}  // namespace ConfigLib
