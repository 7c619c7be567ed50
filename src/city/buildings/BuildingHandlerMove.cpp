// Moving and rotating a building, its front road cell and its valid and invalid looks. During a drag only
// the scene object moves; the simulation's grid keeps the building at its stored place until the edit is
// committed at deselection.

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/SelectedEffect.h"
#include "city/scene/CityEffectManager.h"
#include "city/scene/CityObjManager.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "net/facade/NetworkGame.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/world/FloatUI.h"

namespace {

constexpr engine::Color kPlaceableLine{0, 1, 0, 1};
constexpr engine::Color kBlockedLine{1, 0, 0, 1};
constexpr engine::Color kValidBox{1, 1, 1, 0.6f};
constexpr engine::Color kInvalidBox{0.8627451f, 0, 0, 0.6f};

bool MoveTutorialRunning() {
  return !TutorialManager::Instance()->AllFinished();
}

// A building being placed in one of the tutorial's main-line build waits belongs on the lesson's spot: put
// anywhere else it looks as a taken place does, red beside the yellow spot, so the grey OK explains itself.
bool OffTheLessonsSpot(BuildingHandler& handler) {
  if (!MoveTutorialRunning() || handler.BuildingState() != eBuildingState::Init) return false;
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial->IsInWaitBuild() || tutorial->Branch() != eTutorialBranch::Main ||
      !tutorial->BuildingPos(tutorial->CurStep()))
    return false;
  return !tutorial->IsValidPos(handler);
}

// A branch's build wait takes any free place (its OK asks nothing more), so its outline does not ask for a
// road either.
bool InABranchsBuildWait(const BuildingHandler& handler) {
  if (!MoveTutorialRunning() || handler.BuildingState() != eBuildingState::Init) return false;
  TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial->IsInWaitBuild() && tutorial->Branch() != eTutorialBranch::Main;
}

AILib::SovoAILibInterface& Simulation() {
  return AILib::SovoAILibInterface::Instance();
}

// The stage position of a footprint whose minimum cell is `corner`.
engine::Vec3 CentreOf(Dimension2D corner, Dimension2D footprint) {
  return {corner.x + footprint.x / 2.0f, 0, corner.y + footprint.y / 2.0f};
}

// The point half a cell beyond the middle of the front face, seen from the footprint's centre.
engine::Vec3 FrontOffset(eFacing facing, Dimension2D footprint) {
  switch (facing) {
    case eFacing::East:
      return {footprint.x / 2.0f + 0.5f, 0, 0};
    case eFacing::South:
      return {0, 0, -footprint.y / 2.0f - 0.5f};
    case eFacing::West:
      return {-footprint.x / 2.0f - 0.5f, 0, 0};
    case eFacing::North:
      return {0, 0, footprint.y / 2.0f + 0.5f};
    default:
      return {0, 0, 0};
  }
}

Point CellOf(engine::Vec3 point) {
  return Point{static_cast<int32_t>(point.x), static_cast<int32_t>(point.z)};
}

}  // namespace

Dimension2D BuildingHandler::RotSize(eFacing facing) const {
  const Dimension2D size = Size();
  return facing == eFacing::East || facing == eFacing::West ? size : Dimension2D(size.y, size.x);
}

Dimension2D BuildingHandler::CurCorner() const {
  const engine::Vec3 at = Object().LocalPosition();
  const Dimension2D footprint = CurSize();
  return Dimension2D(static_cast<int32_t>(at.x - footprint.x / 2.0f),
                     static_cast<int32_t>(at.z - footprint.y / 2.0f));
}

engine::Vec3 BuildingHandler::SnapPointOfOwnPlace() const {
  const engine::Vec3 centre = Object().LocalPosition();
  const Dimension2D corner = CurCorner();
  const Dimension2D footprint = CurSize();
  const engine::Vec3 front = FrontOffset(m_CurOri, footprint);
  // Nearest the centre; of two as near, the one nearer the front, where the snap looks for the road.
  auto rank = [&](engine::Vec3 point) {
    const float dx = point.x - centre.x, dz = point.z - centre.z;
    return std::pair(dx * dx + dz * dz, -(dx * front.x + dz * front.z));
  };
  std::optional<engine::Vec3> best;
  for (int32_t x = corner.x; x < corner.x + footprint.x; ++x) {
    for (int32_t z = corner.y; z < corner.y + footprint.y; ++z) {
      const engine::Vec3 middle{x + 0.5f, centre.y, z + 0.5f};
      const AILib::SovoMapManager::MovePos place = Simulation().GetMovePos(
          SovoAILibOstraAgent::ContextObj(), m_BrainId, middle.x, middle.z, Size().x, Size().y);
      if (!place.result || !place.useData || place.facing != static_cast<int32_t>(m_CurOri) ||
          Dimension2D(place.cornerX, place.cornerZ) != corner)
        continue;
      if (!best || rank(middle) < rank(*best)) best = middle;
    }
  }
  return best.value_or(centre);
}

bool BuildingHandler::IsFreeHere() const {
  return CityObjManager::Instance().IsFreeAreaToPlace(Object().LocalPosition(), CurSize(), m_BrainId);
}

bool BuildingHandler::OutlineLooksValid() {
  if (!m_IsValidPos) return false;
  if (InABranchsBuildWait(*this)) return true;
  return m_ConnectToRoad && !OffTheLessonsSpot(*this);
}

void BuildingHandler::StartMove(engine::Vec3) {
  if (MoveTutorialRunning() && BuildingState() != eBuildingState::Init) return;
  if (BuildingState() == eBuildingState::Moving) return;
  AddMoveEffect();
  if (BuildingState() != eBuildingState::Init) {
    m_StateBeforeMoving = BuildingState();
    // Straight into the record: a construction keeps its scaffold and its start.
    CObjData->CurState = eBuildingState::Moving;
  } else if (m_CfmUIHandler) {
    m_CfmUIHandler->HideScreen();
  }
}

void BuildingHandler::MoveTo(engine::Vec3 objOriPos, engine::Vec3, engine::Vec3 deltaHitPos) {
  if (MoveTutorialRunning() && BuildingState() != eBuildingState::Init) return;
  const engine::Vec3 touch = objOriPos + deltaHitPos;
  const AILib::SovoMapManager::MovePos place = Simulation().GetMovePos(
      SovoAILibOstraAgent::ContextObj(), m_BrainId, touch.x, touch.z, Size().x, Size().y);
  if (place.result && place.useData && place.facing > 0) {
    m_CurOri = static_cast<eFacing>(place.facing);
    Object().SetLocalRotation(CityObjManager::Facing2Quat(m_CurOri));
    Object().SetLocalPosition(CentreOf(Dimension2D(place.cornerX, place.cornerZ), CurSize()));
  } else if (place.result) {
    const Dimension2D footprint = CurSize();
    const Dimension2D corner(static_cast<int32_t>(touch.x - footprint.x / 2.0f),
                             static_cast<int32_t>(touch.z - footprint.y / 2.0f));
    Object().SetLocalPosition(CentreOf(corner, footprint));
  }
  m_IsValidPos = IsFreeHere();
  CalcFrontPos();
  SetValidLooking();
  CityObjManager::Instance().RefreshMapInfo();
}

void BuildingHandler::EndMove() {
  if (MoveTutorialRunning() && BuildingState() != eBuildingState::Init) return;
  m_IsValidPos = IsFreeHere();
  CalcFrontPos();
  SetValidLooking();
  DelMoveEffect();
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  if (registry.ToBeAddObj.Get() != &Object()) {
    if (BuildingState() == eBuildingState::Moving) {
      CObjData->CurState = m_StateBeforeMoving;
      registry.RefreshPopupButtons(*this);
      return;
    }
    if (BuildingState() != eBuildingState::Init) return;
  }
  registry.ThrowInBuildingByUI(*this);
  SetValidLooking();
  if (!MoveTutorialRunning() || !m_IsValidPos) return;
  // A branch takes any free place; the main line wants a road beside it and, where the step has a spot,
  // the building on it, or its words would praise a place whose OK stays grey.
  TutorialManager* tutorial = TutorialManager::Instance();
  const bool placed =
      tutorial->Branch() != eTutorialBranch::Main ||
      (m_ConnectToRoad && (!tutorial->BuildingPos(tutorial->CurStep()) || tutorial->IsValidPos(*this)));
  if (placed) tutorial->TriggerFinish(eTutorialFinishCond::BuildingOnValidPos, BId());
}

void BuildingHandler::CalcFrontPos() {
  if (!m_IsValidPos) return;
  const Dimension2D corner = CurCorner();
  const Dimension2D footprint = CurSize();
  m_ConnectToRoad =
      Simulation().IsFacingRoad(SovoAILibOstraAgent::ContextObj(), static_cast<int32_t>(m_CurOri), corner.x,
                                corner.y, footprint.x, footprint.y, Size().y);
  if (!m_ConnectToRoad) return;
  m_FrontPos = Object().LocalPosition() + FrontOffset(m_CurOri, footprint);
  m_FrontRoadGridPos = CellOf(m_FrontPos);
  if (m_Selected && m_SelectedEffect)
    m_SelectedEffect->SetLineColor(OutlineLooksValid() ? kPlaceableLine : kBlockedLine);
}

void BuildingHandler::SetNewTransform() {
  if (m_IsValidPos) {
    const Dimension2D corner = CurCorner();
    if (m_CurOri == CObjData->Ori && corner == CObjData->Pos) {
      CityObjManager::Instance().RefreshMapInfo();
      CityObjManager::Instance().SaveMyEditCity();
      return;
    }
    CObjData->Ori = m_CurOri;
    CObjData->Pos = corner;
    const Dimension2D footprint = CurSize();
    Simulation().Move(SovoAILibOstraAgent::ContextObj(), m_BrainId, corner.x, corner.y, footprint.x,
                      footprint.y);
    if (!BuildingHandlerManager::instance().ToBeAddObj) NetworkGame::RequestMoveBuilding(*this);
    CalcFrontPos();
    OnSetNewTransform();
    CityObjManager::Instance().RefreshMapInfo();
  } else {
    // The edited place is taken: back to the stored one, with the road connection of that place.
    m_CurOri = CObjData->Ori;
    Object().SetLocalRotation(CityObjManager::Facing2Quat(m_CurOri));
    Object().SetLocalPosition(CentreOf(CObjData->Pos, RotSize(CObjData->Ori)));
    m_IsValidPos = true;
    m_FrontPos = Object().LocalPosition() + FrontOffset(m_CurOri, RotSize(m_CurOri));
    m_FrontRoadGridPos = CellOf(m_FrontPos);
    CalcFrontPos();
  }
  CityObjManager::Instance().SaveMyEditCity();
}

void BuildingHandler::Rotate() {
  const Dimension2D corner = CurCorner();
  const Dimension2D before = CurSize();
  const std::vector<int32_t> facings = Simulation().FindBesideRoad(
      SovoAILibOstraAgent::ContextObj(), corner.x, corner.y, before.x, before.y, Size().y);
  if (facings.size() < 2) return;
  size_t next = 0;
  for (size_t i = 0; i < facings.size(); ++i) {
    if (facings[i] == static_cast<int32_t>(m_CurOri)) next = (i + 1) % facings.size();
  }
  m_CurOri = static_cast<eFacing>(facings[next]);
  Object().SetLocalRotation(CityObjManager::Facing2Quat(m_CurOri));
  const Dimension2D after = CurSize();
  // The footprint keeps its minimum corner.
  Object().SetLocalPosition(Object().LocalPosition() - engine::Vec3{before.x / 2.0f, 0, before.y / 2.0f} +
                            engine::Vec3{after.x / 2.0f, 0, after.y / 2.0f});
  m_IsValidPos = IsFreeHere();
  SetValidLooking();
  CalcFrontPos();
}

void BuildingHandler::SaveCurPos() {
  CObjData->Ori = m_CurOri;
  const engine::Vec3 at = Object().LocalPosition();
  const Dimension2D footprint = RotSize(CObjData->Ori);
  CObjData->Pos = Dimension2D(static_cast<int32_t>(at.x - footprint.x / 2.0f),
                              static_cast<int32_t>(at.z - footprint.y / 2.0f));
}

void BuildingHandler::SetValidLooking() {
  const bool looksFree = m_IsValidPos && !OffTheLessonsSpot(*this);
  if (m_MoveEffect && m_MoveEffect->ActiveSelf()) SetMoveEffectColor(looksFree);
  if (m_SelectedEffect && m_SelectedEffect->EnableLines())
    m_SelectedEffect->SetLineColor(OutlineLooksValid() ? kPlaceableLine : kBlockedLine);
  if (!m_CfmUIHandler) return;
  if (!MoveTutorialRunning()) {
    // Once the tutorial is over a free place is enough: a road can come later.
    if (auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(m_CfmUIHandler.Get()))
      confirm->SetOkUsable(m_IsValidPos);
    return;
  }
  constexpr int kHiddenSubSteps[] = {304, 613, 953};
  const int subStep = TutorialManager::Instance()->CurSubStep();
  if (std::find(std::begin(kHiddenSubSteps), std::end(kHiddenSubSteps), subStep) !=
      std::end(kHiddenSubSteps)) {
    m_CfmUIHandler->HideScreen();
  } else {
    m_CfmUIHandler->ShowScreen();
  }
  TutorialManager* tutorial = TutorialManager::Instance();
  auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(m_CfmUIHandler.Get());
  if (!tutorial->IsInWaitBuild()) {
    // A placement the tutorial does not wait for (the factory's and the depot's go anywhere by a road) is
    // confirmed only on a free place, or a building dragged off the grid or onto another would be built
    // there.
    if (confirm) confirm->SetOkUsable(m_IsValidPos);
    return;
  }
  // The main line asks for its own spot, beside a road; a branch takes any free place.
  const bool usable = tutorial->Branch() == eTutorialBranch::Main
                          ? tutorial->IsValidPos(*this) && m_ConnectToRoad
                          : m_IsValidPos;
  if (confirm) confirm->SetOkUsable(usable);
}

void BuildingHandler::AddMoveEffect() {
  if (!m_MoveEffect) {
    m_MoveEffect = CityEffectManager::instance().GetMoveEffect(engine::Vec3{0, Height() / 2, 0},
                                                               Object().Rotation(), &Object());
  }
  if (!m_MoveEffect) return;
  m_MoveEffect->SetParent(&Object(), false);
  m_MoveEffect->SetLocalRotation(engine::Quat::Identity());
  m_MoveEffect->SetLocalScale(
      engine::Vec3{static_cast<float>(Size().x), Height(), static_cast<float>(Size().y)});
  m_MoveEffect->SetLocalPosition(engine::Vec3{0, Height() / 2, 0});
  m_MoveEffect->SetActive(true);
}

void BuildingHandler::SetMoveEffectColor(bool valid) {
  if (!m_MoveEffect) return;
  for (engine::Renderer* renderer : m_MoveEffect->GetComponentsInChildren<engine::Renderer>(true)) {
    if (std::shared_ptr<engine::Material> material = renderer->GetMaterial())
      material->SetColor("_Color", valid ? kValidBox : kInvalidBox);
  }
}

void BuildingHandler::DelMoveEffect() {
  if (m_MoveEffect) m_MoveEffect->SetActive(false);
}
