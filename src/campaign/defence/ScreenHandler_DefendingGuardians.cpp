/*
 * Runs the screen on which the player picks the defending team. m_listEquippedMonsterID is the
 * edited team in pad order and stays local until onClickConfirm sends it. m_dicSpawnedMonsters
 * maps ids to 3D models, which a camera of the screen's own draws into a texture shown on the
 * panel. A click in the list adds a monster and a click on a model removes one; both then run
 * refreshEquippedMonsters, refreshMonsterList and UpdateConfirmState, which bring models, list and
 * button in line with the team. The camera must exist first, since the models are placed relative
 * to it.
 */
#include "campaign/defence/ScreenHandler_DefendingGuardians.h"

#include <algorithm>
#include <string>

#include "app/caches/SovoPrefabLoader.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Format.h"
#include "battle/agents/PreviewSpawn.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/economy/CityObjData.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/model/MonsterSortLogic.h"
#include "collection/ui/MonsterSlotBase.h"
#include "collection/ui/MonsterSortUI.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"
#include "foundation/SovoLayerManager.h"
#include "foundation/UIUtility.h"
#include "render/GlobalObjs.h"
#include "render/StudioLight.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UI_Event.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(ScreenHandler_DefendingGuardians);
TORV_SCREEN(ScreenHandler_DefendingGuardians, "DefendingMonsterUI");

namespace {

constexpr float kCameraDepth = 20;
constexpr float kCameraFarClip = 2000;
constexpr engine::Vec3 kCameraPosition{-3000, 300, -300};
constexpr float kBackdropAlpha = 0.5f;
constexpr int kRenderTexScale = 2;
constexpr int kDepthBits = 8;
// A preview starts somewhere along its readiness, so the models on the pad do not idle in step.
constexpr float kMaxReadiness = 75;

// The search may match at position 0 only, which makes it a prefix test: "Toon/Lit" passes and
// "MyToon/Lit" does not. A material without a shader counts as not toon.
bool IsToonShader(const engine::Material& material) {
  const auto& shader = material.GetShader();
  return shader && shader->Name().rfind("Toon/", 0) == 0;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

engine::UIImage* ImageOf(const engine::Ref<engine::Button>& button) {
  return button ? button->Object().GetComponent<engine::UIImage>() : nullptr;
}

// The cap of the first working guard post, from its level row; 0 without one.
int32_t GuardPostLevelCap() {
  const std::vector<BuildingHandler*> posts =
      BuildingHandlerManager::instance().GetOneTypeOfBuildingList(eBuildingID::MonsterBooth, true);
  if (posts.empty() || !posts.front()) return 0;
  // The cast gives null for a missing row as well as for a row of another type, and both end as a
  // cap of 0. With that cap the list refuses any monster of level 1 or more.
  const auto* row = dynamic_cast<const ConfigLib::LevelCapLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(
          static_cast<int>(eBuildingID::MonsterBooth), posts.front()->Level()));
  return row ? row->LevelCap : 0;
}

}  // namespace

// The quoted names are the keys the fields and the action are registered under, odd spellings such
// as m_ModelSpaceing included, so renaming a member does not by itself call for a new key.
void ScreenHandler_DefendingGuardians::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_btnClose", m_btnClose)
      .Add("m_btnSort", m_btnSort)
      .Add("m_btnConfirm", m_btnConfirm)
      .Add("m_btnModelPad", m_btnModelPad)
      .Add("m_monster3DPanel", m_monster3DPanel);
  fields.Add("m_monsterSlotTemplate", m_monsterSlotTemplate)
      .Add("m_monsterListRoot", m_monsterListRoot)
      .Add("m_monstersScrollRect", m_monstersScrollRect)
      .Add("m_TutorialArrowConfirm", m_TutorialArrowConfirm)
      .Add("m_TutorialArrowMonster", m_TutorialArrowMonster);
  fields.Add("m_ModelDistanceFromCamera", m_ModelDistanceFromCamera)
      .Add("m_ModelSpaceing", m_ModelSpaceing)
      .Add("m_ModelVerticalOffset", m_ModelVerticalOffset)
      .Add("m_CamFov", m_CamFov);
  fields.Action("OnClickMoreHiddenSlot", this, &ScreenHandler_DefendingGuardians::OnClickMoreHiddenSlot);
}

void ScreenHandler_DefendingGuardians::OnScreenInit() {
  ScreenHandlerUI5::OnScreenInit();
  SetShown(m_TutorialArrowConfirm, false);
  SetShown(m_TutorialArrowMonster, false);
  if (m_btnClose) m_btnClose->OnClick.Add(this, &ScreenHandler_DefendingGuardians::onClickClose);
  if (m_btnSort) m_btnSort->OnClick.Add(this, &ScreenHandler_DefendingGuardians::onClickSort);
  if (m_btnConfirm) {
    m_btnConfirm->OnClick.Add(this, &ScreenHandler_DefendingGuardians::onClickConfirm);
    // Nothing has been edited yet, so Confirm starts disabled. onClickClose reads that same state
    // to decide whether it has to ask before leaving.
    m_btnConfirm->SetInteractable(false);
  }
  if (m_btnModelPad)
    UI_Event::Get(m_btnModelPad->Object())
        .onClick.Add(this, &ScreenHandler_DefendingGuardians::onClickModelPad);

  // The team is copied out of the library, so edits touch only this list until they are confirmed.
  // It and the level cap must be filled before the refreshes below, which use both to mark the
  // entries of the monster list.
  m_listEquippedMonsterID.clear();
  if (const auto& team = MonsterInfoLibrary::instance().GetDefMonsters())
    for (const auto& entry : *team)
      m_listEquippedMonsterID.push_back(entry.Id);
  m_iMaxSupportMonsterLv = GuardPostLevelCap();
  UIUtility::ChangeToGrey(ImageOf(m_btnConfirm));

  initCameraAndBg();
  refreshEquippedMonsters();
  refreshMonsterList();
}

void ScreenHandler_DefendingGuardians::OnScreenClose(bool destroy) {
  ScreenHandlerUI5::OnScreenClose(destroy);
  // The camera, the texture and the models were made by this screen, so it takes them down itself.
  // The panel is told to drop the texture before the screen gives up its own hold on it.
  if (m_DisplayCam) engine::Destroy(m_DisplayCam->Object());
  m_DisplayCam = nullptr;
  if (m_monster3DPanel) m_monster3DPanel->SetTexture(nullptr);
  m_RenderTex.reset();
  for (const auto& [id, model] : m_dicSpawnedMonsters)
    if (model) DestroyModel(*model);
  m_dicSpawnedMonsters.clear();
}

// The back key takes the same path as the close button, including the question about unsaved
// changes, and returns true even when the screen stays open.
bool ScreenHandler_DefendingGuardians::HandleDeviceBack() {
  onClickClose();
  return true;
}

void ScreenHandler_DefendingGuardians::OnUpdate() {
  ScreenHandlerUI5::OnUpdate();
  const TutorialManager& tutorial = *TutorialManager::Instance();
  if (tutorial.AllFinished()) return;
  const bool lesson = tutorial.CurSubStep() == kDefenceLessonSubStep;
  // During the lesson the arrows lead from picking to confirming: an empty team shows the monster
  // arrow, a team of one shows the confirm arrow, and a larger team shows neither.
  SetShown(m_TutorialArrowMonster, lesson && m_listEquippedMonsterID.empty());
  SetShown(m_TutorialArrowConfirm, lesson && m_listEquippedMonsterID.size() == 1);
}

void ScreenHandler_DefendingGuardians::initCameraAndBg() {
  engine::SceneObject& object = engine::Scene::Current().Create(kCameraName);
  if (engine::SceneObject* root = MenuManagerTorv::Instance()->GetRootTransform())
    object.SetParent(root, false);
  auto& camera = object.AddComponent<engine::Camera>();
  // The camera draws the UI3D layer alone, which is why the pad and each model are moved to that
  // layer with all their children; whatever stays on another layer does not appear on the panel.
  camera.SetCullingMask(static_cast<uint32_t>(SovoLayerManager::Instance().UI3DLayerMask()));
  camera.SetOrthographic(false);
  camera.SetDepth(kCameraDepth);
  camera.SetFieldOfView(m_CamFov);
  camera.SetClear(engine::ClearFlags::eColorAndDepth);
  camera.SetClipPlanes(camera.NearClip(), kCameraFarClip);
  StudioLight::Give(camera);
  engine::Color backdrop = camera.BackgroundColor();
  backdrop.a = kBackdropAlpha;
  camera.SetBackgroundColor(backdrop);
  // Position and rotation are set after the parent, so the placement of the menu root does not
  // shift the camera away from these values.
  object.SetPosition(kCameraPosition);
  object.SetRotation(engine::Quat::Identity());
  // It looks along -z.
  object.Rotate({0, 180, 0});
  camera.SetEnabled(true);
  m_DisplayCam = &camera;

  if (m_monster3DPanel) {
    const auto* rect = m_monster3DPanel->Object().GetComponent<engine::RectTransform>();
    const engine::Vec2 size = rect ? rect->Size() : engine::Vec2{1, 1};
    // The texture has twice the panel's size in each direction, so a 400 by 300 panel gets 800 by
    // 600 pixels. The lower bound of 1 keeps a panel that has no size yet from asking for an empty
    // texture.
    const int width = std::max(1, static_cast<int>(size.x) * kRenderTexScale);
    const int height = std::max(1, static_cast<int>(size.y) * kRenderTexScale);
    m_RenderTex = std::make_shared<engine::RenderTexture>(width, height, kDepthBits > 0);
    m_RenderTex->SetName("DefendingMonsterTex");
    camera.SetTargetTexture(m_RenderTex);
    m_monster3DPanel->SetTexture(m_RenderTex);
  }

  // The pad lies on the camera's axis at the same distance that PadPosition uses, so the models
  // line up with it.
  const engine::Vec3 at = object.Position() + object.Forward() * m_ModelDistanceFromCamera;
  if (engine::SceneObject* pad =
          SovoPrefabLoader::GetEffect(kPadEffectName, at, engine::Quat::Identity(), nullptr)) {
    // An effect back from the stage's cache stands where it was parked.
    pad->SetPosition(at);
    pad->SetRotation(engine::Quat::Identity());
    pad->SetParent(&object, true);
    pad->SetActive(true);
    SetLayer(*pad, SovoLayerManager::Instance().UI3DLayer());
  }
}

engine::Vec3 ScreenHandler_DefendingGuardians::PadPosition(size_t index) const {
  if (!m_DisplayCam) return {};
  const engine::SceneObject& camera = m_DisplayCam->Object();
  // Member 1 stands in the middle and the others to its sides. With a spacing of 100 the offsets
  // are -100, 0 and 100 for members 0, 1 and 2, and as the offset is subtracted below, they stand
  // at +100, 0 and -100 along x. A positive vertical offset lowers the models.
  const float offset = (static_cast<float>(index) - 1.0f) * m_ModelSpaceing;
  return camera.Position() + camera.Forward() * m_ModelDistanceFromCamera -
         engine::Vec3{offset, m_ModelVerticalOffset, 0};
}

void ScreenHandler_DefendingGuardians::refreshEquippedMonsters() {
  std::vector<int32_t> missing;
  // Only members without a live model are spawned, so this can run after each edit without making
  // the others anew; the loop further down then places the whole team again.
  for (int32_t id : m_listEquippedMonsterID) {
    const auto found = m_dicSpawnedMonsters.find(id);
    if (found == m_dicSpawnedMonsters.end() || !found->second) missing.push_back(id);
  }
  if (!missing.empty()) StartTask(doSpawnMonsters(std::move(missing)));
  if (!m_DisplayCam) return;
  const engine::Vec3 eye = m_DisplayCam->Object().Position();
  for (size_t i = 0; i < m_listEquippedMonsterID.size(); ++i) {
    const auto found = m_dicSpawnedMonsters.find(m_listEquippedMonsterID[i]);
    // A member whose model is not there is skipped but keeps its index, so its place stays free
    // and the others do not close up.
    if (found == m_dicSpawnedMonsters.end() || !found->second) continue;
    engine::SceneObject& model = *found->second;
    model.SetPosition(PadPosition(i));
    auto* agent = model.GetComponent<SovoAILibOstraAgent>();
    // The model root is turned towards the camera where the agent has one; otherwise the whole
    // object is turned.
    SovoAILibOstraAgentModelRoot* root = agent ? agent->ModelRoot() : nullptr;
    (root ? root->Object() : model).LookAt(eye);
  }
}

// The ids come by value, so the coroutine's frame owns its list and does not depend on the
// caller's vector.
engine::Task ScreenHandler_DefendingGuardians::doSpawnMonsters(std::vector<int32_t> ids) {
  const int layer = SovoLayerManager::Instance().UI3DLayer();
  for (int32_t id : ids) {
    const float readiness = SovoRandom::instance().Float(0, kMaxReadiness);
    const AILib::SpawningInfo spawn = PreviewSpawningInfo(id, readiness);
    engine::SceneObject* made = nullptr;
    // CreateAI is called only while the simulation has a context. Without one, made stays null and
    // the monster is skipped like one whose model could not be created.
    if (SovoOstraLibInterface::Instance().ContextObjOrNull()) made = SovoAILibOstraAgent::CreateAI(spawn);
    if (!made) {
      // The monster stays in the team; the next refresh tries its model again.
      DebugUtils::Warning(base::Format("DefendingGuardians: no model for monster {0}", id));
      continue;
    }
    if (m_dicSpawnedMonsters.find(id) == m_dicSpawnedMonsters.end())
      m_dicSpawnedMonsters.insert_or_assign(id, engine::Ref<engine::SceneObject>(made));
    made->SetActive(true);
    SetLayer(*made, layer);
    for (engine::Renderer* renderer : made->GetComponentsInChildren<engine::Renderer>(true)) {
      const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
      // Renderers without a material, or with a shader outside the Toon/ group, keep what they
      // have. The rest get the toon shader with custom ambient light and outline.
      if (!shared || !IsToonShader(*shared)) continue;
      renderer->GetMaterial()->SetShader(GlobalObjs::ToonLitCustomAmbientWithOutline);
    }
  }
  // This is the only suspension and it comes after the loop, so no frame passes between the first
  // model and the last.
  co_await engine::NextFrame();
}

// Walks the whole tree below the object, because each object carries a layer of its own and the
// camera would leave out any child still on another one.
void ScreenHandler_DefendingGuardians::SetLayer(engine::SceneObject& transform, int layer) {
  transform.SetLayer(layer);
  for (engine::SceneObject* child : transform.Children())
    SetLayer(*child, layer);
}

void ScreenHandler_DefendingGuardians::refreshMonsterList() {
  // Sorting works on a separate list of shared pointers, so the library's own collection keeps its
  // order.
  MonsterSortLogic::List monsters;
  if (const auto& mine = MonsterInfoLibrary::instance().GetMyMonsters())
    for (const auto& [id, monster] : *mine)
      monsters.push_back(monster);
  MonsterSortLogic& sort = MonsterSortLogic::Instance();
  sort.Sort(monsters);
  if (!m_monsterListRoot || !m_monsterSlotTemplate) return;
  engine::SceneObject* root = m_monsterListRoot.Get();
  // The list is rebuilt from nothing on each refresh, so the old entries go first. Slot pointers
  // from before this call must not be used after it.
  ClientUtils::ClearTransformChidren(root, true);
  auto copy = [&]() -> MonsterSlotBase* {
    engine::SceneObject* made = ClientUtils::AddChild(root, &m_monsterSlotTemplate->Object());
    if (!made) return nullptr;
    made->SetActive(true);
    made->SetLocalScale({1, 1, 1});
    engine::Vec3 local = made->LocalPosition();
    local.z = 0;
    made->SetLocalPosition(local);
    return made->GetComponent<MonsterSlotBase>();
  };
  bool hidden = false;
  for (const std::shared_ptr<MonsterInfo>& monster : monsters) {
    // Monsters that the sort screen's filter leaves out get no entry. One or many of them lead to
    // the same single extra entry at the end, which opens the sort screen.
    if (!sort.canBeShowned(*monster)) {
      hidden = true;
      continue;
    }
    MonsterSlotBase* slot = copy();
    if (!slot) return;
    slot->SetData(monster);
    slot->AddClickFun(MonsterSlotBase::OnClickItemBySlot(
        [this](MonsterSlotBase& clicked) { onClickMonsterListSlot(clicked); }));
    slot->SetMoreHiddenVisible(false);
    slot->SetScrollRect(m_monstersScrollRect.Get());
    const bool equipped = Contains(m_listEquippedMonsterID, monster->Id);
    // The first flag is set for monsters that a click would refuse, being in the team already or
    // above the level cap; the second tells the two cases apart. Both tests must stay in step with
    // onClickMonsterListSlot.
    slot->SetBlackIcon(equipped || monster->Level() > m_iMaxSupportMonsterLv, equipped);
  }
  if (!hidden) return;
  if (MonsterSlotBase* more = copy()) {
    more->SetMoreHiddenVisible(true);
    more->AddClickMoreHiddenFun([this] { OnClickMoreHiddenSlot(); });
  }
}

void ScreenHandler_DefendingGuardians::onClickMonsterListSlot(MonsterSlotBase& slot) {
  // A copy: the list, the slot with it, is built anew below.
  const std::shared_ptr<MonsterInfo> monster = slot.mMonsterInfo();
  if (!monster) return;
  // A full team and a monster already in it are ignored without a message. Both tests come before
  // the level test, so a full team does not bring up the level warning.
  if (m_listEquippedMonsterID.size() >= static_cast<size_t>(MAX_MONSTER_NUM)) return;
  if (Contains(m_listEquippedMonsterID, monster->Id)) return;
  if (monster->Level() > m_iMaxSupportMonsterLv) {
    if (auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
      toast->Show(base::Format(TextManager::GetInstance().GetText("DefendingMonster_Warning_LevelCap"),
                               m_iMaxSupportMonsterLv));
    return;
  }
  // The team changes first, since the three calls below read it to spawn the model, mark the entry
  // and enable Confirm.
  m_listEquippedMonsterID.push_back(monster->Id);
  refreshEquippedMonsters();
  refreshMonsterList();
  UpdateConfirmState();
}

// Takes a point on the panel as fractions of its size and scales it to the camera's picture: u =
// 0.25 on a picture 800 pixels wide is pixel 200. The collider that the ray hits is compared with
// each model's sphere, so a hit on anything else counts as no model.
std::optional<int32_t> ScreenHandler_DefendingGuardians::ModelUnder(float u, float v) const {
  if (!m_DisplayCam) return std::nullopt;
  const engine::Camera& camera = *m_DisplayCam;
  const engine::Vec3 point{static_cast<float>(camera.PixelWidth()) * u,
                           static_cast<float>(camera.PixelHeight()) * v, 0};
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(camera.ScreenPointToRay(point), engine::Physics::kInfinity,
                               static_cast<uint32_t>(SovoLayerManager::Instance().UI3DLayerMask()));
  if (!hit || !hit->collider) return std::nullopt;
  for (const auto& [id, model] : m_dicSpawnedMonsters) {
    if (!model) continue;
    auto* agent = model->GetComponent<SovoAILibOstraAgent>();
    SovoAILibOstraAgentModelRoot* root = agent ? agent->ModelRoot() : nullptr;
    if (root && root->SphereCollider() == hit->collider.Get()) return id;
  }
  return std::nullopt;
}

void ScreenHandler_DefendingGuardians::onClickModelPad(engine::PointerEventData& eventData, UI_Event& event) {
  (void)event;
  if (!m_monster3DPanel) return;
  auto* rect = m_monster3DPanel->Object().GetComponent<engine::RectTransform>();
  auto* canvas = m_monster3DPanel->Object().GetComponentInParent<engine::Canvas>();
  if (!rect || !canvas) return;
  // The click goes from screen to canvas to panel coordinates and then to fractions. With a rect
  // that starts at x = -200 and is 400 wide, a local x of 100 gives (100 + 200) / 400 = 0.75.
  const std::optional<engine::Vec3> world = canvas->ScreenToWorld(eventData.position);
  if (!world) return;
  const engine::Vec2 local = rect->WorldToLocal(*world);
  const engine::RectTransform::Rect area = rect->GetRect();
  // Clicks beside the panel end here, and the size tests keep the divisions below from dividing by
  // zero.
  if (!area.Contains(local) || area.width <= 0 || area.height <= 0) return;
  const std::optional<int32_t> id =
      ModelUnder((local.x - area.x) / area.width, (local.y - area.y) / area.height);
  if (id) RemoveEquipped(*id);
}

void ScreenHandler_DefendingGuardians::onClickEquippedMonsterSlot(MonsterSlotBase& slot) {
  if (const std::shared_ptr<MonsterInfo> monster = slot.mMonsterInfo()) RemoveEquipped(monster->Id);
}

// The model and the id both go before the refresh, so the model is not spawned again and later
// members move up: taking 5 out of {5, 8, 9} puts 8 in place 0. An id that has no model is still
// removed from the team.
void ScreenHandler_DefendingGuardians::RemoveEquipped(int32_t id) {
  const auto found = m_dicSpawnedMonsters.find(id);
  if (found != m_dicSpawnedMonsters.end()) {
    if (found->second) DestroyModel(*found->second);
    m_dicSpawnedMonsters.erase(found);
  }
  std::erase(m_listEquippedMonsterID, id);
  refreshEquippedMonsters();
  refreshMonsterList();
  UpdateConfirmState();
}

void ScreenHandler_DefendingGuardians::DestroyModel(engine::SceneObject& model) {
  // The model is a unit of the city's simulation: it goes with its unit while there is one.
  if (model.GetComponent<SovoAILibOstraAgent>() && SovoOstraLibInterface::Instance().ContextObjOrNull()) {
    SovoAILibOstraAgent::DeleteAI(&model);
  } else {
    engine::Destroy(model);
  }
}

// Called after each edit, not on opening, so an enabled Confirm means that the team was edited and
// is not empty. Colour and clickability change together.
void ScreenHandler_DefendingGuardians::UpdateConfirmState() {
  const bool any = !m_listEquippedMonsterID.empty();
  if (m_btnConfirm) m_btnConfirm->SetInteractable(any);
  if (any) {
    UIUtility::RestoreColor(ImageOf(m_btnConfirm));
  } else {
    UIUtility::ChangeToGrey(ImageOf(m_btnConfirm));
  }
}

void ScreenHandler_DefendingGuardians::OnClickMoreHiddenSlot() {
  onClickSort();
}

void ScreenHandler_DefendingGuardians::onClickSort() {
  auto* sortUI = MenuManagerTorv::Instance()->CreateMenu<MonsterSortUI>(true);
  if (!sortUI) return;
  // The sort screen is a screen of its own and may outlast this one.
  engine::Ref<ScreenHandler_DefendingGuardians> self(this);
  // The first callback runs when the order changes, the second when the sort screen is closed.
  // Each tests the reference first and does nothing once this screen is gone.
  sortUI->RegFun(
      [self] {
        if (self) self->onSortChanged();
      },
      [self] {
        if (self) self->onSortClosed();
      });
  sortUI->SetVisible(true);
}

void ScreenHandler_DefendingGuardians::onSortChanged() {
  refreshMonsterList();
  // The sort screen covers the list: it goes, so that the new order shows, as in the other monster lists.
  onSortClosed();
}

void ScreenHandler_DefendingGuardians::onSortClosed() {
  MenuManagerTorv::Instance()->CloseMenu<MonsterSortUI>();
}

// An enabled Confirm stands for changes not yet saved, so only then is the player asked. Otherwise
// the screen closes at once.
void ScreenHandler_DefendingGuardians::onClickClose() {
  if (!m_btnConfirm || !m_btnConfirm->Interactable()) {
    onConfirmClose();
    return;
  }
  const TextManager& texts = TextManager::GetInstance();
  engine::Ref<ScreenHandler_DefendingGuardians> self(this);
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, texts.GetText("DefendingMonster_Title_LeavechangeConfirmation"),
      texts.GetText("DefendingMonster_MSG_LeavechangeConfirmation"),
      [self] {
        if (self) self->onConfirmClose();
      },
      [self] {
        if (self) self->onCancelClose();
      });
}

void ScreenHandler_DefendingGuardians::onConfirmClose() {
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_DefendingGuardians>();
}

// Choosing No leaves the screen open with the edited team as it was.
void ScreenHandler_DefendingGuardians::onCancelClose() {}

// The team is sent in pad order. Closing comes last, after everything that still needs the members
// of this screen.
void ScreenHandler_DefendingGuardians::onClickConfirm() {
  TutorialManager::Instance()->TriggerFinish(eTutorialFinishCond::AssignMonster, -1);
  MonsterInfoLibrary::instance().RequestResetEquippedMonsters(m_listEquippedMonsterID);
  MsgBox::Instance().OpenPopupMsg(
      TextManager::GetInstance().GetText("General_ConfirmationMSG_FormationSaved"));
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_DefendingGuardians>();
}
