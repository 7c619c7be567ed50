/*
 * Plays the show that follows a monster's evolution: a 3D effect with the evolved model, attribute
 * rows that go from the old values to the new, and a success message. RefreshUI sets everything up
 * and starts ShowSequence, which waits, changes the model's state and fades the values in.
 * CanOnClickEnd guards the way out: it is false while the show runs and becomes true at its end,
 * after which a mouse release or the back key reaches End, which frees the model and effect and
 * removes the screen.
 */
#include "collection/ui/upgrade/EvolutionEffectUI.h"

#include <algorithm>
#include <vector>

#include "app/sound/SoundDefine.h"
#include "app/sound/SovoSound.h"
#include "battle/agents/PreviewSpawn.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/MonsterDetailAttributes.h"
#include "collection/ui/upgrade/RankPreview.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "render/StudioLight.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(EvolutionEffectUI);
TORV_SCREEN(EvolutionEffectUI, "MonsterManagement/EvolutionEffectUI");

namespace {
constexpr int kUi3dLayer = 11;
constexpr float kPlusDelay = 3.0f;
constexpr float kCountDelay = 3.5f;
constexpr float kValueFade = 0.2f;
constexpr float kMaxReadiness = 75.0f;
constexpr float kLookDown = 0.5f;
constexpr const char* kModelPath = "Background/Monster";
constexpr const char* kSuccessState = "evolutionsuccesanm";
constexpr const char* kViewPath = "EffectView";

// Goes down the whole tree, so parts nested at any depth get the layer and not just the root.
void MoveToLayer(engine::SceneObject& root, int layer) {
  root.SetLayer(layer);
  for (engine::SceneObject* child : root.Children())
    MoveToLayer(*child, layer);
}
}  // namespace

void EvolutionEffectUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_ValueCanvasGroup", m_ValueCanvasGroup).Add("m_Group", m_Group);
  fields.Add("m_MonsterDetailAttrubuteSlot", m_MonsterDetailAttrubuteSlot);
  fields.Add("valueShowActionTime", valueShowActionTime).Add("ValueShowTime", ValueShowTime);
  fields.Add("modelRoot", modelRoot).Add("m_EffectTemplate", m_EffectTemplate);
  fields.Add("m_SuccessTextEffect", m_SuccessTextEffect).Add("m_SuccessTextAnimator", m_SuccessTextAnimator);
  fields.Add("m_AttrIncrementTemplate", m_AttrIncrementTemplate).Add("ModelScale", ModelScale);
}

void EvolutionEffectUI::OnScreenShow() {
  Object().SetActive(true);
}

void EvolutionEffectUI::OnScreenHide() {
  Object().SetActive(false);
}

void EvolutionEffectUI::RefreshUI(std::shared_ptr<MonsterInfo> monsterInfo) {
  if (!monsterInfo) return;
  SetVisible(true);
  CanOnClickEnd = false;
  // An effect that still exists from an earlier call is used again; End is what destroys it.
  if (!goEffect && !m_EffectTemplate.empty()) goEffect = &GetScene().Instantiate(m_EffectTemplate);
  if (goEffect) {
    goEffect->SetActive(true);
    if (engine::SceneObject* cameraObject = goEffect->Find("Camera")) {
      if (auto* camera = cameraObject->GetComponent<engine::Camera>()) {
        // The camera draws into a picture of the screen's size, which the screen shows under its words: the
        // screens below it are drawn over any camera.
        const int width = std::max(1, engine::Screen::Width());
        const int height = std::max(1, engine::Screen::Height());
        if (camera->TargetTexture())
          camera->TargetTexture()->Resize(width, height);
        else
          camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(width, height, true));
        StudioLight::Give(*camera);
        if (engine::SceneObject* view = Object().Find(kViewPath))
          if (auto* image = view->GetComponent<engine::UIImage>()) image->SetTexture(camera->TargetTexture());
        // Kept for OnFrame, which turns the model towards it. It is set only when the object
        // really carries a camera.
        m_cameraTran = cameraObject;
      }
    }
  }

  const MonsterInfo& evolved = *monsterInfo;
  // The comparison is with one star fewer: a monster now at 5 stars is shown rising from its
  // values at 4.
  const std::shared_ptr<MonsterInfo> earlier = MonsterWithStars(evolved, evolved.Stars() - 1);
  const MonsterDetailManager& details = *MonsterDetailManager::getInst();
  const std::vector<MonsterDetailAttrubuteData> after = details.GetMonsterDetailAttrubuteDatas(evolved);
  const std::vector<MonsterDetailAttrubuteData> before = details.GetMonsterDetailAttrubuteDatas(*earlier);
  // Rows left from an earlier fill are switched off first, and the loop below switches on only
  // those it uses.
  if (m_Group)
    for (engine::SceneObject* child : m_Group->Children())
      child->SetActive(false);
  engine::SceneObject* plusParent = m_AttrIncrementTemplate ? m_AttrIncrementTemplate->Parent() : nullptr;
  int plus = 0;
  // Old and new values are paired by index, so the loop stops at the end of the shorter list.
  for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
    auto* row = ClientUtils::GetSlot<MonsterDetailAttrubuteSlot>(
        m_Group.Get(), m_MonsterDetailAttrubuteSlot.Get(), static_cast<int>(i));
    if (!row) continue;
    row->Object().SetActive(true);
    // The row starts on the old value; PlayTextScale below brings in the new one later.
    row->SetData(&before[i]);
    // An attribute that did not rise keeps its row but gets no plus value and no change of number.
    if (after[i].m_finalValue <= before[i].m_finalValue) continue;
    // Children of the plus-values' parent other than the template count from 1: the template is child 0.
    auto* gain =
        ClientUtils::GetSlot<MonsterAddValueSlot>(plusParent, m_AttrIncrementTemplate.Get(), plus + 1);
    // Counts rising attributes only, so plus values leave no gaps: if rows 0 and 2 rise, they take
    // children 1 and 2.
    ++plus;
    if (!gain) continue;
    gain->Object().SetActive(true);
    // The plus value is tied to the row's number, or to the row itself when it has no such label.
    engine::SceneObject* anchor = row->m_baseValueText ? &row->m_baseValueText->Object() : &row->Object();
    // The plus value comes before the number changes: with valueShowActionTime at 2, their delays
    // are 5.0 and 5.5.
    gain->SetEvolveData(static_cast<int>(after[i].m_valueType),
                        after[i].m_finalValue - before[i].m_finalValue, anchor,
                        valueShowActionTime + kPlusDelay);
    row->PlayTextScale(valueShowActionTime + kCountDelay, after[i].m_finalValue,
                       static_cast<int>(after[i].m_valueType));
  }
  // Hidden until ShowSequence fades the values in.
  if (m_ValueCanvasGroup) m_ValueCanvasGroup->SetAlpha(0);
  SetMonster(evolved);
  // A sequence left from an earlier call is stopped, as it could otherwise set CanOnClickEnd while
  // the new show is still running.
  if (m_Sequence.value != 0) StopTask(m_Sequence);
  m_Sequence = StartTask(ShowSequence());
  SovoSound& sound = SovoSound::Instance();
  sound.PlaySound(SoundDefine::general_monster_evolution, nullptr, SovoSound::SoundType::UI, 0);
}

void EvolutionEffectUI::SetMonster(const MonsterInfo& monsterInfo) {
  // The model's parent is looked for inside the effect, so RefreshUI has to create the effect
  // before it calls this.
  if (!modelRoot && goEffect) modelRoot = goEffect->Find(kModelPath);
  std::uniform_real_distribution<float> readiness(0.0f, kMaxReadiness);
  const float drawn = readiness(GetScene().Random());
  const AILib::SpawningInfo spawn = PreviewSpawningInfo(monsterInfo.Id, drawn);
  // Without a simulation context no model is made. The show then runs on without one, and the
  // later steps test for it.
  engine::SceneObject* made =
      SovoOstraLibInterface::Instance().ContextObjOrNull() ? SovoAILibOstraAgent::CreateAI(spawn) : nullptr;
  displayModel = made;
  if (!made) return;
  made->SetActive(true);
  if (modelRoot) {
    // The position the model was created at is read before the move and becomes its offset from
    // modelRoot.
    const engine::Vec3 at = made->Position();
    made->SetParent(modelRoot.Get(), false);
    made->SetLocalPosition(at);
  }
  made->SetLocalScale(ModelScale);
  m_MonsterAgent = made->GetComponent<SovoAILibOstraAgent>();
  MoveToLayer(*made, kUi3dLayer);
}

engine::Task EvolutionEffectUI::ShowSequence() {
  co_await engine::Seconds(valueShowActionTime);
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull();
  // Tested after the wait, since the agent or the context may have gone in the meantime.
  if (m_MonsterAgent && context)
    AILib::SovoAILibInterface::Instance().PreviewState(
        context, m_MonsterAgent->IdForAILib(), AILib::eSovoAIState::ATB_Prepare_To_Ready,
        AILib::eSovoAIState::ATB_Idle_Prepare_To_Ready, AILib::eSovoAIState::Idle);
  co_await engine::Seconds(ValueShowTime);
  if (displayModel) displayModel->SetActive(true);
  if (m_SuccessTextEffect) m_SuccessTextEffect->SetActive(true);
  if (m_SuccessTextAnimator) m_SuccessTextAnimator->Play(kSuccessState);
  // The fade can outlast the screen, so its callback holds a Ref that it can test instead of a
  // bare pointer.
  engine::Ref<EvolutionEffectUI> self(this);
  if (m_ValueCanvasGroup)
    engine::FadeTo(*m_ValueCanvasGroup, 1, kValueFade)->OnComplete([self] {
      if (self) self->CanOnClickEnd = true;
    });
  else
    CanOnClickEnd = true;
}

void EvolutionEffectUI::OnFrame() {
  ScreenHandlerUI5::OnFrame();
  if (displayModel && m_cameraTran) {
    // Done every frame, so the model follows a moving camera. It faces a point 0.5 below it: a
    // camera at height 2 gives 1.5, with x and z unchanged.
    engine::Vec3 look = m_cameraTran->Position();
    look.y -= kLookDown;
    displayModel->LookAt(look);
  }
  // A model that could not be made must not keep the screen up for good: the release ends it all the same.
  if (CanOnClickEnd && engine::Input::GetMouseButtonUp(0)) End();
}

bool EvolutionEffectUI::HandleDeviceBack() {
  // The press is reported as handled even while the show runs, when it does nothing else.
  if (CanOnClickEnd) End();
  return true;
}

void EvolutionEffectUI::End() {
  // Cleared first, so another release or back press cannot start a second End.
  CanOnClickEnd = false;
  if (displayModel) {
    engine::SceneObject* model = displayModel.Get();
    displayModel = nullptr;
    m_MonsterAgent = nullptr;
    // While the context exists, a model with an agent is removed through the agent's own DeleteAI;
    // in all other cases it is destroyed as a plain object.
    if (SovoOstraLibInterface::Instance().ContextObjOrNull() && model->GetComponent<SovoAILibOstraAgent>())
      SovoAILibOstraAgent::DeleteAI(model);
    else
      engine::Destroy(*model);
  }
  if (goEffect) engine::Destroy(*goEffect);
  goEffect = nullptr;
  // Comes last, so no member of the screen is touched after it leaves the menus.
  MenuManagerTorv::Instance()->RemoveMenu(this);
}
