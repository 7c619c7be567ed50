/*
 * Keeps interface elements over objects in the world and sets up the canvases and cameras that
 * draw them. FloatUI turns its target's position into canvas units, holds the result below a top
 * clearance and beside the FloatKeepOut panels, and blends its scale by distance. The handlers,
 * made and attached by FloatUIManager, instead move a panel in world space or screen pixels in
 * their late frame. TorvCanvas picks a canvas's camera and mode on its first frame. Cameras, once
 * found, are cached and looked up again only when the cached reference is empty.
 */
#include "ui/world/FloatUI.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingHandler.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DebugUtils.h"

TORV_COMPONENT(FloatUI);
TORV_COMPONENT(FloatKeepOut);
TORV_COMPONENT(FloatUIHandlerBase);
TORV_COMPONENT(FloatUIHandler);
TORV_COMPONENT(TorvCanvas);

namespace {

// The plane distance of a canvas drawn by a camera.
constexpr float kPlaneDistance = 10;
// The resolution given to the canvas scaler, and also the canvas size GetScreenPosition2D()
// assumes when it is passed no canvas.
constexpr float kReferenceWidth = 960;
constexpr float kReferenceHeight = 640;

}  // namespace

// --- FloatUI -----------------------------------------------------------------------------------------------

void FloatUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Target", m_Target)
      .Add("m_CanvasTransform", m_CanvasTransform)
      .Add("m_TargetCam", m_TargetCam);
  fields.Add("m_MyRectTransform", m_MyRectTransform).Add("m_ClampToScreen", m_ClampToScreen);
  fields.Add("m_ScaleWithDistance", m_ScaleWithDistance)
      .Add("m_MaxScale", m_MaxScale)
      .Add("m_MinScale", m_MinScale);
  fields.Add("m_MaxScaleDistance", m_MaxScaleDistance).Add("m_MinScaleDistance", m_MinScaleDistance);
  fields.Add("SCALE_CALC_COOLDOWN", SCALE_CALC_COOLDOWN).Add("m_DebugDistance", m_DebugDistance);
  fields.Add("m_TopClearance", m_TopClearance).Add("m_KeepClearOfPanels", m_KeepClearOfPanels);
}

// The city's camera goes before the main one. The answer is kept, so a later change of main camera
// is not noticed while the cached one lives.
engine::Camera* FloatUI::SceneCam() {
  if (!s_SceneCam) {
    CityManager* city = CityManager::Instance();
    s_SceneCam = city && city->SceneCam ? city->SceneCam.Get() : engine::Camera::Main();
  }
  return s_SceneCam.Get();
}

engine::Camera* FloatUI::TargetCam() const {
  return m_TargetCam ? m_TargetCam.Get() : SceneCam();
}

void FloatUI::Init() {
  if (!m_CanvasTransform) {
    if (auto* canvas = Object().GetComponentInParent<engine::Canvas>()) m_CanvasTransform = &canvas->Rect();
  }
  if (!m_MyRectTransform) m_MyRectTransform = GetComponent<engine::RectTransform>();
  // m_MaxScaleDistance is the near end, where the element has its m_MaxScale, and
  // m_MinScaleDistance the far end. Equal distances pass, and CalcScale() guards its division for
  // them.
  if (m_MaxScaleDistance > m_MinScaleDistance)
    DebugUtils::Error("m_MinScaleDistance should be greater than m_MaxScaleDistance.");
}

// Maps pixels to canvas units counted from the canvas's middle. On a 1920 by 1080 screen with a
// 960 by 640 canvas, pixel (1440, 540) becomes (960 * 1440 / 1920 - 480, 640 * 540 / 1080 - 320) =
// (240, 0).
engine::Vec3 FloatUI::GetScreenPosition2D(engine::Vec3 screenPt, engine::RectTransform* canvasTransform,
                                          engine::Camera* cam, bool clampToScreen) {
  if (!cam) cam = SceneCam();
  engine::Vec2 canvas =
      canvasTransform ? canvasTransform->Size() : engine::Vec2{kReferenceWidth, kReferenceHeight};
  float screenW = static_cast<float>(engine::Screen::Width());
  float screenH = static_cast<float>(engine::Screen::Height());
  // A camera that draws into a texture has its points in that texture's pixels, so the texture's
  // size replaces the screen's.
  if (cam && cam->TargetTexture()) {
    screenW = static_cast<float>(cam->TargetWidth());
    screenH = static_cast<float>(cam->TargetHeight());
  }
  if (screenW <= 0 || screenH <= 0) return {};
  engine::Vec3 at{canvas.x * screenPt.x / screenW - canvas.x / 2,
                  canvas.y * screenPt.y / screenH - canvas.y / 2, 0};
  if (clampToScreen) {
    // Limits the point, not the rectangle around it, so an element at the border can still reach
    // past the canvas edge.
    at.x = std::clamp(at.x, -canvas.x / 2, canvas.x / 2);
    at.y = std::clamp(at.y, -canvas.y / 2, canvas.y / 2);
  }
  return at;
}

engine::Vec3 FloatUI::GetScreenPosition(engine::Vec3 worldPos, engine::RectTransform* canvasTransform,
                                        engine::Camera* cam, bool clampToScreen) {
  if (!cam) cam = SceneCam();
  if (!cam) return {};
  engine::Vec3 screen = cam->WorldToScreenPoint(worldPos);
  screen.z = 0;
  return GetScreenPosition2D(screen, canvasTransform, cam, clampToScreen);
}

engine::Vec3 FloatUI::GetScreenPosition(engine::Vec3 worldPos) {
  return GetScreenPosition(worldPos, m_CanvasTransform.Get(), TargetCam(), m_ClampToScreen);
}

// kLift is added only here. The two Keep methods and the comparison in DoUpdate() already count it
// in, so a change to the lift has to reach them all.
void FloatUI::ApplyLocation(engine::Vec3 screenPt) {
  Object().SetLocalPosition(screenPt + engine::Vec3{0, kLift, 0});
}

void FloatUI::ApplyScale(float neoScale) {
  Object().SetLocalScale({neoScale, neoScale, 1});
}

void FloatUI::CalcScale() {
  engine::Camera* cam = TargetCam();
  if (!cam || !m_Target) return;
  engine::Vec3 delta = m_Target->Position() - cam->Object().Position();
  float squared = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
  if (m_DebugDistance) m_Distance = std::sqrt(squared);
  if (squared > m_MinScaleDistance * m_MinScaleDistance) {
    m_ToScale = m_MinScale;
  } else if (squared < m_MaxScaleDistance * m_MaxScaleDistance) {
    m_ToScale = m_MaxScale;
  } else {
    float span = m_MinScaleDistance - m_MaxScaleDistance;
    // With the near end at 10, the far end at 30 and scales from 1 down to 0.5, a target at 15
    // gives t = 5 / 20 = 0.25 and a scale of 0.25 * 0.5 + 0.75 * 1 = 0.875.
    float t = span != 0 ? (std::sqrt(squared) - m_MaxScaleDistance) / span : 0;
    m_ToScale = t * m_MinScale + (1 - t) * m_MaxScale;
  }
  // The blend in DoUpdate() starts from the scale now shown, so a new goal causes no jump.
  m_FromScale = Object().LocalScale().x;
}

engine::Vec3 FloatUI::KeepBelowTopClearance(engine::Vec3 screenPt) const {
  if (m_TopClearance <= 0 || !m_CanvasTransform || !m_MyRectTransform) return screenPt;
  const float scale = Object().LocalScale().y;
  const float above = (1 - m_MyRectTransform->Pivot().y) * m_MyRectTransform->Size().y * scale;
  // The highest point at which the element's top edge still meets the clearance. On a canvas 640
  // high with a clearance of 50, an element 40 high with a middle pivot and scale 1 gets 320 - 50
  // - 20 = 250, less the kLift that ApplyLocation() adds back.
  const float highest = m_CanvasTransform->Size().y / 2 - m_TopClearance - above - kLift;
  screenPt.y = std::min(screenPt.y, highest);
  return screenPt;
}

// Moves the point sideways only, so the height limit applied before it still holds.
engine::Vec3 FloatUI::KeepClearOfPanels(engine::Vec3 screenPt) const {
  if (!m_KeepClearOfPanels || !m_CanvasTransform || !m_MyRectTransform) return screenPt;
  // The canvas's units from its middle, as the point is, against the panels' pixels.
  const auto* canvas = m_CanvasTransform->Object().GetComponentInParent<engine::Canvas>();
  if (!canvas) return screenPt;
  const std::array<engine::Vec3, 4> world = m_CanvasTransform->WorldCorners();
  // Corners 0 and 2 are the lower left and upper right ones. They give the canvas's extent in
  // pixels, and from it the pixels per unit: 1920 pixels across 960 units make 2, with the middle
  // at 960.
  const engine::Vec2 low = canvas->WorldToScreen(world[0]), high = canvas->WorldToScreen(world[2]);
  const engine::Vec2 size = m_CanvasTransform->Size();
  if (size.x <= 0 || size.y <= 0) return screenPt;
  const float perUnitX = (high.x - low.x) / size.x, perUnitY = (high.y - low.y) / size.y;
  if (perUnitX <= 0 || perUnitY <= 0) return screenPt;
  const float middleX = (low.x + high.x) / 2, middleY = (low.y + high.y) / 2;
  const float scale = Object().LocalScale().x;
  // ApplyScale() sets x and y alike, so the x scale serves for both sides.
  const engine::Vec2 mine = m_MyRectTransform->Size() * scale;
  const engine::Vec2 pivot = m_MyRectTransform->Pivot();
  for (const engine::Vec4& area : FloatKeepOut::ShownAreas()) {
    const float left = (area.x - middleX) / perUnitX, right = (area.z - middleX) / perUnitX;
    const float bottom = (area.y - middleY) / perUnitY, top = (area.w - middleY) / perUnitY;
    const float myLeft = screenPt.x - pivot.x * mine.x, myRight = myLeft + mine.x;
    const float myBottom = screenPt.y + kLift - pivot.y * mine.y, myTop = myBottom + mine.y;
    // Edges that merely touch do not overlap, so an element already set against a panel is left in
    // place.
    if (myRight <= left || myLeft >= right || myTop <= bottom || myBottom >= top) continue;
    // A panel centred left of the middle pushes the element to its right, any other to its left.
    // On the canvas of the example above, a panel from pixel 0 to 400 spans -480 to -280, and an
    // element 100 wide with a middle pivot goes to -280 + 50 = -230. Later panels are tested
    // against the point as already moved.
    screenPt.x = left + right < 0 ? right + pivot.x * mine.x : left - (1 - pivot.x) * mine.x;
  }
  return screenPt;
}

void FloatUI::DoUpdate() {
  if (!m_Target) return;
  engine::Vec3 p = KeepClearOfPanels(KeepBelowTopClearance(GetScreenPosition(m_Target->Position())));
  // Writes the position only when it changes; the lift is added for the comparison because the
  // stored position contains it.
  if (Object().LocalPosition() != p + engine::Vec3{0, kLift, 0}) ApplyLocation(p);
  if (!m_ScaleWithDistance) return;
  // The cooldown is both the pause between distance checks and the length of the blend towards the
  // latest goal. It runs in unscaled time.
  if (m_ScaleCalculationCooldown <= 0) {
    CalcScale();
    m_ScaleCalculationCooldown = SCALE_CALC_COOLDOWN;
  } else {
    m_ScaleCalculationCooldown =
        std::clamp(m_ScaleCalculationCooldown - GetTime().UnscaledDeltaTime(), 0.0f, SCALE_CALC_COOLDOWN);
  }
  float current = Object().LocalScale().x;
  if (current == m_ToScale || SCALE_CALC_COOLDOWN <= 0) return;
  // Runs from 0 right after CalcScale() to 1 when the cooldown is used up, so the goal is reached
  // before the next one is set: with a cooldown of 0.5 s and 0.2 s left, t is 0.6. The check above
  // keeps a zero cooldown out of the division.
  float t = (SCALE_CALC_COOLDOWN - m_ScaleCalculationCooldown) / SCALE_CALC_COOLDOWN;
  float s = m_FromScale + (m_ToScale - m_FromScale) * t;
  if (s != current) ApplyScale(s);
}

// --- FloatKeepOut ------------------------------------------------------------------------------------------

std::vector<engine::Ref<FloatKeepOut>>& FloatKeepOut::All() {
  // Built on the first call, so a panel can register without depending on the order in which
  // globals are set up.
  static std::vector<engine::Ref<FloatKeepOut>> all;
  return all;
}

void FloatKeepOut::OnEnable() {
  std::vector<engine::Ref<FloatKeepOut>>& all = All();
  // Registration is the only time the list is pruned. A disabled panel stays listed and is skipped
  // by ShownAreas(), so enabling it again must not add it twice.
  std::erase_if(all, [](const engine::Ref<FloatKeepOut>& panel) { return !panel; });
  for (const engine::Ref<FloatKeepOut>& panel : all)
    if (panel.Get() == this) return;
  all.emplace_back(this);
}

std::vector<engine::Vec4> FloatKeepOut::ShownAreas() {
  std::vector<engine::Vec4> areas;
  for (const engine::Ref<FloatKeepOut>& panel : All()) {
    if (!panel || !panel->IsActiveAndEnabled()) continue;
    const engine::SceneObject& object = panel->Object();
    bool any = false;
    // Starts inside out, so the first corner sets all four sides: x and y hold the lower left, z
    // and w the upper right, in pixels.
    engine::Vec4 area{1e9f, 1e9f, -1e9f, -1e9f};
    const auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas) continue;
    auto cover = [&](const engine::SceneObject& part) {
      const auto* rect = part.GetComponent<engine::RectTransform>();
      if (!rect) return;
      for (engine::Vec3 corner : rect->WorldCorners()) {
        const engine::Vec2 at = canvas->WorldToScreen(corner);
        area = {std::min(area.x, at.x), std::min(area.y, at.y), std::max(area.z, at.x),
                std::max(area.w, at.y)};
      }
      any = true;
    };
    // The area is that of the active direct children, not of the object's own rectangle, which may
    // be larger than what is shown.
    for (const engine::SceneObject* child : object.Children())
      if (child->ActiveSelf()) cover(*child);
    // Only an object without children stands for itself; one whose children are all switched off
    // takes up no area.
    if (!any && object.ChildCount() == 0) cover(object);
    if (any) areas.push_back(area);
  }
  return areas;
}

// --- FloatUIHandlerBase ------------------------------------------------------------------------------------

void FloatUIHandlerBase::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_UITransform", m_UITransform).Add("m_WorldSpaceUI", m_WorldSpaceUI);
}

void FloatUIHandlerBase::OnCreate() {
  if (!m_UITransform) m_UITransform = Object().Find("Panel");
  m_Camera = engine::Camera::Main();
  // The element starts hidden and needs ShowScreen() to appear.
  HideScreen();
}

void FloatUIHandlerBase::OnLateFrame() {
  if (!m_TargetTransform) return;
  if (!m_Camera) m_Camera = engine::Camera::Main();
  if (!m_Camera || !m_UITransform) return;
  engine::Vec3 target = m_TargetTransform->Position();
  if (m_WorldSpaceUI) {
    m_UITransform->SetPosition(target + engine::Vec3{0, 1, 0});
    engine::SceneObject& eye = m_Camera->Object();
    // Faces a point on the camera's view axis, kLookAhead in front of it, rather than the camera
    // itself.
    m_UITransform->LookAt(eye.Position() + eye.Forward() * kLookAhead);
  } else {
    m_ScreenPos = m_Camera->WorldToScreenPoint(target);
    engine::Vec3 at = m_UITransform->Position();
    // The pixel point is used directly as the position, without FloatUI's conversion to canvas
    // units; the panel keeps its own depth.
    m_UITransform->SetPosition({m_ScreenPos.x, m_ScreenPos.y, at.z});
  }
}

void FloatUIHandlerBase::SetTargetTransform(engine::SceneObject* t, bool worldSpaceUI) {
  m_TargetTransform = t;
  m_WorldSpaceUI = worldSpaceUI;
}

void FloatUIHandlerBase::ShowScreen() {
  Object().SetActive(true);
}

void FloatUIHandlerBase::HideScreen() {
  if (Object().ActiveInHierarchy()) Object().SetActive(false);
}

void FloatUIHandlerBase::CloseScreen() {
  engine::Destroy(Object());
}

void FloatUIHandler::SetTargetTransform(engine::SceneObject* t, bool worldSpaceUI) {
  FloatUIHandlerBase::SetTargetTransform(t, worldSpaceUI);
  // Each call looks everything up again, so nothing of the former target remains, and a null
  // target clears it all. A building goes first: the agent is sought only when there is no
  // BuildingHandler, and the collider only for an agent, which also means t is not null there.
  m_TargetHandler = t ? t->GetComponent<BuildingHandler>() : nullptr;
  m_Agent = t && !m_TargetHandler ? t->GetComponent<SovoAILibOstraAgent>() : nullptr;
  m_IsMonster = m_Agent.Get() != nullptr;
  m_SphereCollider = m_IsMonster ? t->GetComponentInChildren<engine::SphereCollider>() : nullptr;
}

// --- FloatUIManager ----------------------------------------------------------------------------------------

FloatUIManager& FloatUIManager::instance() {
  static FloatUIManager* made = DataManagerBase::Make<FloatUIManager>();  // lives for the whole run
  return *made;
}

std::string FloatUIManager::GetTemplateUIName(eFloatUIType type) {
  // Indexed by the enum's value, so the names must keep the enum's order, and a new type needs its
  // name at the same place. A value outside the table gives an empty name, which Make() answers
  // with null.
  static constexpr const char* kNames[] = {"BuildConfirmUI", "BuildProgressUI", "BuffIconUI",  "ResCollectUI",
                                           "ResGainUI",      "UnhappyUI",       "FeedbackUI",  "HouseFaceUI",
                                           "ArrowUI",        "LevelUpNoticeUI", "TcCollectUI", "GemCollectUI",
                                           "MonsterStatUI"};
  auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= static_cast<int32_t>(std::size(kNames))) return {};
  return kNames[index];
}

void FloatUIManager::AttachToRoot(engine::SceneObject& trans) {
  // The root belongs to a scene, so it is checked at each use, also for being on its way out, and
  // then found or made again in the current scene.
  if (!m_RootTransform || m_RootTransform->IsDestroying()) {
    m_RootTransform = engine::Scene::Current().Find("FloatUIRoot");
    if (!m_RootTransform) m_RootTransform = &engine::Scene::Current().Create("FloatUIRoot");
  }
  trans.SetParent(m_RootTransform.Get(), false);
}

engine::SceneObject* FloatUIManager::Make(eFloatUIType type) {
  std::string name = GetTemplateUIName(type);
  if (name.empty() || !engine::Scene::HasCurrent()) return nullptr;
  // A template that cannot be instantiated costs only this element: the error is logged and the
  // caller gets null.
  try {
    return &engine::Scene::Current().Instantiate(name);
  } catch (const std::exception& error) {
    DebugUtils::Error("Floating element " + name + " cannot be made: " + error.what());
    return nullptr;
  }
}

FloatUIHandlerBase* FloatUIManager::AddPopupUI(eFloatUIType type, engine::SceneObject* t) {
  // There is one confirm element at a time: while it lives, a further request only gives it a new
  // target. Other types get a new element per call and float in world space, whereas the confirm
  // element follows in screen pixels.
  if (type == eFloatUIType::BuildConfirm) {
    if (auto found = mMonoFloatUIDic.find(type); found != mMonoFloatUIDic.end() && found->second) {
      found->second->SetTargetTransform(t, false);
      return found->second.Get();
    }
  }
  engine::SceneObject* made = Make(type);
  if (!made) return nullptr;
  auto* element = made->GetComponentInChildren<FloatUIHandlerBase>(true);
  if (element) {
    element->SetTargetTransform(t, type != eFloatUIType::BuildConfirm);
    // An entry whose element has been destroyed may still be in the map, so the new one has to
    // replace it; a plain insert would keep the dead reference.
    if (type == eFloatUIType::BuildConfirm) mMonoFloatUIDic.insert_or_assign(type, engine::Ref(element));
  }
  // Done even when the template has no handler; the object then stays under the root while the
  // caller gets null.
  AttachToRoot(*made);
  return element;
}

// Destroys only what the map holds, which is the confirm element; the other popups are left to
// their own CloseScreen().
void FloatUIManager::Reset() {
  for (auto& [type, element] : mMonoFloatUIDic) {
    if (element) engine::Destroy(element->Object());
  }
  mMonoFloatUIDic.clear();
}

// --- TorvCanvas --------------------------------------------------------------------------------------------

void TorvCanvas::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_CamType", m_CamType).Add("m_WorldSpace", m_WorldSpace).Add("m_Overlay", m_Overlay);
}

void TorvCanvas::OnFirstFrame() {
  // The city scene driver's scene and overlay UI cameras; without a city, the main camera and a UI camera
  // of its own.
  CityManager* city = CityManager::Instance();
  if (!s_SceneCam) s_SceneCam = city && city->SceneCam ? city->SceneCam.Get() : engine::Camera::Main();
  if (!s_UICam && city && city->OverlayUICam) s_UICam = city->OverlayUICam.Get();
  if (!s_UICam && engine::Scene::HasCurrent()) {
    try {
      engine::SceneObject& made = engine::Scene::Current().Instantiate(kUICamTemplate);
      // The camera is cached beyond this canvas, so it is made persistent to outlive the scene it
      // was created in.
      made.SetPersistent();
      made.SetName(kUICamTemplate);
      s_UICam = made.GetComponentInChildren<engine::Camera>(true);
      // Limits this camera to the UI layer, so that it does not draw the world a second time.
      if (s_UICam) s_UICam->SetCullingMask(engine::LayerMask(engine::LayerIndex("UI")));
    } catch (const std::exception& error) {
      DebugUtils::Error(std::string("The UI camera cannot be made: ") + error.what());
    }
  }
  m_Canvas = GetComponent<engine::Canvas>();
  m_CanvasScaler = GetComponent<engine::CanvasScaler>();
  // Without a canvas there is nothing to set up, so this ends here; a missing scaler only costs
  // the reference resolution.
  if (!m_Canvas) {
    DebugUtils::Warning("TorvCanvas requires a Canvas component. Please fix in editor.");
    return;
  }
  if (!m_CanvasScaler)
    DebugUtils::Warning("TorvCanvas requires a Canvas Scaler component. Please fix in editor." +
                        Object().Name());
  engine::Camera* camera = m_CamType == eCamType::Scene       ? s_SceneCam.Get()
                           : m_CamType == eCamType::OverlayUI ? s_OverlayUICam.Get()
                                                              : s_UICam.Get();
  m_Canvas->SetWorldCamera(camera);
  m_Canvas->SetRenderMode(m_WorldSpace ? engine::CanvasMode::eWorld : engine::CanvasMode::eCamera);
  // Set last, so m_Overlay wins over m_WorldSpace when both are on.
  if (m_Overlay) m_Canvas->SetRenderMode(engine::CanvasMode::eOverlay);
  m_Canvas->SetPixelPerfect(false);
  m_Canvas->SetPlaneDistance(kPlaneDistance);
  if (m_CanvasScaler) m_CanvasScaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
}
