#pragma once

#include <string>
#include <vector>

#include "app/modes/eGameMode.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/HostFilesFixture.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "simulation/facade/SovoAILibInterface.h"

class SovoStage;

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

  AgentScene();
  ~AgentScene();
  AgentScene(const AgentScene&) = delete;
  AgentScene& operator=(const AgentScene&) = delete;

  static AILib::SpawningInfo Spawn(AILib::eSovoAIType type, int32_t idAI, float x = 0, float z = 0);
  CountingAgent& Monster(float x = 0, float z = 0);
  // A model instance waiting in the stage's cache, as one that an earlier agent gave back.
  engine::SceneObject& ParkModel(const std::string& name, AILib::eSovoModelType type);
  void Frames(int count = 1);
  static AILib::SovoAILibInterface& Facade() { return AILib::SovoAILibInterface::Instance(); }
  static AILib::SovoContextObject* Context();
  // The row of monster 5 of the monster table, of the Fire affinity, whose script shows nothing, under the
  // given id and with the given key of its name.
  static std::vector<std::string> MonsterFiveRow(const std::string& id = "5",
                                                 const std::string& nameKey = "");

  battlehost::testing::HostFiles m_Files;
  engine::Scene m_Scene;
  engine::TemplateLibrary m_Library;
  SovoStage* m_Stage = nullptr;
  engine::LogCapture m_Log;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonsterClass = nullptr;
  eGameMode m_PreviousMode = eGameMode::Building;
};

}  // namespace agents::testing
