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

struct Default {
  const char* name;
  Kind kind;
  const char* text;
};

// A command that only the host interprets: the library reports it and goes on.
class PresentationStep : public SovoAIStateStep {
 public:
  PresentationStep(eSovoCmd cmd, std::initializer_list<Default> defaults) : m_Cmd(cmd) {
    for (const Default& entry : defaults)
      m_Defaults.emplace(entry.name, SovoAIStateStepDataValue(entry.kind, entry.text));
  }
  SovoAIStateStepDataTable GetDefaultParamList() const override { return m_Defaults; }
  eSovoCmd GetSovoCmd() const override { return m_Cmd; }

 private:
  eSovoCmd m_Cmd;
  SovoAIStateStepDataTable m_Defaults;
};

class LoopStep : public PresentationStep {
 public:
  LoopStep()
      : PresentationStep(eSovoCmd::Loop, {{"endless", Kind::Bool, "true"}, {"count", Kind::Int, "0"}}) {}
  bool Process(const SovoAIStep& step, SovoAIState& state) const override {
    const bool endless = GetValue("endless", step.data).AsBool();
    const int32_t count = GetValue("count", step.data).AsInt();
    state.SetLoopCount(state.LoopCount() + 1);
    if (!endless && state.LoopCount() >= count) return true;
    state.SetAIStepIndex(state.LoopStart());
    return false;
  }
};

class UpdateAIStep : public PresentationStep {
 public:
  UpdateAIStep() : PresentationStep(eSovoCmd::UpdateAI, {}) {}
  bool Process(const SovoAIStep&, SovoAIState& state) const override {
    state.DoUpdateAI();
    return true;
  }
};

class RandomStep : public PresentationStep {
 public:
  RandomStep()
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
    static const char* const kKinds[] = {"path1_t", "path2_t", "path3_t", "path4_t", "path5_t"};
    static const char* const kValues[] = {"path1", "path2", "path3", "path4", "path5"};
    eSovoRandomValueThreshold kinds[5];
    for (int n = 0; n < 5; ++n)
      kinds[n] = static_cast<eSovoRandomValueThreshold>(GetValue(kKinds[n], step.data).AsInt());
    SovoAIBrain& brain = state.Brain();
    SovoAITask* task = brain.CurTask().get();
    SovoDebug::Assert(task != nullptr, "random step without a task");
    const SovoFloat draw = task->RandomGenerator().Float(SovoFloat::ZERO, SovoFloat(100.0f));
    for (int n = 0; n < 5; ++n) {
      SovoFloat threshold;
      if (kinds[n] == eSovoRandomValueThreshold::CriticalAttackValue) {
        threshold = brain.CriticalRate();
      } else if (kinds[n] == eSovoRandomValueThreshold::FromCustomValue) {
        threshold = SovoFloat(GetValue(kValues[n], step.data).AsFloat());
      }
      if (draw <= threshold) {
        state.SetRandomPath(static_cast<eSovoRandomPath>(n + 1));
        break;
      }
    }
    return true;
  }
};

class LaunchAmmoStep : public PresentationStep {
 public:
  LaunchAmmoStep()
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

std::unique_ptr<SovoAIStateStep> MakeStep(eSovoCmd cmd) {
  const std::initializer_list<Default> kAnimation = {{"model", Kind::String, ""}, {"anim", Kind::String, ""}};
  const std::initializer_list<Default> kVeltra = {{"model", Kind::String, ""},
                                                  {"during", Kind::Float, "0"},
                                                  {"amount", Kind::Float3, "0*0*0"},
                                                  {"looptype", Kind::Int, "0"},
                                                  {"easetype", Kind::Int, "0"}};
  const std::initializer_list<Default> kShooter = {
      {"prefab", Kind::String, ""}, {"type", Kind::Int, "0"}, {"dummy", Kind::String, ""}};
  switch (cmd) {
    case eSovoCmd::Loop:
      return std::make_unique<LoopStep>();
    case eSovoCmd::UpdateAI:
      return std::make_unique<UpdateAIStep>();
    case eSovoCmd::Random:
      return std::make_unique<RandomStep>();
    case eSovoCmd::LaunchAmmo:
      return std::make_unique<LaunchAmmoStep>();
    case eSovoCmd::UsePrefab:
      return std::make_unique<PresentationStep>(
          cmd, std::initializer_list<Default>{{"prefab", Kind::String, ""}, {"type", Kind::Int, "0"}});
    case eSovoCmd::PlayAnimation:
    case eSovoCmd::CrossFadeAnimation:
      return std::make_unique<PresentationStep>(cmd, kAnimation);
    case eSovoCmd::StopAnimation:
    case eSovoCmd::VeltraStop:
      return std::make_unique<PresentationStep>(cmd,
                                                std::initializer_list<Default>{{"model", Kind::String, ""}});
    case eSovoCmd::PlayEffect:
      return std::make_unique<PresentationStep>(
          cmd, std::initializer_list<Default>{{"name", Kind::String, ""},
                                              {"dummy", Kind::String, ""},
                                              {"world", Kind::Bool, "true"},
                                              {"during", Kind::Float, "3.0"},
                                              {"state_stop", Kind::Bool, "false"},
                                              {"can_be_paused", Kind::Bool, "true"},
                                              {"max", Kind::Int, "8"},
                                              {"target", Kind::Bool, "false"}});
    case eSovoCmd::StopEffect:
      return std::make_unique<PresentationStep>(
          cmd, std::initializer_list<Default>{{"name", Kind::String, ""}, {"destroy", Kind::Bool, "false"}});
    case eSovoCmd::PlaySfx:
      return std::make_unique<PresentationStep>(cmd,
                                                std::initializer_list<Default>{{"sfx", Kind::String, ""}});
    case eSovoCmd::OrientToTarget:
      return std::make_unique<PresentationStep>(
          cmd, std::initializer_list<Default>{{"pos", Kind::String, ""}, {"during", Kind::Float, "0"}});
    case eSovoCmd::CallFunction:
    case eSovoCmd::PlaySound:
      return std::make_unique<PresentationStep>(cmd,
                                                std::initializer_list<Default>{{"name", Kind::String, ""}});
    case eSovoCmd::ShakeCamera:
      return std::make_unique<PresentationStep>(
          cmd,
          std::initializer_list<Default>{
              {"during", Kind::Float, "0"}, {"amount", Kind::Float3, "0*0*0"}, {"looptype", Kind::Int, "0"}});
    case eSovoCmd::VeltraRotate:
    case eSovoCmd::VeltraMove:
    case eSovoCmd::VeltraShake:
      return std::make_unique<PresentationStep>(cmd, kVeltra);
    case eSovoCmd::UseBrain:
      return std::make_unique<PresentationStep>(cmd,
                                                std::initializer_list<Default>{{"brain", Kind::Int, "0"}});
    case eSovoCmd::KestroPlayAnimation:
      return std::make_unique<PresentationStep>(
          cmd, std::initializer_list<Default>{{"model", Kind::String, ""}, {"anim", Kind::Int, "0"}});
    case eSovoCmd::UseStepConfig:
      return std::make_unique<PresentationStep>(cmd,
                                                std::initializer_list<Default>{{"state", Kind::Int, "0"}});
    case eSovoCmd::SetHurtPos:
    case eSovoCmd::SetAmmoPos:
      return std::make_unique<PresentationStep>(cmd,
                                                std::initializer_list<Default>{{"dummy", Kind::String, ""}});
    case eSovoCmd::AttachShooterObj:
    case eSovoCmd::SetShooterAmmoPos:
      return std::make_unique<PresentationStep>(cmd, kShooter);
    case eSovoCmd::PlayLineAmmoEffect:
      return std::make_unique<PresentationStep>(
          cmd, std::initializer_list<Default>{{"name", Kind::String, ""},
                                              {"dummy", Kind::String, ""},
                                              {"duration", Kind::Float, "3.0"},
                                              {"state_stop", Kind::Bool, "false"},
                                              {"width_start", Kind::Float, "3.0"},
                                              {"width_end", Kind::Float, "3.0"}});
    default:
      return std::make_unique<PresentationStep>(cmd, std::initializer_list<Default>{});
  }
}

}  // namespace

bool SovoAIStateStep::Process(const SovoAIStep&, SovoAIState&) const {
  return true;
}

const SovoAIStateStep::Table& SovoAIStateStep::Steps() {
  static const Table table = [] {
    Table built;
    for (eSovoCmd cmd : base::EnumValues<eSovoCmd>()) {
      std::unique_ptr<SovoAIStateStep> step = MakeStep(cmd);
      built.s_SovoStepDefaultParamTable.emplace(step->GetSovoCmd(), step->GetDefaultParamList());
      built.s_SovoStepTable.emplace(step->GetSovoCmd(), std::move(step));
    }
    return built;
  }();
  return table;
}

const SovoAIStateStep& SovoAIStateStep::GetStepInstance(eSovoCmd cmd) {
  const Table& table = Steps();
  auto found = table.s_SovoStepTable.find(cmd);
  if (found == table.s_SovoStepTable.end())
    SovoDebug::Fail("unknown step command " + base::EnumToString(cmd));
  return *found->second;
}

const SovoAIStateStepDataValue& SovoAIStateStep::GetValue(eSovoCmd cmd, const std::string& dataName,
                                                          const SovoAIStateStepDataTable& dataTable) {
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
