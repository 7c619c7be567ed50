/*
 * Replaces placeholders in braces within a text by values from the skill and buff tables. The
 * inside of the braces is a chain of commands separated by dots: selecting commands set the skill
 * or buff on the shared TextUnit and give an empty value, value commands read the selected buff,
 * and arithmetic commands turn the value so far into a new one. GetBuffText runs the chain from
 * left to right, offering each part to the command list until one accepts it by prefix. Both the
 * order of parts and the order of the list therefore matter.
 */
#include "datatables/texts/TextWithTableValue.h"

#include <cmath>
#include <functional>

#include "base/Format.h"
#include "base/Parse.h"
#include "base/Strings.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"

namespace {

using ConfigLib::TableATBActionsListData;
using ConfigLib::TableBuffData;
using SubTextUnit = TextWithTableValue::SubTextUnit;
using TextUnit = TextWithTableValue::TextUnit;

std::string Number(float value) {
  return base::ToString(value);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// Pairs a name with a function, so that a command is a list entry rather than a class of its own.
// The name is only a view; the names passed in MakeCmds are literals, which outlive it.
class Cmd : public TextWithTableValue::TextCmd {
 public:
  using Run = std::function<std::string(SubTextUnit&, std::string_view, const std::string&)>;
  Cmd(std::string_view name, Run run) : m_Name(name), m_Run(std::move(run)) {}
  std::string_view GetCmdName() const override { return m_Name; }
  std::string Process(SubTextUnit& s, std::string_view param, const std::string& input) const override {
    return m_Run(s, param, input);
  }

 private:
  std::string_view m_Name;
  Run m_Run;
};

// A command that shows a value of the selected buff level.
std::unique_ptr<Cmd> BuffValue(std::string_view name, std::function<std::string(const TableBuffData&)> get) {
  return std::make_unique<Cmd>(name,
                               [get = std::move(get)](SubTextUnit& s, std::string_view, const std::string&) {
                                 const TextUnit& unit = *s.m_Text;
                                 // The source falls back to None after each replaced placeholder,
                                 // so a buff chosen in an earlier one does not count here even
                                 // though its data is still stored.
                                 if (unit.m_DataSource != TextUnit::eDataSource::Buff || !unit.m_BuffData)
                                   return std::string(TextWithTableValue::kNoBuff);
                                 return get(*unit.m_BuffData);
                               });
}

std::unique_ptr<Cmd> FloatValue(std::string_view name, float TableBuffData::*field) {
  return BuffValue(name, [field](const TableBuffData& d) { return Number(d.*field); });
}

// A command that works on the value: a number in, a number out; anything else gives the no-buff mark.
std::unique_ptr<Cmd> Arithmetic(std::string_view name, std::function<float(float, float)> op,
                                bool takesParam) {
  return std::make_unique<Cmd>(name, [op = std::move(op), takesParam, name](
                                         SubTextUnit&, std::string_view param, const std::string& input) {
    // The input is the text left by the part before, so a value command or other arithmetic has to
    // come first in the chain.
    auto value = base::ParseNumber<float>(base::Trim(input));
    std::optional<float> operand = takesParam ? base::ParseNumber<float>(base::Trim(param)) : 0.0f;
    if (!value || !operand) {
      engine::LogError("Text command {} takes numbers, not \"{}\" and \"{}\"", name, input, param);
      return std::string(TextWithTableValue::kNoBuff);
    }
    return Number(op(*value, *operand));
  });
}

void SelectSkill(TextUnit& unit, int actionId, int level) {
  try {
    unit.m_SkillData = ConfigLib::ConfigLibInterface::Instance().GetATBSkillLevelData(actionId, level);
  } catch (const ConfigLib::KeyError& e) {
    engine::LogError("Text placeholder names a missing skill: {}", e.what());
    // Drops the earlier skill as well, so later buff selections find none instead of using the
    // wrong one.
    unit.m_SkillData.reset();
  }
}

// Selects the buff in a target or self slot of the selected skill's action; a slot without a buff, a slot
// number outside 0 to 3 or a buff that is not in the tables selects nothing, so its values show the mark.
void SelectBuff(TextUnit& unit, std::string_view param, bool self) {
  unit.m_DataSource = TextUnit::eDataSource::Buff;
  // Cleared before the checks, so an early return leaves no buff from a previous selection.
  unit.m_BuffListData.reset();
  unit.m_BuffData.reset();
  auto slot = base::ParseNumber<int>(base::Trim(param));
  if (!unit.m_SkillData || !slot || *slot < 0 || *slot > 3) return;
  const TableATBActionsListData& action = unit.m_SkillData->m_ActionData;
  const TableATBActionsListData::InnerBuffInfo* slots[2][4] = {
      {&action.m_TargetBuff1, &action.m_TargetBuff2, &action.m_TargetBuff3, &action.m_TargetBuff4},
      {&action.m_SelfBuff1, &action.m_SelfBuff2, &action.m_SelfBuff3, &action.m_SelfBuff4}};
  // Slots count from 0 and the fields from 1: parameter 2 with self set is m_SelfBuff3.
  const auto& info = *slots[self ? 1 : 0][*slot];
  if (info.m_BuffId == 0) return;
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::TableBuffListData* list = tables.GetBuffListData(info.m_BuffId);
  if (!list) return;
  try {
    // The level is fetched first because the look-up may throw; the list entry is stored only once
    // it succeeded, so on that path both stay empty.
    unit.m_BuffData = tables.GetBuffData(info.m_BuffId, info.m_BuffLv);
    unit.m_BuffListData = *list;
  } catch (const ConfigLib::KeyError& e) {
    engine::LogError("Text placeholder names a missing buff level: {}", e.what());
  }
}

// Order matters, since the first name that is a prefix of the part wins. The commands a and s come
// after every longer name with the same first letter: with a ahead of Abs, the part Abs would run
// a with the parameter bs. A new name starting with a, s or t has to go before that one-letter
// command.
std::vector<std::unique_ptr<TextWithTableValue::TextCmd>> MakeCmds() {
  std::vector<std::unique_ptr<TextWithTableValue::TextCmd>> cmds;
  // Selecting commands return an empty string, so they also wipe the value so far and leave no
  // trace in the text when a placeholder holds nothing else.
  auto empty = [](auto select) {
    return [select](SubTextUnit& s, std::string_view param, const std::string&) {
      select(*s.m_Text, param);
      return std::string();
    };
  };
  cmds.push_back(FloatValue("Agility", &TableBuffData::m_Agility));
  cmds.push_back(Arithmetic(
      "Abs", [](float v, float) { return std::fabs(v); }, false));
  cmds.push_back(FloatValue("ARSpeedScale", &TableBuffData::m_ARSpeedScale));
  cmds.push_back(FloatValue("APSpeedScale", &TableBuffData::m_APSpeedScale));
  cmds.push_back(FloatValue("AttackDamage", &TableBuffData::m_AttackDamage));
  cmds.push_back(std::make_unique<Cmd>("a", empty([](TextUnit& unit, std::string_view param) {
                                         if (auto id = base::ParseNumber<int>(base::Trim(param)))
                                           SelectSkill(unit, *id, 1);
                                         else
                                           engine::LogError("Text command a takes an action id, not \"{}\"",
                                                            param);
                                       })));
  cmds.push_back(std::make_unique<Cmd>(
      "t", empty([](TextUnit& unit, std::string_view param) { SelectBuff(unit, param, false); })));
  cmds.push_back(FloatValue("Speed", &TableBuffData::m_Speed));
  cmds.push_back(std::make_unique<Cmd>(
      "s", empty([](TextUnit& unit, std::string_view param) { SelectBuff(unit, param, true); })));
  cmds.push_back(FloatValue("Critical", &TableBuffData::m_Critical));
  cmds.push_back(FloatValue("DamageTakenScale", &TableBuffData::m_DamageTakenScale));
  cmds.push_back(FloatValue("DamageReturnScale", &TableBuffData::m_DamageReturnScale));
  cmds.push_back(FloatValue("DOTMagical", &TableBuffData::m_DOTMagical));
  cmds.push_back(FloatValue("DOTTrue", &TableBuffData::m_DOTTrue));
  cmds.push_back(FloatValue("DOTPhysical", &TableBuffData::m_DOTPhysical));
  cmds.push_back(FloatValue("DOTLifeStealScale", &TableBuffData::m_DOTLifeStealScale));
  cmds.push_back(FloatValue("PhysicalDefense", &TableBuffData::m_PhysicalDefense));
  cmds.push_back(FloatValue("MagicalDefense", &TableBuffData::m_MagicalDefense));
  cmds.push_back(
      BuffValue("DurationTurns", [](const TableBuffData& d) { return std::to_string(d.m_DurationTurns); }));
  cmds.push_back(FloatValue("DurationSecs", &TableBuffData::m_DurationSecs));
  cmds.push_back(std::make_unique<Cmd>("Name", [](SubTextUnit& s, std::string_view, const std::string&) {
    const TextUnit& unit = *s.m_Text;
    if (unit.m_DataSource != TextUnit::eDataSource::Buff || !unit.m_BuffListData)
      return std::string(TextWithTableValue::kNoBuff);
    return TextManager::GetInstance().GetText(unit.m_BuffListData->m_NameId);
  }));
  cmds.push_back(Arithmetic(
      "Plus", [](float v, float p) { return v + p; }, true));
  cmds.push_back(Arithmetic(
      "Minus", [](float v, float p) { return v - p; }, true));
  cmds.push_back(Arithmetic(
      "Multiply", [](float v, float p) { return v * p; }, true));
  cmds.push_back(Arithmetic(
      "Devide", [](float v, float p) { return v / p; }, true));
  // Turns a scale into the size of its change in percent: 0.8 and 1.2 both give about 20.
  cmds.push_back(Arithmetic(
      "GetChangeABS", [](float v, float) { return std::fabs(100 - v * 100); }, false));
  cmds.push_back(std::make_unique<Cmd>("level", empty([](TextUnit& unit, std::string_view param) {
                                         auto level = base::ParseNumber<int>(base::Trim(param));
                                         if (!unit.m_SkillData || !level) return;
                                         // Takes the action id from the skill already selected, so
                                         // level belongs after a, and before t or s, because those
                                         // pick the buff from the level in force when they run.
                                         SelectSkill(unit, unit.m_SkillData->m_ActionData.m_ActionId, *level);
                                       })));
  return cmds;
}

}  // namespace

std::string TextWithTableValue::SubTextUnit::TrimmedText() const {
  std::string_view inside(m_Text->m_Str);
  // m_End is one past the closing brace: for {t0} at the start of a text, m_Start is 0 and m_End
  // 4, so two characters from index 1 are taken.
  inside = inside.substr(m_Start + 1, m_End - m_Start - 2);
  return std::string(base::Trim(inside));
}

bool TextWithTableValue::TextCmd::TryProcess(SubTextUnit& s, std::string_view trimmedStr,
                                             const std::string& input, std::string& output) const {
  std::string_view name = GetCmdName();
  if (!StartsWithIgnoringCase(trimmedStr, name)) {
    output.clear();
    return false;
  }
  output = Process(s, trimmedStr.substr(name.size()), input);
  return true;
}

// With {a12.t0.AttackDamage.Abs} and a buff whose field is -15, the value runs empty, empty, -15,
// 15. The skill stays selected for the rest of the text, so a later {t1.Speed} reads the same
// action.
std::string TextWithTableValue::GetBuffText(std::string_view tt) {
  static const std::vector<std::unique_ptr<TextCmd>> kCmds = MakeCmds();
  TextUnit unit;
  unit.m_Str = std::string(tt);
  unit.m_Cmds = &kCmds;
  size_t p = 0;
  for (;;) {
    size_t start = unit.m_Str.find('{', p);
    if (start == std::string::npos) return unit.m_Str;
    // A "}" before the "{" closes nothing: the placeholder ends at the first "}" after its "{".
    size_t end = unit.m_Str.find('}', start);
    if (end == std::string::npos || unit.m_Str.find('}', p) == std::string::npos) return unit.m_Str;
    SubTextUnit sub{start, end + 1, &unit};
    std::string value;
    for (const std::string& part : base::Split(sub.TrimmedText(), '.')) {
      std::string output;
      bool done = false;
      for (const auto& cmd : kCmds) {
        if (cmd->TryProcess(sub, part, value, output)) {
          done = true;
          break;
        }
      }
      // An unknown part is logged and skipped; the value from the part before carries on.
      if (done)
        value = std::move(output);
      else
        engine::LogError("Unknown cmd: {}", part);
    }
    unit.m_Str.replace(sub.m_Start, sub.m_End - sub.m_Start, value);
    sub.m_End = sub.m_Start + value.size();
    // Continues behind the inserted value, so braces in it are not taken as a placeholder.
    p = sub.m_End;
    unit.m_DataSource = TextUnit::eDataSource::None;
  }
}
