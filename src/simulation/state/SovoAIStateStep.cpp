/*
 * Gives every step command of an AI script one shared object that holds the command's parameter
 * defaults and acts on a state when the step is due. The first lookup builds a table by walking
 * the command enum through MakeStep, and GetStepInstance and GetValue then read that same table. A
 * command without its own Process uses the base version, which just lets the script go on, while
 * Loop, UpdateAI and Random work on the state they are given. The objects keep no progress of
 * their own: loop count, step index and chosen path live in the state, so one object can serve
 * many states.
 */
#include "simulation/state/SovoAIStateStep.h"

#include <initializer_list>
#include <utility>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

namespace {

using Kind = SovoAIStateStepDataValue::eValueType;

// One parameter default, kept as text and parsed by the same SovoAIStateStepDataValue constructor
// that script entries go through.
struct Default {
  const char* name;
  Kind kind;
  const char* text;
};

// A command that only the host interprets: the library reports it and goes on.
class PresentationStep : public SovoAIStateStep {
 public:
  // The defaults are parsed here, so a text that does not fit its kind throws while the table is
  // being built, not when a script first needs the value. If a name were listed twice, emplace
  // would keep the first entry.
  PresentationStep(eSovoCmd cmd, std::initializer_list<Default> defaults) : m_Cmd(cmd) {
    for (const Default& entry : defaults)
      m_Defaults.emplace(entry.name, SovoAIStateStepDataValue(entry.kind, entry.text));
  }
  // Hands out a copy. Lookups read the copy that Steps() stores, not this member.
  SovoAIStateStepDataTable GetDefaultParamList() const override { return m_Defaults; }
  eSovoCmd GetSovoCmd() const override { return m_Cmd; }

 private:
  eSovoCmd m_Cmd;
  SovoAIStateStepDataTable m_Defaults;
};

// Sends the script back to the state's loop start until enough passes have run. With endless
// false, count 3 and a loop count starting at 0, the first two arrivals jump back and the third
// finds 3 >= 3 and goes on, so the body runs three times.
class SovoAIStateStep_Loop : public PresentationStep {
 public:
  SovoAIStateStep_Loop()
      : PresentationStep(eSovoCmd::Loop, {{"endless", Kind::Bool, "true"}, {"count", Kind::Int, "0"}}) {}
  bool Process(const SovoAIStep& step, SovoAIState& state) const override {
    // The default is true, so a count in the script has no effect unless the script also sets
    // endless to false.
    const bool endless = GetValue("endless", step.data).AsBool();
    const int32_t count = GetValue("count", step.data).AsInt();
    // Counted before the test, so the pass that just ended is included. From a loop count of 0, a
    // count of 0 or 1 therefore goes on at the first arrival.
    state.SetLoopCount(state.LoopCount() + 1);
    if (!endless && state.LoopCount() >= count) return true;
    // The jump and the false belong together: false holds the script at this index for the tick,
    // so a loop of steps without delay takes up again on a later tick instead of spinning inside
    // this one.
    state.SetAIStepIndex(state.LoopStart());
    return false;
  }
};

class SovoAIStateStep_UpdateAI : public PresentationStep {
 public:
  SovoAIStateStep_UpdateAI() : PresentationStep(eSovoCmd::UpdateAI, {}) {}
  // The step's data is ignored. The reaction lies wholly with the state, and the script goes on
  // whatever the state did.
  bool Process(const SovoAIStep&, SovoAIState& state) const override {
    state.DoUpdateAI();
    return true;
  }
};

// Picks a branch by comparing one draw with up to five thresholds in order; the first that is not
// below the draw wins. Thresholds are therefore cumulative: with custom values 30 and 50, a draw
// of 40 fails path1 and takes path2, which gives path2 the 20 points between them and not 50.
class SovoAIStateStep_Random : public PresentationStep {
 public:
  SovoAIStateStep_Random()
      : PresentationStep(eSovoCmd::Random, {{"path1", Kind::Float, "0"},
                                            {"path2", Kind::Float, "0"},
                                            {"path3", Kind::Float, "0"},
                                            {"path4", Kind::Float, "0"},
                                            {"path5", Kind::Float, "0"},
                                            {"path1_t", Kind::Int, "0"},
                                            {"path2_t", Kind::Int, "0"},
                                            {"path3_t", Kind::Int, "0"},
                                            {"path4_t", Kind::Int, "0"},
                                            {"path5_t", Kind::Int, "0"}}) {}
  bool Process(const SovoAIStep& step, SovoAIState& state) const override {
    // The two arrays run in parallel: index n must name the same path in both, and n + 1 becomes
    // the path's enum value below.
    static const char* const kKinds[] = {"path1_t", "path2_t", "path3_t", "path4_t", "path5_t"};
    static const char* const kValues[] = {"path1", "path2", "path3", "path4", "path5"};
    eSovoRandomValueThreshold kinds[5];
    for (int n = 0; n < 5; ++n)
      kinds[n] = static_cast<eSovoRandomValueThreshold>(GetValue(kKinds[n], step.data).AsInt());
    SovoAIBrain& brain = state.Brain();
    SovoAITask* task = brain.CurTask().get();
    // The random numbers come from the current task's generator, so this step can run only while
    // the brain has a task.
    SovoDebug::Assert(task != nullptr, "random step without a task");
    // Drawn once, outside the loop, so all paths are measured against the same number and the step
    // uses up a single value of the task's generator. The scale is 0 to 100, and custom values and
    // the critical rate are compared on it as they are.
    const SovoFloat draw = task->RandomGenerator().Float(SovoFloat::ZERO, SovoFloat(100.0f));
    for (int n = 0; n < 5; ++n) {
      // Declared inside the loop so that a path whose kind matches neither branch keeps a
      // default-constructed threshold and does not inherit the one before it.
      SovoFloat threshold;
      if (kinds[n] == eSovoRandomValueThreshold::CriticalAttackValue) {
        threshold = brain.CriticalRate();
      } else if (kinds[n] == eSovoRandomValueThreshold::FromCustomValue) {
        // The value must be a Float entry, since AsFloat does not convert an Int.
        threshold = SovoFloat(GetValue(kValues[n], step.data).AsFloat());
      }
      if (draw <= threshold) {
        // Relies on the eSovoRandomPath values 1 to 5 standing for path1 to path5 in that order.
        // If no threshold is reached, the path set earlier stays in force.
        state.SetRandomPath(static_cast<eSovoRandomPath>(n + 1));
        break;
      }
    }
    return true;
  }
};

class SovoAIStateStep_LaunchAmmo : public PresentationStep {
 public:
  SovoAIStateStep_LaunchAmmo()
      : PresentationStep(eSovoCmd::LaunchAmmo, {{"type", Kind::Int, "0"},
                                                {"config", Kind::String, ""},
                                                {"speed", Kind::Float, "0"},
                                                {"angle", Kind::Float, "0"},
                                                {"width", Kind::Float, "0"},
                                                {"during", Kind::Float, "0"},
                                                {"ease", Kind::Int, "0"},
                                                {"hasdamage", Kind::Bool, "true"},
                                                {"critical", Kind::Bool, "false"},
                                                {"blow_away_type", Kind::Int, "0"},
                                                {"blow_away_distance", Kind::Float, "0"},
                                                {"stun_during", Kind::Float, "0"}}) {}
  bool Process(const SovoAIStep&, SovoAIState&) const override { SovoDebug::Fail(""); }
};

// The two families of commands that share their parameters.
class SovoAIStateStep_Animation : public PresentationStep {
 protected:
  explicit SovoAIStateStep_Animation(eSovoCmd cmd)
      : PresentationStep(cmd, {{"model", Kind::String, ""}, {"anim", Kind::String, ""}}) {}
};

// The amount default shows the text form of a Float3: three numbers joined by asterisks.
class SovoAIStateStep_VeltraRotate_VeltraMove_VeltraShake : public PresentationStep {
 protected:
  explicit SovoAIStateStep_VeltraRotate_VeltraMove_VeltraShake(eSovoCmd cmd)
      : PresentationStep(cmd, {{"model", Kind::String, ""},
                               {"during", Kind::Float, "0"},
                               {"amount", Kind::Float3, "0*0*0"},
                               {"looptype", Kind::Int, "0"},
                               {"easetype", Kind::Int, "0"}}) {}
};

// One class per command that only the host interprets, with the command's defaults.
#define TORV_PRESENTATION_STEP(Cmd, ...)                                                  \
  class SovoAIStateStep_##Cmd final : public PresentationStep {                           \
   public:                                                                                \
    SovoAIStateStep_##Cmd()                                                               \
        : PresentationStep(eSovoCmd::Cmd, std::initializer_list<Default>{__VA_ARGS__}) {} \
  }
// Passes nothing but the command, because the defaults of a family sit in its base class; changing
// them there changes all its commands.
#define TORV_FAMILY_STEP(Cmd, Family)                  \
  class SovoAIStateStep_##Cmd final : public Family {  \
   public:                                             \
    SovoAIStateStep_##Cmd() : Family(eSovoCmd::Cmd) {} \
  }

TORV_PRESENTATION_STEP(DoNothing);
// The commas inside the braces split each entry into several macro arguments, and __VA_ARGS__
// joins them again with their commas, so the entries arrive whole.
TORV_PRESENTATION_STEP(UsePrefab, {"prefab", Kind::String, ""}, {"type", Kind::Int, "0"});
TORV_FAMILY_STEP(PlayAnimation, SovoAIStateStep_Animation);
TORV_PRESENTATION_STEP(StopAnimation, {"model", Kind::String, ""});
TORV_FAMILY_STEP(CrossFadeAnimation, SovoAIStateStep_Animation);
TORV_PRESENTATION_STEP(PlayEffect, {"name", Kind::String, ""}, {"dummy", Kind::String, ""},
                       {"world", Kind::Bool, "true"}, {"during", Kind::Float, "3.0"},
                       {"state_stop", Kind::Bool, "false"}, {"can_be_paused", Kind::Bool, "true"},
                       {"max", Kind::Int, "8"}, {"target", Kind::Bool, "false"});
TORV_PRESENTATION_STEP(StopEffect, {"name", Kind::String, ""}, {"destroy", Kind::Bool, "false"});
TORV_PRESENTATION_STEP(PlaySfx, {"sfx", Kind::String, ""});
TORV_PRESENTATION_STEP(OrientToTarget, {"pos", Kind::String, ""}, {"during", Kind::Float, "0"});
TORV_PRESENTATION_STEP(CallFunction, {"name", Kind::String, ""});
TORV_PRESENTATION_STEP(ShakeCamera, {"during", Kind::Float, "0"}, {"amount", Kind::Float3, "0*0*0"},
                       {"looptype", Kind::Int, "0"});
TORV_FAMILY_STEP(VeltraRotate, SovoAIStateStep_VeltraRotate_VeltraMove_VeltraShake);
TORV_FAMILY_STEP(VeltraMove, SovoAIStateStep_VeltraRotate_VeltraMove_VeltraShake);
TORV_PRESENTATION_STEP(VeltraStop, {"model", Kind::String, ""});
TORV_PRESENTATION_STEP(UseBrain, {"brain", Kind::Int, "0"});
// Does nothing when processed. Loop takes its target from the state's LoopStart(), not from this
// object.
TORV_PRESENTATION_STEP(LoopStart);
TORV_PRESENTATION_STEP(Destroy);
// Here anim is an Int, while the animation family has a String under the same name, so a reader
// must pick the accessor by command.
TORV_PRESENTATION_STEP(KestroPlayAnimation, {"model", Kind::String, ""}, {"anim", Kind::Int, "0"});
TORV_PRESENTATION_STEP(UseStepConfig, {"state", Kind::Int, "0"});
TORV_FAMILY_STEP(VeltraShake, SovoAIStateStep_VeltraRotate_VeltraMove_VeltraShake);
TORV_PRESENTATION_STEP(SetHurtPos, {"dummy", Kind::String, ""});
TORV_PRESENTATION_STEP(SetAmmoPos, {"dummy", Kind::String, ""});
TORV_PRESENTATION_STEP(AttachShooterObj, {"prefab", Kind::String, ""}, {"type", Kind::Int, "0"},
                       {"dummy", Kind::String, ""});
TORV_PRESENTATION_STEP(DetachShooterObj);
TORV_PRESENTATION_STEP(SetShooterAmmoPos, {"prefab", Kind::String, ""}, {"type", Kind::Int, "0"},
                       {"dummy", Kind::String, ""});
TORV_PRESENTATION_STEP(PlaySound, {"name", Kind::String, ""});
// The length is called duration here but during in PlayEffect. Names are matched exactly, so an
// entry with the other name is not found and the default of 3.0 applies.
TORV_PRESENTATION_STEP(PlayLineAmmoEffect, {"name", Kind::String, ""}, {"dummy", Kind::String, ""},
                       {"duration", Kind::Float, "3.0"}, {"state_stop", Kind::Bool, "false"},
                       {"width_start", Kind::Float, "3.0"}, {"width_end", Kind::Float, "3.0"});

#undef TORV_PRESENTATION_STEP
#undef TORV_FAMILY_STEP

// A new command needs a step class and a case here. Steps() asks for the whole enum at once, so
// one command without a case fails the first lookup of any command.
std::unique_ptr<SovoAIStateStep> MakeStep(eSovoCmd cmd) {
  switch (cmd) {
// Pastes the enumerator onto the class prefix, so a step class must be named exactly after its
// command.
#define TORV_STEP_CASE(Cmd) \
  case eSovoCmd::Cmd:       \
    return std::make_unique<SovoAIStateStep_##Cmd>();
    TORV_STEP_CASE(DoNothing)
    TORV_STEP_CASE(Loop)
    TORV_STEP_CASE(UsePrefab)
    TORV_STEP_CASE(PlayAnimation)
    TORV_STEP_CASE(StopAnimation)
    TORV_STEP_CASE(CrossFadeAnimation)
    TORV_STEP_CASE(PlayEffect)
    TORV_STEP_CASE(StopEffect)
    TORV_STEP_CASE(PlaySfx)
    TORV_STEP_CASE(OrientToTarget)
    TORV_STEP_CASE(LaunchAmmo)
    TORV_STEP_CASE(CallFunction)
    TORV_STEP_CASE(UpdateAI)
    TORV_STEP_CASE(ShakeCamera)
    TORV_STEP_CASE(VeltraRotate)
    TORV_STEP_CASE(VeltraMove)
    TORV_STEP_CASE(VeltraStop)
    TORV_STEP_CASE(UseBrain)
    TORV_STEP_CASE(LoopStart)
    TORV_STEP_CASE(Destroy)
    TORV_STEP_CASE(KestroPlayAnimation)
    TORV_STEP_CASE(Random)
    TORV_STEP_CASE(UseStepConfig)
    TORV_STEP_CASE(VeltraShake)
    TORV_STEP_CASE(SetHurtPos)
    TORV_STEP_CASE(SetAmmoPos)
    TORV_STEP_CASE(AttachShooterObj)
    TORV_STEP_CASE(DetachShooterObj)
    TORV_STEP_CASE(SetShooterAmmoPos)
    TORV_STEP_CASE(PlaySound)
    TORV_STEP_CASE(PlayLineAmmoEffect)
#undef TORV_STEP_CASE
    default:
      SovoDebug::Fail("no step class for command " + base::EnumToString(cmd));
  }
}

}  // namespace

bool SovoAIStateStep::Process(const SovoAIStep&, SovoAIState&) const {
  return true;
}

const SovoAIStateStep::Table& SovoAIStateStep::Steps() {
  // Built on first use, and the language makes that initialization thread-safe. Step constructors
  // must not call GetValue or GetStepInstance, because that would re-enter this initialization
  // while it is running.
  static const Table table = [] {
    Table built;
    for (eSovoCmd cmd : base::EnumValues<eSovoCmd>()) {
      std::unique_ptr<SovoAIStateStep> step = MakeStep(cmd);
      // The defaults have to be read before the next line, which moves the step into the other map
      // and leaves this pointer null.
      built.s_SovoStepDefaultParamTable.emplace(step->GetSovoCmd(), step->GetDefaultParamList());
      built.s_SovoStepTable.emplace(step->GetSovoCmd(), std::move(step));
    }
    return built;
  }();
  return table;
}

// The reference stays good for the life of the process, since the table is never changed after it
// is built.
const SovoAIStateStep& SovoAIStateStep::GetStepInstance(eSovoCmd cmd) {
  const Table& table = Steps();
  auto found = table.s_SovoStepTable.find(cmd);
  if (found == table.s_SovoStepTable.end())
    SovoDebug::Fail("unknown step command " + base::EnumToString(cmd));
  return *found->second;
}

// Returns a reference into either the step's own table or the static defaults, so it must not
// outlive dataTable. A PlayEffect step without a during entry yields the Float 3.0 from the
// defaults.
const SovoAIStateStepDataValue& SovoAIStateStep::GetValue(eSovoCmd cmd, const std::string& dataName,
                                                          const SovoAIStateStepDataTable& dataTable) {
  // The step's entry wins together with its own kind; it is not checked against the kind of the
  // default, so a mismatch shows up in the As accessor.
  auto own = dataTable.find(dataName);
  if (own != dataTable.end()) return own->second;
  const Table& table = Steps();
  auto defaults = table.s_SovoStepDefaultParamTable.find(cmd);
  if (defaults != table.s_SovoStepDefaultParamTable.end()) {
    auto value = defaults->second.find(dataName);
    if (value != defaults->second.end()) return value->second;
  }
  SovoDebug::Fail("no step value " + dataName + " for " + base::EnumToString(cmd));
}

}  // namespace AILib
