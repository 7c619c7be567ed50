/*
 * Shows a selected monster as a live model, filmed by its own camera into a texture that the panel
 * displays, beside its name, hit points and class icon. SetMonsterSelected loads the model at once
 * if the panel is fully shown; otherwise the monster is remembered and DoUpdate loads it later.
 * Each load removes the old model, spawns a new one through the simulation, moves it to the
 * preview layer, aims the camera and finally calls the load handler. The model and its cached
 * agent are always cleared together.
 */
#include "collection/preview/MonsterPreviewController.h"

#include <algorithm>

#include "base/Format.h"
#include "battle/agents/PreviewSpawn.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgent_Monster.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/MonAttributes.h"
#include "collection/model/MonsterInfo.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "render/StudioLight.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonsterPreviewController);

// Shared by all previews, so a load in one also delays the waiting loads of the others and several
// panels don't spawn their models in the same frame.
float MonsterPreviewController::s_LastLoadPrefabTime = 0;

namespace {

using eMonsterClass = ATBMonsterInfo::eMonsterClass;

bool FullyShown(const engine::Ref<CanvasGroupRevealer>& revealer) {
  // A preview without a panel of its own is always on show.
  return !revealer || revealer->IsFullyShown();
}

}  // namespace

void MonsterPreviewController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ParentCanvas", m_ParentCanvas)
      .Add("m_Revealer", m_Revealer)
      .Add("m_MonsterPreviewCam", m_MonsterPreviewCam)
      .Add("m_MonsterPreviewCamOffset", m_MonsterPreviewCamOffset)
      .Add("m_RawImage", m_RawImage);
  fields.Add("m_Nickname", m_Nickname)
      .Add("m_HpValue", m_HpValue)
      .Add("m_ClassIcon", m_ClassIcon)
      .Add("m_InfoBtn", m_InfoBtn);
  fields.Add("m_ClassIconAttack", m_ClassIconAttack)
      .Add("m_ClassIconMage", m_ClassIconMage)
      .Add("m_ClassIconRaider", m_ClassIconRaider)
      .Add("m_ClassIconRanger", m_ClassIconRanger)
      .Add("m_ClassIconSupport", m_ClassIconSupport)
      .Add("m_ClassIconTank", m_ClassIconTank);
  fields.Add("m_RawImageRevealer", m_RawImageRevealer).Add("m_SpawnOffset", m_SpawnOffset);
}

void MonsterPreviewController::OnCreate() {
  Init();
}

void MonsterPreviewController::OnDestroy() {
  DeleteModelUnit();
  // A camera moved out of the preview's tree no longer goes away with it and has to be destroyed
  // here.
  if (m_DetachedCamera) engine::Destroy(*m_DetachedCamera);
}

void MonsterPreviewController::Init() {
  // This holds a layer index, not a bit mask. A negative value means the layer doesn't exist, and
  // LoadMonsterPrefab then leaves the model on the layers it came with.
  m_MonsterPreviewLayerMask = engine::LayerIndex(kPreviewLayerName);
  if (m_MonsterPreviewLayerMask < 0) DebugUtils::Warning("MonsterPreview layer mask not found!");
  if (m_RawImage) {
    if (!m_RawImageRevealer) m_RawImageRevealer = m_RawImage->Object().GetComponent<CanvasGroupRevealer>();
    if (m_RawImageRevealer) m_RawImageRevealer->Init();
  }
  m_RectTransform = GetComponent<engine::RectTransform>();
  // A layout that names no panel or canvas means the preview's own.
  if (!m_Revealer) m_Revealer = GetComponent<CanvasGroupRevealer>();
  if (!m_ParentCanvas) m_ParentCanvas = Object().GetComponentInParent<engine::Canvas>();
  // The map is filled once, from the icons set at that time. Its keys are the class numbers that a
  // monster's attributes report, so SetMonsterUI can look them up directly.
  if (m_ClassToSpriteMap.empty()) {
    m_ClassToSpriteMap.insert_or_assign(static_cast<int32_t>(eMonsterClass::Attack), m_ClassIconAttack);
    m_ClassToSpriteMap.insert_or_assign(static_cast<int32_t>(eMonsterClass::Mage), m_ClassIconMage);
    m_ClassToSpriteMap.insert_or_assign(static_cast<int32_t>(eMonsterClass::Raider), m_ClassIconRaider);
    m_ClassToSpriteMap.insert_or_assign(static_cast<int32_t>(eMonsterClass::Ranger), m_ClassIconRanger);
    m_ClassToSpriteMap.insert_or_assign(static_cast<int32_t>(eMonsterClass::Support), m_ClassIconSupport);
    m_ClassToSpriteMap.insert_or_assign(static_cast<int32_t>(eMonsterClass::Tank), m_ClassIconTank);
  }
  // Set-up may run more than once; each binding stays single.
  if (m_InfoBtn) {
    m_InfoBtn->OnClick.Remove(this, &MonsterPreviewController::RaiseInfoClicked);
    m_InfoBtn->OnClick.Add(this, &MonsterPreviewController::RaiseInfoClicked);
  }
  if (m_Revealer) {
    m_Revealer->OnCloseStart.Remove(this, &MonsterPreviewController::OnRevealerCloseStart);
    m_Revealer->OnCloseStart.Add(this, &MonsterPreviewController::OnRevealerCloseStart);
  }
}

void MonsterPreviewController::RaiseInfoClicked() {
  OnInfoClicked.Raise(*this);
}

void MonsterPreviewController::SetMonsterSelected(std::shared_ptr<MonsterInfo> monster) {
  if (monster) {
    // A load asked for here doesn't wait for the interval that CheckLoadMonsterPrefab keeps, but
    // it does restart that interval.
    if (FullyShown(m_Revealer)) LoadMonsterPrefab(monster);
  } else {
    DeleteModelUnit();
  }
  SetMonsterUI(monster.get());
  // The pointer is moved from only now, because the load and the labels above still use it.
  m_MonsterSelected = std::move(monster);
}

void MonsterPreviewController::DoUpdate() {
  CheckLoadMonsterPrefab();
}

void MonsterPreviewController::CheckLoadMonsterPrefab() {
  // A model already standing ends the check, so the per-frame call loads only into an empty
  // preview whose panel has finished opening.
  if (m_PreviewObj || !m_MonsterSelected || !FullyShown(m_Revealer)) return;
  if (!(GetTime().UnscaledNow() - s_LastLoadPrefabTime > kLoadInterval)) return;
  LoadMonsterPrefab(m_MonsterSelected);
}

// LoadMonsterPrefab calls this while there is no texture yet, so the size is taken from the layout
// at the first load and kept for later ones.
void MonsterPreviewController::CreateRenderTexture() {
  if (!m_RawImage) return;
  const auto* rect = m_RawImage->Object().GetComponent<engine::RectTransform>();
  const engine::Vec2 size = rect ? rect->Size() : engine::Vec2{};
  // The picture's size in canvas units, turned into screen pixels by the canvas's share of the screen.
  engine::Vec2 canvasPixels = m_ParentCanvas ? m_ParentCanvas->TargetPixels()
                                             : engine::Vec2{static_cast<float>(engine::Screen::Width()),
                                                            static_cast<float>(engine::Screen::Height())};
  // A canvas without a size yet would otherwise lead to a division by zero below.
  canvasPixels.x = std::max(canvasPixels.x, 1.0f);
  canvasPixels.y = std::max(canvasPixels.y, 1.0f);
  // A picture 400 units wide on a canvas of 1000, with a screen 2000 pixels wide, gets 400 * 2000
  // / 1000 = 800 pixels. The lower bound of 1 keeps the texture valid when the picture has no
  // size.
  const int width =
      std::max(1, static_cast<int>(size.x * static_cast<float>(engine::Screen::Width()) / canvasPixels.x));
  const int height =
      std::max(1, static_cast<int>(size.y * static_cast<float>(engine::Screen::Height()) / canvasPixels.y));
  m_RenderTexture = std::make_shared<engine::RenderTexture>(width, height, kDepthBits > 0);
  m_RenderTexture->SetName("MonsterPreview");
  if (m_MonsterPreviewCam) {
    engine::SceneObject& camera = m_MonsterPreviewCam->Object();
    // A camera laid out inside the preview would ride along with every move of the panel; it stands in
    // the world on its own and goes with the preview.
    if (camera.Parent() && camera.Parent()->GetComponentInParent<engine::Canvas>()) {
      camera.SetParent(nullptr, true);
      // Remembered so that OnDestroy can remove it; a camera that was never moved out is left
      // alone there.
      m_DetachedCamera = &camera;
    }
    m_MonsterPreviewCam->SetTargetTexture(m_RenderTexture);
    StudioLight::Give(*m_MonsterPreviewCam);
    // The target is set before the camera is switched on, so its first picture already goes to the
    // texture.
    camera.SetActive(true);
  }
  m_RawImage->SetTexture(m_RenderTexture);
}

void MonsterPreviewController::LoadMonsterPrefab(const std::shared_ptr<MonsterInfo>& monster) {
  if (!monster) return;
  if (!m_RenderTexture) CreateRenderTexture();
  // The old unit goes before the new one is spawned, so the preview never holds two.
  DeleteModelUnit();
  // The picture stays hidden during the swap and is shown again only after the camera has been
  // aimed at the new model.
  if (m_RawImageRevealer) m_RawImageRevealer->HidePanel(true);

  AILib::SpawningInfo spawn = PreviewSpawningInfo(monster->Id, 0);
  // The simulation places units on a flat plane, so the offset's x and z become its two
  // coordinates and the height is dropped.
  spawn.m_Position = AILib::SovoVector2(m_SpawnOffset.x, m_SpawnOffset.z);
  engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(spawn);
  m_PreviewObj = made;
  m_PreviewAgent = nullptr;
  if (made) {
    if (m_MonsterPreviewLayerMask >= 0) MoveToLayer(*made, m_MonsterPreviewLayerMask);
    UpdatePreviewCam();
  }
  // The time is noted even if nothing was spawned. A failed load is then tried again after the
  // interval, not on every frame.
  s_LastLoadPrefabTime = GetTime().UnscaledNow();
  if (m_RawImageRevealer) m_RawImageRevealer->ShowPanel();
  // The handler runs last and only for a model that exists, so it can change the model without a
  // later step here undoing it.
  if (made && m_LoadMonsterHandle) m_LoadMonsterHandle(*made);
}

void MonsterPreviewController::DeleteModelUnit() {
  if (!m_PreviewObj) return;
  // The references are cleared before the object is deleted, so code that runs during the deletion
  // can't reach the dying model through this preview.
  engine::SceneObject* obj = m_PreviewObj.Get();
  m_PreviewObj = nullptr;
  m_PreviewAgent = nullptr;
  // Without a simulation (the host between drivers) there is no unit left to delete, only the model.
  if (obj->GetComponent<SovoAILibOstraAgent>() && SovoOstraLibInterface::Instance().ContextObjOrNull()) {
    SovoAILibOstraAgent::DeleteAI(obj);
  } else {
    engine::Destroy(*obj);
  }
}

void MonsterPreviewController::UnloadMonsterPrefab(CanvasGroupRevealer&) {
  // The selected monster is kept, so CheckLoadMonsterPrefab can bring its model back once the
  // panel is fully shown again.
  DeleteModelUnit();
  if (m_RawImageRevealer) m_RawImageRevealer->HidePanel();
}

void MonsterPreviewController::SetMonsterUI(const MonsterInfo* monster) {
  if (!monster) {
    if (m_Nickname) ShowText(m_Nickname.Get(), TextManager::GetInstance().GetText("MonsterPreview_Empty"));
    return;
  }
  if (m_Nickname) ShowText(m_Nickname.Get(), monster->Nickname());
  // Hit points are shown whole.
  if (m_HpValue)
    ShowText(m_HpValue.Get(), base::Format("{0}", static_cast<int32_t>(monster->Attributes().MaxHP())));
  if (m_ClassIcon) {
    auto found = m_ClassToSpriteMap.find(monster->Attributes().MonsterClass());
    // A class without an entry clears the icon, so the previous monster's class doesn't stay on
    // show.
    m_ClassIcon->SetSprite(found != m_ClassToSpriteMap.end() ? found->second : nullptr);
  }
}

void MonsterPreviewController::SetOffset(float x, float z) {
  // The offset is read when a model is spawned. A model already standing stays where it is until
  // the next load.
  m_SpawnOffset.x = x;
  m_SpawnOffset.z = z;
}

void MonsterPreviewController::MoveToLayer(engine::SceneObject& root, int layer) {
  // The layer is set on one object at a time, so the whole tree is walked. Parts attached to the
  // model after this walk keep their own layer.
  root.SetLayer(layer);
  for (engine::SceneObject* child : root.Children())
    MoveToLayer(*child, layer);
}

SovoAILibOstraAgent_Preview* MonsterPreviewController::PreviewAgent() {
  // Looked up on first use after each load; the cache is emptied whenever the model changes.
  if (!m_PreviewAgent && m_PreviewObj)
    m_PreviewAgent = m_PreviewObj->GetComponent<SovoAILibOstraAgent_Preview>();
  return m_PreviewAgent.Get();
}

void MonsterPreviewController::UpdatePreviewCam() {
  if (!m_PreviewObj || !m_MonsterPreviewCam) return;
  SovoAILibOstraAgent_Preview* agent = PreviewAgent();
  engine::SceneObject* modelRoot =
      agent && agent->ModelTransform() ? agent->ModelTransform() : m_PreviewObj.Get();
  engine::SceneObject* lookAt = ClientUtils::FindRecursive(modelRoot, kLookAtPointName);
  // Stored even when nothing was found, so the field doesn't go on pointing into an earlier model.
  LookAtCube = lookAt;
  // Without the look-at point the camera keeps its earlier position and direction.
  if (!lookAt) return;
  engine::SceneObject& cam = m_MonsterPreviewCam->Object();
  engine::Vec3 at = m_PreviewObj->Position() + m_MonsterPreviewCamOffset;
  // The height comes from the look-at point, which keeps the view level and overrides the offset's
  // y. With the model at the origin, an offset of (0, 1, 5) and a point at height 1.4, the camera
  // stands at (0, 1.4, 5).
  at.y = lookAt->Position().y;
  cam.SetPosition(at);
  cam.LookAt(lookAt->Position());
}
