#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace AILib::testing {

// A host for tests: it answers the facade's table callbacks from small tables, keeps what the library logs,
// and drives one initialised context.
class SimulationFixture : public ::testing::Test {
 public:
  SimulationFixture() {
    SovoAILibInterface& facade = Facade();
    SovoAILibInterface::RegisterDebugHandler([this](const std::string& text) { logs.push_back(text); },
                                             [this](const std::string& text) { warnings.push_back(text); },
                                             [this](const std::string& text) { errors.push_back(text); },
                                             [](const std::string&) {});
    facade.SetAILibConstantsHandler([this] {
      ++constantsCalls;
      return SovoConstants::ConstantsFromTable{};
    });
    facade.SetAILibStateStepLoadHandler([this](const std::string& name) -> std::optional<std::string> {
      auto found = scripts.find(name);
      if (found == scripts.end()) return std::nullopt;
      return found->second;
    });
    facade.SetAILibBrainParamReadHandler([this](const SpawningInfo& info, const std::string&) {
      auto found = params.find(info.m_IdAI);
      return found == params.end() ? InputParam{} : found->second;
    });
    facade.SetAILibCreateOstraAgentHandler(std::make_shared<SovoAICreateOstraAgentHandler>(
        [this](const SpawningInfo& info) { created.push_back(info.m_BrainId); }));
    contextObject = SovoAILibInterface::CreateContext();
    facade.Init(Object(), eSovoPeerType::SinglePlayer, 12345, false);
    facade.SetInitUnlockInfo(
        Object(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
  }

  // The handlers are process-wide and hold this fixture: a later test that logs or asks the host must not
  // reach a fixture that is gone.
  ~SimulationFixture() override {
    contextObject.reset();
    SovoAILibInterface& facade = Facade();
    SovoAILibInterface::RegisterDebugHandler(nullptr, nullptr, nullptr, nullptr);
    facade.SetAILibConstantsHandler(nullptr);
    facade.SetAILibStateStepLoadHandler(nullptr);
    facade.SetAILibBrainParamReadHandler(nullptr);
    facade.SetAILibCreateOstraAgentHandler(nullptr);
    facade.SetAILibCreateRoadHandler(nullptr);
    facade.SetAILibLoadLevelHandler(nullptr);
    facade.SetAILibDecisionParamReadHandler(nullptr);
    // Every Init installs the battle constants for the whole process; a later test starts with none.
    SovoConstants::Constants({});
  }

  static SovoAILibInterface& Facade() { return SovoAILibInterface::Instance(); }
  SovoContextObject* Object() { return contextObject.get(); }
  SovoContext& Context() { return SovoContext::Convert(contextObject.get()); }
  SovoAIDatabase& Database() { return Context().SovoAIDatabaseInstance(); }

  // The parameters the host answers for a unit kind.
  static InputParam Unit(eSovoAIType type, int32_t sizeX = 1, int32_t sizeZ = 1, float maxHp = 100.0f,
                         std::string stepFile = "") {
    InputParam param;
    param.m_AIType = type;
    param.m_SizeX = sizeX;
    param.m_SizeZ = sizeZ;
    param.m_MaxHP = SovoFloat(maxHp);
    param.m_StepConfigFileName = std::move(stepFile);
    return param;
  }
  static SpawningInfo Spawn(eSovoAIType type, int32_t idAI, float x, float z, bool isMine = true) {
    SpawningInfo info;
    info.m_TypeAI = type;
    info.m_IdAI = idAI;
    info.m_Position = SovoVector2(x, z);
    info.m_IsMine = isMine;
    return info;
  }
  // Creates a unit through the facade and answers its brain.
  SovoAIBrain& Create(const SpawningInfo& info) {
    Facade().CreateAI(Object(), info);
    SovoAIBrain* brain = Database().GetBrain(created.back());
    EXPECT_NE(brain, nullptr);
    return *brain;
  }
  // The building scripts every test may use: "Building" picks the building brain in its Init script.
  void AddBuildingKind(int32_t idAI, int32_t sizeX, int32_t sizeZ, float maxHp = 100.0f) {
    scripts["Building"] = "9;c:2:17,t:1:0,r:2:0,brain:2:1";
    params[idAI] = Unit(eSovoAIType::Building, sizeX, sizeZ, maxHp, "Building");
  }

  // A battle level with nothing on it (no level file is read), and one kind of battle monster to place on
  // it, kBattleMonster: one cell, 100 life, the battle monsters' brain.
  static constexpr int32_t kBattleMonster = 700;
  void LoadEmptyBattle() {
    Facade().SetAILibLoadLevelHandler(
        [](eGameMode, const std::string&, const BattleInitInput&) { return SovoLevelLoadResult{}; });
    scripts["Monster"] = "9;c:2:17,t:1:0,r:2:0,brain:2:8";
    params[kBattleMonster] = Unit(eSovoAIType::ATBMonster, 1, 1, 100.0f, "Monster");
    Facade().LoadLevel(Object(), eGameMode::Battle, "", false);
  }
  // A battle monster of `kind`, of the defence or the attack, standing at (x, z).
  SovoAIBrain_ATB_Monster& PlaceMonster(bool defense, float x, float z, int32_t kind = kBattleMonster) {
    SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kind, 0.0f, 0.0f);
    info.m_IsDefense = defense;
    info.m_RNum = 1;
    auto& monster = dynamic_cast<SovoAIBrain_ATB_Monster&>(Create(info));
    monster.SetPosition(SovoVector2(SovoFloat(x), SovoFloat(z)));
    return monster;
  }

  std::unique_ptr<SovoContextObject> contextObject;
  std::map<std::string, std::string> scripts;
  std::map<int32_t, InputParam> params;
  std::vector<int32_t> created;
  std::vector<std::string> logs, warnings, errors;
  int constantsCalls = 0;
};

// The message of the assertion a call fails with.
template <class Call>
std::string AssertionText(Call&& call) {
  try {
    call();
  } catch (const SovoAssertException& e) {
    return e.what();
  }
  return "<no assertion>";
}

}  // namespace AILib::testing
