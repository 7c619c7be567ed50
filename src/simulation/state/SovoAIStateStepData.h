#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/Enum.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/core/SovoCacheDictionary.h"
#include "simulation/math/SovoFloat.h"

namespace AILib {

// The commands of a state's step script. Most only tell the host what to show; Loop, UpdateAI, Random,
// UseBrain and UseStepConfig mean something to the simulation.
TORV_ENUM(eSovoCmd, int32_t, DoNothing = 0, Loop = 1, UsePrefab = 2, PlayAnimation = 3, StopAnimation = 4,
          CrossFadeAnimation = 5, PlayEffect = 6, StopEffect = 7, PlaySfx = 8, OrientToTarget = 9,
          LaunchAmmo = 10, CallFunction = 11, UpdateAI = 12, ShakeCamera = 13, VeltraRotate = 14,
          VeltraMove = 15, VeltraStop = 16, UseBrain = 17, LoopStart = 18, Destroy = 19,
          KestroPlayAnimation = 20, Random = 21, UseStepConfig = 22, VeltraShake = 23, SetHurtPos = 24,
          SetAmmoPos = 25, AttachShooterObj = 26, DetachShooterObj = 27, SetShooterAmmoPos = 28,
          PlaySound = 29, PlayLineAmmoEffect = 30);

// How a random step's branch threshold is found.
TORV_ENUM(eSovoRandomValueThreshold, int32_t, FromCustomValue = 0, CriticalAttackValue = 1);

// One typed parameter of a step, parsed from its text once.
class SovoAIStateStepDataValue {
 public:
  TORV_NESTED_ENUM(eValueType, int32_t, None = 0, Float = 1, Int = 2, Bool = 3, String = 4, Float4 = 5,
                   Float3 = 6, Float2 = 7, Int4 = 8, Int3 = 9, Int2 = 10, Count = 11);

  struct Float3 {
    Float3() = default;
    Float3(float a, float b, float c) : f0(a), f1(b), f2(c) {}
    std::string ToString() const;
    friend bool operator==(const Float3&, const Float3&) = default;

    float f0 = 0.0f;
    float f1 = 0.0f;
    float f2 = 0.0f;
  };

  using Value = std::variant<std::monostate, float, int32_t, bool, std::string, Float3>;

  SovoAIStateStepDataValue() = default;
  // Parses the text for the kind; a kind that cannot be parsed fails an assertion, a text that is not a value
  // of its kind throws std::invalid_argument.
  SovoAIStateStepDataValue(eValueType valueType, const std::string& valueString);

  eValueType ValueType() const { return mValueType; }
  void SetValueType(eValueType valueType) { mValueType = valueType; }
  const Value& Obj() const { return mObj; }

  // The value as the kind the caller expects; another kind fails an assertion.
  float AsFloat() const;
  int32_t AsInt() const;
  bool AsBool() const;
  const std::string& AsString() const;
  Float3 AsFloat3() const;

  std::string ToString() const;

 private:
  eValueType mValueType = eValueType::None;
  Value mObj;
};

// One step's entries by name, as the host receives them.
using SovoAIStateStepDataTable = std::map<std::string, SovoAIStateStepDataValue>;

// One step of a script. The three entries every step has are decoded once when the text is parsed; a step
// that lacks one (valid files have all three) runs with 0 for it.
struct SovoAIStep {
  eSovoCmd c = eSovoCmd::DoNothing;
  SovoFloat t;
  eSovoRandomPath r = eSovoRandomPath::Trunk;
  SovoAIStateStepDataTable data;
};

using SovoAIStepList = std::vector<SovoAIStep>;
// A unit's step configuration: a script for each AI state, keyed by the state number.
using SovoAIStateStepFile = std::map<eSovoAIState, SovoAIStepList>;
using SovoAIStateStepFilePtr = std::shared_ptr<const SovoAIStateStepFile>;

// Reading step configuration files: the host hands over the text for a file name, and each file is parsed
// once for the whole process.
class SovoAIStateStepData {
 public:
  // The cached parse of the file; the first request asks the host for the text.
  static SovoAIStateStepFilePtr ParseDataFromFile(const std::string& fileName);
  static SovoAIStateStepFilePtr GetDataByReadingFile(const std::string& fileName);
  // An absent or empty text is a file without scripts. Malformed numbers, a state number given twice and an
  // entry name given twice in one step throw std::invalid_argument.
  static SovoAIStateStepFile ParseData(const std::optional<std::string>& data);
  // Adds one "name:kind:value" entry; an entry of another shape is logged and skipped.
  static void ConvertStringToHashtable(const std::string& paramString, SovoAIStateStepDataTable& hash);

 private:
  static SovoCacheDictionary<std::string, SovoAIStateStepFilePtr>& Cache();
};

}  // namespace AILib
