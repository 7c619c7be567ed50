#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatables/BattleTables.h"

// Skill descriptions with placeholders for numbers from the battle tables:
// "{a101.s0.AttackDamage.Multiply100}" selects skill 101, the buff in its first self slot, and shows that
// buff level's attack damage times 100. A placeholder's inside is split on "." into parts, each a command
// name (any case) and its parameter.
class TextWithTableValue {
 public:
  class TextCmd;

  // One expansion: the text, and the records the commands have selected.
  struct TextUnit {
    enum class eDataSource { None = 0, Buff = 1 };

    std::string m_Str;
    eDataSource m_DataSource = eDataSource::None;  // a buff has been selected in the current placeholder
    std::optional<ConfigLib::TableATBSkillLevelData> m_SkillData;  // kept from placeholder to placeholder
    std::optional<ConfigLib::TableBuffListData> m_BuffListData;  // absent when the selected slot has no buff
    std::optional<ConfigLib::TableBuffData> m_BuffData;
    const std::vector<std::unique_ptr<TextCmd>>* m_Cmds = nullptr;
  };

  // One placeholder: from its "{" to just past its "}" (past the value once replaced).
  struct SubTextUnit {
    size_t m_Start = 0;
    size_t m_End = 0;
    TextUnit* m_Text = nullptr;

    // The inside between the braces, white space trimmed.
    std::string TrimmedText() const;
  };

  class TextCmd {
   public:
    virtual ~TextCmd() = default;
    virtual std::string_view GetCmdName() const = 0;
    // The new value from the parameter text and the value so far.
    virtual std::string Process(SubTextUnit& s, std::string_view param, const std::string& input) const = 0;
    // When the part begins with the name (any case): the output is Process of the rest, and true.
    bool TryProcess(SubTextUnit& s, std::string_view trimmedStr, const std::string& input,
                    std::string& output) const;
  };

  // `tt` with every placeholder replaced by its value; a text without a complete placeholder is unchanged.
  static std::string GetBuffText(std::string_view tt);

  // What a value is when the buff it reads was never selected, or is missing.
  static constexpr std::string_view kNoBuff = "#@!";
};
