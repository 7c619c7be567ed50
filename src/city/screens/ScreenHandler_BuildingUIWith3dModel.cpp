/*
 * Draws a turning model of one building into a texture shown in the screen's picture. A derived
 * screen sets the building handler, then calls InitBuildingCamera and InitBuildingModel in that
 * order, since the model is placed along the camera's view. OnUpdate turns the model, and closing
 * ends in Destruct3dBuildingModel. The camera is static and shared by these screens, while the
 * texture and the model belong to the screen that made them.
 */
#include "city/screens/ScreenHandler_BuildingUIWith3dModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/PresentationTables.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/SovoLayerManager.h"
#include "render/GlobalObjs.h"
#include "render/StudioLight.h"

engine::Ref<engine::Camera> ScreenHandler_BuildingUIWith3dModel::s_Cam_3DUI;

namespace {

// How far in front of the camera and how low the model stands, in parts of its footprint and height.
constexpr float kDistancePerCell = 8.0f / 4.0f;
constexpr float kForwardPerHeight = 0.6f;
constexpr float kLowerPerHeight = 1.0f / 1.8f;
constexpr engine::Color kPreviewTint{0.9f, 0.9f, 0.9f, 1};
// Only tested for being above 0, which asks for a texture with a depth buffer; the number itself
// is not passed on.
constexpr int kDepthBits = 16;
constexpr int kGemFactoryId = 38;
// The picture behind the model stays clear, so the model stands on the window itself.
constexpr engine::Color kClearColour{0, 0, 0, 0};

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// a name with Toon/ further in does not count.
bool IsToonShader(const engine::Material& material) {
  const auto& shader = material.GetShader();
  return shader && shader->Name().rfind("Toon/", 0) == 0;
}

}  // namespace

void ScreenHandler_BuildingUIWith3dModel::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("RImgModel", RImgModel);
  fields.Action("ClickCloseButton", this, &ScreenHandler_BuildingUIWith3dModel::ClickCloseButton);
}

void ScreenHandler_BuildingUIWith3dModel::ClickCloseButton() {
  BuildingHandlerManager::instance().SetUIVisibleWhenOpenBuildInfo(true);
  HideScreen(false);
  Destruct3dBuildingModel();
}

// The device's back key takes the same path as the close button, so the town's screens return and
// the preview is torn down here too.
bool ScreenHandler_BuildingUIWith3dModel::HandleDeviceBack() {
  ClickCloseButton();
  return true;
}

engine::Camera* ScreenHandler_BuildingUIWith3dModel::SharedCamera() {
  return s_Cam_3DUI.Get();
}

void ScreenHandler_BuildingUIWith3dModel::InitBuildingCamera() {
  if (engine::UIImage* image = RImgModel.Get()) {
    image->Object().SetActive(true);
    auto* rect = image->Object().GetComponent<engine::RectTransform>();
    engine::Vec2 size = rect ? rect->Size() : engine::Vec2{0, 0};
    // The picture is drawn at the canvas's scale, so the texture matches the pixels it covers on screen.
    if (auto* canvas = image->Object().GetComponentInParent<engine::Canvas>()) {
      size = size * std::max(canvas->ScaleFactor(), 0.01f);
    }
    // A picture with no size yet would give 0, so each side is at least one pixel. A picture of
    // 400 by 300 on a canvas scaled by 1.5 gets a 600 by 450 texture.
    const int width = std::max(1, static_cast<int>(size.x));
    const int height = std::max(1, static_cast<int>(size.y));
    m_RenderTex = std::make_shared<engine::RenderTexture>(width, height, kDepthBits > 0);
    m_RenderTex->SetName("MyTex");
    image->SetTexture(m_RenderTex);
    image->SetEnabled(true);
  }
  // These settings are made once, when the camera is created; position, rotation and target are
  // set on every call because the camera is reused.
  if (!s_Cam_3DUI) {
    engine::SceneObject& object = engine::Scene::Current().Create("Cam_3DUI");
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetCullingMask(static_cast<uint32_t>(SovoLayerManager::Instance().UI3DLayerMask()));
    camera.SetOrthographic(false);
    camera.SetDepth(kCameraDepth);
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetClear(engine::ClearFlags::eColorAndDepth);
    camera.SetBackgroundColor(kClearColour);
    StudioLight::Give(camera);
    s_Cam_3DUI = &camera;
  }
  m_Cam = s_Cam_3DUI;
  engine::SceneObject& camObject = m_Cam->Object();
  camObject.SetPosition(FIXED_POS);
  // The rotation is reset before pitching because Rotate adds to what is there: without the reset,
  // a second opening would tilt the shared camera to 80 degrees instead of 40.
  camObject.SetRotation(engine::Quat::Identity());
  camObject.Rotate({kCameraPitch, 0, 0});
  m_Cam->SetTargetTexture(m_RenderTex);
  // Teardown disables the camera, so each opening has to enable it again.
  m_Cam->SetEnabled(true);
}

engine::SceneObject* ScreenHandler_BuildingUIWith3dModel::LoadModel() {
  BuildingHandler* building = m_BuildingHandler.Get();
  if (!building || !building->CommonData()) return nullptr;
  const int level = std::max(1, building->Level());
  const SovoAILibOstraAgent* agent = building->Agent();
  // The model depends on the building's config name, its level and a number from its agent; a
  // building without an agent uses 0.
  const std::string name = ConfigLib::ConfigLibInterface::Instance().GetTableModelBuildingData().GetModelName(
      building->CommonData()->ConfigFile, level, agent ? agent->RNum() : 0);
  if (name.empty()) return nullptr;
  return SovoPrefabLoader::GetBuildingModel(name);
}

void ScreenHandler_BuildingUIWith3dModel::InitBuildingModel() {
  // The earlier model goes first, so calling this again for another building never leaves two in
  // front of the camera.
  if (m_BuildingModel) engine::Destroy(*m_BuildingModel);
  m_BuildingModel = nullptr;
  engine::SceneObject* model = LoadModel();
  if (!model) return;
  // The new model is not stored yet, so it has to be destroyed here or nothing would remove it
  // later.
  if (!m_Cam || !m_BuildingHandler) {
    engine::Destroy(*model);
    return;
  }
  const engine::SceneObject& camObject = m_Cam->Object();
  const engine::Vec3 camPos = camObject.Position();
  const engine::Vec3 forward = camObject.Forward().Normalized();
  const Dimension2D footprint = m_BuildingHandler->Size();
  const float side = static_cast<float>(std::max(footprint.x, footprint.y));
  const float height = m_BuildingHandler->Height();
  // Larger buildings stand further away so that they fit the view. For a 4 by 3 footprint and a
  // height of 3, the distance is 4 * 2 = 8 plus 3 * 0.6 = 1.8, so 9.8 along the view, and the
  // model is then lowered by 3 / 1.8, about 1.67.
  engine::Vec3 at = camPos + forward * (side * kDistancePerCell);
  at = at + forward * (height * kForwardPerHeight);
  at.y -= height * kLowerPerHeight;
  model->SetPosition(at);
  // The preview camera draws only this layer, so any child left on another one would be missing
  // from the picture.
  model->SetLayerRecursively(SovoLayerManager::Instance().UI3DLayer());
  for (engine::Renderer* renderer : model->GetComponentsInChildren<engine::Renderer>(false)) {
    const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
    if (!shared || !IsToonShader(*shared)) continue;
    // The renderer's own copy: the town's buildings share the original.
    std::shared_ptr<engine::Material> own = renderer->GetMaterial();
    own->SetShader(GlobalObjs::ToonLitCustomAmbient);
    own->SetColor("_Color", kPreviewTint);
  }
  m_BuildingModel = model;
}

void ScreenHandler_BuildingUIWith3dModel::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  engine::SceneObject* model = m_BuildingModel.Get();
  if (!model) return;
  // Scaled by frame time, so at 10 degrees per second a full turn takes 36 seconds at any frame
  // rate.
  const float degrees = kTurnDegreesPerSecond * GetTime().DeltaTime();
  // This one building turns about its y axis, all others about z.
  const bool gemFactory = m_BuildingHandler && m_BuildingHandler->BId() == kGemFactoryId;
  model->Rotate(gemFactory ? engine::Vec3{0, degrees, 0} : engine::Vec3{0, 0, degrees});
}

// Each part is checked before use, so a second call or a half-finished set-up does no harm. The
// camera lets go of the texture before it is released, and is only disabled, not destroyed,
// because other preview screens use it too.
void ScreenHandler_BuildingUIWith3dModel::Destruct3dBuildingModel() {
  if (m_Cam) {
    m_Cam->SetTargetTexture(nullptr);
    m_Cam->SetEnabled(false);
  }
  if (m_BuildingModel) engine::Destroy(*m_BuildingModel);
  m_BuildingModel = nullptr;
  if (RImgModel) RImgModel->SetTexture(nullptr);
  m_RenderTex.reset();
  if (RImgModel) RImgModel->Object().SetActive(false);
}
