// The monster showcase of the shop's crate tab: each featured monster in turn as a live model drawn by a
// camera of its own into a texture that a picture of the screen shows, with its name, class, skills, tier
// and a dot telling which one is on show.

#include <algorithm>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/SovoPrefabLoader.h"
#include "battle/agents/PreviewSpawn.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"
#include "foundation/SovoLayerManager.h"
#include "foundation/UIUtility.h"
#include "render/GlobalObjs.h"
#include "render/StudioLight.h"
#include "shop/screens/ShopData.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

namespace {

using eShopTab = ShopData::eShopTab;
using eShopDisplayState = ShopData::eShopDisplayState;

constexpr const char* kCameraName = "Cam_Shop";
constexpr const char* kRenderTexName = "DisplayTex";
constexpr const char* kTransitionsName = "transitions";
constexpr const char* kDotLightName = "pitchon";
constexpr float kCameraDepth = 20;
constexpr float kCameraFieldOfView = 45;
constexpr float kModelDistance = 15;
constexpr float kModelDrop = 0.9f;
// The featured monster and its stand are drawn larger than in the town, so that at the camera's distance
// the monster fills most of the showcase's height rather than standing small in its middle.
constexpr float kModelScale = 2;
constexpr float kStandScale = 1.5f;
// Upper bound of the random readiness each featured monster is spawned with; the lower bound is 0.
constexpr float kShowcaseReadiness = 75;
// Texture pixels per unit of the picture's size: a picture of 300 by 400 gets a texture of 600 by
// 800.
constexpr int kRenderTexScale = 2;
// Only whether this is above zero counts, since CreateRenderTex passes the comparison and not the
// number.
constexpr int kShowcaseDepthBits = 8;
// How far into ShowOff the card tab plays its transition. It has to stay below kShowOffSeconds,
// because ModelUpdate tests for the end of the turn first and returns.
constexpr float kCardTransitionSeconds = 1;
// The showcase's backdrop, a soft evening sky behind the model.
constexpr engine::Color kBackdrop{0.33f, 0.42f, 0.62f, 1};
constexpr engine::Color kDotOn{1, 1, 1, 0.5f};
constexpr engine::Color kDotOff{0, 0, 0, 0.5f};

// A prefix test: a shader named "Toon/Lit" passes, one named "Custom/Toon/Lit" does not. A
// material without a shader counts as not toon.
bool UsesToonShader(const engine::Material& material) {
  const auto& shader = material.GetShader();
  return shader && shader->Name().rfind("Toon/", 0) == 0;
}

// A missing effect, child or particle system just means nothing plays, so callers pass
// m_DisplayEffect without checking it.
void PlayTransitions(const engine::Ref<engine::SceneObject>& effect) {
  if (!effect) return;
  engine::SceneObject* child = effect->Find(kTransitionsName);
  if (!child) return;
  if (auto* particles = child->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

// The camera is built once and kept in m_DisplayCam, while its place, direction and enabled state
// are set again on each call. Call it before InitMonsterModel or InitCardModel, which hand the
// texture to the camera only if it exists.
void ShopData::InitModelCamera() {
  if (!m_DisplayCam) {
    engine::SceneObject* root = MenuManagerTorv::Instance()->GetRootTransform();
    engine::SceneObject& object = engine::Scene::Current().Create(kCameraName);
    if (root) object.SetParent(root, false);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographic(false);
    // The camera draws only the 3D UI layer, so whatever it should show must be moved to that
    // layer, as EnterDisplayState does with the model and its stand.
    camera.SetCullingMask(static_cast<uint32_t>(SovoLayerManager::Instance().UI3DLayerMask()));
    camera.SetDepth(kCameraDepth);
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetClear(engine::ClearFlags::eColorAndDepth);
    camera.SetBackgroundColor(kBackdrop);
    StudioLight::Give(camera);
    m_DisplayCam = &camera;
  }
  engine::SceneObject& object = m_DisplayCam->Object();
  object.SetPosition(FIXED_POS);
  object.SetRotation(engine::Quat::Identity());
  // It looks along -z.
  object.Rotate({0, 180, 0});
  object.SetActive(true);
  m_DisplayCam->SetEnabled(true);
}

// Does nothing while a texture exists, so both tabs share one. Its size comes from the monster
// picture even when the card tab asks for it.
void ShopData::CreateRenderTex() {
  if (m_RenderTex || !RImgMonsterModel) return;
  const auto* rect = RImgMonsterModel->Object().GetComponent<engine::RectTransform>();
  const engine::Vec2 size = rect ? rect->Size() : engine::Vec2{1, 1};
  // The size is cut to a whole number before scaling, so 150.7 gives 300. The lower bound of 1
  // keeps a picture with no width yet from asking for an empty texture.
  const int width = std::max(1, static_cast<int>(size.x) * kRenderTexScale);
  const int height = std::max(1, static_cast<int>(size.y) * kRenderTexScale);
  m_RenderTex = std::make_shared<engine::RenderTexture>(width, height, kShowcaseDepthBits > 0);
  m_RenderTex->SetName(kRenderTexName);
}

// The camera and both pictures let go of the texture before the showcase drops its own reference.
// The next CreateRenderTex then builds a new one, measured afresh.
void ShopData::DestroyRenderTex() {
  if (!m_RenderTex) return;
  if (m_DisplayCam) m_DisplayCam->SetTargetTexture(nullptr);
  if (RImgMonsterModel) RImgMonsterModel->SetTexture(nullptr);
  if (RImgCardModel) RImgCardModel->SetTexture(nullptr);
  m_RenderTex.reset();
}

// Connects camera, texture and picture and goes back to the first monster. It does not start the
// cycle; that takes SetDisplayState(Appear). The featured list must be filled before this call, as
// it is copied here.
void ShopData::InitMonsterModel() {
  CreateRenderTex();
  if (RImgMonsterModel) {
    RImgMonsterModel->Object().SetActive(true);
    RImgMonsterModel->SetTexture(m_RenderTex);
    RImgMonsterModel->SetColor(engine::Color::White());
    RImgMonsterModel->SetEnabled(true);
  }
  if (m_DisplayCam) m_DisplayCam->SetTargetTexture(m_RenderTex);
  m_DisplayList = m_AllMonsterDisplayList;
  m_DisplayIdx = 0;
}

// The card tab's counterpart of InitMonsterModel, drawing through the same camera and texture but
// shown in the card picture.
void ShopData::InitCardModel() {
  CreateRenderTex();
  if (RImgCardModel) {
    RImgCardModel->Object().SetActive(true);
    RImgCardModel->SetTexture(m_RenderTex);
    RImgCardModel->SetEnabled(true);
  }
  if (m_DisplayCam) m_DisplayCam->SetTargetTexture(m_RenderTex);
  m_DisplayList = m_AllCardDisplayList;
  m_DisplayIdx = 0;
}

// Tiers count from 1, so tier 3 lights the badge at index 2. All badges go dark first, which
// leaves none lit for a tier of 0 or one beyond the last badge.
void ShopData::SetMonseterDisplayTier(int32_t tier) {
  for (const auto& badge : MonsterDisplayTiers) {
    if (badge) badge->SetActive(false);
  }
  if (tier < 1 || static_cast<size_t>(tier) > MonsterDisplayTiers.size()) return;
  if (const auto& badge = MonsterDisplayTiers[static_cast<size_t>(tier - 1)]) badge->SetActive(true);
}

// The entry work runs at once, even when the state does not change: setting Appear again replaces
// the model.
void ShopData::SetDisplayState(eShopDisplayState state) {
  m_CurDisplayState = state;
  EnterDisplayState();
}

// Dots that are switched off are skipped. With m_DisplayIdx at 2 the third dot turns light and the
// other active ones dark.
void ShopData::LightDots() {
  for (size_t i = 0; i < MonsterDisplayDots.size(); ++i) {
    const auto& dot = MonsterDisplayDots[i];
    if (!dot || !dot->ActiveSelf()) continue;
    engine::SceneObject* light = dot->Find(kDotLightName);
    auto* image = light ? light->GetComponent<engine::UIImage>() : nullptr;
    if (image) image->SetColor(static_cast<int32_t>(i) == m_DisplayIdx ? kDotOn : kDotOff);
  }
}

// The one-time work on entering a state; ModelUpdate does the waiting and moves on. The cycle is
// Appear, ShowOff, Disappear and back to Appear, with Disappear advancing m_DisplayIdx so that the
// next Appear builds the next monster.
void ShopData::EnterDisplayState() {
  switch (m_CurDisplayState) {
    case eShopDisplayState::Appear: {
      if (TabType != eShopTab::eMonster) return;
      // An empty featured list shows no model and no dots.
      if (m_AllMonsterDisplayList.empty()) return;
      // The list may be shorter than when the index was last set: index 4 in a list of three
      // starts again at 0.
      if (m_DisplayIdx < 0 || static_cast<size_t>(m_DisplayIdx) >= m_AllMonsterDisplayList.size())
        m_DisplayIdx = 0;
      LightDots();
      const int32_t id = m_AllMonsterDisplayList.at(static_cast<size_t>(m_DisplayIdx));
      // The old model goes before m_DisplayAgent is overwritten below; otherwise nothing here
      // could reach it to delete it.
      DestroyDisplayModel();
      const float readiness = SovoRandom::instance().Float(0, kShowcaseReadiness);
      const AILib::SpawningInfo spawn = PreviewSpawningInfo(id, readiness);
      engine::SceneObject* made = nullptr;
      try {
        made = SovoAILibOstraAgent::CreateAI(spawn);
      } catch (const std::exception& error) {
        // After a failed spawn made stays null: the monster's name and skills are still shown and
        // the cycle goes on without a model.
        DebugUtils::Error("Shop showcase: " + std::string(error.what()));
      }
      if (made) {
        // The model stays hidden while its layer, place, size and shaders are set. The next
        // ModelUpdate switches it on.
        made->SetActive(false);
        made->SetLayerRecursively(SovoLayerManager::Instance().UI3DLayer());
        m_DisplayAgent = made->GetComponent<SovoAILibOstraAgent>();
        if (m_DisplayCam) {
          const engine::SceneObject& cam = m_DisplayCam->Object();
          // With the camera at FIXED_POS looking along -z, the model stands at FIXED_POS + (0,
          // -0.9, -15), a little below the line of sight.
          made->SetPosition(cam.Position() + cam.Forward() * kModelDistance - engine::Vec3{0, kModelDrop, 0});
        }
        // Multiplies the model's own scale rather than replacing it, so a monster made at 1.5 is
        // shown at 3 and size differences between monsters remain.
        made->SetLocalScale(made->LocalScale() * kModelScale);
        for (engine::Renderer* renderer : made->GetComponentsInChildren<engine::Renderer>(true)) {
          const std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
          // Renderers with no material or with a shader outside the "Toon/" group keep their look.
          if (!shared || !UsesToonShader(*shared)) continue;
          renderer->GetMaterial()->SetShader(GlobalObjs::ToonLitCustomAmbientWithOutline);
        }
        // The stand is made with the first model that spawns and reused for the later ones, until
        // DestroyDisplayEffect clears it. If loading gives nothing, the next Appear tries again.
        if (!m_DisplayEffect) {
          m_DisplayEffect =
              SovoPrefabLoader::GetEffect(kDisplayEffectName, made->Position(), engine::Quat::Identity(),
                                          MenuManagerTorv::Instance()->GetRootTransform());
          if (m_DisplayEffect) {
            m_DisplayEffect->SetLayerRecursively(SovoLayerManager::Instance().UI3DLayer());
            m_DisplayEffect->SetLocalScale(m_DisplayEffect->LocalScale() * kStandScale);
          }
        }
      }
      SetDisplayMonsterInfo(id);
      return;
    }
    case eShopDisplayState::ShowOff:
      if (TabType == eShopTab::eMonster && m_DisplayAgent) {
        // Without a context the preview states are skipped, but the timer below still starts, so
        // the turn lasts as long as any other.
        if (AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull()) {
          AILib::SovoAILibInterface::Instance().PreviewState(
              context, m_DisplayAgent->IdForAILib(), AILib::eSovoAIState::ATB_Prepare_To_Ready,
              AILib::eSovoAIState::ATB_Idle_Prepare_To_Ready, AILib::eSovoAIState::None);
        }
      }
      // Both start afresh for each turn; a timer left at its old value would end the next turn on
      // its first update.
      m_DisplayTimer = 0;
      m_DisplayTransitionFlag = false;
      return;
    case eShopDisplayState::Disappear:
      if (TabType == eShopTab::eMonster) {
        PlayTransitions(m_DisplayEffect);
        // Wraps around: of three monsters, index 2 is followed by 0. The check for an empty list
        // also prevents a division by zero.
        if (!m_AllMonsterDisplayList.empty())
          m_DisplayIdx = (m_DisplayIdx + 1) % static_cast<int32_t>(m_AllMonsterDisplayList.size());
      } else if (TabType == eShopTab::eCard) {
        // The card tab has no featured cards: its index stays at 0.
        if (!m_AllCardDisplayList.empty())
          m_DisplayIdx = (m_DisplayIdx + 1) % static_cast<int32_t>(m_AllCardDisplayList.size());
      }
      return;
    case eShopDisplayState::None:
      return;
  }
}

void ShopData::ModelUpdate() {
  if (TabType != eShopTab::eMonster && TabType != eShopTab::eCard) return;
  switch (m_CurDisplayState) {
    case eShopDisplayState::Appear:
      // The model is switched on before ShowOff is entered, so its agent is already active when
      // PreviewState is asked for.
      if (TabType == eShopTab::eMonster && m_DisplayAgent && !m_DisplayAgent->Object().ActiveSelf())
        m_DisplayAgent->Object().SetActive(true);
      SetDisplayState(eShopDisplayState::ShowOff);
      return;
    case eShopDisplayState::ShowOff:
      m_DisplayTimer += GetTime().DeltaTime();
      if (m_DisplayTimer >= kShowOffSeconds) {
        SetDisplayState(eShopDisplayState::Disappear);
        return;
      }
      // The flag lets the transition play once per turn, though the timer stays past the mark on
      // the updates that follow.
      if (TabType == eShopTab::eCard && m_DisplayTimer >= kCardTransitionSeconds &&
          !m_DisplayTransitionFlag) {
        m_DisplayTransitionFlag = true;
        PlayTransitions(m_DisplayEffect);
      }
      return;
    case eShopDisplayState::Disappear:
      // The transition effect began when Disappear was entered, one update before the model goes.
      // Appear then builds the next monster in this same update.
      if (TabType == eShopTab::eMonster) DestroyDisplayModel();
      SetDisplayState(eShopDisplayState::Appear);
      return;
    case eShopDisplayState::None:
      return;
  }
}

void ShopData::SetDisplayMonsterInfo(int32_t id) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const TextManager& texts = TextManager::GetInstance();
  try {
    // The lookups and the at() calls below can throw. The catch logs the monster's id, and
    // whatever had been set up to that point stays.
    const ConfigLib::TableMonsterListData& row = tables.GetMonsterListData(id);
    if (TxtMonName) ShowText(TxtMonName.Get(), texts.GetText(row.m_Name));
    if (ImgMonType) ImgMonType->SetSprite(UIUtility::GetMonsterClassSp(row.m_MonsterClass));
    const auto skills = static_cast<int>(SovoAssetBundleType::SpriteSkills);
    // The showcase presents the monster's first skill, at level 1.
    const ConfigLib::TableATBSkillLevelData& skill = tables.GetATBSkillLevelData(row.m_SkillIds.at(0), 1);
    if (ImgSkill1Icon) ImgSkill1Icon->SetSprite(UIUtility::Sprite(skill.m_ActionData.m_Icon, skills));
    if (TxtSkill1Name) ShowText(TxtSkill1Name.Get(), texts.GetText(skill.m_ActionData.m_ActionName));
    const ConfigLib::PassiveSkillData& passive = tables.GetPassiveSkillData(row.PassivesId);
    if (ImgSkill2Icon) ImgSkill2Icon->SetSprite(UIUtility::Sprite(passive.Icon, skills));
    if (TxtSkill2Name) ShowText(TxtSkill2Name.Get(), texts.GetText(passive.Names.at(0).value_or("")));
    SetMonseterDisplayTier(row.m_Rarity);
  } catch (const std::exception& error) {
    DebugUtils::Error("Shop showcase monster " + std::to_string(id) + ": " + error.what());
  }
}

void ShopData::DestroyDisplayModel() {
  if (!m_DisplayAgent) return;
  // The object is taken from the agent before the reference is cleared, and the reference is
  // cleared before the deletion, so m_DisplayAgent never points at a model being torn down.
  engine::SceneObject* object = &m_DisplayAgent->Object();
  m_DisplayAgent = nullptr;
  // DeleteAI is used only while the battle library has a context; without one the scene object is
  // destroyed directly.
  if (SovoOstraLibInterface::Instance().ContextObjOrNull()) {
    SovoAILibOstraAgent::DeleteAI(object);
  } else {
    engine::DestroyImmediate(*object);
  }
}

void ShopData::DestroyDisplayCard() {
  if (m_DisplayCardCtrl) engine::Destroy(*m_DisplayCardCtrl);
  m_DisplayCardCtrl = nullptr;
}

// Clearing the reference is what makes the next Appear on the monster tab create a new stand.
void ShopData::DestroyDisplayEffect() {
  if (m_DisplayEffect) engine::Destroy(*m_DisplayEffect);
  m_DisplayEffect = nullptr;
}
