// Road editing: the modes, the drawing with its previews, the cost, the confirm panel and a selected line's
// highlight. The finger's path and its smoothing are in SovoRoadEditorPath.cpp.

#include "city/roads/SovoRoadEditor.h"

#include <algorithm>

#include "app/caches/SovoStage.h"
#include "app/sound/SoundDefine.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/roads/RoadGrid.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityEffectManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/ColorableObject.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/SovoLayerManager.h"
#include "foundation/UIUtility.h"
#include "net/facade/NetworkGame.h"
#include "shop/currency/CurrencyManager.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(SovoRoadEditor);

namespace {

// The tutorial's road step: one road up column 27 from row 19 to row 29.
constexpr int kTutorialRoadStep = 410;
// While the tutorial runs, this is the sub step in which the OK button depends on the whole column
// being drawn.
constexpr int kTutorialRoadSubStep = 4102;
constexpr int kTutorialColumn = 27;
constexpr int kTutorialFirstRow = 19;
constexpr int kTutorialLastRow = 29;
// Mission condition of a committed drawing.
constexpr int32_t kMissionBuildRoad = 1;
constexpr float kPreviewHeight = 0.1f;
constexpr float kSelEffectAlpha = 0.6f;

uint8_t BitOf(eDirection dir) {
  switch (dir) {
    case eDirection::UP:
      return RoadFlag::MASK_UP;
    case eDirection::LEFT:
      return RoadFlag::MASK_LEFT;
    case eDirection::DOWN:
      return RoadFlag::MASK_DOWN;
    case eDirection::RIGHT:
      return RoadFlag::MASK_RIGHT;
    case eDirection::NONE:
      break;
  }
  return 0;
}

// The side from `from` toward its neighbour `to`; NONE when they are not neighbours.
eDirection StepBetween(Point from, Point to) {
  // Rows grow upward: from (5,5) to (5,6) is UP. A diagonal, a jump of two cells or the same cell
  // matches no case.
  const int32_t dx = to.mPosX - from.mPosX, dy = to.mPosY - from.mPosY;
  if (dx == 0 && dy == 1) return eDirection::UP;
  if (dx == -1 && dy == 0) return eDirection::LEFT;
  if (dx == 0 && dy == -1) return eDirection::DOWN;
  if (dx == 1 && dy == 0) return eDirection::RIGHT;
  return eDirection::NONE;
}

engine::SceneObject* StageRoot() {
  SovoStage* stage = SovoStage::Instance();
  return stage ? stage->StageTransform() : nullptr;
}

ScreenHandler_BottomMenuUI* BottomMenu() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  return menus ? menus->FindMenu<ScreenHandler_BottomMenuUI>() : nullptr;
}

// Without a currency manager the player counts as having no gold, so a change with a positive cost
// cannot be confirmed.
int32_t PlayerGold() {
  CurrencyManager* currency = CurrencyManager::Instance();
  return currency ? currency->Gold() : 0;
}

void PlayRoadSound(SoundDefine id) {
  SovoSound& sound = SovoSound::Instance();
  sound.PlaySound(id, sound.LoadCityAudioSource(), SovoSound::SoundType::City, 0);
}

}  // namespace

// --- cells
// -----------------------------------------------------------------------------------------------------

DrawRoadData DrawRoadData::Clone() const {
  DrawRoadData copy(pos, type, dir);
  // A plain copy shares cObj itself. Clone makes a second ColorableObject for the same scene
  // object, so DestroyPreview on either one takes the model from both.
  if (cObj && cObj->obj()) copy.cObj = std::make_shared<ColorableObject>(*cObj->obj());
  return copy;
}

std::string DrawRoadData::ToString() const {
  return "pos:" + pos.ToString() + " type:" + std::to_string(type) + " dir:" + std::to_string(dir);
}

// --- modes
// -----------------------------------------------------------------------------------------------------

void SovoRoadEditor::ClearModes() {
  mIsBuildMode = mIsUpgradeMode = mIsDemolishMode = false;
}
// Turning a mode on first clears all three, so at most one is on; turning one off leaves the
// others alone.
void SovoRoadEditor::SetIsBuildMode(bool on) {
  if (on) ClearModes();
  mIsBuildMode = on;
}
void SovoRoadEditor::SetIsUpgradeMode(bool on) {
  if (on) ClearModes();
  mIsUpgradeMode = on;
}
void SovoRoadEditor::SetIsDemolishMode(bool on) {
  if (on) ClearModes();
  mIsDemolishMode = on;
}

ScreenHandler_BuildCfmUI* SovoRoadEditor::CfmHandler() const {
  return m_CfmUIHandler.Get();
}

void SovoRoadEditor::SetRoadCost(int32_t cost) {
  // The cost is kept even when the bottom menu is absent, because the confirm step compares it
  // with the player's gold.
  m_RoadCost = cost;
  if (ScreenHandler_BottomMenuUI* bottom = BottomMenu()) bottom->SetRoadCost(cost, false);
}

void SovoRoadEditor::OnDestroy() {
  // The highlight has no parent and the previews hang under the stage, so neither would go with
  // this object; they are destroyed here by hand.
  HideSelEffect();
  for (DrawRoadData& data : mDrawRoadDataList)
    DestroyPreview(data);
  mDrawRoadDataList.clear();
  MonoSingleton<SovoRoadEditor>::OnDestroy();
}

bool SovoRoadEditor::TutorialIsInRoadStep() const {
  const TutorialManager* tutorial = TutorialManager::Instance();
  return tutorial && tutorial->CurStep() == kTutorialRoadStep;
}

// --- drawing
// ---------------------------------------------------------------------------------------------------

bool SovoRoadEditor::IsValidDrawPos(engine::Vec2 screenPos) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vec3{screenPos.x, screenPos.y, 0});
  const SovoLayerManager& layers = SovoLayerManager::Instance();
  // A pending drawing can be taken up again only at its last cell: the ray is cast against the
  // road layer, where _DrawOneRoad puts the previews, and must hit that cell's model. A lone first
  // cell has no preview yet, so any hit on the layer will do.
  if (!mDrawRoadDataList.empty()) {
    const std::optional<engine::RaycastHit> hit =
        engine::Physics::Raycast(ray, engine::Physics::kInfinity, uint32_t(layers.RoadLayerMask()));
    if (!hit || !hit->collider) return false;
    const DrawRoadData& last = mDrawRoadDataList.back();
    if (mDrawRoadDataList.size() == 1 || !last.cObj) return true;
    return &hit->collider->Object() == last.cObj->obj();
  }
  // A new drawing starts from a hit on the city layer. The point is taken into the stage's space,
  // where a cell is one unit wide, and its 1 x 1 area must lie inside the map.
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(ray, engine::Physics::kInfinity, uint32_t(layers.CityLayerMask()));
  if (!hit) return false;
  engine::SceneObject* stage = StageRoot();
  const engine::Vec3 local = stage ? stage->InverseTransformPoint(hit->point) : hit->point;
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObj();
  if (!context) return false;
  return !AILib::SovoAILibInterface::Instance().IsOutsideOfMap(context, int32_t(local.x), int32_t(local.z), 1,
                                                               1);
}

void SovoRoadEditor::StartDrawRoad(Point pos) {
  // The tutorial lets a fresh drawing start only at (27,19); a drawing that already has cells may
  // go on from elsewhere. The position is only checked here: the first cell enters the list
  // through DrawRoad.
  if (TutorialIsInRoadStep() && mDrawRoadDataList.empty() &&
      !(pos.mPosX == kTutorialColumn && pos.mPosY == kTutorialFirstRow))
    return;
  mInRoadDrawing = true;
  OnDrawRoadStart.Raise();
}

// Takes one step of the drawing and does nothing unless StartDrawRoad ran before. In the tutorial,
// sideways steps and rows outside 19 to 29 are ignored, and since pos is a reference the caller
// sees the column forced to 27. Cost and colours are worked out again after the step.
void SovoRoadEditor::DrawRoad(Point& pos, eDirection dir) {
  if (!mInRoadDrawing) return;
  if (TutorialIsInRoadStep()) {
    if (dir == eDirection::LEFT || dir == eDirection::RIGHT) return;
    if (pos.mPosY < kTutorialFirstRow || pos.mPosY > kTutorialLastRow) return;
    pos.mPosX = kTutorialColumn;
  }
  const size_t n = mDrawRoadDataList.size();
  if (n == 0) {
    mDrawRoadDataList.emplace_back(pos, DrawRoadData::kStart, uint8_t(0));
  } else if (n == 1) {
    _AddRoad(pos, dir);
  } else {
    if (pos == mDrawRoadDataList[n - 1].pos) return;
    // Entering the cell before the last means the finger turned back. With (27,19), (27,20),
    // (27,21) drawn, entering (27,20) with DOWN removes (27,21) and leaves (27,20) as the end.
    if (pos == mDrawRoadDataList[n - 2].pos) {
      _DelRoad(pos, dir);
    } else {
      _AddRoad(pos, dir);
    }
  }
  UpdateCost();
  UpdatePreviewColours();
}

// Prices only what is new: the drawing is laid over a copy of the road grid and the joins each
// cell gains are counted, so stretches along existing roads are free. Three cells in a row on bare
// ground gain 1 + 2 + 1 = 4 joins, which is 2 segments at the level 1 price. On an odd count the
// earlier cost stands.
void SovoRoadEditor::UpdateCost() {
  SovoRoadManager& roads = SovoRoadManager::instance();
  const auto [w, h] = roads.GetRoadFlagsSize();
  SovoRoadManager::DirFlags marks(size_t(std::max(w, 0)), std::vector<uint8_t>(size_t(std::max(h, 0)), 0));
  for (const DrawRoadData& data : mDrawRoadDataList) {
    const Point& p = data.pos;
    if (p.mPosX < 0 || p.mPosY < 0 || p.mPosX >= w || p.mPosY >= h) continue;
    // The OR matters when a drawing crosses itself: the cell is in the list twice, once with left
    // and right, once with up and down, and must count as one cell with four sides.
    marks[size_t(p.mPosX)][size_t(p.mPosY)] |= data.dir;
  }
  RoadGrid grid = roads.GetRoadFlagsClone();
  int32_t gained = 0;
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t bits = marks[size_t(x)][size_t(y)];
      if (bits == 0 || !grid.Contains(x, y)) continue;
      RoadFlag& cell = grid.At(x, y);
      const int32_t before = cell.DirectionsCount();
      cell.AppendFromDirFlag(bits);
      gained += cell.DirectionsCount() - before;
    }
  }
  // Each new segment joins two cells; an odd count means a join of the drawing reaches off the grid.
  if (gained % 2 == 0) SetRoadCost(SovoRoadManager::GetRoadCost(1) * (gained / 2));
}

// All previews share one colour, so a single refused cell turns the whole drawing red. A redrawn
// cell has a new ColorableObject, which is why this runs after the step and not before.
void SovoRoadEditor::UpdatePreviewColours() {
  const bool valid = _IsRoadsValid();
  for (DrawRoadData& data : mDrawRoadDataList) {
    if (!data.cObj) continue;
    if (valid) {
      data.cObj->SwitchToGreenMaterial();
    } else {
      data.cObj->SwitchToRedMaterial();
    }
  }
}

void SovoRoadEditor::_AddRoad(Point pos, eDirection dir) {
  const size_t n = mDrawRoadDataList.size();
  if (n > 3 && pos == mDrawRoadDataList[n - 4].pos) {
    // The finger closed a square of 2 x 2 cells: it is undone back to where it closed.
    for (int i = 0; i < 3; ++i)
      _DelLastRoad();
    return;
  }
  // The same for a loop of 2 x 3 cells. With X, A, B, C, D, E, F drawn, entering A again removes
  // five cells and leaves X, A. If A is the first cell of the drawing, the fifth removal empties
  // the list.
  if (n >= 6 && pos == mDrawRoadDataList[n - 6].pos) {
    for (int i = 0; i < 5; ++i)
      _DelLastRoad();
    return;
  }
  mDrawRoadDataList.emplace_back(pos, DrawRoadData::kEnd, uint8_t(0));
  // Both references are taken after emplace_back, which may move the vector's storage and would
  // leave earlier ones dangling.
  DrawRoadData& to = mDrawRoadDataList.back();
  DrawRoadData& from = mDrawRoadDataList[mDrawRoadDataList.size() - 2];
  _UpdateRoadDataAdd(from, to, dir);
  // The cell before is drawn again because it gained a side: an end becomes a straight or a turn,
  // and the start cell gets its first preview here.
  _DrawOneRoad(mDrawRoadDataList.size() - 2);
  _DrawOneRoad(mDrawRoadDataList.size() - 1);
}

void SovoRoadEditor::_UpdateRoadDataAdd(DrawRoadData& from, DrawRoadData& to, eDirection dir) {
  // A start cell keeps its type, so it is still drawn as an end piece after the road leaves it.
  if (from.type == DrawRoadData::kEnd) from.type = DrawRoadData::kMiddle;
  if (dir == eDirection::NONE) {
    DebugUtils::Error("Wrong in Pos!!! [From]" + from.ToString() + "  [To]" + to.ToString());
    return;
  }
  // A step up from (27,19) to (27,20) gives the first cell its up side and the second its down
  // side. The OR keeps the side by which `from` was entered; `to` is new and has none yet.
  from.dir |= BitOf(dir);
  to.dir = BitOf(OppositeDirection(dir));
}

void SovoRoadEditor::_UpdateRoadDataDel(DrawRoadData& from, const DrawRoadData& to, eDirection dir) {
  // `from` is never the start cell here, because _DelRoad empties the list once a single cell is
  // left.
  from.type = DrawRoadData::kEnd;
  if (dir == eDirection::NONE) {
    DebugUtils::Error("Wrong in Pos!!! [From]" + from.ToString() + "  [To]" + to.ToString());
    return;
  }
  // `dir` is the step from the removed cell back to `from`: `from` loses the side facing the removed cell.
  from.dir &= uint8_t(~BitOf(OppositeDirection(dir)));
}

void SovoRoadEditor::_DelRoad(Point pos, eDirection dir) {
  (void)pos;
  if (mDrawRoadDataList.empty()) return;
  // The copy keeps the position and the shared preview at hand after pop_back has ended the
  // element's life.
  DrawRoadData removed = mDrawRoadDataList.back();
  mDrawRoadDataList.pop_back();
  DestroyPreview(removed);
  if (mDrawRoadDataList.empty()) return;
  if (mDrawRoadDataList.size() == 1) {
    // Back at the start: the list empties, and the next cell entered starts a new one.
    DestroyPreview(mDrawRoadDataList.back());
    mDrawRoadDataList.clear();
    SovoRoadManager::instance().HideDrawRoadFlags();
    return;
  }
  // The cell that is now last loses its side toward the removed one, and drawing it again also
  // moves the end marker back to it.
  _UpdateRoadDataDel(mDrawRoadDataList.back(), removed, dir);
  _DrawOneRoad(mDrawRoadDataList.size() - 1);
}

void SovoRoadEditor::_DelLastRoad() {
  const size_t n = mDrawRoadDataList.size();
  if (n == 0) return;
  // Undoing a loop has no finger step to go by, so the direction is worked out from the last cell
  // back to the one before, the sense in which _DelRoad expects it.
  const eDirection dir =
      n >= 2 ? StepBetween(mDrawRoadDataList[n - 1].pos, mDrawRoadDataList[n - 2].pos) : eDirection::NONE;
  _DelRoad(mDrawRoadDataList[n - 1].pos, dir);
}

// The original materials go back while the object still exists. Resetting cObj makes a second call
// on the same cell do nothing.
void SovoRoadEditor::DestroyPreview(DrawRoadData& data) {
  if (!data.cObj) return;
  data.cObj->SwitchToOrigMaterial();
  if (engine::SceneObject* object = data.cObj->obj()) engine::Destroy(*object);
  data.cObj.reset();
}

void SovoRoadEditor::UpdateDrawRoadStartEndFlags(size_t index) {
  // Index 0 takes the start marker even when it is also the last cell; cells in between have no
  // marker. The half added below puts it at the cell's centre, so (27,19) lands on 27.5, 19.5.
  const bool first = index == 0;
  const bool last = index + 1 == mDrawRoadDataList.size();
  if (!first && !last) return;
  SovoRoadManager& roads = SovoRoadManager::instance();
  const Point p = mDrawRoadDataList[index].pos;
  engine::SceneObject* marker = roads.GetDrawRoadFlag(first ? FlagDrawRoadStart : FlagDrawRoadEnd);
  if (!marker) return;
  marker->SetParent(StageRoot(), false);
  marker->SetLocalPosition({float(p.mPosX) + 0.5f, 0, float(p.mPosY) + 0.5f});
}

void SovoRoadEditor::_DrawOneRoad(size_t index) {
  if (index >= mDrawRoadDataList.size()) return;
  UpdateDrawRoadStartEndFlags(index);
  DrawRoadData& data = mDrawRoadDataList[index];
  const std::string* name = nullptr;
  float angle = 0;
  if (data.type == DrawRoadData::kStart || data.type == DrawRoadData::kEnd) {
    name = &DrawRoadModalName_End;
    // The cases use the ROAD_ values: right 1, down 2, left 4, up 8. An end piece has one side,
    // and right, the unturned pose, falls to the default.
    switch (data.dir) {
      case 2:
        angle = 90;
        break;
      case 4:
        angle = 180;
        break;
      case 8:
        angle = 270;
        break;
      default:
        angle = 0;
        break;
    }
  } else if (data.dir == 5 || data.dir == 10) {
    name = &DrawRoadModalName_Straight;
    angle = data.dir == 5 ? 0 : 90;
  } else if (data.dir % 3 == 0) {
    // With straights (5 and 10) taken out, the two-sided sums left are the corners, and those
    // divide by 3: right-down 3, left-down 6, up-right 9, up-left 12. A single side does not
    // divide and ends in the error below.
    name = &DrawRoadModalName_Turn;
    switch (data.dir) {
      case 9:
        angle = -90;
        break;
      case 12:
        angle = -180;
        break;
      case 6:
        angle = -270;
        break;
      default:
        angle = 0;
        break;
    }
  } else {
    DebugUtils::Error("Wrong Dir: " + std::to_string(data.dir));
    return;
  }
  engine::SceneObject* model = SovoRoadManager::instance().GetRoadModel(*name);
  if (!model) return;
  // The model's own rotation is restored after the change of parent, and the angle is then added
  // to it.
  const engine::Quat authored = model->LocalRotation();
  model->SetParent(StageRoot(), false);
  model->SetLocalPosition({float(data.pos.mPosX) + 0.5f, kPreviewHeight, float(data.pos.mPosY) + 0.5f});
  model->SetLocalRotation(authored);
  model->Rotate({0, angle, 0});
  // IsValidDrawPos casts its ray against this layer, so without it a drawing could not be taken up
  // again at its last cell.
  model->SetLayerRecursively(SovoLayerManager::Instance().RoadLayer());
  engine::BoxCollider& box = model->AddComponent<engine::BoxCollider>();
  box.SetTrigger(false);
  box.SetCenter({0, 0.1f, 0});
  box.SetSize({1, 1, 0.2f});
  // The old preview goes only now that its successor exists; when no model is returned above, the
  // cell keeps the one it had.
  DestroyPreview(data);
  data.cObj = std::make_shared<ColorableObject>(*model);
}

bool SovoRoadEditor::_IsRoadsValid() const {
  // Without a simulation context nothing is valid. With one, each cell is asked about as its own 1
  // x 1 area, and an empty drawing passes, since all_of is true for an empty range.
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObj();
  if (!context) return false;
  AILib::SovoAILibInterface& sim = AILib::SovoAILibInterface::Instance();
  return std::all_of(mDrawRoadDataList.begin(), mDrawRoadDataList.end(), [&](const DrawRoadData& data) {
    return sim.IsMapEmptyArea(context, ROAD_BRAIN_ID, data.pos.mPosX, data.pos.mPosY, 1, 1);
  });
}

bool SovoRoadEditor::_IsValidPosForTutorial() const {
  // All eleven cells must be in the drawing; their order and any further cells make no difference.
  for (int32_t y = kTutorialFirstRow; y <= kTutorialLastRow; ++y) {
    const Point cell{kTutorialColumn, y};
    if (std::none_of(mDrawRoadDataList.begin(), mDrawRoadDataList.end(),
                     [&cell](const DrawRoadData& data) { return data.pos == cell; }))
      return false;
  }
  return true;
}

void SovoRoadEditor::EndDrawRoad() {
  if (!mInRoadDrawing) return;
  // A single cell joins nothing, so it is discarded. A longer drawing stays in place, with
  // mInRoadDrawing still set, until AddDrawRoads or DelDrawRoads ends it.
  if (mDrawRoadDataList.size() < 2) {
    DelDrawRoads();
    return;
  }
  const DrawRoadData& last = mDrawRoadDataList.back();
  if (pEndDrawRoadCallback) pEndDrawRoadCallback(last.cObj ? last.cObj->obj() : nullptr);
}

// --- the confirm panel
// -----------------------------------------------------------------------------------------

void SovoRoadEditor::SetMainPanelShown(bool shown) {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  ScreenHandler_MainUI* main = menus ? menus->FindMenu<ScreenHandler_MainUI>() : nullptr;
  if (!main || !main->m_MainPanel) return;
  if (shown) {
    main->m_MainPanel->ShowPanel();
  } else {
    main->m_MainPanel->HidePanel();
  }
}

ScreenHandler_BuildCfmUI* SovoRoadEditor::OpenCfm(engine::SceneObject& at) {
  FloatUIHandlerBase* element =
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::BuildConfirm, &at);
  // The cast gives null for a missing popup as well as for one of another kind, so callers need a
  // single check.
  m_CfmUIHandler = dynamic_cast<ScreenHandler_BuildCfmUI*>(element);
  return m_CfmUIHandler.Get();
}

void SovoRoadEditor::SetOkEnabled(bool enabled) {
  ScreenHandler_BuildCfmUI* panel = m_CfmUIHandler.Get();
  if (!panel || !panel->BtnOk) return;
  panel->BtnOk->SetInteractable(enabled);
  std::vector<engine::UIImage*> images =
      panel->BtnOk->Object().GetComponentsInChildren<engine::UIImage>(true);
  if (enabled) {
    UIUtility::RestoreColor(images);
  } else {
    UIUtility::ChangeToGrey(images);
  }
}

void SovoRoadEditor::CallbackEndDrawRoad(engine::SceneObject* obj) {
  SetMainPanelShown(false);
  if (!obj) return;
  ScreenHandler_BuildCfmUI* panel = OpenCfm(*obj);
  if (!panel) return;
  if (_IsRoadsValid()) {
    panel->SetType(eCfmType::BuildRoads);
    panel->ShowScreen();
    const TutorialManager* tutorial = TutorialManager::Instance();
    // After the tutorial, or without one, gold decides. In the road sub step the full column
    // decides and gold is not looked at; in other sub steps the button is left as it is.
    if (!tutorial || tutorial->AllFinished()) {
      SetOkEnabled(PlayerGold() >= m_RoadCost);
    } else if (tutorial->CurSubStep() == kTutorialRoadSubStep) {
      SetOkEnabled(_IsValidPosForTutorial());
    }
    return;
  }
  // A refused drawing still gets its panel, in a type of its own and with OK disabled.
  MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText("Warning_InvalidRoad"));
  panel->SetType(eCfmType::BuildRoadsInvalid);
  panel->ShowScreen();
  SetOkEnabled(false);
}

void SovoRoadEditor::AddDrawRoads() {
  SovoRoadManager& roads = SovoRoadManager::instance();
  // While the last commit's uids are awaited nothing is committed, so nothing may sound or count as built.
  if (_IsRoadsValid() && !roads.AwaitingUIds()) {
    // Sides are merged per cell as in UpdateCost, so what is committed matches what was priced.
    const auto [w, h] = roads.GetRoadFlagsSize();
    SovoRoadManager::DirFlags marks(size_t(std::max(w, 0)), std::vector<uint8_t>(size_t(std::max(h, 0)), 0));
    for (const DrawRoadData& data : mDrawRoadDataList) {
      const Point& p = data.pos;
      if (p.mPosX < 0 || p.mPosY < 0 || p.mPosX >= w || p.mPosY >= h) continue;
      marks[size_t(p.mPosX)][size_t(p.mPosY)] |= data.dir;
    }
    roads.CreateRoadsFromDirFlags(marks);
    PlayRoadSound(SoundDefine::citybuild_construction_road_constructing);
    CityObjManager::Instance().RefreshMapInfo();
    NetworkGame::RequestMissionSetConds(kMissionBuildRoad, 0, "0");
  }
  // This runs whether or not anything was committed: a refused drawing is dropped too.
  DelDrawRoads();
  SetRoadCost(0);
}

// Listeners of OnDrawRoadEnd run when the cells, the path and the drawing flag are already
// cleared, but before the cost returns to 0. EndEdit calls this without checking for a drawing, so
// the event can come without a start before it.
void SovoRoadEditor::DelDrawRoads() {
  for (DrawRoadData& data : mDrawRoadDataList)
    DestroyPreview(data);
  mDrawRoadDataList.clear();
  mDrawRoadPoints.clear();
  mInRoadDrawing = false;
  SovoRoadManager::instance().HideDrawRoadFlags();
  OnDrawRoadEnd.Raise();
  SetRoadCost(0);
}

// --- a line
// ----------------------------------------------------------------------------------------------------

void SovoRoadEditor::RemoveRoads(engine::SceneObject& obj, engine::Vec2 rPos) {
  // The panel of an earlier selection would apply this one at its price.
  if (m_CfmUIHandler) m_CfmUIHandler->HideScreen();
  SetMainPanelShown(false);
  SovoRoadManager& roads = SovoRoadManager::instance();
  const std::vector<SovoRoad*> tiles = roads.SelRemoveRoadsInLine(obj, rPos);
  _ShowSelEffect(tiles);
  // The refund covers each level paid for so far. A level 3 line of 5 tiles gives back the prices
  // of levels 1, 2 and 3 added up, times 4 segments.
  int32_t perSegment = 0;
  for (int32_t level = 1; level <= roads.SelRoadsLevel(); ++level)
    perSegment += SovoRoadManager::GetRoadCost(level);
  // The max keeps an empty selection at 0 instead of a negative amount.
  SetRoadCost(perSegment * std::max<int32_t>(int32_t(tiles.size()) - 1, 0));
  if (tiles.size() < 2) return;
  PlayRoadSound(SoundDefine::citybuild_construction_road_selected);
  ScreenHandler_BuildCfmUI* panel = OpenCfm(obj);
  if (!panel) return;
  panel->SetType(eCfmType::RemoveRoads);
  SetOkEnabled(true);
  panel->ShowScreen();
}

void SovoRoadEditor::UpgradeRoads(engine::SceneObject& obj, engine::Vec2 rPos) {
  if (m_CfmUIHandler) m_CfmUIHandler->HideScreen();
  SetMainPanelShown(false);
  SovoRoadManager& roads = SovoRoadManager::instance();
  const std::vector<SovoRoad*> tiles = roads.SelUpgradeRoadsInLine(obj, rPos);
  _ShowSelEffect(tiles);
  PlayRoadSound(SoundDefine::citybuild_construction_road_selected);
  const int32_t level = roads.SelRoadsLevel();
  // A line at the top level has nothing left to buy: the bar is told so directly, with true where
  // SetRoadCost passes false, and no panel opens.
  if (level >= SovoRoadManager::MAX_ROAD_LEVEL) {
    if (ScreenHandler_BottomMenuUI* bottom = BottomMenu()) bottom->SetRoadCost(0, true);
    return;
  }
  // An upgrade buys one level at a time: a level 1 line of 4 tiles costs the level 2 price times 3
  // segments.
  SetRoadCost(SovoRoadManager::GetRoadCost(level + 1) * std::max<int32_t>(int32_t(tiles.size()) - 1, 0));
  ScreenHandler_BuildCfmUI* panel = OpenCfm(obj);
  if (!panel) return;
  panel->SetType(eCfmType::UpgradeRoads);
  panel->ShowScreen();
  SetOkEnabled(PlayerGold() >= m_RoadCost);
}

void SovoRoadEditor::_ShowSelEffect(const std::vector<SovoRoad*>& tiles) {
  HideSelEffect();
  if (tiles.size() < 2) return;
  std::vector<Point> cells;
  for (const SovoRoad* tile : tiles)
    cells.push_back(Point{tile->PosX(), tile->PosY()});
  // The tiles form a straight line, so the first two tell its axis, and sorting along that axis
  // brings its two ends to the front and back.
  const bool vertical = cells[0].mPosX == cells[1].mPosX;
  std::stable_sort(cells.begin(), cells.end(), [vertical](const Point& a, const Point& b) {
    return vertical ? a.mPosY < b.mPosY : a.mPosX < b.mPosX;
  });
  const engine::Vec3 first{float(cells.front().mPosX) + 0.5f, 0, float(cells.front().mPosY) + 0.5f};
  const engine::Vec3 last{float(cells.back().mPosX) + 0.5f, 0, float(cells.back().mPosY) + 0.5f};
  const engine::Vec3 middle = (first + last) * 0.5f;
  engine::SceneObject* effect =
      CityEffectManager::instance().GetMoveEffect(middle, engine::Quat::Identity(), nullptr);
  if (!effect) return;
  for (engine::Renderer* renderer : effect->GetComponentsInChildren<engine::Renderer>(true)) {
    if (std::shared_ptr<engine::Material> material = renderer->GetMaterial())
      material->SetMainColor(engine::Color{1, 1, 1, kSelEffectAlpha});
  }
  effect->SetParent(nullptr, true);
  effect->SetPosition(middle);
  effect->SetRotation(engine::Quat::Identity());
  // The highlight runs from centre to centre: tiles (3,5) to (7,5) have their middle at 5.5 and a
  // span of 4, one less than their count.
  const float span = float(tiles.size() - 1);
  effect->SetLocalScale(vertical ? engine::Vec3{1, 0.2f, span} : engine::Vec3{span, 0.5f, 1});
  effect->SetActive(true);
  m_SelEffect = effect;
}

// _ShowSelEffect calls this before it makes a new highlight, so the editor holds at most one.
void SovoRoadEditor::HideSelEffect() {
  if (engine::SceneObject* effect = m_SelEffect.Get()) effect->GetScene().DestroyImmediate(*effect);
  m_SelEffect = nullptr;
}

// Also brings back the main panel, which a finished drawing or a line selection hides. The editing
// mode itself stays on.
void SovoRoadEditor::EndEdit() {
  HideSelEffect();
  if (m_CfmUIHandler) m_CfmUIHandler->HideScreen();
  DelDrawRoads();
  SetMainPanelShown(true);
}
