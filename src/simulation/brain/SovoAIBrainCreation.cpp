/*
 * Builds a brain from its two records, choosing the class either from a UseBrain step in the Init
 * script or from the AI type. GenerateBrain is the way in: it loads the script, calls one of the
 * two factories, then numbers and initialises the result and puts it on the path map. The brain
 * type that was settled on travels along, since it also decides the id range. Ids come from a
 * counter held in the context, so brains made in the same context draw on one sequence.
 */
#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/brain/SovoAIBrain_ATB_MB.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIBrain_ATB_Trigger.h"
#include "simulation/brain/SovoBrainIds.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/state/SovoAIStateStep.h"

namespace AILib {

namespace {

// Preview, the six trigger areas and the wall group: always chosen by AI type.
constexpr int32_t kChosenByAITypeMask = 0x1FC80;
// Battle units, previews and trigger areas are numbered in the battle range.
constexpr int32_t kBattleIdMask = 0xFDC0;
// The counter steps over this value: 9999999 is followed by 10000001.
constexpr int32_t kSkippedCounter = 10000000;

// Returns the base pointer, so the branches of both factories share one return type. A brain class
// used here needs a constructor taking these same four arguments.
template <class Brain>
std::unique_ptr<SovoAIBrain> Make(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                                  std::shared_ptr<CInputParam> param,
                                  std::shared_ptr<CSpawningInfo> spawningInfo) {
  return std::make_unique<Brain>(context, std::move(stateSteps), std::move(param), std::move(spawningInfo));
}

}  // namespace

std::unique_ptr<SovoAIBrain> SovoAIBrain::GenerateBrainByAIType(SovoContext& context,
                                                                SovoAIStateStepFilePtr stateSteps,
                                                                std::shared_ptr<CInputParam> param,
                                                                std::shared_ptr<CSpawningInfo> spawningInfo,
                                                                eSovoAIBrain& brainType) {
  // Set first so that the caller never reads a stale value. Preview leaves it at None although a
  // brain is built, so None alone does not mean failure; a null result does.
  brainType = eSovoAIBrain::None;
  switch (param->m_InputParam.m_AIType) {
    case eSovoAIType::Ammo:
      brainType = eSovoAIBrain::Ammo;
      return Make<SovoAIBrain_Ammo>(context, std::move(stateSteps), std::move(param),
                                    std::move(spawningInfo));
    case eSovoAIType::Preview:
      return Make<SovoAIBrain_Preview>(context, std::move(stateSteps), std::move(param),
                                       std::move(spawningInfo));
    case eSovoAIType::ATBTriggerAreaSpawn:
      brainType = eSovoAIBrain::TriggerAreaSpawn;
      return Make<SovoAIBrain_ATB_TriggerArea_Spawn>(context, std::move(stateSteps), std::move(param),
                                                     std::move(spawningInfo));
    case eSovoAIType::ATBTriggerAreaEndGame:
      brainType = eSovoAIBrain::TriggerEndGame;
      return Make<SovoAIBrain_ATB_TriggerArea_EndGame>(context, std::move(stateSteps), std::move(param),
                                                       std::move(spawningInfo));
    case eSovoAIType::ATBTriggerTimeSpawn:
      brainType = eSovoAIBrain::TriggerTimeSpawn;
      return Make<SovoAIBrain_ATB_TriggerTime>(context, std::move(stateSteps), std::move(param),
                                               std::move(spawningInfo));
    case eSovoAIType::ATBTriggerDeathSpawn:
      brainType = eSovoAIBrain::TriggerDeathSpawn;
      return Make<SovoAIBrain_ATB_TriggerDeathSpawn>(context, std::move(stateSteps), std::move(param),
                                                     std::move(spawningInfo));
    case eSovoAIType::ATBTriggerWallDestroy:
      brainType = eSovoAIBrain::TriggerWallDestroy;
      return Make<SovoAIBrain_ATB_TriggerWallDestroy>(context, std::move(stateSteps), std::move(param),
                                                      std::move(spawningInfo));
    case eSovoAIType::ATBTriggerAreaWakeUp:
      brainType = eSovoAIBrain::TriggerAreaWakeUp;
      return Make<SovoAIBrain_ATB_TriggerArea_WakeUp>(context, std::move(stateSteps), std::move(param),
                                                      std::move(spawningInfo));
    case eSovoAIType::WallGroup:
      brainType = eSovoAIBrain::WallGroup;
      return Make<SovoAIBrain_WallGroup>(context, std::move(stateSteps), std::move(param),
                                         std::move(spawningInfo));
    default:
      return nullptr;
  }
}

std::unique_ptr<SovoAIBrain> SovoAIBrain::GenerateBrainByBrainType(
    eSovoAIBrain brainType, SovoContext& context, SovoAIStateStepFilePtr stateSteps,
    std::shared_ptr<CInputParam> param, std::shared_ptr<CSpawningInfo> spawningInfo) {
  // Read before the switch because param is moved into the brain there, and the asserts after
  // construction still need the type.
  const eSovoAIType type = param->m_InputParam.m_AIType;
  switch (brainType) {
    // Three brain types share one class, and the difference survives in the brain type that
    // GenerateBrain stores afterwards.
    case eSovoAIBrain::Building:
    case eSovoAIBrain::Turret:
    case eSovoAIBrain::Building_PoliceStation: {
      auto brain = Make<SovoAIBrain_Building>(context, std::move(stateSteps), std::move(param),
                                              std::move(spawningInfo));
      SovoDebug::Assert(type == eSovoAIType::Building || type == eSovoAIType::Turret,
                        "param.m_AIType == eSovoAIType.Building");
      return brain;
    }
    case eSovoAIBrain::Ammo: {
      auto brain =
          Make<SovoAIBrain_Ammo>(context, std::move(stateSteps), std::move(param), std::move(spawningInfo));
      SovoDebug::Assert(type == eSovoAIType::Ammo, "param.m_AIType == eSovoAIType.Ammo");
      return brain;
    }
    case eSovoAIBrain::ATBMonster: {
      auto brain = Make<SovoAIBrain_ATB_Monster>(context, std::move(stateSteps), std::move(param),
                                                 std::move(spawningInfo));
      SovoDebug::Assert(type == eSovoAIType::ATBMonster, "param.m_AIType == eSovoAIType.ATBMonster");
      return brain;
    }
    case eSovoAIBrain::ATBMB: {
      auto brain =
          Make<SovoAIBrain_ATB_MB>(context, std::move(stateSteps), std::move(param), std::move(spawningInfo));
      SovoDebug::Assert(type == eSovoAIType::ATBMB, "param.m_AIType == eSovoAIType.ATBMB");
      return brain;
    }
    case eSovoAIBrain::Wall: {
      auto brain =
          Make<SovoAIBrain_Wall>(context, std::move(stateSteps), std::move(param), std::move(spawningInfo));
      SovoDebug::Assert(type == eSovoAIType::Wall, "param.m_AIType == eSovoAIType.Wall");
      return brain;
    }
    // Reached for None too, for example when an Init script has no UseBrain step; GenerateBrain
    // then trips its assert on the null result.
    default:
      return nullptr;
  }
}

std::unique_ptr<SovoAIBrain> SovoAIBrain::GenerateBrain(SovoContext& context,
                                                        std::shared_ptr<CInputParam> param,
                                                        std::shared_ptr<CSpawningInfo> spawningInfo) {
  const std::string& fileName = param->m_InputParam.m_StepConfigFileName;
  // Without a file name the script is empty, so there is no Init entry and the AI type decides the
  // class.
  SovoAIStateStepFilePtr stateSteps = fileName.empty() ? std::make_shared<const SovoAIStateStepFile>()
                                                       : SovoAIStateStepData::ParseDataFromFile(fileName);

  eSovoAIBrain brainType = eSovoAIBrain::None;
  auto init = stateSteps->find(eSovoAIState::Init);
  const bool hasInit = init != stateSteps->end();
  if (hasInit) {
    // The loop does not stop at the first match, so with several UseBrain steps the last one
    // counts.
    for (const SovoAIStep& step : init->second) {
      if (step.c == eSovoCmd::UseBrain)
        brainType = static_cast<eSovoAIBrain>(
            SovoAIStateStep::GetValue(eSovoCmd::UseBrain, "brain", step.data).AsInt());
    }
  }
  const eSovoAIType type = param->m_InputParam.m_AIType;
  std::unique_ptr<SovoAIBrain> brain;
  // Types in the mask go by AI type even if their script has an Init entry, and the factory then
  // overwrites the brain type read from the script. A type such as Wall needs that entry, because
  // the AI type factory has no case for it.
  if (hasInit && !AITypeHasAny(type, kChosenByAITypeMask)) {
    // The pointers are passed as copies, since the spawning record is still used below.
    brain = GenerateBrainByBrainType(brainType, context, stateSteps, param, spawningInfo);
  } else {
    brain = GenerateBrainByAIType(context, stateSteps, param, spawningInfo, brainType);
  }
  SovoDebug::Assert(brain != nullptr, "Brain not constructed! " + base::EnumToString(type) + "  " +
                                          base::EnumToString(brainType));
  AILib::SpawningInfo& record = spawningInfo->m_SpawningInfo;
  SovoDebug::Assert(record.m_BrainId < kAmmoIdBase, "No brainId input for ammo!");
  // Stored before Initialise, so the virtual set-up can already read it through BrainType.
  brain->SetBrainType(brainType);
  // The record must arrive with an id of zero or less, as the number is given out here.
  SovoDebug::Assert(record.m_BrainId < 1, "only used in network");

  // The addition is done unsigned so that it wraps at the largest int32_t, where a signed addition
  // would be undefined behaviour.
  int32_t counter = static_cast<int32_t>(static_cast<uint32_t>(context.BrainId()) + 1u);
  if (counter == kSkippedCounter) ++counter;
  // The bare counter is stored, without a range base, so the next brain continues from it whatever
  // its kind.
  context.SetBrainId(counter);
  int32_t id = counter;
  // One sequence serves the ranges: with the counter at 42, an ammo brain gets kAmmoIdBase + 42, a
  // battle type kBattleIdBase + 42 and another brain plain 42. Ammo is tested first and by brain
  // type, so it never gets the battle base.
  if (brainType == eSovoAIBrain::Ammo) {
    id += kAmmoIdBase;
  } else if (AITypeHasAny(type, kBattleIdMask)) {
    id += kBattleIdBase;
  }
  // The brain shares this record and BrainId reads from it, so the id is in place before
  // Initialise runs.
  record.m_BrainId = id;

  brain->Initialise();
  // The base version stores the same pointer again, but the call is virtual, so an override runs
  // here on a brain whose state machine exists.
  brain->SetSpawningInfo(spawningInfo);
  // Comes last, when position and size are set. The brain is returned with its path info marked as
  // added, so a caller must remove or reset it before adding again.
  brain->AddPathInfo();
  return brain;
}

}  // namespace AILib
