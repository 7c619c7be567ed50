/*
 * Builds the small battle world that the agent tests share: table rows, scripts, a scene with
 * templates and a stage, and the host services that create agents. The constructor files the data
 * and then resets the battle interface, so a test can go straight to Spawn and Monster, which lead
 * through CreateAI. Rows refer to other tables and scripts by name, so both ends of a reference
 * must be changed together. The agent class for previews and the game mode are process-wide; the
 * constructor saves them and the destructor puts them back.
 */
#include "battle/agents/AgentFixture.h"
#include "battle/host/data/HostAssets.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "datatables/TableFilesFixture.h"

namespace agents::testing {

// Only the listed columns are given. Column 5 names the level table and column 12 the script,
// which the constructor files as tMonster_Five and Five; id and nameKey are parameters so that a
// test can file a variant of the row.
std::vector<std::string> AgentScene::MonsterFiveRow(const std::string& id, const std::string& nameKey) {
  return ConfigLib::testing::Cells({{0, id},
                                    {1, "2"},
                                    {4, nameKey},
                                    {5, "tMonster_Five"},
                                    {12, "Five"},
                                    {13, "3"},
                                    {16, "2"},
                                    {23, "1,2,3,4,0.5,0.25"},
                                    {24, ",,,,,"},
                                    {64, "0"}});
}

AgentScene::AgentScene() {
  // The constants row, with the element aura effects of Water to Lightning in columns 20 to 24.
  std::vector<std::string> constants(33, "1");
  const char* auras[] = {"fx_aura_water", "fx_aura_fire", "fx_aura_air", "fx_aura_earth",
                         "fx_aura_lightning"};
  // Index 0 lands in column 20 and index 4 in column 24, within the 33 columns of the row.
  for (int i = 0; i < 5; ++i)
    constants[static_cast<size_t>(20 + i)] = auras[i];
  m_Files.Put("tBattleConstants", {constants});
  m_Files.Put("tBuildings",
              {ConfigLib::testing::Cells({{0, "2"}, {3, "House"}, {9, "2,2"}, {14, "tHouse"}})});
  m_Files.Put("tHouse", {ConfigLib::testing::Cells({{0, "1"}})}, 8);
  // Monster 5, of the Fire affinity, for previews; its script shows nothing.
  m_Files.Put("tMonsters", {MonsterFiveRow()});
  using ConfigLib::testing::Cells;
  m_Files.Put("tMonster_Five", {Cells({{0, "1"}, {1, "10"}, {2, "1.5"}, {5, "100"}})});
  m_Files.PutText(eHostArchive::Config, "Five", "");
  // These scripts only pick their brain class in the Init state.
  m_Files.PutText(eHostArchive::Config, "TurretTest", "9;c:2:17,t:1:0,r:2:0,brain:2:4");
  m_Files.PutText(eHostArchive::Config, "House", "9;c:2:17,t:1:0,r:2:0,brain:2:1");
  HostServices& services = HostServices::Current();
  services.createAgent = &SovoAILibOstraAgent::CreateOstraAgent;
  // A fixed seed makes random draws repeat from run to run.
  services.drawSeed = [] { return 77u; };
  // The scene is given the library's address, so sources added later by a derived fixture or a
  // test body are found too.
  m_Scene.SetTemplates(&m_Library);
  m_Library.AddSource("AgentAudioSource", R"(<Object with="AudioSource"/>)");
  m_Library.AddSource("fx_spark", R"(<Object with="ParticleSystem" looping="false"/>)");
  m_Stage = &m_Scene.Create("Stage").AddComponent<SovoStage>();
  // The interface is a singleton that outlives a single test, so it is reset here and takes
  // ownership of a new platform object.
  SovoOstraLibInterface::Instance().Reset(AILib::eSovoPeerType::SinglePlayer,
                                          std::make_unique<SovoPlatform_GamePlay>(), false);
  // From here on an agent spawned as Preview is a CountingAgent, which Monster() relies on when it
  // fetches that component.
  m_PreviousMonsterClass = SovoAILibOstraAgent::SetAgentClass(AILib::eSovoAIType::Preview,
                                                              &agents::detail::MakeAgent<CountingAgent>);
  m_PreviousMode = Bootstrap::sCurrentMode;
  Bootstrap::sCurrentMode = eGameMode::Building;
}

AgentScene::~AgentScene() {
  SovoAILibOstraAgent::SetAgentClass(AILib::eSovoAIType::Preview, m_PreviousMonsterClass);
  Bootstrap::sCurrentMode = m_PreviousMode;
}

// Fills in a level 1, one-star spawn that a caller may adjust before CreateAI, as tests do with
// m_Ori or m_SkillOneLvl. The TC info is a real object, not a null pointer, and the coefficients
// come from an empty list.
AILib::SpawningInfo AgentScene::Spawn(AILib::eSovoAIType type, int32_t idAI, float x, float z) {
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

// Id 5 is the row of MonsterFiveRow. A failure throws because the function returns a reference,
// and the ASSERT macros work only in functions returning void.
CountingAgent& AgentScene::Monster(float x, float z) {
  engine::SceneObject* object = SovoAILibOstraAgent::CreateAI(Spawn(AILib::eSovoAIType::Preview, 5, x, z));
  if (!object) throw std::runtime_error("no monster agent");
  return *object->GetComponent<CountingAgent>();
}

// Makes the tree model, Body, Head and puts it in the stage's cache under the plain name, without
// the "(Clone)" suffix. A later UsePrefab with the same name and type picks it up from there.
engine::SceneObject& AgentScene::ParkModel(const std::string& name, AILib::eSovoModelType type) {
  engine::SceneObject& model = m_Scene.Create(name + "(Clone)");
  engine::SceneObject& body = m_Scene.Create("Body", &model);
  m_Scene.Create("Head", &body);
  m_Stage->AddModelToCache(&model, name, type);
  return model;
}

// Advances in steps of kFrame, not in one long step, so work that happens once a frame runs
// `count` times.
void AgentScene::Frames(int count) {
  for (int i = 0; i < count; ++i)
    m_Scene.Frame(kFrame);
}

AILib::SovoContextObject* AgentScene::Context() {
  return SovoOstraLibInterface::Instance().ContextObj();
}

}  // namespace agents::testing
