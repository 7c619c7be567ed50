#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/HostFilesFixture.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace agents::testing {

// An agent that only counts what the base calls on it; it stands in for the classes of the unit kinds.
class CountingAgent : public SovoAILibOstraAgent {
 public:
  void OnStart(Param&) override { ++starts; }
  void OnUpdate(Param&) override { ++updates; }
  int starts = 0;
  int updates = 0;
};

// A live simulation on the game's bridge, a scene with the stage and the agent's templates, and the counting
// agent as the class of monster previews; buildings have their own class.
class AgentScene {
 public:
  static constexpr float kFrame = 1.0f / 30.0f;

  AgentScene() {
    // The constants row, with the element aura effects of Water to Lightning in columns 20 to 24.
    std::vector<std::string> constants(33, "1");
    const char* auras[] = {"fx_aura_water", "fx_aura_fire", "fx_aura_air", "fx_aura_earth",
                           "fx_aura_lightning"};
    for (int i = 0; i < 5; ++i)
      constants[static_cast<size_t>(20 + i)] = auras[i];
    m_Files.Put("tBattleConstants", {constants});
    m_Files.Put("tBuildings",
                {ConfigLib::testing::Cells({{0, "2"}, {3, "House"}, {9, "2,2"}, {14, "tHouse"}})});
    m_Files.Put("tHouse", {ConfigLib::testing::Cells({{0, "1"}})}, 8);
    // Monster 5, of the Fire affinity, for previews; its script shows nothing.
    using ConfigLib::testing::Cells;
    m_Files.Put("tMonsters", {Cells({{0, "5"},
                                     {1, "2"},
                                     {5, "tMonster_Five"},
                                     {12, "Five"},
                                     {13, "3"},
                                     {16, "2"},
                                     {23, "1,2,3,4,0.5,0.25"},
                                     {24, ",,,,,"},
                                     {64, "0"}})});
    m_Files.Put("tMonster_Five", {Cells({{0, "1"}, {1, "10"}, {2, "1.5"}, {5, "100"}})});
    m_Files.PutText(eHostArchive::Config, "Five", "");
    // These scripts only pick their brain class in the Init state.
    m_Files.PutText(eHostArchive::Config, "TurretTest", "9;c:2:17,t:1:0,r:2:0,brain:2:4");
    m_Files.PutText(eHostArchive::Config, "House", "9;c:2:17,t:1:0,r:2:0,brain:2:1");
    HostServices& services = HostServices::Current();
    services.createAgent = &SovoAILibOstraAgent::CreateOstraAgent;
    services.drawSeed = [] { return 77u; };
    m_Scene.SetTemplates(&m_Library);
    m_Library.AddSource("AgentAudioSource", R"(<Object with="AudioSource"/>)");
    m_Library.AddSource("fx_spark", R"(<Object with="ParticleSystem" looping="false"/>)");
    m_Stage = &m_Scene.Create("Stage").AddComponent<SovoStage>();
    SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer,
                                            std::make_unique<SovoPlatform_GamePlay>(), false);
    m_PreviousMonsterClass = SovoAILibOstraAgent::SetAgentClass(AILib::eSovoAIType::Preview,
                                                                &agents::detail::MakeAgent<CountingAgent>);
    m_PreviousMode = Bootstrap::sCurrentMode;
    Bootstrap::sCurrentMode = eGameMode::Building;
  }
  ~AgentScene() {
    SovoAILibOstraAgent::SetAgentClass(AILib::eSovoAIType::Preview, m_PreviousMonsterClass);
    Bootstrap::sCurrentMode = m_PreviousMode;
  }
  AgentScene(const AgentScene&) = delete;
  AgentScene& operator=(const AgentScene&) = delete;

  static AILib::SpawningInfo Spawn(AILib::eSovoAIType type, int32_t idAI, float x = 0, float z = 0) {
    AILib::SpawningInfo info;
    info.m_TypeAI = type;
    info.m_IdAI = idAI;
    info.m_Level = 1;
    info.m_Position = AILib::SovoVector2(x, z);
    info.m_Ori = -1;
    info.m_Stars = 1;
    info.m_TCInfo = std::make_shared<AILib::TCSpawningInfo>();
    info.m_PveMonsterCoef = AILib::PveMonsterCoef(std::vector<AILib::SovoFloat>{});
    return info;
  }
  CountingAgent& Monster(float x = 0, float z = 0) {
    engine::SceneObject* object = SovoAILibOstraAgent::CreateAI(Spawn(AILib::eSovoAIType::Preview, 5, x, z));
    if (!object) throw std::runtime_error("no monster agent");
    return *object->GetComponent<CountingAgent>();
  }
  // A model instance waiting in the stage's cache, as one that an earlier agent gave back.
  engine::SceneObject& ParkModel(const std::string& name, AILib::eSovoModelType type) {
    engine::SceneObject& model = m_Scene.Create(name + "(Clone)");
    engine::SceneObject& body = m_Scene.Create("Body", &model);
    m_Scene.Create("Head", &body);
    m_Stage->AddModelToCache(&model, name, type);
    return model;
  }
  void Frames(int count = 1) {
    for (int i = 0; i < count; ++i)
      m_Scene.Frame(kFrame);
  }
  static AILib::SovoAILibInterface& Facade() { return AILib::SovoAILibInterface::Instance(); }
  static AILib::SovoContextObject* Context() { return SovoOstraLibInterface::Instance().ContextObj(); }

  battlehost::testing::HostFiles m_Files;
  engine::Scene m_Scene;
  engine::TemplateLibrary m_Library;
  SovoStage* m_Stage = nullptr;
  engine::LogCapture m_Log;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonsterClass = nullptr;
  eGameMode m_PreviousMode = eGameMode::Building;
};

}  // namespace agents::testing
