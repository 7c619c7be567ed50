// The active monster controller's ground spots and target indicators: where a tapped spot lands for each
// kind of action, and which indicator shows it.
#include <algorithm>
#include <cmath>

#include "app/archives/SovoAssetBundle.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleFacade.h"
#include "battle/control/indicators/FanShapedIndicator.h"
#include "battle/control/indicators/TargetLineIndicator.h"
#include "battle/control/indicators/WallIndicator.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/MonActions.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

using eTargetType = ATBAction::eTargetType;

// Picks the line indicator in both InitControlIndicators and SetTouchGroundPos. Both must choose
// alike, since the second only moves an indicator that the first has shown.
constexpr int32_t kTridentActionId = 1023;
constexpr int32_t kWallActionId = 1038;
constexpr int32_t kMoveTutorialSubStep = 608;
// Cast ranges from here on stand for "anywhere" and show no circle.
constexpr float kUnboundedCastRange = 1000;
constexpr float kMaxSphereHeightScale = 20;
// Where the wall indicator waits out of sight until a spot is taken.
constexpr float kOutOfSight = 10000;
// The area sphere of a spot skill starts this far past the inner range.
constexpr float kSphereLead = 0.1f;
// The tutorial's move marker stands this many units to the left of the first enemy.
constexpr float kTutorMarkerOffset = 3;

float AreaOf(const ATBAction& action) {
  const MonSkill* skill = action.AsSkill();
  return skill ? skill->AOERange() : 0.0f;
}

// The height stops at 20 while the footprint keeps growing: an area of 12 gives 24, 20, 24.
engine::Vec3 IndicatorSphereScale(float aoe) {
  return {2 * aoe, std::clamp(2 * aoe, 0.0f, kMaxSphereHeightScale), 2 * aoe};
}

// Dropping the height makes range checks horizontal, so a slope between monster and spot does not
// shorten the reach.
engine::Vec3 Flat(engine::Vec3 v) {
  return {v.x, 0, v.z};
}

// A line's width: the skill's area, 1 for a normal action, which has none.
float LineWidth(const ATBAction& action) {
  return action.IsSkill() ? AreaOf(action) : 1.0f;
}

// The outer range of an action: its cast range, or its owner's attack range when that is 0.
float OuterRange(const ATBAction& action) {
  // The sign of the cast range is ignored, so -6 reaches as far as 6. A cast range of 0 without an
  // owner stays 0.
  const float cast = std::fabs(action.CastRange());
  if (cast == 0 && action.Owner()) return action.Owner()->AttackRange();
  return cast;
}

// Ties a template name to the address of the member that holds its instance; ShowIndicator
// searches by that address.
struct Indicator {
  const char* name;
  engine::Ref<engine::SceneObject>* instance;
};

}  // namespace

// Turns a tap into an aim for the awaited action. The tap must lie on the map and be reachable,
// then the target type decides which indicator moves. On false the last touched position is
// unchanged; on true it holds the spot the action will use. InitControlIndicators must have run
// for this action first, as line and fan aims need their indicator already shown.
bool ActiveMonsterController::SetTouchGroundPos(engine::Vec3 groundPos) {
  SovoAILibOstraAgent* active = m_MonsterInfo ? m_MonsterInfo->GetComponent<SovoAILibOstraAgent>() : nullptr;
  ATBAction* action = m_AwaitingTargetForAction;
  if (!active || !action) return false;
  const AILib::SovoVector2 spot = AILib::SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(
      AILib::SovoVector2(groundPos.x, groundPos.z));
  const float x = spot.x.floatValue();
  const float z = spot.z.floatValue();
  // Both borders are excluded: on a map 40 wide, x of 0 and x of 40 are refused. A NaN coordinate
  // is refused too, because the whole test is negated.
  if (!(x > 0 &&
        x < static_cast<float>(Facade().ATB_MAP_SIZE_X(SovoOstraLibInterface::Instance().ContextObj())) &&
        z > 0 &&
        z < static_cast<float>(Facade().ATB_MAP_SIZE_Z(SovoOstraLibInterface::Instance().ContextObj()))))
    return false;
  const AILib::SovoVector2 monsterPos = active->AIParam().m_Info.m_Position;
  // The path test runs only when the map is split into separate areas or the point counts as
  // inside a wall. On a fully connected map an open spot skips it.
  if (!Facade().IsMapSpaceAllConnected(SovoOstraLibInterface::Instance().ContextObj()) ||
      Facade().IsPointInWall(SovoOstraLibInterface::Instance().ContextObj(),
                             AILib::SovoVector2(groundPos.x, groundPos.z))) {
    if (!Facade().IsConnected(SovoOstraLibInterface::Instance().ContextObj(), spot, monsterPos)) return false;
  }
  engine::SceneObject* model = active->ModelTransform();
  const engine::Vec3 modelPos = model ? model->Position() : active->Object().Position();
  const float aoe = AreaOf(*action);
  const eTargetType type = action->TargetType();

  if (type == eTargetType::TargetLineEnemy) {
    const engine::Ref<engine::SceneObject>& line =
        action->ID() == kTridentActionId ? m_TargetLineIndicatorTrident : m_TargetLineIndicator;
    // Without a visible line there is nothing to aim, so the tap is refused.
    if (!line || !line->ActiveSelf()) return false;
    startPos = modelPos;
    // The tap gives only the direction; the length comes from the action's range. The stored
    // position below stays the raw tap, even beyond that range.
    if (auto* indicator = line->GetComponent<TargetLineIndicator>())
      indicator->SetStartEnd(startPos, groundPos - startPos, OuterRange(*action), LineWidth(*action));
    m_LastTouchedGroundPos = groundPos;
    return true;
  }
  // A fan action whose indicator is hidden falls through to the spot check below and is refused
  // there.
  if (m_FanShapedIndicator && m_FanShapedIndicator->ActiveSelf()) {
    if (type == eTargetType::TargetFanShapedEnemy) {
      startPos = modelPos;
      if (auto* fan = m_FanShapedIndicator->GetComponent<FanShapedIndicator>())
        fan->SetShape(startPos, groundPos - startPos, OuterRange(*action), std::fabs(aoe));
      m_LastTouchedGroundPos = groundPos;
      return true;
    }
  }
  if (type != eTargetType::TargetSpotEnemy) return false;

  // A move is not limited to the cast range: the tapped point is taken as it is, and the range
  // circle is centred on the destination to show what could be reached from there.
  if (action->IsMoveToLocation()) {
    if (m_MoveDstIndicator) {
      m_MoveDstIndicator->SetActive(true);
      m_MoveDstIndicator->SetPosition(groundPos);
      // Uses curCastRange as InitControlIndicators last set it, so the monsters checked match the
      // circle drawn.
      if (ATBattleManager* manager = ATBattleManager::instance())
        manager->CheckMonsterInRange(groundPos, curCastRange);
    }
    if (m_CastRangeIndicator) {
      m_CastRangeIndicator->SetActive(true);
      m_CastRangeIndicator->SetPosition(groundPos);
    }
    m_LastTouchedGroundPos = groundPos;
    return true;
  }

  const float outer = OuterRange(*action);
  const float inner = std::fabs(action->CastInnerRange());
  const engine::Vec3 v = Flat(groundPos - modelPos);
  engine::Vec3 target = groundPos;
  // Spots outside the ring are pulled to its nearer edge along the same direction. With an inner
  // range of 3 and an outer of 10, a tap 14 away lands at 10, one 2 away lands at 3, and one 7
  // away stays put. A moved spot also takes the model's height instead of the tap's.
  if (v.SqrMagnitude() > outer * outer)
    target = modelPos + v.Normalized() * outer;
  else if (v.SqrMagnitude() < inner * inner)
    target = modelPos + v.Normalized() * inner;
  if (action->ID() == kWallActionId) {
    // The wall stands at the limited spot but takes its direction from the full offset between
    // monster and tap.
    if (m_WallIndicator)
      if (auto* wall = m_WallIndicator->GetComponent<WallIndicator>()) wall->SetStartEnd(target, v, aoe);
  } else if (m_AOESphere) {
    m_AOESphere->SetPosition(target);
    m_AOESphere->SetLocalScale(IndicatorSphereScale(aoe));
  }
  // Stores the limited spot, not the tap, so LastTouchedBattleGridPos gives the place where the
  // indicator stands.
  m_LastTouchedGroundPos = target;
  return true;
}

// Each indicator is made from its template once, the first time it shows, and only moved afterwards.
engine::SceneObject* ActiveMonsterController::ShowIndicator(engine::Ref<engine::SceneObject>& instance) {
  const Indicator indicators[] = {{"AOEsphere", &m_AOESphere},
                                  {"CastRangeIndicator", &m_CastRangeIndicator},
                                  {"TargetLineIndicator_Trident", &m_TargetLineIndicatorTrident},
                                  {"TargetLineIndicator", &m_TargetLineIndicator},
                                  {"FanShapedIndicator", &m_FanShapedIndicator},
                                  {"WallIndicator", &m_WallIndicator},
                                  {"MoveDstIndicator", &m_MoveDstIndicator},
                                  {"fx_cursor", &MoveRangeIndicatorForTutor}};
  if (!instance) {
    if (!engine::Scene::HasCurrent()) return nullptr;
    for (const Indicator& indicator : indicators) {
      // Compares addresses, so the caller must pass the member itself. A copy of the ref would
      // match no entry and the result would be null.
      if (indicator.instance != &instance) continue;
      SovoAssetBundle& bundle = SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Indicator);
      // Tested before instantiating; on failure the ref stays empty, so the next call tries again.
      if (!bundle.LoadPrefab(indicator.name)) return nullptr;
      instance = &engine::Scene::Current().Instantiate(indicator.name);
    }
  }
  // Reached for new and existing instances alike, so a hidden one becomes visible again at its old
  // place until the caller moves it.
  if (instance) instance->SetActive(true);
  return instance.Get();
}

// Hides everything, then shows what the action needs around the active monster. A null action
// stops after the hiding, which is how SetAwaitingTargetForAction clears the ground. Until a tap
// arrives, lines and fans point where the model faces.
void ActiveMonsterController::InitControlIndicators(ATBAction* action) {
  DeactivateTargetIndicators();
  if (!action || !engine::Scene::HasCurrent()) return;
  SovoAILibOstraAgent* active = m_MonsterInfo ? m_MonsterInfo->GetComponent<SovoAILibOstraAgent>() : nullptr;
  if (!active) return;

  auto show = [this](engine::Ref<engine::SceneObject>& instance) { return ShowIndicator(instance); };

  engine::SceneObject* model = active->ModelTransform();
  const engine::Vec3 modelPos = model ? model->Position() : active->Object().Position();
  const engine::Vec3 facing = model ? model->Forward() : active->Object().Forward();
  const eTargetType type = action->TargetType();
  const float aoe = AreaOf(*action);
  float range = OuterRange(*action);
  const float inner = action->CastInnerRange();
  // An action on the monster itself has its area as its range, so circle and sphere cover the same
  // ground.
  if (type == eTargetType::Self) range = aoe;

  // A range of 6 gives a circle scaled to 12 on x and z, with its own height kept. At 0, or from
  // 1000 on, no circle is shown and the shader values and curCastRange are not touched.
  if (range > 0 && range < kUnboundedCastRange) {
    if (engine::SceneObject* circle = show(m_CastRangeIndicator)) {
      circle->SetPosition(modelPos);
      circle->SetLocalScale({2 * range, circle->LocalScale().y, 2 * range});
    }
    engine::Shader::SetGlobalFloat("_CastInnerRange", inner);
    engine::Shader::SetGlobalFloat("_CastOuterRange", range);
    curCastRange = range;
  }

  if (type == eTargetType::TargetLineEnemy) {
    // Has to be a reference, since ShowIndicator finds the template by the member's address and
    // stores the new instance there.
    engine::Ref<engine::SceneObject>& lineRef =
        action->ID() == kTridentActionId ? m_TargetLineIndicatorTrident : m_TargetLineIndicator;
    if (engine::SceneObject* line = show(lineRef)) {
      startPos = modelPos;
      if (auto* indicator = line->GetComponent<TargetLineIndicator>())
        indicator->SetStartEnd(startPos, facing, range, LineWidth(*action));
    }
  } else if (type == eTargetType::TargetFanShapedEnemy) {
    if (engine::SceneObject* fanObject = show(m_FanShapedIndicator)) {
      startPos = modelPos;
      if (auto* fan = fanObject->GetComponent<FanShapedIndicator>())
        fan->SetShape(startPos, facing, range, std::fabs(aoe));
    }
  } else if (type == eTargetType::TargetSpotEnemy || (type == eTargetType::Self && aoe > 0)) {
    if (action->IsMoveToLocation()) {
      // Made now but hidden at once: SetTouchGroundPos only moves an existing marker and shows it
      // when a spot is tapped.
      if (engine::SceneObject* marker = show(m_MoveDstIndicator)) marker->SetActive(false);
      TutorialManager* tutorial = TutorialManager::Instance();
      // Only this tutorial step places the extra marker. A missing manager, enemy, agent or model
      // simply leaves it hidden.
      if (tutorial && tutorial->CurSubStep() == kMoveTutorialSubStep) {
        ATBattleManager* manager = ATBattleManager::instance();
        const engine::Ref<ATBMonsterInfo> enemy = manager ? manager->GetEnemyMonsterInfoByIndex(0) : nullptr;
        SovoAILibOstraAgent* enemyAgent = enemy ? enemy->SovoAgent() : nullptr;
        if (engine::SceneObject* enemyModel = enemyAgent ? enemyAgent->ModelTransform() : nullptr) {
          // An enemy at (10, 2, 5) whose right is (1, 0, 0) puts the marker at (7, 0, 5), flat on
          // the ground.
          engine::Vec3 spot = enemyModel->Position() - enemyModel->Right() * kTutorMarkerOffset;
          spot.y = 0;
          if (engine::SceneObject* tutorMarker = show(MoveRangeIndicatorForTutor))
            tutorMarker->SetPosition(spot);
          startPos = spot;
        }
      }
    } else if (action->ID() == kWallActionId) {
      // The indicator must be active before a tap, because SetTouchGroundPos moves the wall
      // without showing it.
      if (engine::SceneObject* wallObject = show(m_WallIndicator))
        if (auto* wall = wallObject->GetComponent<WallIndicator>())
          wall->SetStartEnd({kOutOfSight, kOutOfSight, kOutOfSight}, {}, 1);
    } else if (engine::SceneObject* sphere = show(m_AOESphere)) {
      startPos = modelPos;
      // With an inner range of 2 the sphere starts 2.1 units ahead of the model, just past the
      // ring where SetTouchGroundPos would push a spot outwards. For Self it stays centred on the
      // monster.
      if (type != eTargetType::Self) startPos = startPos + facing * (inner + kSphereLead);
      sphere->SetPosition(startPos);
      sphere->SetLocalScale(IndicatorSphereScale(aoe));
    }
  }
}

// Hides without destroying, so the refs stay valid for the next ShowIndicator. Refs still empty
// are skipped, which makes this fine to call before any indicator was made.
void ActiveMonsterController::DeactivateTargetIndicators() {
  for (engine::Ref<engine::SceneObject>* indicator :
       {&m_AOESphere, &m_CastRangeIndicator, &m_TargetLineIndicator, &m_TargetLineIndicatorTrident,
        &m_FanShapedIndicator, &m_WallIndicator, &m_MoveDstIndicator, &MoveRangeIndicatorForTutor})
    if (*indicator) (*indicator)->SetActive(false);
  // Ends the range check that a tapped move destination starts through CheckMonsterInRange.
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->StopMonsterInRange();
}

// The tutorial's marker is hidden with the others but not counted here, so on its own it does not
// make an indicator shown.
bool ActiveMonsterController::IsTargetIndicatorShown() const {
  for (const engine::Ref<engine::SceneObject>* indicator :
       {&m_AOESphere, &m_CastRangeIndicator, &m_TargetLineIndicator, &m_TargetLineIndicatorTrident,
        &m_FanShapedIndicator, &m_WallIndicator, &m_MoveDstIndicator})
    if (*indicator && (*indicator)->ActiveSelf()) return true;
  return false;
}
