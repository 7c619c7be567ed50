// What a tutorial sub-step does when it starts: talk, switch the game mode, fly the camera, or set up the
// defence battle with its invader.
#include <algorithm>
#include <memory>
#include <vector>

#include "app/caches/AssetCaches.h"
#include "app/dialogue/DialogueManager.h"
#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/driver/TorvATBDemo.h"
#include "campaign/BattleStatsManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"
#include "input/TorvCamController.h"
#include "simulation/brain/SovoAIEnums.h"
#include "ui/MenuManager.h"

namespace {

constexpr int kInvaderDialogue = 601;
constexpr float kFocusDelay = 0.2f;
// A building the tutorial flies to is about to get its arrow: it stands a little below the middle of the
// view, so that the arrow over its roof stays clear of the bars along the top.
constexpr float kPointedBuildingFrame = 0.27f;
constexpr float kInvaderReadinessLimit = 75;
constexpr float kInvaderTurn = -90;
constexpr float kInvaderSink = 0.5f;
// The defence battle's one monster on each side: the player's strong, the invader sturdy but slow to hurt.
const std::vector<AILib::SovoFloat> kDefenderCoef = {AILib::SovoFloat(2.0f), AILib::SovoFloat(1.0f),
                                                     AILib::SovoFloat(3.0f)};
const std::vector<AILib::SovoFloat> kInvaderCoef = {AILib::SovoFloat(0.8f), AILib::SovoFloat(1.5f),
                                                    AILib::SovoFloat(2.3f)};
constexpr int kLeastSkillLevel = 1;

}  // namespace

void TutorialManager::TakeAction() {
  const int value = m_CurSubStepData.ActionV;
  switch (static_cast<eTutorialAction>(m_CurSubStepData.Action)) {
    case eTutorialAction::None:
      return;
    case eTutorialAction::PlayDialogue:
      if (Bootstrap::sCurrentMode == eGameMode::Battle) SetPause(true);
      if (DialogueManager* dialogue = DialogueManager::Instance())
        dialogue->BeginSection(DIALOGUE_ID, value, m_CurSubStepData.FinishV, 0);
      if (curSubStep == kInvaderDialogue) CreateInvader();
      return;
    case eTutorialAction::ToBuildingMode:
      if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Building);
      return;
    case eTutorialAction::FocusBuilding:
      FocusBuilding(value);
      return;
    case eTutorialAction::TransitToNight:
      // The night transition counts back from here to 0 (see Update).
      m_Timer = -3.8f;
      return;
    case eTutorialAction::FocusShore:
      FocusShore();
      return;
    case eTutorialAction::ToPveBattleMode:
      StartDefenceBattle();
      return;
    case eTutorialAction::OpenInputUI:
      OpenInputUI();
      return;
  }
  engine::LogError("Tutorial sub-step {} has an unknown action {}", curSubStep, m_CurSubStepData.Action);
}

void TutorialManager::FocusBuilding(int buildingId) {
  std::vector<BuildingHandler*> buildings =
      BuildingHandlerManager::instance().GetOneTypeOfBuildingList(static_cast<eBuildingID>(buildingId), true);
  // Without one the sub-step waits: the table names a building that works by then.
  if (buildings.empty()) return;
  if (TorvCamController* camera = CamController())
    camera->StartAutoFocus(
        buildings.front()->Object().Position(), [this] { FocusEnd(); }, kFocusDelay, kPointedBuildingFrame);
}

void TutorialManager::FocusShore() {
  if (TorvCamController* camera = CamController())
    camera->StartAutoFocus(
        SHORE_POINT, [this] { FocusEnd(); }, kFocusDelay);
}

void TutorialManager::OpenInputUI() {
  const engine::Template* model = PrefabCache::GetPrefab(kNameInputModel);
  if (!model || !engine::Scene::HasCurrent()) return;
  engine::Scene::Current().Instantiate(model->name, MenuManagerTorv::Instance()->GetRootTransform());
}

void TutorialManager::CreateInvader() {
  AILib::SpawningInfo info(
      AILib::SovoVector2(AILib::SovoFloat(SHORE_POINT.x), AILib::SovoFloat(SHORE_POINT.z)),
      AILib::SovoVector2(), AILib::eSovoAIType::Preview, ATTACK_MON_ID, 1, -1, true, true,
      AILib::SovoFloat(SovoRandom::instance().Float(0, kInvaderReadinessLimit)), 0, 0, 0, 0, 1, 1, 1, 1,
      nullptr, {}, {}, 0, 0, AILib::eSleepState::Awake, -1);
  engine::SceneObject* invader = SovoAILibOstraAgent::CreateAI(info);
  if (!invader) return;
  invader->Rotate({0, kInvaderTurn, 0});
  invader->Translate({0, -kInvaderSink, 0});
}

void TutorialManager::StartDefenceBattle() {
  BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  MonsterToSpawn defender;
  const auto& team = MonsterInfoLibrary::instance().GetDefMonsters();
  std::shared_ptr<MonsterInfo> monster;
  if (team && !team->empty()) monster = MonsterInfoLibrary::instance().GetMyMonsterInfoById(team->front().Id);
  if (monster) {
    // The second skill fights at level 1 at least; its own level, which may be 0, is the passive's.
    const int skill2 = monster->Skill2Level();
    defender =
        MonsterToSpawn(monster->Id, monster->Level(), monster->Nickname(), monster->Stars(),
                       monster->AwakenLevel(), monster->Skill1Level(), std::max(skill2, kLeastSkillLevel),
                       skill2, monster->TCInfo(), monster->LabInfo());
    defender.PveMonsterCoef = kDefenderCoef;
  } else {
    DebugUtils::LogWithColor("The defence tutorial has no defending monster", engine::Color{1, 0, 0, 1});
  }
  TorvATBDemo::s_MonsterAttackers = {defender};
  MonsterToSpawn invader(ATTACK_MON_ID, 1, "AttMon0", 1, 1, 1, 1, 1, nullptr,
                         std::vector<AILib::SovoFloat>{});
  invader.PveMonsterCoef = kInvaderCoef;
  TorvATBDemo::s_MonsterDefenders = {invader};
  if (Bootstrap* root = Bootstrap::Instance()) root->SelectMode(eGameMode::Battle);
}
