// What a building shows over and around its model: scaffold and veil, the tint, the selection outline and
// sound, and the tutorial's arrow.

#include <algorithm>
#include <bit>
#include <string>

#include "app/caches/SovoPrefabLoader.h"
#include "app/sound/SovoSound.h"
#include "app/tutorial/TutorialManager.h"
#include "app/tutorial/TutorialPointers.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/ScaffoldHandler.h"
#include "city/buildings/SelectedEffect.h"
#include "city/scene/CityEffectManager.h"
#include "city/screens/ScreenHandler_GemFactoryUI.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/BatchRenderer.h"
#include "render/GlobalObjs.h"
#include "ui/MenuManager.h"
#include "ui/world/FloatUI.h"

namespace {

// The outline has two opaque colours, picked in OnSelect from what OutlineLooksValid returns.
constexpr engine::Color kValidLine{0, 1, 0, 1};
constexpr engine::Color kInvalidLine{1, 0, 0, 1};
constexpr int32_t kMaxSoundLevel = 100;

// Hangs a construction piece on the building at its own place, keeping the template's turn relative to it.
void Hang(engine::SceneObject& piece, engine::SceneObject& building, const char* name) {
  // The turn is read before the piece changes parent and written back last, so it ends up relative
  // to the building whatever the reparenting does to the local rotation.
  const engine::Quat turn = piece.LocalRotation();
  piece.SetName(name);
  piece.SetParent(&building, false);
  piece.SetLocalPosition({0, 0, 0});
  piece.SetLocalRotation(turn);
}

}  // namespace

// --- scaffold and veil ---------------------------------------------------------------------------------

void BuildingHandler::SetModelVisible(bool visible) {
  engine::SceneObject* model = ModelObj();
  if (!model || model->ActiveSelf() == visible) return;
  // The model's bounds are measured over its active parts: take its height while it still shows, or the
  // scaffold and veil would stay flat for good.
  if (!visible) Height();
  model->SetActive(visible);
}

// Calling this again keeps the scaffold that already stands. The model is hidden even when no
// scaffold exists for this footprint. Size() is the unrotated footprint, which fits because the
// piece is a child of the building and turns with it.
void BuildingHandler::AddScaffold() {
  if (!m_ScarffoldObj) {
    if (engine::SceneObject* scaffold = SovoPrefabLoader::GetScaffold(Size().x, Size().y)) {
      Hang(*scaffold, Object(), "scaffold");
      m_ScarffoldObj = scaffold;
      m_ScarffoldHandler = scaffold->GetComponent<ScaffoldHandler>();
    }
  }
  SetModelVisible(false);
}

// The model stays hidden here, unlike in RemoveVeil, so whoever takes the scaffold away must also
// see to what is shown next. Without a scaffold this just clears the two references.
void BuildingHandler::RemoveScaffold() {
  if (m_ScarffoldObj) engine::Destroy(*m_ScarffoldObj);
  m_ScarffoldObj = nullptr;
  m_ScarffoldHandler = nullptr;
}

void BuildingHandler::AddVeil() {
  if (!m_VeilHandler) {
    if (engine::SceneObject* veil = SovoPrefabLoader::GetVeil(Size().x, Size().y)) {
      Hang(*veil, Object(), "veil");
      m_VeilHandler = veil->GetComponent<ScaffoldHandler>();
      if (m_VeilHandler) {
        // The height is asked for before the model is hidden at the end of this method. If a
        // scaffold hid the model earlier, SetModelVisible had already measured it at that point.
        m_VeilHandler->SetHeight(Height());
      } else {
        engine::Destroy(*veil);  // a veil that cannot stand up would never be taken away
      }
    }
  }
  SetModelVisible(false);
}

// This shows the model even when no veil was standing, so it also undoes the hiding that
// AddScaffold did.
void BuildingHandler::RemoveVeil() {
  if (m_VeilHandler) engine::Destroy(m_VeilHandler->Object());
  m_VeilHandler = nullptr;
  SetModelVisible(true);
}

// --- tint ----------------------------------------------------------------------------------------------

void BuildingHandler::SetBuildingColor(bool normal, engine::Color color) {
  // Nothing is applied here. Several requests before the next frame collapse into the last one,
  // because each overwrites both fields.
  m_NormalMaterialToSet = normal;
  m_ColorToSet = color;
}

// A request that cannot be applied yet stays in the two ToSet fields, so the next call tries it
// again. That is how a tint asked for before the model exists still arrives.
void BuildingHandler::UpdateBuildingColor() {
  if (DoSetBuildingColor(m_NormalMaterialToSet, m_ColorToSet)) {
    m_NormalMaterial = m_NormalMaterialToSet;
    m_LastColor = m_ColorToSet;
  }
}

bool BuildingHandler::DoSetBuildingColor(bool normal, engine::Color color) {
  // Both the flag and the colour must match to skip the work. A new building holds (true, kBlack),
  // so asking for that again returns at once, while (false, GREEN_COLOR) goes through the
  // renderers.
  if (normal == m_NormalMaterial && color == m_LastColor) return false;
  InitRenderers();
  // Without a model nothing was collected. Returning before the applied state is written keeps the
  // request different from it, and therefore pending.
  if (!m_RenderersCollected) return false;
  for (size_t i = 0; i < m_Renderers.size(); ++i) {
    engine::Renderer* renderer = m_Renderers[i].Get();
    // The index i must mean the same renderer in both vectors. A renderer that has since been
    // destroyed, or that had no material when collected, is passed over.
    if (!renderer || !m_OriMaterials[i]) continue;
    // For a tint, EmptyMat goes on first and the colour is written to what GetMaterial returns
    // afterwards. The materials kept in m_OriMaterials are not written to, so a later normal
    // request can put them back as they were.
    renderer->SetSharedMaterial(normal ? m_OriMaterials[i] : GlobalObjs::EmptyMat);
    if (!normal) {
      if (std::shared_ptr<engine::Material> own = renderer->GetMaterial()) {
        own->SetMainColor(color);
        // Equal tints carry equal names, so the batches can merge them again.
        const uint32_t sum = std::bit_cast<uint32_t>(color.r) + std::bit_cast<uint32_t>(color.g) +
                             std::bit_cast<uint32_t>(color.b) + std::bit_cast<uint32_t>(color.a);
        own->SetName("BuildingHandler_Color" + std::to_string(sum));
      }
    }
    if (BatchRenderer* batch = renderer->Object().GetComponent<BatchRenderer>()) batch->ResetBatch();
  }
  // Particles are switched when the building changes between normal and tinted, not when one tint
  // replaces another. They are off while a tint shows. This must run before m_NormalMaterial is
  // overwritten below.
  if (normal != m_NormalMaterial) {
    for (engine::Ref<engine::Renderer>& particles : m_ParticleRenderers) {
      if (particles) particles->Object().SetActive(normal);
    }
  }
  m_NormalMaterial = normal;
  m_LastColor = color;
  return true;
}

void BuildingHandler::InitRenderers() {
  // Collecting happens once, and not before there is a model, since an empty list taken too early
  // would be kept. Renderers added under the building later are not picked up.
  if (m_RenderersCollected || !ModelObj()) return;
  m_RenderersCollected = true;
  for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(false)) {
    if (dynamic_cast<engine::ParticleSystem*>(renderer)) {
      m_ParticleRenderers.emplace_back(renderer);
    } else {
      // These two vectors grow together, one entry each per renderer, even when the material is
      // null. DoSetBuildingColor relies on that pairing.
      m_Renderers.emplace_back(renderer);
      m_OriMaterials.push_back(renderer->SharedMaterial());
    }
  }
}

// The three getters collect on first use, so a caller may come before any tint was applied.
// Without a model they return empty lists, and a later call tries again.
const std::vector<engine::Ref<engine::Renderer>>& BuildingHandler::Renderers() {
  InitRenderers();
  return m_Renderers;
}

const std::vector<std::shared_ptr<engine::Material>>& BuildingHandler::OriMaterials() {
  InitRenderers();
  return m_OriMaterials;
}

const std::vector<engine::Ref<engine::Renderer>>& BuildingHandler::ParticleRenderers() {
  InitRenderers();
  return m_ParticleRenderers;
}

// --- selection -----------------------------------------------------------------------------------------

void BuildingHandler::OnSelect() {
  // Selecting a selected building must not restart the sound or fetch a second outline.
  if (m_Selected) return;
  m_Selected = true;
  if (!m_SelectedEffect) m_SelectedEffect = CityEffectManager::instance().GetSelectedEffect();
  if (m_SelectedEffect) {
    m_SelectedEffect->SetParent(&Object());
    m_SelectedEffect->SetSize(Size());
    m_SelectedEffect->SetLineColor(OutlineLooksValid() ? kValidLine : kInvalidLine);
    m_SelectedEffect->SetEnableAll(true);
  }
  // CurSize turns the footprint by m_CurOri, so from here on it follows the facing stored in the
  // record.
  m_CurOri = Ori();
  engine::AudioSource* source = m_Agent ? m_Agent->AgentAudioSource() : nullptr;
  SovoSound& sound = SovoSound::Instance();
  if (BuildingState() == eBuildingState::Building) {
    sound.PlaySound(SoundDefine::citybuild_construction_constructing, source, SovoSound::SoundType::City, 0);
  } else if (m_CommonData) {
    // The level is held within 1 to 100 for the lookup: level 0 asks for the sound of level 1, and
    // level 130 for that of level 100. An empty name means silence.
    const std::string name = ConfigLib::ConfigLibInterface::Instance().GetTableSelectSoundData().GetModelName(
        m_CommonData->SelectSound, std::clamp(Level(), 1, kMaxSoundLevel), 0);
    if (!name.empty()) sound.PlaySound(name, source, SovoSound::SoundType::City, 0);
  }
}

// The outline is switched off and let go, not destroyed, as it came from CityEffectManager.
// SetNewTransform runs last, when the building already counts as deselected.
void BuildingHandler::OnUnSelect() {
  if (!m_Selected) return;
  m_Selected = false;
  if (m_SelectedEffect) m_SelectedEffect->SetEnableAll(false);
  m_SelectedEffect = nullptr;
  SetNewTransform();
}

// --- the tutorial's arrow ------------------------------------------------------------------------------

namespace {

struct StepBuilding {
  int step;
  eBuildingID id;
};

// Where the tutorial points at a finished building to have it unveiled.
constexpr StepBuilding kUnveilArrows[] = {
    {22, eBuildingID::House},
    {27, eBuildingID::House},
    {32, eBuildingID::PowerPlantFusion},
    {37, eBuildingID::WaterPumpStationLarge},
    {52, eBuildingID::MonsterBooth},
    {62, eBuildingID::Shrine},
    {64, eBuildingID::Monument},
    {67, eBuildingID::Factory},
    {72, eBuildingID::SupplyDepot},
    {82, eBuildingID::MonsterDorm},
    {97, eBuildingID::ConstructionCompany},
    {515, eBuildingID::FireStation},
    {715, eBuildingID::PoliceStation},
    {1315, eBuildingID::AttackerLab},
};

}  // namespace

// Reconciles the arrow with the tutorial's step and the building's state, and can be called
// repeatedly since AddArrow keeps a single arrow. States and steps without a rule here leave an
// existing arrow alone, until a rule removes it or the tutorial is finished.
void BuildingHandler::UpdateTutorialArrow() {
  TutorialManager& tutorial = *TutorialManager::Instance();
  if (tutorial.AllFinished()) {
    RemoveArrow();
    return;
  }
  const int step = tutorial.CurStep();
  const int subStep = tutorial.CurSubStep();
  const auto id = static_cast<eBuildingID>(BId());
  switch (BuildingState()) {
    case eBuildingState::Building:
      if (step == 50 && id == eBuildingID::MonsterBooth) {
        if (m_Selected) {
          RemoveArrow();
        } else {
          AddArrow();
        }
      }
      break;
    case eBuildingState::ReadyToNormal:
      // Step and id must both match one row: at step 22 a House gets the arrow and a Factory does
      // not. Selection plays no part in this state.
      if (std::any_of(std::begin(kUnveilArrows), std::end(kUnveilArrows),
                      [&](const StepBuilding& at) { return at.step == step && at.id == id; }))
        AddArrow();
      break;
    case eBuildingState::Normal: {
      // The booth is matched by sub-step and the gem factory by step, while the dorm accepts
      // either sub-step 852 or steps 310 and 315. The numbers of the two counters must not be
      // mixed up when a rule is added.
      const bool booth = subStep == 552 && id == eBuildingID::MonsterBooth;
      const bool dorm = (subStep == 852 || step == 310 || step == 315) && id == eBuildingID::MonsterDorm;
      const bool gems = step == 1510 && id == eBuildingID::GemFactory &&
                        !MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_GemFactoryUI>();
      // Selecting the building takes the arrow away, and deselecting it during the same step
      // brings it back at the next call.
      if (!m_Selected && (booth || dorm || gems)) {
        AddArrow();
      } else {
        RemoveArrow();
      }
      break;
    }
    default:
      break;
  }
}

// An arrow already held is shown again instead of being made twice. If the popup could not be
// made, the reference stays empty and the next call tries again.
void BuildingHandler::AddArrow() {
  if (!m_ArrowHandler) {
    FloatUIHandlerBase* made =
        FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Arrow, &Object());
    m_ArrowHandler = dynamic_cast<ScreenHandler_ArrowUI*>(made);
    // Any other element of that kind is not the arrow: it is not kept, and goes.
    if (made && !m_ArrowHandler) engine::Destroy(made->Object());
  }
  if (m_ArrowHandler) m_ArrowHandler->ShowScreen();
}

bool BuildingHandler::ShowsTutorialArrow() const {
  return bool(m_ArrowHandler);
}

// Clearing the reference lets AddArrow make a new arrow later and makes ShowsTutorialArrow answer
// false at once.
void BuildingHandler::RemoveArrow() {
  if (m_ArrowHandler) engine::Destroy(m_ArrowHandler->Object());
  m_ArrowHandler = nullptr;
}
