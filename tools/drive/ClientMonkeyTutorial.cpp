#include "ClientRun.h"

#include <cmath>
#include <string>

#include "app/GameApp.h"
#include "app/tutorial/TutorialManager.h"
#include "app/tutorial/TutorialPointers.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityManager.h"
#include "city/screens/ScrollviewContentItem_Building.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "net/accounts/AccountUI.h"

namespace drive {

// The monkey's part of a new player's tutorial. While the tutorial runs, only what a step points at takes
// a tap, and some steps want what random play seldom gives: two names typed, a building dragged out of the
// list onto a marked spot, a road drawn along the finger, an enemy aimed at. So, as a new player reads the
// pointers, most of the monkey's taps and drags do what the step shows while it shows something: the
// words read on, a tap on what an arrow points at, a name typed, a drag, an aim.

namespace {

// The names the monkey gives its town and its mayor.
constexpr const char* kMonkeyName = "Monkey";

// The screen point of a world point, through the city scene's camera.
std::optional<engine::Vec2> CityScreenPoint(engine::Vec3 world) {
  CityManager* city = CityManager::Instance();
  if (!city || !city->SceneCam) return std::nullopt;
  engine::Vec3 at = city->SceneCam->WorldToScreenPoint(world);
  if (at.z <= 0) return std::nullopt;
  return engine::Vec2{at.x, at.y};
}

}  // namespace

bool ClientRun::FollowTutorial(std::mt19937& random) {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || tutorial->AllFinished()) return false;
  engine::Scene& scene = m_Game->GetScene();

  // The names: each field a name of two letters or more, then Confirm.
  for (NameChangeHandler* names : scene.FindComponents<NameChangeHandler>()) {
    for (const engine::Ref<engine::InputField>& field : {names->IptCityName, names->IptMayorName}) {
      if (!field || field->Text().size() >= 2) continue;
      engine::Player::Reach reach = m_Player->ReachObject(field->Object());
      if (!reach.point) continue;
      m_Player->TapAt(*reach.point);
      Frame();
      m_Player->Type(kMonkeyName);
      return true;
    }
    if (names->BtnConfirm) {
      engine::Player::Reach reach = m_Player->ReachObject(names->BtnConfirm->Object());
      if (reach.point) {
        m_Player->TapAt(*reach.point);
        return true;
      }
    }
  }

  // The tutorial's words: a tap on the box reads on.
  if (std::optional<engine::Vec2> words = m_Player->Reachable("Dialogue/TextBox").point) {
    m_Player->TapAt(*words);
    return true;
  }

  // A building being placed in a build wait goes onto the step's spot, or where a side branch lets it go
  // (anywhere free beside a road: it is moved a few cells at random until OK can be used), and is
  // confirmed there.
  const ConfigLib::SubStepData& row = tutorial->CurSubStepRow();
  const bool buildWait = tutorial->IsInWaitBuild() ||
                         (row.FinishCondition == static_cast<int>(eTutorialFinishCond::EstablishEnd) &&
                          tutorial->IsInSubStep(tutorial->CurSubStep()));
  const std::optional<TutorialManager::Cell> spot =
      buildWait ? tutorial->BuildingPos(tutorial->CurStep()) : std::nullopt;
  BuildingHandler* placed = BuildingHandlerManager::instance().SelectedBuilding();
  if (buildWait && placed && placed->BuildingState() == eBuildingState::Init) {
    const engine::Vec3 at = placed->Object().LocalPosition();
    const engine::Vec3 world = placed->Object().Position();
    engine::Vec3 by{0, 0, 0};
    if (spot) {
      const Dimension2D size = placed->CurSize();
      by = {spot->x + size.x / 2.0f - at.x, 0, spot->y + size.y / 2.0f - at.z};
    }
    if (std::abs(by.x) < 0.5f && std::abs(by.z) < 0.5f) {
      if (std::optional<engine::Vec2> ok = m_Player->Reachable("BuildConfirmUI/Panel/BtnOk").point) {
        m_Player->TapAt(*ok);
        return true;
      }
      if (!spot) {
        std::uniform_int_distribution<int> cells(-3, 3);
        by = {static_cast<float>(cells(random)), 0, static_cast<float>(cells(random))};
      }
    }
    std::optional<engine::Vec2> from = CityScreenPoint(world);
    std::optional<engine::Vec2> to = CityScreenPoint(world + by);
    if (from && to) {
      m_Player->DragBetween(*from, *to);
      return true;
    }
  }

  // In a build wait with the list open, the step's building is drawn out of the list onto its spot, or
  // onto the middle of the screen.
  if (buildWait && !placed) {
    const int wanted = row.FinishV;
    for (ScrollviewContentItem_Building* card : scene.FindComponents<ScrollviewContentItem_Building>()) {
      if (!card->m_Building || card->m_Building->BId() != wanted) continue;
      std::optional<engine::Vec2> from = m_Player->ReachObject(card->Object()).point;
      std::optional<engine::Vec2> to =
          spot ? CityScreenPoint({spot->x + 0.5f, 0, spot->y + 0.5f})
               : std::optional(engine::Vec2{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f});
      if (from && to) {
        m_Player->DragBetween(*from, *to);
        return true;
      }
    }
  }

  // The road lesson's finger draws the road: the monkey draws it after it.
  if (engine::SceneObject* finger = tutorial->FingerRoot(); finger && finger->ActiveInHierarchy()) {
    std::optional<engine::Vec2> from = CityScreenPoint(ScreenHandler_BuildRoadFinger::kPressPoint);
    std::optional<engine::Vec2> to = CityScreenPoint(ScreenHandler_BuildRoadFinger::kDragPoint);
    if (from && to) {
      m_Player->DragBetween(*from, *to);
      return true;
    }
  }

  // In a battle: the move lesson's glowing spot, or an enemy while a strike or a skill waits for its aim.
  if (ATBattleManager* battle = ATBattleManager::instance()) {
    const ActiveMonsterController& controller = battle->ActiveMonsterController();
    const engine::Ref<engine::SceneObject>& marker = controller.MoveRangeIndicatorForTutor;
    if (marker && marker->ActiveInHierarchy()) {
      if (engine::Camera* camera = engine::Camera::Main()) {
        engine::Vec3 at = camera->WorldToScreenPoint(marker->Position());
        if (at.z > 0) {
          m_Player->TapAt({at.x, at.y});
          return true;
        }
      }
    } else if (controller.IsAwaitingTarget()) {
      std::vector<engine::Vec2> enemies;
      for (const engine::Ref<ATBMonsterInfo>& monster : battle->AllMonInfos()) {
        if (!monster || !monster->IsEnemy() || monster->CurrentState() == ATBMonsterInfo::eState::Dead)
          continue;
        if (std::optional<engine::Vec2> at = m_Player->ReachObject(monster->Object()).point)
          enemies.push_back(*at);
      }
      if (!enemies.empty()) {
        m_Player->TapAt(enemies[std::uniform_int_distribution<size_t>(0, enemies.size() - 1)(random)]);
        return true;
      }
    }
  }

  // What an arrow on screen points at, or a building with the tutorial's arrow over it.
  std::vector<engine::Vec2> pointed = m_Player->PointedPoints("icon_pointer");
  for (const auto& [id, building] : BuildingHandlerManager::instance().HandlerDic) {
    if (!building || !building->ShowsTutorialArrow()) continue;
    if (std::optional<engine::Vec2> at = m_Player->ReachObject(building->Object()).point)
      pointed.push_back(*at);
  }
  if (pointed.empty()) return false;
  m_Player->TapAt(pointed[std::uniform_int_distribution<size_t>(0, pointed.size() - 1)(random)]);
  return true;
}

}  // namespace drive
