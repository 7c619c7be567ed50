#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "simulation/math/SovoFloat.h"

namespace AILib {

class SovoAIBrain;
class SovoAIBrain_Ammo;
class SovoContext;

// The developer's per-hit dump: the working of the damage formula, then every living battle monster of both
// sides with its stats and buffs, handed with a file name to the facade's debug-file receiver. It gathers
// only while SovoConstants::s_DebugPrint is on and a receiver is installed; otherwise nothing runs.
class SovoDebugInfo {
 public:
  // Begins an empty text when the facade holds a receiver.
  static void StartPrint(SovoContext& context);
  // Appends one line while a text is being gathered.
  static void Print(const std::string& str);
  // Appends the snapshot of every living battle monster and names the dump after the hit.
  static void Print(SovoContext& context, const SovoAIBrain_Ammo& ammoBrain);
  // Hands the file name and the text to the receiver and drops the text.
  static void EndPrint();
  // While set, passive buffs report their stored values, so that printing them changes nothing.
  static void StartDebugPrint();
  static void EndDebugPrint();
  // The name without any "ATB", and then without any "Monster".
  static std::string TrimName(std::string name);

  // The dump's value texts: fixed point as its single-precision value, booleans as True or False.
  static std::string Text(SovoFloat value);
  static std::string Text(bool value) { return value ? "True" : "False"; }
  static std::string Text(int32_t value) { return std::to_string(value); }

  static bool Gathering() { return m_SB.has_value(); }
  static const std::string& FileName() { return s_FileName; }

 private:
  static void PrintMonster(SovoContext& context, SovoAIBrain& monster);

  static inline std::optional<std::string> m_SB;
  static inline std::string s_FileName;
};

}  // namespace AILib
